#include "help/HelpBook.h"

#include <set>
#include <sstream>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "help/BookPages.h"
#include "foundation/TextFiles.h"
#include "help/HelpPlaces.h"
#include "help/SubstanceFacts.h"
#include "substances/SubstanceTable.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& file, const std::string& text, std::string& error) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  int32_t ioCode = 0;
  if (WriteFileAtomically(file, text, ioCode)) return true;
  error = file.string() + ": cannot be written (error " + std::to_string(ioCode) + ")";
  return false;
}

// Puts the generated parts of the reference pages where their markers stand.
std::string Expand(std::string page, const BookNotesRec& notes) {
  const std::pair<const char*, std::string (*)(const BookNotesRec&)> parts[] = {
      {"<!--ZOL:FUNCTIONS-->", [](const BookNotesRec& n) { return FunctionsHtml(n.functions); }},
      {"<!--ZOL:PROPERTY-FUNCTIONS-->", [](const BookNotesRec& n) { return PropertyFunctionsHtml(n.properties); }},
      {"<!--ZOL:SUBSTANCES-->", [](const BookNotesRec&) { return SubstanceListHtml(); }},
      {"<!--ZOL:MACRO-COMMANDS-->", [](const BookNotesRec& n) { return MacroCommandsHtml(n.macros); }},
      {"<!--ZOL:MESSAGES-->", [](const BookNotesRec& n) { return MessagesHtml(n.messages); }},
  };
  for (const auto& [marker, part] : parts) {
    const size_t at = page.find(marker);
    if (at != std::string::npos) page.replace(at, std::string(marker).size(), part(notes));
  }
  return page;
}

}  // namespace

bool ReadAllBookNotes(const fs::path& source, BookNotesRec& notes, std::string& error) {
  return ReadBookNotes(source / "functions.txt", notes.functions, error) &&
         ReadBookNotes(source / "properties.txt", notes.properties, error) &&
         ReadBookNotes(source / "substances.txt", notes.substances, error) &&
         ReadBookNotes(source / "macros.txt", notes.macros, error) &&
         ReadBookNotes(source / "messages.txt", notes.messages, error);
}

bool WriteHelpBook(const fs::path& source, const fs::path& folder, std::string& error) {
  BookNotesRec notes;
  if (!ReadAllBookNotes(source, notes, error)) return false;
  std::error_code failure;
  for (const fs::directory_entry& entry : fs::directory_iterator(source, failure)) {
    const fs::path file = entry.path();
    if (file.extension() != ".htm" && file.extension() != ".HTM") continue;
    std::string page;
    int32_t ioCode = 0;
    if (!ReadFileBytes(file, page, ioCode)) {
      error = file.string() + ": cannot be read";
      return false;
    }
    const fs::path target = file.filename() == kHelpIndexPage ? folder / kHelpIndexPage : folder / "help" / file.filename();
    if (!Write(target, Expand(page, notes), error)) return false;
  }
  if (failure) {
    error = source.string() + ": " + failure.message();
    return false;
  }
  std::set<std::string> written;
  for (int32_t code = 1; code <= kLastBuiltinSubstance && code < static_cast<int32_t>(SubstanceTable.size()); ++code) {
    const std::string page = SubstancePage(code);
    if (!written.insert(page).second) continue;
    const SubstanceFactsRec facts = MeasureSubstance(code);
    const std::string html = SubstancePageHtml(facts, FindBookNote(notes.substances, facts.Name), "../");
    if (!Write(folder / page, html, error)) return false;
  }
  return true;
}
