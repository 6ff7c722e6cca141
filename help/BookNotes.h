// The hand-written parts of the book's reference pages. A notes file holds
// one note per function, property function, substance, macro command or
// message:
//
//   [KEY]
//   Text of the entry, HTML, on as many lines as it takes.
//   = x = ABS(-2.5)        a line of a worked example's equations
//   => x = 2.5             what the example solves to
//   > SOLVE                a line of a macro example, run by the book's test
//   ! y = LOOKUP(1, 'x')   a line of equations that a message's note says
//                          are refused with that message; a lone "!" begins
//                          the next such example
//
// Lines that begin with '#' are comments. The generator joins each note to
// the entry the code's own table gives for its key; a test checks that every
// entry has its note and every note its entry.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct BookNoteRec {
  std::string Key;
  std::string Html;
  std::vector<std::string> Example;  // the equations, one a line
  std::string Solution;              // "x = 2.5, y = 3"
  std::vector<std::string> MacroLines;  // a macro example, one line each
  std::vector<std::vector<std::string>> Refused;  // equations refused with the note's message
};

// Reads the notes of File (UTF-8); false with Error naming the file and line
// of a note that cannot be read.
bool ReadBookNotes(const std::filesystem::path& file, std::vector<BookNoteRec>& notes, std::string& error);

// The note of Key, compared without regard to letter case; nullptr none.
const BookNoteRec* FindBookNote(const std::vector<BookNoteRec>& notes, std::string_view key);
