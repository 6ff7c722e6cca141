// The main window's document commands that the macro commands OPEN, NEW and
// QUIT carry out. They belong to the application frame, which sits above the
// documents and installs them at start-up; until then a macro that needs them
// has nothing to run and its command fails.
#pragma once

#include <filesystem>
#include <functional>

struct DocumentCommandHooksRec {
  // Reads a document into the Equations window (the File menu's open step).
  std::function<void(const std::filesystem::path& file)> ReadDocument;
  // Clears to a new document after the save question.
  std::function<void()> NewDocument;
  // Ends the program after the save question; false when the user kept it.
  std::function<bool()> ExitProgram;
};
inline DocumentCommandHooksRec DocumentCommandHooks;
