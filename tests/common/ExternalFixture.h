// A folder of external routine libraries for a test: copies of the test
// library under the names a case needs, and the routines freed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/ExternalLibraries.h"
#include "tests/common/ScratchFolder.h"

class ExternalFolder {
 public:
  // A folder of its own for every test: the loader keeps a library it could
  // not unload under its path, so a later test must never reuse that path.
  explicit ExternalFolder(const std::string& tag) : root(MakeScratchFolder(tag)) { ReleaseExternalLibraries(); }
  ~ExternalFolder() {
    ReleaseExternalLibraries();
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
  ExternalFolder(const ExternalFolder&) = delete;
  ExternalFolder& operator=(const ExternalFolder&) = delete;

  // The test library (or the file From) copied to Name below the root.
  std::filesystem::path Copy(const std::string& name, const std::filesystem::path& from = ZOL_TEST_LIBZOLXT) const {
    const std::filesystem::path to = root / name;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path to = root / name;
    std::filesystem::create_directories(to.parent_path());
    std::ofstream(to, std::ios::binary) << bytes;
    return to;
  }

  const std::filesystem::path root;
};
