#include "help/BookNotes.h"

#include <fstream>

#include "foundation/ShortStrings.h"

bool ReadBookNotes(const std::filesystem::path& file, std::vector<BookNoteRec>& notes, std::string& error) {
  notes.clear();
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = file.string() + ":" + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("#")) continue;
    if (line.starts_with("[")) {
      const size_t close = line.find(']');
      if (close == std::string::npos || close == 1) return fail("a key needs its closing bracket");
      notes.push_back({line.substr(1, close - 1), {}, {}, {}, {}, {}});
      continue;
    }
    if (line.empty()) continue;
    if (notes.empty()) return fail("text before the first key");
    BookNoteRec& note = notes.back();
    if (line.starts_with("=> ")) {
      if (note.Example.empty()) return fail("a solution without its example");
      note.Solution = line.substr(3);
    } else if (line.starts_with("> ")) {
      note.MacroLines.push_back(line.substr(2));
    } else if (line == "!") {
      note.Refused.emplace_back();
    } else if (line.starts_with("! ")) {
      if (note.Refused.empty()) note.Refused.emplace_back();
      note.Refused.back().push_back(line.substr(2));
    } else if (line.starts_with("= ")) {
      note.Example.push_back(line.substr(2));
    } else {
      if (!note.Html.empty()) note.Html += '\n';
      note.Html += line;
    }
  }
  for (const BookNoteRec& note : notes) {
    if (!note.Example.empty() && note.Solution.empty()) {
      error = file.string() + ": the example of [" + note.Key + "] has no solution line";
      return false;
    }
  }
  return true;
}

const BookNoteRec* FindBookNote(const std::vector<BookNoteRec>& notes, std::string_view key) {
  const std::string upper = UpperCaseText(std::string(key));
  for (const BookNoteRec& note : notes)
    if (UpperCaseText(note.Key) == upper) return &note;
  return nullptr;
}
