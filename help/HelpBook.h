// Writes ZOL's help book beside the program: the hand-written pages with the
// parts that are data put in where their markers stand, and a page for each
// built-in substance. The build runs it, so that the book always describes
// the program it ships with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "help/BookNotes.h"

// Source holds the hand-written pages (ZOL.HTM, the pages of help/) and the
// notes files; Folder is the program's folder. False with Error when a file
// cannot be read or written.
bool WriteHelpBook(const std::filesystem::path& source, const std::filesystem::path& folder, std::string& error);

// The notes of the reference pages, read from Source.
struct BookNotesRec {
  std::vector<BookNoteRec> functions, properties, substances, macros, messages;
};
bool ReadAllBookNotes(const std::filesystem::path& source, BookNotesRec& notes, std::string& error);
