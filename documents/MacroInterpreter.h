// The macro interpreter: runs the lines of a macro file or of the macro
// window one by one through DoMacroCommand, keeps the macro log and stops at
// the first line that leaves an error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The pseudo file name (any letter case) that runs the macro window's lines.
inline constexpr const char* kMacroWindowName = "MACROWINDOW";

// Arguments of the macro about to run: "%%n" in a line stands for entry n
// (from 1). None while no caller gave any.
inline std::optional<std::vector<std::string>> MacroArguments;

// Runs the macro file (or the macro window's lines for "MACROWINDOW"). The
// outcome is ErrCode afterwards: above 0 when a line failed. With Terminate
// the application is asked to end when the run is over.
void RunMacro(const std::filesystem::path& fileName, bool terminate);

// Runs one macro line; Handled tells whether a command took it. Errors
// through ErrCode.
void DoMacroCommand(const std::string& line, bool& handled);

// The error report of the commands: a run from the macro window stops with
// Text shown; a file run only writes Text to the log and goes on.
void ReportMacroError(const std::string& text);

// A line that the commands cannot read (a number that does not convert) ends
// the run as an unrecognized command, with Line as its argument.
void ReportUnreadableLine(const std::string& line);

// Set by QUIT once the program is ending: the run reads no further line.
inline bool MacroQuitting = false;

// Forgets the interpreter's and recorder's state (tests).
void ResetMacroState();
