// A program folder of a test's own, holding the defaults, units and
// constants that the build wrote, and made the program's and the user's
// folder. Needs ZOL_RESOURCES_DIR from the test's target.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/Globals.h"

inline std::filesystem::path UseFreshProgramFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* file : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
    std::filesystem::copy_file(std::filesystem::path(ZOL_RESOURCES_DIR) / file, folder / file);
  Program.ProgramDir = folder;
  Program.UserDir = folder;
  return folder;
}
