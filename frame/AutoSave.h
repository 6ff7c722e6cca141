// The auto-save copy: at every tick of the main window's timer the open
// document is written beside itself with "~" in front of its file name,
// without changing its name or its saved state.
#pragma once

#include <filesystem>

enum class AutoSaveOutcome {
  kSkipped,    // nothing written: see AutoSaveTick
  kSaved,      // the copy was written
  kFailed,     // the copy could not be written
  kNeedsName,  // the document is untitled: the user is asked for a name
};

// The copy of Document: the same folder and name with "~" in front.
std::filesystem::path AutoSaveCopyName(const std::filesystem::path& document);

// One tick. Nothing is written in a silent run, while a macro is recorded or
// run, while a command is served for another program, in a distributable
// program, or during a calculation (the progress box lets the timer through).
AutoSaveOutcome AutoSaveTick();
