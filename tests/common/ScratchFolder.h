// A folder of the test's own under the system's temporary folder. The name is
// made unique by mkdtemp, so two test programs (or two runs of one) working at
// the same time never share or remove each other's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path MakeScratchFolder(const std::string& tag, std::filesystem::path base = {}) {
  if (base.empty()) base = std::filesystem::temp_directory_path();
  std::string pattern = (base / ("zol-" + tag + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// A folder of the test's own (mode 0700) for sockets, such as a runtime
// folder where ZOL's command server listens. The system holds only 108 bytes
// of a socket's name: where the temporary folder is too deep for the names
// beneath it, the folder is made in /tmp.
inline std::filesystem::path MakeSocketScratchFolder(const std::string& tag) {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  return MakeScratchFolder(tag, temporary.string().size() <= 40 ? temporary : std::filesystem::path("/tmp"));
}

// Removes the folder it made when the test ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) : path_(MakeScratchFolder(tag)) {}
  // A folder for sockets (MakeSocketScratchFolder).
  struct ForSockets {};
  ScratchFolder(const std::string& tag, ForSockets) : path_(MakeSocketScratchFolder(tag)) {}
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
