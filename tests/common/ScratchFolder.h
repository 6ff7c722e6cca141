// A folder of the test's own under the system's temporary folder. The name is
// made unique by mkdtemp, so two test programs (or two runs of one) working at
// the same time never share or remove each other's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path MakeScratchFolder(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("zol-" + tag + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Removes the folder it made when the test ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) : path_(MakeScratchFolder(tag)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }

 private:
  std::filesystem::path path_;
};
