// Every reader of text files answers alike: a line holding a character that
// ZOL cannot keep refuses the file, and a line of equations longer than the
// limit refuses it too; each names the file and the line, in a batch job as
// everywhere, and none goes on with the text changed or cut.
#include <gtest/gtest.h>

#include <functional>

#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/VariableLookup.h"
#include "language/NamedConstants.h"
#include "language/UnitsTable.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

// A line that Windows-1252 cannot hold, in UTF-8.
const std::string kUnkeptLine = "y = 2 {'\xCF\x80 \xE2\x89\x88 3.14', '\xCE\xA9 \xE2\x82\xAC \xC5\x93'}";
// An equation of 407 characters: x = 1091.
std::string LongEquation() {
  std::string line = "x = 991";
  for (int i = 0; i < 100; ++i) line += " + 1";
  return line;
}

// SOLVE compiles and solves the Equations window as the Calculate menu does.
class SolvingMainWindow : public ScriptedMainWindow {
 public:
  void Solve() override {
    CompileState.CompileOnly = false;
    CompileEquations(false, false);
  }
};

class TextReadersTest : public RunsPlotTest {
 public:
  using RunsPlotTest::Run;
  using RunsPlotTest::Write;
  using RunsPlotTest::root;

 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    InstallMacroCommands(&solving);
    units = UnitsTable.UnitConvList;
    constants = ConstantList;
  }
  void TearDown() override {
    UnitsTable.UnitConvList = units;
    ConstantList = constants;
    RunsPlotTest::TearDown();
  }
  SolvingMainWindow solving;
  std::vector<UnitConvRec> units;
  std::vector<ConstantRec> constants;
};

struct ReaderRec {
  const char* name;
  const char* file;     // the file that holds Line as its second line
  const char* first;    // the line before it
  std::function<void(TextReadersTest&)> read;  // reads the file as its users do
};

struct ReaderCase {
  ReaderRec reader;
  bool longLine;  // Line is the long equation, else the line of unkept characters
};

class TextReaderTest : public TextReadersTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(TextReaderTest, RefusesTheFileNamingItsLine) {
  const ReaderCase& c = GetParam();
  const std::string line = c.longLine ? LongEquation() : kUnkeptLine;
  const fs::path file = Write(c.reader.file, std::string(c.reader.first) + "\n" + line + "\n");
  testing::internal::CaptureStderr();
  c.reader.read(*this);
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string message =
      c.longLine ? "Each line must be less than 253 characters, terminated by a carriage return."
                 : "Line 2 of " + file.string() +
                       " holds a character that ZOL cannot keep (a NUL byte or a character outside Windows-1252).";
  EXPECT_NE(errors.find(std::string(c.reader.file) + ":2: " + message), std::string::npos) << errors;
  // Nothing of the line reached the problem: neither a shortened equation
  // nor one with question marks.
  EXPECT_EQ(window.EquationsText().find("?"), std::string::npos);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

const ReaderRec kDocument{"Document", "doc.txt", "a = 1",
                          [](TextReadersTest& t) { t.Run("OPEN doc.txt\nSOLVE\n"); }};
const ReaderRec kInclude{"Include", "inc.txt", "a = 1", [](TextReadersTest& t) {
                           t.Write("main.txt", "$INCLUDE inc.txt\n");
                           t.Run("OPEN main.txt\nSOLVE\n");
                         }};
const ReaderRec kLibrary{"Library", "lib.lib", "a = 1", [](TextReadersTest& t) { t.Run("LOADLIB lib.lib\n"); }};
const ReaderRec kLookupText{"LookupText", "lk.txt", "1 1", [](TextReadersTest& t) { t.Run("OPENLOOK lk.txt\n"); }};
const ReaderRec kLookupCsv{"LookupCsv", "lk.csv", "1", [](TextReadersTest& t) { t.Run("OPENLOOK lk.csv\n"); }};
const ReaderRec kConstants{"Constants", "Constants.txt", "//Name", [](TextReadersTest& t) {
                             // As a batch job starts: nobody to show a box to.
                             RunState.SilentMode = true;
                             ReadConstantsFile(t.root / "Constants.txt");
                             RunState.SilentMode = false;
                             EXPECT_TRUE(ConstantList.empty());
                           }};
const ReaderRec kUnits{"Units", "UNITS.TXT", "$Length (L)", [](TextReadersTest& t) {
                         bool damaged = false;
                         RunState.SilentMode = true;
                         EXPECT_FALSE(ReadUnitsFile(t.root / "UNITS.TXT", &damaged));
                         RunState.SilentMode = false;
                         EXPECT_TRUE(damaged);
                       }};

INSTANTIATE_TEST_SUITE_P(
    Readers, TextReaderTest,
    ::testing::Values(ReaderCase{kDocument, false}, ReaderCase{kInclude, false}, ReaderCase{kLibrary, false},
                      ReaderCase{kLookupText, false}, ReaderCase{kLookupCsv, false}, ReaderCase{kConstants, false},
                      ReaderCase{kUnits, false},
                      // Lines of data (a lookup row, a constant) have no such
                      // limit: a wide table is read whole.
                      ReaderCase{kDocument, true}, ReaderCase{kInclude, true}, ReaderCase{kLibrary, true}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) {
      return std::string(info.param.reader.name) + (info.param.longLine ? "LongLine" : "UnkeptCharacters");
    });

// A line within the limit compiles whatever the compiler adds to it, and one
// a character longer is refused; an included file keeps the same limit.
TEST_F(TextReadersTest, ALineOfTheLimitCompilesInEveryReader) {
  // "x=1+1+...+1" padded with a blank to Length characters.
  auto equation = [](size_t length) {
    std::string line = "x=1";
    while (line.size() + 2 <= length) line += "+1";
    if (line.size() < length) line.insert(1, " ");
    return line;
  };
  for (const size_t length : {kMaxEquationLine - 2, kMaxEquationLine - 1, kMaxEquationLine, kMaxEquationLine + 1}) {
    SCOPED_TRACE(length);
    const std::string line = equation(length);
    ASSERT_EQ(line.size(), length);
    const bool fits = length <= kMaxEquationLine;
    const int32_t terms = static_cast<int32_t>(std::count(line.begin(), line.end(), '1'));
    for (const bool included : {false, true}) {
      SCOPED_TRACE(included ? "included" : "typed");
      Write("doc.txt", included ? "$INCLUDE inc.txt\n" : line + "\n");
      Write("inc.txt", line + "\n");
      RunState.SolutionAvailable = false;
      testing::internal::CaptureStderr();
      EXPECT_EQ(Run("OPEN doc.txt\nSOLVE\n"), fits ? 0 : 1);
      const std::string errors = testing::internal::GetCapturedStderr();
      if (fits) {
        ASSERT_TRUE(RunState.SolutionAvailable) << errors;
        EXPECT_EQ(MainProblem->Variables[FindVariableIndex("X")]->Value, terms) << errors;
      } else {
        EXPECT_FALSE(RunState.SolutionAvailable);
        EXPECT_NE(errors.find(std::string(included ? "inc.txt" : "doc.txt") + ":1: Each line must be less than 253"),
                  std::string::npos)
            << errors;
      }
    }
  }
}

}  // namespace
