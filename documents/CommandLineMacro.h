// A macro file given on the command line: ZOL's batch mode. The program runs
// the macro without asking anything and ends with it.
#pragma once

#include <filesystem>
#include <string_view>

// Whether the program's first argument names a macro file (extension .ZMF in
// any letter case).
bool IsMacroFileArgument(std::string_view argument);

// Runs the macro file silently, with its log beside it, and asks the
// application to end afterwards. Returns the program's exit status: 0 when
// the macro ran to its end (or to its QUIT) and reported no error, 1 when it
// stopped at an error, reported one, or could not be read. Every error also
// went to standard error.
int RunCommandLineMacro(const std::filesystem::path& file);
