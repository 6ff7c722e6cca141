// Where the program finds its data files and keeps the user's files.
#pragma once

#include <filesystem>
#include <string>

// Sets ProgramFileName, ProgramDir and UserDir for the program file given:
// the data files are beside it when installed, in the build tree's resources
// folder otherwise; the user's files go to ProgramDir when it is writable,
// else to the user's configuration folder.
void SetProgramFolders(const std::filesystem::path& programFile);

// Where the per-user file Name is written.
std::filesystem::path UserFilePath(const std::string& name);

// Where the per-user file Name is read: the user's copy when there is one,
// else the copy shipped in the program folder.
std::filesystem::path ReadableUserFilePath(const std::string& name);
