// What the pages on macros and files say of them, held against the program:
// where Play in the macro window leaves its log and what it makes of a
// recorded line no command plays, and how a text file of equations without
// its separator line is read where the decimal separator is the comma.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "documents/DocumentFiles.h"
#include "foundation/MessageIds.h"
#include "foundation/ProgramFolders.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/help/BookText.h"

namespace {

class BookDocumentsTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    InstallMacroWindowLines(&lines);
  }
  void TearDown() override {
    RunState.MacroRecording = false;
    InstallMacroWindowLines(nullptr);
    Numbers.DecimalSeparator = '.';
    Numbers.ArgSeparator = ',';
    Numbers.EquationSeparator = ';';
    Numbers.SourceDecimalSeparator = '.';
    DocumentsTest::TearDown();
  }

  static std::string Page(const char* name) {
    return UnescapedBookText(FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / name));
  }

  PlainMacroLines lines;
};

// "Play runs them. ... ZOLMacro.log in ZOL's folder for its own files", and
// the recorded NEWCONTOURPLOT line "stops the macro with "Unrecognized
// command: ...": Play of that very line, from a macro in a folder of its own.
TEST_F(BookDocumentsTest, PlayLogsWhereThePageSaysAndStopsAtTheContourLine) {
  const std::string page = Page("macros.htm");
  std::smatch place;
  ASSERT_TRUE(std::regex_search(page, place, std::regex(R"re(Play runs them\.[^<]*?ZOLMacro\.log (in ZOL's folder for its own files|beside the macro))re")))
      << "the page does not say where Play leaves ZOLMacro.log";
  std::smatch contour;
  ASSERT_TRUE(std::regex_search(
      page, contour,
      std::regex(R"re(<code>(NEWCONTOURPLOT[^<]*)</code>[^<]*played back the line stops the macro with "([^"]*)")re")))
      << "the page does not say what Play makes of a recorded NEWCONTOURPLOT line";

  const fs::path macros = root / "macros";
  fs::create_directories(macros);
  StartMacroRecording(macros / "contour.zmf");
  lines.SetLines({contour[1].str(), "SOLVE"});
  platform.boxes.clear();
  PlayMacroWindow();
  EXPECT_TRUE(RunState.MacroRecording);

  const bool besideTheMacro = place[1].str() == "beside the macro";
  const fs::path stated = besideTheMacro ? macros / "ZOLMacro.log" : UserFilePath("ZOLMacro.log");
  const fs::path other = besideTheMacro ? UserFilePath("ZOLMacro.log") : macros / "ZOLMacro.log";
  ASSERT_TRUE(fs::exists(stated)) << stated;
  EXPECT_FALSE(fs::exists(other)) << other;
  const std::string log = FileText(stated);
  EXPECT_NE(log.find("*** Error *** " + contour[2].str()), std::string::npos) << log;
  // The run stopped at that line: the next one never ran.
  EXPECT_EQ(lines.selectedLine, 0);
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{});
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_NE(platform.boxes.back().text.find(contour[2].str()), std::string::npos) << platform.boxes.back().text;
}

// "A text file without that first line is read as written with decimal
// points ... y = MAX(2,5) gives y = 5": under the comma its comma separates
// arguments; with the {$DS,} line it is the decimal comma of 2,5.
TEST_F(BookDocumentsTest, ATextFileWithoutItsSeparatorLineIsReadWithDecimalPoints) {
  const std::string page = Page("files.htm");
  std::smatch statement;
  ASSERT_TRUE(std::regex_search(page, statement,
                                std::regex(R"re(<code>\{\$DS,\}</code>[^<]*<code>(y = MAX\(2,5\))</code> gives y = ([0-9.]+))re")))
      << "the page does not say how a text file without {$DS,} is read";
  ASSERT_EQ(statement[2].str(), "5") << "the page's value is not the larger argument";
  Numbers.DecimalSeparator = ',';
  Numbers.ArgSeparator = ';';
  Numbers.EquationSeparator = ':';
  struct Case {
    std::string bytes, opened;
  } cases[] = {
      {statement[1].str() + "\r\n", "y = MAX(2;5)\r\n"},          // two arguments: 5
      {"{$DS,}" + statement[1].str() + "\r\n", "y = MAX(2,5)\r\n"},  // one, 2.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(OpenDocument(Write("max.txt", c.bytes)));
    EXPECT_EQ(window.EquationsText(), c.opened);
  }
}

}  // namespace
