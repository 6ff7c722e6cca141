// The Variable Information grid: typing guesses and links, the menus, OK with
// its renames and macro lines, and Cancel.
#include <gtest/gtest.h>

#include "documents/MacroRecorder.h"
#include "language/Comments.h"
#include "language/EquationsEditor.h"
#include "language/VariableLookup.h"
#include "results/VarInfoModel.h"
#include "results/VariableRename.h"
#include "tests/results/ResultsFixture.h"

namespace {

class VarInfoModelTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    InstallEquationsEditor(&editor);
    InstallMacroWindowLines(&macroLines);
    CommentOffsets.FormattedOffsets.clear();
  }
  void TearDown() override {
    model.Close();
    InstallEquationsEditor(nullptr);
    InstallMacroWindowLines(nullptr);
    RunState.MacroRecording = false;
    CommentOffsets.FormattedOffsets.clear();
    ResultsTest::TearDown();
  }
  // A used variable whose value the equations fixed or solved.
  int32_t Add(const std::string& name, Extended value) {
    const int32_t v = AddVariable(name, value);
    Var(v).Column = 1;
    Var(v).Guess = 1;
    return v;
  }
  void Comment(int32_t start, int32_t end) {
    FormattedCommentRec rec;
    rec.Start = start;
    rec.End = end;
    CommentOffsets.FormattedOffsets.push_back(rec);
  }

  PlainEquationsEditor editor;
  PlainMacroLines macroLines;
  VarInfoModel model;
};

TEST_F(VarInfoModelTest, RowsSkipInstancesCollapseArraysAndHideStrings) {
  Add("x", 1);
  Add("@t1", 1);
  Add("A[1]", 1);
  Add("A[2]", 1);
  Add("s$", 1);
  model.Open();
  ASSERT_EQ(model.ShownCount(), 3);
  EXPECT_EQ(model.CellText(1, kVarInfoName), "A[1]");
  EXPECT_TRUE(model.StringVariablesEnabled());
  model.showArrayElements = false;
  model.showStringVariables = true;
  model.ListRows();
  ASSERT_EQ(model.ShownCount(), 3);
  EXPECT_EQ(model.CellText(1, kVarInfoName), "A[]");
  EXPECT_EQ(model.CellText(2, kVarInfoName), "s$");
}

TEST_F(VarInfoModelTest, TypedNumbersAndNamesSetOrLinkTheField) {
  const int32_t x = Add("x", 5);
  const int32_t y = Add("y", 42);
  const int32_t z = Add("z", 0);
  model.Open();
  model.ApplyLimitText(0, kVarInfoGuess, "y", false);
  EXPECT_EQ(Var(x).GuessLink, y);
  EXPECT_EQ(Var(x).Guess, 42);
  EXPECT_EQ(model.CellText(0, kVarInfoGuess), "y");

  model.ApplyLimitText(0, kVarInfoLower, " - 3", true);  // Shift and Ctrl: this row and those below
  EXPECT_EQ(Var(x).Lower, -3);
  EXPECT_EQ(Var(z).Lower, -3);
  model.ApplyLimitText(1, kVarInfoUpper, "inf", false);
  EXPECT_EQ(Var(y).Upper, InfinityValue);
  model.ApplyLimitText(1, kVarInfoUpper, "1.2.3", false);  // unreadable: kept
  EXPECT_EQ(Var(y).Upper, InfinityValue);

  model.ApplyLimitText(2, kVarInfoGuess, "nosuch", false);
  EXPECT_EQ(model.badRow, 2);
  EXPECT_EQ(model.badCol, kVarInfoGuess);
  EXPECT_EQ(model.Ok(), VarInfoModel::OkResult::BadCell);
  EXPECT_FALSE(platform.beeps.empty());
}

TEST_F(VarInfoModelTest, MenusSetStyleDigitsAndHighlight) {
  const int32_t a = Add("a", 1);
  const int32_t b = Add("b", 1);
  Var(a).DisplayCode = 2100;  // hidden, with colours
  model.Open();
  model.SetStyle(0, kStyleFixed, false);
  EXPECT_EQ(Var(a).Style, kStyleFixed);
  EXPECT_EQ(Var(a).DisplayCode, 2101);
  model.SetDigits(0, 4, true);
  EXPECT_EQ(Var(b).Digits, 4);
  model.SetHighlight(1, 3);
  EXPECT_EQ(model.CellText(1, kVarInfoHighlight), "B");
}

TEST_F(VarInfoModelTest, CancelRestoresEveryRecordAndOkRecordsTheChanges) {
  const int32_t t = Add("T", 300);
  Var(t).Guess = 1;
  Var(t).Style = kStyleAutomatic;
  Var(t).Digits = 3;
  model.Open();
  model.ApplyLimitText(0, kVarInfoGuess, "300", false);
  model.SetStyle(0, kStyleFixed, false);
  model.SetDigits(0, 1, false);
  model.SetEditText(0, kVarInfoUnits, "K", false);
  model.SetEditText(0, kVarInfoName, "Q", false);
  model.Cancel();
  EXPECT_EQ(Var(t).Guess, 1);
  EXPECT_EQ(Var(t).Name, "T");
  EXPECT_EQ(Var(t).Style, kStyleAutomatic);
  EXPECT_EQ(Var(t).Units, "");

  RunState.MacroRecording = true;
  model.ApplyLimitText(0, kVarInfoGuess, "300", false);
  model.SetStyle(0, kStyleFixed, false);
  model.SetDigits(0, 1, false);
  model.SetEditText(0, kVarInfoUnits, "K", false);
  EXPECT_EQ(model.Ok(), VarInfoModel::OkResult::Closed);
  ASSERT_EQ(macroLines.lines.size(), 1u);
  EXPECT_EQ(macroLines.lines[0], "VARINFO  T   GUESS=300 DISPLAY=F1 UNITS='K'");
}

TEST_F(VarInfoModelTest, CollapsedArrayPassesItsChangesToEveryElementAtOk) {
  const int32_t a1 = Add("A[1]", 1);
  const int32_t a2 = Add("A[2]", 1);
  model.Open();
  model.showArrayElements = false;
  model.ListRows();
  model.ApplyLimitText(0, kVarInfoLower, "0", false);
  model.SetEditText(0, kVarInfoUnits, "kg", false);
  ASSERT_EQ(model.Ok(), VarInfoModel::OkResult::Closed);
  EXPECT_EQ(Var(a2).Lower, 0);
  EXPECT_EQ(Var(a2).Units, "kg");
  EXPECT_EQ(Var(a1).Units, "kg");
}

TEST_F(VarInfoModelTest, TheCaretsVariableComesToTheTopOnlyInALongList) {
  for (const int32_t count : {12, 13}) {
    SCOPED_TRACE(count);
    DisposeAllProblemData();
    InitMainProblem();
    for (int32_t k = 1; k <= count; ++k) Add("v" + std::to_string(k), 1);
    editor.selectionStart = 5;
    editor.selectedText = "  V7 ";
    VarInfoOptions.VarInfoFromEquations = true;
    model.Open();
    VarInfoOptions.VarInfoFromEquations = false;
    EXPECT_EQ(model.InitialRow(), count > 12 ? 6 : -1);
    model.Close();
  }
}

struct RenameCaseRec {
  const char* name;
  const char* text;
  std::vector<const char*> variables;  // the first is renamed
  const char* to;
  bool collapsed;  // array elements hidden
  const char* expected;
};

class RenameTextTest : public VarInfoModelTest, public ::testing::WithParamInterface<RenameCaseRec> {};

TEST_P(RenameTextTest, ReplacesNamesInTheTextOutsideComments) {
  const RenameCaseRec& c = GetParam();
  editor.text = c.text;
  if (const size_t brace = editor.text.find('{'); brace != std::string::npos)
    Comment(static_cast<int32_t>(brace) + 1, static_cast<int32_t>(editor.text.find('}')));
  for (const char* name : c.variables) Add(name, 1);
  model.Open();
  model.showArrayElements = !c.collapsed;
  model.ListRows();
  model.SetEditText(0, kVarInfoName, c.to, false);
  ASSERT_EQ(model.Ok(), VarInfoModel::OkResult::Closed);
  EXPECT_EQ(editor.text, c.expected);
  // The renamed variables are found under their new names only.
  const std::string renamed = c.collapsed ? std::string(c.to).substr(0, 1) + "[1]" : c.to;
  EXPECT_EQ(FindVariableIndex(renamed), 1);
  EXPECT_EQ(FindVariableIndex(c.variables[0]), 0);
}

const RenameCaseRec kRenameCases[] = {
    {"Variable", "y = 3\r\nq = y^2 + y_1 {y}\r\n", {"y", "q", "y_1"}, "w", false,
     "w = 3\r\nq = w^2 + y_1 {y}\r\n"},
    {"WholeNamesOnly", "x = A_X + x$ + Xy + X[1] + X\r\n", {"x", "A_X", "x$", "Xy", "X[1]"}, "s", false,
     "s = A_X + x$ + Xy + X[1] + s\r\n"},
    {"Array", "A[1] = 2\r\nA[2] = A[1] + BA[1]\r\n", {"A[1]", "A[2]"}, "C[]", true,
     "C[1] = 2\r\nC[2] = C[1] + BC[1]\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RenameTextTest, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VarInfoModelTest, ANameInUseOrIllegalIsRefusedAndTheDialogStaysOpen) {
  struct CaseRec {
    const char* to;
    const char* message;
  };
  const CaseRec cases[] = {
      {"s$", "Variable x cannot be changed to s$ because variable s$ is already defined."},
      {"X", "Variable x cannot be changed to X because variable X is already defined."},
      {"2x", "2x is not a legal variable name."},
      {"x{1", "x{1 is not a legal variable name."},
  };
  Add("x", 1);
  Add("s$", 1);  // hidden: string variables are not listed
  editor.text = "x = 1\r\n";
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.to);
    platform.boxes.clear();
    model.Open();
    model.SetEditText(0, kVarInfoName, c.to, false);
    EXPECT_EQ(model.Ok(), VarInfoModel::OkResult::Refused);
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.back().text, c.message);
    model.Cancel();
    model.Close();
  }
  EXPECT_EQ(editor.text, "x = 1\r\n");
}

TEST_F(VarInfoModelTest, RenamesInTheMainProgramAndAModuleStayInTheirOwnText) {
  editor.text = "MODULE M(y)\r\n y = 2\r\nEND\r\ny = 3\r\n";
  ProblemRec* module = AddModule("M");
  module->DefinedInText = 1;
  module->Index = 1;
  module->TextStart = 0;
  module->TextEnd = 22;
  const int32_t my = Add("y", 1);
  CurrentProblem = MainProblem;
  Add("y", 1);
  editor.selectionStart = 30;  // the caret in the main program
  model.Open();
  model.SetEditText(0, kVarInfoName, "main1", false);
  model.SelectProblem(1);
  model.SetEditText(0, kVarInfoName, "modvar", false);
  model.SelectProblem(0);
  platform.QueueAnswer(kButtonYes);
  platform.QueueAnswer(kButtonYes);
  ASSERT_EQ(model.Ok(), VarInfoModel::OkResult::Closed);
  EXPECT_EQ(editor.text, "MODULE M(modvar)\r\n modvar = 2\r\nEND\r\nmain1 = 3\r\n");
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text, "Change every occurrence of variable y in the main program to main1?");
  EXPECT_EQ(platform.boxes[1].text, "Change every occurrence of variable y in Module M to modvar?");
  EXPECT_EQ(Var(my, module).UpperName, "MODVAR");
}

}  // namespace
