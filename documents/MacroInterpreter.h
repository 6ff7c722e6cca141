// The macro interpreter: runs the lines of a macro file or of the macro
// window one by one through DoMacroCommand, keeps the macro log and stops at
// the first line that leaves an error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "documents/MacroState.h"
#include "foundation/MacroServices.h"

// The pseudo file name (any letter case) that runs the macro window's lines.
inline constexpr const char* kMacroWindowName = "MACROWINDOW";

// Runs the macro file (or the macro window's lines for "MACROWINDOW"). The
// outcome is ErrCode afterwards: above 0 when a line failed. With Terminate
// the application is asked to end when the run is over.
void RunMacro(const std::filesystem::path& fileName, bool terminate);

// Runs one macro line; Handled tells whether a command took it. Errors
// through ErrCode.
void DoMacroCommand(const std::string& line, bool& handled);

// The commands DoMacroCommand knows, each by the name of its table entry
// (NEWPLOT stands for OVERLAYPLOT and NEWXYPLOT too, MINIMIZE for MAXIMIZE,
// PARAMETRIC[ for LOOKUP[ cell lines), in the order they are tried.
std::vector<std::string_view> MacroCommandNames();


// Forgets the interpreter's and recorder's state (tests).
void ResetMacroState();
