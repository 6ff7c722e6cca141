// The main window's document commands that the macro commands OPEN, NEW,
// SAVE, QUIT, LOADLIB and MERGE carry out. They belong to the application frame, which sits above the
// documents and installs them at start-up; until then a macro that needs them
// has nothing to run and its command fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

struct DocumentCommandHooksRec {
  // Reads a document into the Equations window (the File menu's open step).
  std::function<void(const std::filesystem::path& file)> ReadDocument;
  // Saves the document under File, which becomes its name (Save As).
  std::function<void(const std::filesystem::path& file)> SaveDocumentAs;
  // Clears to a new document after the save question.
  std::function<void()> NewDocument;
  // Ends the program after the save question; false when the user kept it.
  std::function<bool()> ExitProgram;
  // Loads one library file; errors through ErrCode and MessageText.
  std::function<void(const std::filesystem::path& file)> LoadLibrary;
  // Inserts the equations of File into the Equations text at Position (a
  // position outside the text: at its start); false when nothing was
  // inserted.
  std::function<bool(const std::filesystem::path& file, int32_t position)> MergeDocument;
  // Opens embedded document K of a distributable program with what it allows.
  std::function<void(int32_t k)> OpenEmbeddedDocument;
};
inline DocumentCommandHooksRec DocumentCommandHooks;
