// The VARINFO and DEFVARINFO macro commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "frame/FactoryDefaults.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class MacroVarInfoTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    LoadFactoryDefaults();
    Letters.LetterDefaults = Letters.DefaultLetterDefaults;
    DisposeAllProblemData();
    InitMainProblem();
  }
  void TearDown() override {
    DisposeAllProblemData();
    DocumentsTest::TearDown();
  }
  void RunFile(const std::string& lines) { RunMacro(Write("job.zmf", lines), false); }
  bool Logged(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  VariableRec* Find(const std::string& name) { return VariableOf(*MainProblem, FindVariableIndex(name)); }
};

TEST_F(MacroVarInfoTest, VarInfoSetsEveryFieldAndLogsThemOnOneLine) {
  // Variables of the equations (a name they do not use fails the job).
  FindOrAddVariable("X", 0);
  FindOrAddVariable("Y", 0);
  RunFile("VARINFO X GUESS=1 LOWER=0 UPPER=INF DISPLAY=F3 UNITS='kPa'\r\nVARINFO Y 5 UNITS=m/s\r\n");
  ASSERT_EQ(ErrCode, 0);
  VariableRec* x = Find("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Guess, 1);
  EXPECT_EQ(x->Lower, 0);
  EXPECT_EQ(x->Upper, InfinityValue);
  EXPECT_EQ(x->Style, kStyleFixed);
  EXPECT_EQ(x->Digits, 3);
  EXPECT_EQ(x->Units, "kPa");
  EXPECT_TRUE(Logged("Setting VarInfo for X:Guess=1  Lower=0  Upper=INF  Format=F3  Units=kPa"));
  // A bare value is a guess; units without quotes are one item.
  VariableRec* y = Find("y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->Guess, 5);
  EXPECT_EQ(y->Units, "m/s");
}

TEST_F(MacroVarInfoTest, DefVarInfoSetsTheLetterDefaults) {
  RunFile("DEFVARINFO t GUESS=300 LOWER=-INF DISPLAY=E2 UNITS='K'\r\nDEFVARINFO H DISPLAY=H\r\n");
  ASSERT_EQ(ErrCode, 0);
  const LetterDefaultRec& t = Letters.LetterDefaults['T' - 'A'];
  EXPECT_EQ(t.Guess, 300);
  EXPECT_EQ(t.Lower, -InfinityValue);
  EXPECT_EQ(t.Style, kStyleExponential);
  EXPECT_EQ(t.Digits, 2);
  EXPECT_EQ(t.Units, "K");
  EXPECT_EQ(Letters.LetterDefaults['H' - 'A'].Style, kStyleHidden);
  EXPECT_TRUE(Logged("Setting Default VarInfo for T  Guess=300  Lower=-INF  Format=E2  Units=K"));
}

TEST_F(MacroVarInfoTest, BadItemsStopTheRunWithTheirMessages) {
  struct CaseRec {
    const char* line;
    int32_t code;
    const char* reported;
  };
  const CaseRec cases[] = {
      {"VARINFO X LOWER=ABC", 362, "Numerical conversion error in VarInfo statement: VARINFO X LOWER=ABC."},
      {"VARINFO X SIZE=2", 363, "Unrecognized instruction in VarInfo command: VARINFO X SIZE=2."},
      {"VARINFO X UNITS='kPa", kMsgUnmatchedQuotes, "Unmatched quote marks. (VARINFO X UNITS='kPa)"},
      {"DEFVARINFO Q UPPER=lots", 364, "Numerical conversion error in VarInfo statement: DEFVARINFO Q UPPER=lots."},
      {"DEFVARINFO Q WIDTH", 365, "Unrecognized instruction in DEFVARINFO command: DEFVARINFO Q WIDTH"},
      {"DEFVARINFO Q UNITS='m", kMsgUnmatchedQuotes, "Unmatched quote marks. DEFVARINFO Q UNITS='m"},
      {"DEFVARINFO 7 GUESS=1", kMsgUnrecognizedCommand, "Unrecognized command: DEFVARINFO 7 GUESS=1."},
      // Naming nothing to set.
      {"VARINFO", kMsgUnrecognizedCommand, "Unrecognized command: VARINFO."},
      {"DEFVARINFO", kMsgUnrecognizedCommand, "Unrecognized command: DEFVARINFO."},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.line);
    Letters.LetterDefaults = Letters.DefaultLetterDefaults;
    RunFile(std::string(c.line) + "\r\nVARINFO Z GUESS=9\r\n");
    EXPECT_EQ(ErrCode, c.code);
    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&](const std::string& line) { return line.find(c.reported) != std::string::npos; }))
        << (log.empty() ? "" : log.back());
    EXPECT_EQ(Find("z"), nullptr);  // the run stopped at the bad line
  }
  EXPECT_EQ(Letters.LetterDefaults['Q' - 'A'].Upper, Letters.DefaultLetterDefaults['Q' - 'A'].Upper);
}

}  // namespace
