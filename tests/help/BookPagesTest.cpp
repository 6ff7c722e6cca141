// The reference pages the build writes from the program's own tables: every
// built-in function, property function, substance and macro command has its
// entry and its hand-written note, and no note is left over for an entry the
// program no longer has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "help/BookPages.h"
#include "help/HelpBook.h"
#include "help/HelpPlaces.h"
#include "help/SubstanceFacts.h"
#include "language/BuiltinFunctions.h"
#include "language/CompileStatement.h"
#include "resources/MessageTable.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"
#include "tests/common/CoreTest.h"
#include "tests/common/FileText.h"
#include "tests/common/GermanLocale.h"
#include "tests/help/BookText.h"

namespace fs = std::filesystem;

namespace {

class BookPagesTest : public CoreTest {
 protected:
  void SetUp() override {
    Program.ProgramDir = ZOL_RESOURCES_DIR;
    BuildSubstanceList();
    std::string error;
    ASSERT_TRUE(ReadAllBookNotes(fs::path(ZOL_SOURCE_DIR) / "help" / "book", notes, error)) << error;
  }

  static bool HasEntry(const std::string& page, const std::string& anchor) {
    return FileText(HelpPageFile(page)).find("<a name=\"" + anchor + "\"></a>") != std::string::npos;
  }

  BookNotesRec notes;
};

// The line limit the book states is the one every reader of equations applies.
TEST_F(BookPagesTest, TheStatedLineLimitIsTheOneApplied) {
  const std::regex stated("line holds at most ([0-9]+) characters");
  int statements = 0;
  for (const fs::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), stated); it != std::sregex_iterator(); ++it) {
      ++statements;
      EXPECT_EQ((*it)[1].str(), std::to_string(kMaxEquationLine)) << page;
    }
  }
  EXPECT_GT(statements, 0);
}

TEST_F(BookPagesTest, EveryBuiltinFunctionHasItsEntryAndNote) {
  std::set<std::string> names;
  for (const BuiltinFunctionRec& function : BuiltinFunctions) {
    names.insert(UpperCaseText(std::string(function.Name)));
    EXPECT_TRUE(HasEntry(kFunctionsPage, EntryAnchor(function.Name))) << function.Name;
    EXPECT_NE(FindBookNote(notes.functions, function.Name), nullptr) << function.Name;
  }
  for (const BookNoteRec& note : notes.functions) EXPECT_TRUE(names.contains(UpperCaseText(note.Key))) << note.Key;
}

// The call form that an entry shows, and that Function Information pastes
// into the equations, calls the function of that entry.
TEST_F(BookPagesTest, EveryCallFormCallsItsOwnFunction) {
  for (const BuiltinFunctionRec& function : BuiltinFunctions) {
    const std::string example(function.Example);
    const size_t open = example.find('(');
    if (open == std::string::npos) continue;
    EXPECT_EQ(UpperCaseText(example.substr(0, open)), UpperCaseText(std::string(function.Name))) << example;
  }
}

TEST_F(BookPagesTest, EveryPropertyFunctionHasItsEntryAndNote) {
  std::set<std::string> names;
  for (int32_t k = 1; k <= kPropertyFunctionCount; ++k) {
    names.insert(PropertyFunctions[k].Name);
    EXPECT_TRUE(HasEntry(kPropertiesPage, EntryAnchor(PropertyFunctions[k].Name))) << PropertyFunctions[k].Name;
    EXPECT_NE(FindBookNote(notes.properties, PropertyFunctions[k].Name), nullptr) << PropertyFunctions[k].Name;
  }
  for (const BookNoteRec& note : notes.properties) EXPECT_TRUE(names.contains(UpperCaseText(note.Key))) << note.Key;
}

// Each built-in substance has a page (shared with its other names), listed
// on the properties page, with its formulation's note and its range.
TEST_F(BookPagesTest, EverySubstanceHasItsPage) {
  const std::string list = FileText(HelpPageFile(kPropertiesPage));
  std::set<std::string> pageNames;
  for (int32_t code = 1; code <= kLastBuiltinSubstance; ++code) {
    const std::string page = SubstancePage(code);
    const std::string name = SubstanceTable[code].Name;
    ASSERT_TRUE(fs::exists(HelpPageFile(page))) << name;
    EXPECT_NE(list.find(">" + name + "</a>"), std::string::npos) << name;
    const std::string text = FileText(HelpPageFile(page));
    EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_NE(text.find("<a name=\"range\"></a>"), std::string::npos) << name;
    const std::string first = fs::path(page).stem().string();
    pageNames.insert(UpperCaseText(first));
    EXPECT_NE(FindBookNote(notes.substances, first), nullptr) << first;
  }
  for (const BookNoteRec& note : notes.substances) EXPECT_TRUE(pageNames.contains(UpperCaseText(note.Key))) << note.Key;
}

TEST_F(BookPagesTest, EveryMacroCommandHasItsEntryAndNote) {
  std::set<std::string> names;
  for (const std::string_view name : MacroCommandNames()) {
    names.insert(std::string(name));
    EXPECT_TRUE(HasEntry(kMacroCommandsPage, EntryAnchor(name))) << name;
    EXPECT_NE(FindBookNote(notes.macros, name), nullptr) << name;
  }
  for (const BookNoteRec& note : notes.macros) EXPECT_TRUE(names.contains(note.Key)) << note.Key;
}

// Each command's entry shows the command at work in an example that the
// book's macro test runs; WORD alone has no line that can succeed here.
TEST_F(BookPagesTest, EveryMacroCommandShowsARunnableExample) {
  const std::pair<const char*, const char*> otherWords[] = {{"MINIMIZE", "MAXIMIZE"}, {"PARAMETRIC[", "LOOKUP["}};
  for (const BookNoteRec& note : notes.macros) {
    if (note.Key == "WORD") continue;
    bool shown = false;
    for (const std::string& line : note.MacroLines) {
      const std::string upper = UpperCaseText(line);
      shown |= upper.starts_with(note.Key);
      for (const auto& [key, other] : otherWords) shown |= note.Key == key && upper.starts_with(other);
    }
    EXPECT_TRUE(shown) << note.Key;
  }
}

TEST_F(BookPagesTest, EveryMessageNoteNamesAMessage) {
  for (const BookNoteRec& note : notes.messages) {
    EXPECT_FALSE(FindMessage(std::atoi(note.Key.c_str())).empty()) << note.Key;
    EXPECT_TRUE(HasEntry(kMessagesPage, "m" + note.Key)) << note.Key;
  }
}

// What the substances answer decides their pages: a fluid's range comes from
// its own range message, and a function the fluid has no data for is listed
// with the fluid's reason instead of a call.
TEST_F(BookPagesTest, SubstanceFactsComeFromTheSubstance) {
  const SubstanceFactsRec water = MeasureSubstance(FindSubstanceCode("STEAM_IAPWS"));
  EXPECT_NEAR(static_cast<double>(water.TCrit), 647.096, 1e-3);
  EXPECT_NEAR(static_cast<double>(water.MolarMass), 18.015268, 1e-5);
  bool rangeMessage = false;
  for (const SubstanceFactsRec::LimitRec& limit : water.Limits)
    rangeMessage |= limit.Quantity == 'T' && limit.Outcome == SubstanceFactsRec::kRefusal &&
                    limit.Text.find("< T [K] <") != std::string::npos;
  EXPECT_TRUE(rangeMessage);
  EXPECT_TRUE(water.Missing.empty());

  const SubstanceFactsRec air = MeasureSubstance(FindSubstanceCode("AIR"));
  EXPECT_EQ(air.TCrit, BlankValue);
  bool qualityListed = false;
  for (const int32_t position : air.Functions) qualityListed |= PropertyFunctions[position].Name == "QUALITY";
  EXPECT_FALSE(qualityListed);
  const std::string page = SubstancePageHtml(air, FindBookNote(notes.substances, "Air"), "../");
  EXPECT_NE(page.find("Critical properties are not available"), std::string::npos);
  EXPECT_NE(page.find("<code>Enthalpy(Air,T=T1)</code>"), std::string::npos);

  const SubstanceFactsRec steam = MeasureSubstance(FindSubstanceCode("STEAM_NBS"));
  EXPECT_EQ(steam.OtherNames, (std::vector<std::string>{"Steam", "R718"}));
}

// A page made where the C library's numbers take the comma (a German user's
// Fluid Info) shows them with the point, as the rest of the book does.
TEST_F(BookPagesTest, ASubstancePageShowsPointsUnderALocaleWithADecimalComma) {
  const GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << kNoGermanLocale;
  const SubstanceFactsRec water = MeasureSubstance(FindSubstanceCode("STEAM_IAPWS"));
  const std::string page = SubstancePageHtml(water, nullptr, "../");
  EXPECT_NE(page.find("<td>Molar mass</td><td>18.0153 kg/kmol</td>"), std::string::npos) << page;
}

// Every link between pages of the book leads to a page that exists and, when
// it names a place on that page, to an anchor the page really has.
TEST_F(BookPagesTest, EveryLinkLeadsToAnExistingPageAndAnchor) {
  const std::regex link("href=\"([^\"#:]*)(?:#([^\"]*))?\"");
  int links = 0;
  for (const fs::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
      ++links;
      const std::string target = (*it)[1];
      const fs::path file = target.empty() ? page : (page.parent_path() / target).lexically_normal();
      SCOPED_TRACE(page.filename().string() + " -> " + (*it)[0].str());
      if (!fs::is_regular_file(file)) {
        ADD_FAILURE() << "no such page";
        continue;
      }
      if ((*it)[2].matched) {
        const std::string anchor = (*it)[2];
        EXPECT_NE(FileText(file).find("name=\"" + anchor + "\""), std::string::npos);
      }
    }
  }
  EXPECT_GT(links, 0);
}

}  // namespace
