// The macro log ZOLMacro.log: a run writes what it does there, line by line,
// so that a run without a person can be checked afterwards. Each macro run
// creates it afresh; writes while no run has it open are dropped.
#pragma once

#include <filesystem>
#include <string_view>

// Where the log is kept: beside the user's other ZOL files, or where the
// last run opened it.
std::filesystem::path MacroLogPath();

// A job run from the command line keeps its log beside its macro file, so
// that jobs in different folders never share one; when that folder cannot be
// written, or the log's name there is a link or no plain file of its own,
// the log goes beside the user's other files. An empty path: the
// runs that follow keep the log beside the user's files again.
void KeepMacroLogBeside(const std::filesystem::path& macroFile);

// Creates the log, truncating an older one; false when it cannot be written.
bool OpenMacroLog();
void CloseMacroLog();

// Appends Text (ZOL text) to the current line, or ends the line after it.
void MacroLogWrite(std::string_view text);
void MacroLogWriteLine(std::string_view text);
// While muted the log takes nothing: what a run does again (the further
// copies of a print) is told once.
void MuteMacroLog(bool muted);
// A diagnostic of the window system (ZOL text, one line), which a job keeps
// off its error stream: written to the log after the next line the run
// completes there, or kept for the log that the next run opens. Safe from
// any thread.
void MacroLogNote(std::string_view text);

// Hands what was written to the file, so that the log is complete up to the
// last line run even if the program dies.
void FlushMacroLog();

// The date and time as the log's first and last lines show them.
std::string MacroLogTimeText();
