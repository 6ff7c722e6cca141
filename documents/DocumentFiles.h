// Opening and saving a document under its file name: a .ZOL name is the
// binary document with every section, .XPT an export file, .LIB a library
// when the document defines modules, any other name a text file of the
// equations (a file with a library header opens as a library).
#pragma once

#include <filesystem>
#include <string>

// Reads the document File into a cleared program: the equations go to the
// Equations window and the document counts as saved. False with the pending
// error set when it cannot be read; nothing is shown.
bool OpenDocument(const std::filesystem::path& file);

// Writes the document to File; true when written. Except for the auto-save
// copy, the document then counts as saved. The older format and the purging
// of unused variables concern the binary layout only.
bool SaveDocument(const std::filesystem::path& file, bool olderFormat, bool purge, bool autoSave);

// A .ZOL name, which holds the binary document.
bool IsDocumentName(const std::filesystem::path& file);

// Shows Text, read from a text file, as the equations of a cleared program.
void ShowTextDocument(const std::string& text);

// The last OpenDocument failed before anything changed (a damaged or declined
// .ZOL document): the open document stays as it was.
bool LastOpenLeftDocument();

// The equations of any file a document can be opened from (a .ZOL document,
// a library, an export file or a text file), converted to the current
// decimal separator; nothing else of the file is read and nothing changes.
// False with the pending error set when it cannot be read.
bool ReadEquationsOnly(const std::filesystem::path& file, std::string& text);
