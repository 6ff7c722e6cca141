// What the document commands ask of the windows: the equations text, the file
// dialogs, the save question, and the refreshing that follows a new name or a
// new recent-file list. The main window installs its implementation at
// creation; tests install a scripted one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The Save As dialog: what it starts with, and what the user chose.
struct SaveAsRequestRec {
  // The folder it starts in; empty: the platform's default folder.
  std::filesystem::path startFolder;
  // The file type shown: 1 document, 2 library, 3 export, 4 text.
  int32_t filterIndex = 1;
  // The proposed name: the document's own file; empty for an untitled one.
  std::filesystem::path fileName;
  // Unused variables that the purge box offers to drop; 0: no purge box.
  int32_t purgeCount = 0;

  std::filesystem::path chosen;
  bool olderFormat = false;
  bool purge = false;
};

class DocumentWindowServices {
 public:
  virtual ~DocumentWindowServices() = default;

  // The equations text: Windows-1252, lines ending in CR LF.
  virtual std::string EquationsText() = 0;
  // Puts a document's text into the Equations editor with painting and change
  // tracking suspended, and brings the Equations window to the front unless a
  // library is being loaded.
  virtual void SetEquationsText(const std::string& text) = 0;
  // Merge: inserts Text (lines ending in CR LF) into the equations at
  // Position, as one step the user can undo.
  virtual void InsertEquationsText(int32_t position, const std::string& text) {
    SetEquationsText(EquationsText().insert(static_cast<size_t>(position), text));
  }
  // For New: shows the Equations window, empties its editor with the font
  // preferences, clears its undo and gives it the focus.
  virtual void ResetEquationsWindow() = 0;

  // Disposes of all problem data and resets the windows for another document.
  virtual void ClearAll() = 0;
  // After a document was read: the Equations window's height is fitted to
  // whole lines and its undo cleared.
  virtual void DocumentRead() {}
  // ActiveChild becomes the window in front now: the document just placed its
  // windows, and no idle turn has noted which one it put in front.
  virtual void NoteActiveWindow() {}
  // A document just opened was compiled: the windows it showed were drawn
  // before, and show what they hold now; the active window stays in front
  // and the Equations editor's undo is cleared.
  virtual void DocumentCompiled() {}
  // DocumentName changed: the caption and the Save item follow it.
  virtual void DocumentNameChanged() {}
  // RecentFiles changed: the File menu's recent items are rebuilt.
  virtual void RecentFilesChanged() {}

  // The "save changes?" question in a box with Yes, No and Cancel, captioned
  // with message 512; returns kButtonYes, kButtonNo or kButtonCancel.
  virtual int32_t AskSaveChanges(const std::string& question) = 0;
  // The Open dialog; false when cancelled.
  virtual bool AskOpenFileName(const std::filesystem::path& startFolder, std::filesystem::path& file) = 0;
  // The Save As dialog; false when cancelled.
  virtual bool AskSaveAsFileName(SaveAsRequestRec& request) = 0;

  // Exit's own work on the windows: frees the program data and the libraries,
  // closes the child windows and then the main window, which ends the program.
  virtual void EndProgram() = 0;
};

// The implementation in force. Until one is installed, a stand-in without
// windows holds the equations text, cancels every dialog and question, and
// ends nothing.
DocumentWindowServices& TheDocumentWindow();

// Installs Services (not owned; nullptr restores the stand-in).
void InstallDocumentWindow(DocumentWindowServices* services);
