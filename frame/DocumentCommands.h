// The document commands of the main window's File menu without the windows:
// which document is open under which name, when it must be saved first, what
// New, Open, Save, Save As and Exit do to it, the recent files and the caption.
// The windows are reached through TheDocumentWindow(); the main window's menu
// handlers call these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Asks whether to save a changed document (Yes, No, Cancel) and saves it on
// Yes. False when the document must be kept: the user cancelled, or the save
// did not happen (a cancelled Save As dialog, a failed write).
bool CanClear();

// Every command that changes the document calls this.
void MarkChanged();

// File > New: an empty untitled document, once CanClear allows it. A silent
// run asks nothing.
void New1Click();

// File > Open: asks for a file and opens and compiles it.
void Open1Click();

// The one way a document becomes the open one, whoever asks (File > Open,
// a recent item, the start-up argument or HELLO.ZOL, a textbook problem, a
// diagram's link, the macro OPEN, a served OPEN or RUN): reads File under its
// absolute name and, unless Ctrl is held, compiles it keeping the solution it
// was saved with, so that each leaves the same windows, solution and
// commands. False, with the reason pending in ErrCode, when File could not
// be read; nothing is shown, for the caller knows who is to be told.
bool OpenFileName(const std::filesystem::path& file);

// The compile that follows reading a document (also an embedded one of a
// distributable program): unless Ctrl is held, the equations are compiled
// with relaxed checks, those of one unknown solved, and the solution the
// document brought stays the current one when they compile.
void CompileOpenedDocument();

// Shows the pending error of a document that could not be read, unless the
// run is silent (which leaves it pending for its macro).
void ShowReadError();

// Reads the document File (Open, the recent items, the OPEN macro command):
// records "Open" while recording, keeps the recent-file list, and marks the
// document saved. Errors through ErrCode; nothing is shown. True when the
// file was not read and the open document was left as it was (a refusal
// before anything changed, a newer version's document declined); a document
// read only in part is left without a file name.
bool ReadaFile(const std::filesystem::path& file);

// A recent-file item of the File menu, by its tag (the entry's index in
// MainDocument.RecentFiles). A file that no longer exists is reported and
// dropped from the list.
void OpenFileItem(int32_t tag);

// File > Save and File > Save As; true when the document was written.
bool Save1Click();
bool SaveAs1Click();
// Saves the document as File, which becomes its name, as Save As does once
// the name is chosen; a failed save keeps the old name.
bool SaveDocumentUnder(const std::filesystem::path& file, bool olderFormat, bool purge);

// File > Exit: unless silent, asks to save; stores the recent files and the
// remembered folders; ends the program. False when the user kept the program.
bool Exit1Click();

// The main window's caption: the program's title, ":  " and the document's
// name (UntitledName while it has none), with the complex-mode mark.
std::string MainWindowCaption(const std::string& programTitle, const std::string& untitledName = {});
// What the window shows for a document that has no name yet.
constexpr const char* kUntitledName = "Untitled";
// The caption of File > Save: "Save " and the document's name.
std::string SaveItemCaption();

// The name under which a document read from a text, library or export file
// is offered to be saved as a document: its file name up to the first "."
// with ".ZOL", in the same folder.
std::filesystem::path ProposedDocumentName(const std::filesystem::path& file);

// Gives the macro commands OPEN, NEW and QUIT these commands to run.
void InstallDocumentCommandHooks();
