#include "foundation/ProgramFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "foundation/Globals.h"

namespace {

bool FolderWritable(const std::filesystem::path& folder) {
  return access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return std::filesystem::path(config) / "ZOL";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config" / "ZOL";
  return std::filesystem::temp_directory_path() / "ZOL";
}

}  // namespace

void SetProgramFolders(const std::filesystem::path& programFile) {
  std::error_code error;
  Program.ProgramFileName = programFile;
  const std::filesystem::path programFolder = programFile.parent_path();
  const std::filesystem::path buildResources = programFolder.parent_path() / "resources";
  if (!std::filesystem::exists(programFolder / "ZOL.DFT", error) &&
      std::filesystem::is_directory(buildResources, error)) {
    Program.ProgramDir = buildResources;
  } else {
    Program.ProgramDir = programFolder;
  }
  Program.UserDir = FolderWritable(Program.ProgramDir) ? Program.ProgramDir : UserConfigFolder();
}

std::filesystem::path UserFilePath(const std::string& name) {
  return (Program.UserDir.empty() ? Program.ProgramDir : Program.UserDir) / name;
}

std::filesystem::path ReadableUserFilePath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path user = UserFilePath(name);
  return std::filesystem::exists(user, error) ? user : Program.ProgramDir / name;
}
