// The variable-information file: its lines, the merge of a second save and
// the reading back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/VarInfoFile.h"
#include "tests/results/ResultsFixture.h"

namespace {

namespace fs = std::filesystem;

class VarInfoFileTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    file = fs::temp_directory_path() / ("zol-varinfo-" + std::to_string(getpid()) + ".VAR");
    fs::remove(file);
    Numbers.DecimalSeparator = Numbers.StartDecimalSeparator = '.';
  }
  void TearDown() override {
    fs::remove(file);
    MainDocument.DocumentName.clear();
    ResultsTest::TearDown();
  }
  std::string FileText() {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // A used variable with the numbers a line carries.
  int32_t Add(const std::string& name, Extended guess, Extended lower, Extended upper) {
    const int32_t v = AddVariable(name, 0);
    Var(v).Guess = guess;
    Var(v).Lower = lower;
    Var(v).Upper = upper;
    return v;
  }
  fs::path file;
};

TEST_F(VarInfoFileTest, LinesCarryEveryFieldSeparatedByTabs) {
  const int32_t x = Add("x", 2, 0, 10);
  Var(x).Style = kStyleFixed;
  Var(x).Digits = 2;
  Var(x).Units = "kPa";
  EXPECT_EQ(ComposeVarInfoLine(*MainProblem, Var(x)), "X\t2.00\t0.0000E+00\t1.0000E+01\tF2\t1\tkPa");

  const int32_t y = Add("y", 1, -InfinityValue, InfinityValue);
  Var(y).Style = kStyleExponential;
  Var(y).Digits = 3;
  Var(y).DisplayCode = 2103;
  EXPECT_EQ(ComposeVarInfoLine(*MainProblem, Var(y)), "Y\t1.000E+00\t-infinity\tinfinity\tE3\t2103\t");

  ProblemRec* module = AddModule("M");
  const int32_t z = Add("z", 1, 0, 1);
  EXPECT_TRUE(ComposeVarInfoLine(*module, Var(z, module)).starts_with("M/Z\t"));
}

TEST_F(VarInfoFileTest, SavingTwiceKeepsOneLinePerVariableSortedWithTheDocumentComment) {
  Add("T_1", 1, 0, 1);
  Add("T1", 1, 0, 1);
  Add("Y[2]", 1, 0, 1);
  // A line written by hand in lower case is the variable's line.
  WriteFile("//old comment\r\nZZ\t5\t0\t1\tA3\t1\t\r\nt1\t7\t0\t1\tA3\t1\t\r\n");
  const fs::path document = "/home/u/plant.zol";
  ASSERT_TRUE(SaveVarInfoFile(*MainProblem, file, document));
  ASSERT_TRUE(SaveVarInfoFile(*MainProblem, file, document));
  const std::vector<std::string> lines = SplitTextLines(FileText());
  ASSERT_EQ(lines.size(), 5u) << FileText();
  EXPECT_EQ(lines[0], "///home/u/plant.zol");
  EXPECT_TRUE(lines[1].starts_with("T1\t"));
  EXPECT_TRUE(lines[2].starts_with("T_1\t"));
  EXPECT_TRUE(lines[3].starts_with("Y[2]\t"));
  EXPECT_TRUE(lines[4].starts_with("ZZ\t"));
  EXPECT_NE(FileText().find("\r\n"), std::string::npos);

  // Another kind of document drops the comment that stood first.
  ASSERT_TRUE(SaveVarInfoFile(*MainProblem, file, "/home/u/plant.txt"));
  EXPECT_TRUE(FileText().starts_with("T1\t"));
}

struct ReadCaseRec {
  const char* name;
  const char* file;
  Extended guess, lower, upper;
  int16_t display;
  bool beep;
};

class VarInfoReadTest : public VarInfoFileTest, public ::testing::WithParamInterface<ReadCaseRec> {};

TEST_P(VarInfoReadTest, AppliesTheFieldsUpToTheFirstUnreadableOne) {
  const ReadCaseRec& c = GetParam();
  const int32_t x = Add("x", 7, 7, 7);
  WriteFile(c.file);
  ReadVarInfoFile(file.string(), false, false);
  EXPECT_EQ(Var(x).Guess, c.guess);
  EXPECT_EQ(Var(x).Lower, c.lower);
  EXPECT_EQ(Var(x).Upper, c.upper);
  EXPECT_EQ(Var(x).DisplayCode, c.display);
  EXPECT_EQ(!platform.beeps.empty(), c.beep);
}

const ReadCaseRec kReadCases[] = {
    {"Plain", "X\t2\t0\t10\tF2\t3\tkPa\r\n", 2, 0, 10, 3, false},
    {"InfinityInAnyCase", "X\t1\t-INFINITY\tInfinity\tA3\t1\t\r\n", 1, -InfinityValue, InfinityValue, 1, false},
    {"DecimalComma", "X\t1,5\t0\t1\tA3\t1\t\r\n", 1.5L, 0, 1, 1, false},
    {"NegativeDisplay", "X\t1\t0\t1\tA3\t-3\t\r\n", 1, 0, 1, 3, false},
    {"OnlyTheFirstDisplayDigit", "X\t1\t0\t1\tA3\t12\t\r\n", 1, 0, 1, 1, false},
    {"LetterDisplayIsShown", "X\t1\t0\t1\tA3\tq\t\r\n", 1, 0, 1, 1, false},
    {"LettersInLowerStopAfterTheGuess", "X\t4\tabc\t9\tA3\t2\t\r\n", 4, 7, 7, 1, true},
    {"LettersInGuessStopAtOnce", "X\tabc\t0\t1\tA3\t2\t\r\n", 7, 7, 7, 1, true},
    {"EmptyLineStopsTheReading", "\r\nX\t2\t0\t10\tF2\t3\t\r\n", 7, 7, 7, 1, false},
    {"OtherModuleIsSkipped", "M/X\t2\t0\t10\tF2\t3\t\r\n", 7, 7, 7, 1, false},
    {"MainKeyApplies", "MAIN/X\t2\t0\t10\tF2\t3\t\r\n", 2, 0, 10, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, VarInfoReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VarInfoFileTest, ReadingHonoursModulesStringsColumnsAndLinks) {
  const int32_t unused = Add("u", 7, 7, 7);
  Var(unused).Column = kColumnUnused;
  const int32_t s = AddVariable("s$", 0);

  ProblemRec* module = AddModule("M");
  const int32_t z = Add("z", 7, 7, 7);
  Var(z).GuessLink = 1;
  WriteFile("M/Z\t3\t0\t1\tF5\t1\tm\r\nU\t3\t0\t1\tF5\t1\tm\r\nS$\tpump\t0\t0\tS0\t1\t\r\n");

  platform.ctrlDown = true;
  ReadVarInfoFile(file.string(), false, false);
  EXPECT_EQ(Var(z, module).Guess, 3);
  EXPECT_EQ(Var(z, module).GuessLink, 0);  // Ctrl replaces the link by the number
  EXPECT_EQ(Var(z, module).Style, kStyleFixed);
  EXPECT_EQ(Var(z, module).Digits, 5);
  EXPECT_EQ(Var(z, module).Units, "m");

  CurrentProblem = MainProblem;
  ReadVarInfoFile(file.string(), false, false);
  EXPECT_EQ(Var(unused).Guess, 7);  // not referenced by the equations
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(Var(s).Value)), "pump");
  ReadVarInfoFile(file.string(), true, false);
  EXPECT_EQ(Var(unused).Guess, 3);
}

TEST_F(VarInfoFileTest, AFileOfAnotherDocumentAsksFirstAndAMissingOneIsReported) {
  const int32_t x = Add("x", 7, 7, 7);
  MainDocument.DocumentName = "/home/u/mine.zol";
  WriteFile("///elsewhere/theirs.zol\r\nX\t2\t0\t10\tF2\t3\t\r\n");
  platform.QueueAnswer(kButtonNo);
  ReadVarInfoFile(file.string(), false, true);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "This variable information file was saved with file /elsewhere/theirs.zol.  Continue?");
  EXPECT_EQ(Var(x).Guess, 7);
  ReadVarInfoFile(file.string(), false, false);  // without the check the comment is passed over
  EXPECT_EQ(Var(x).Guess, 2);

  ReadVarInfoFile((file.parent_path() / "no-such-file.VAR").string(), false, false);
  EXPECT_EQ(ErrCode, kMsgFileNotFound);
  EXPECT_NE(platform.boxes.back().text.find("was not found."), std::string::npos);
}

}  // namespace
