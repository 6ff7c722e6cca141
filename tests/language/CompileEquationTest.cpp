#include "DriverFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/StringValues.h"
#include "frame/ResetProblemData.h"
#include "language/CompileEquation.h"
#include "language/CompileState.h"
#include "language/ProblemDisposal.h"
#include "language/Tokens.h"

namespace {

TEST_F(DriverTest, RecompilingUnchangedTextTakesOverEveryNode) {
  const std::string text = "x = y + 1\ny = 2*z\nz = x - 3";
  ASSERT_EQ(Compile(text), 0);
  const std::vector<EquationNode*> first = Nodes();
  ASSERT_EQ(first.size(), 3u);
  std::vector<int16_t> columns;
  for (const char* name : {"x", "y", "z"}) columns.push_back(Var(name).Column);

  // A blank line above moves every equation down one line: the nodes stay,
  // with their new positions, and the unknowns keep their columns.
  ASSERT_EQ(Compile("\n" + text), 0);
  EXPECT_EQ(Nodes(), first);
  EXPECT_EQ(first[0]->LineNo, 2);
  EXPECT_EQ(first[0]->TextStart, 2);
  EXPECT_EQ(first[2]->LineNo, 4);
  std::vector<int16_t> again;
  for (const char* name : {"x", "y", "z"}) again.push_back(Var(name).Column);
  EXPECT_EQ(again, columns);
  EXPECT_EQ(MainProblem->EquationCount, 3);
  EXPECT_TRUE(PendingEquations.Empty());

  // Editing one equation compiles only that one; the old one is freed.
  ASSERT_EQ(Compile("x = y + 1\ny = 3*z\nz = x - 3"), 0);
  const std::vector<EquationNode*> edited = Nodes();
  ASSERT_EQ(edited.size(), 3u);
  EXPECT_EQ(edited[0], first[0]);
  EXPECT_NE(edited[1], first[1]);
  EXPECT_EQ(edited[2], first[2]);
  EXPECT_TRUE(PendingEquations.Empty());
}

TEST_F(DriverTest, IdenticalEquationsTakeOverOneOldNodeEach) {
  ASSERT_EQ(Compile("x = y"), 0);
  EquationNode* old = Nodes()[0];
  ASSERT_EQ(Compile("x = y\nx = y"), 0);
  const std::vector<EquationNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], old);
  EXPECT_NE(nodes[1], old);
  EXPECT_EQ(nodes[1]->Code, old->Code);
}

TEST_F(DriverTest, FailedEquationIsCompiledAfreshNextTime) {
  ASSERT_EQ(Compile("x = 1\ny = (x"), kMsgUnmatchedParens);
  // The failed node lost its text, so it cannot be taken over.
  ASSERT_EQ(Nodes().size(), 2u);
  EXPECT_TRUE(Nodes()[1]->Text.empty());
  EXPECT_FALSE(RunState.CompiledOK);
  ASSERT_EQ(Compile("x = 1\ny = (x)"), 0);
  EXPECT_TRUE(RunState.CompiledOK);
  EXPECT_EQ(Nodes().size(), 2u);
}

TEST_F(DriverTest, NewDocumentTakesNothingOverFromAFailedCompile) {
  ASSERT_EQ(Compile("a = b\nx = y"), 0);
  // The compile stops at line 1; the old equations wait for the next one.
  ASSERT_EQ(Compile("z = (1\nx = y"), kMsgUnmatchedParens);
  ClearAll();
  ASSERT_EQ(Compile("x = y"), 0);
  // Compiled anew: the variables of the new document exist.
  EXPECT_EQ(MainProblem->VariableCount, 2);
  EXPECT_EQ(MainProblem->UsedCount, 2);
}

struct AssignmentCase {
  const char* text;  // sets variable 1 and makes one unknown of y
  Extended value;
};

class DirectAssignmentTest : public DriverTest, public ::testing::WithParamInterface<AssignmentCase> {};

TEST_P(DirectAssignmentTest, VariableSetToAConstantIsKnownAtOnce) {
  const AssignmentCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << c.text;
  const VariableRec& v = *MainProblem->Variables[1];
  EXPECT_EQ(v.Column, kColumnKnown);
  EXPECT_EQ(v.Value, c.value);
  const EquationNode& node = *Nodes()[0];
  EXPECT_EQ(node.Solved, 1);
  EXPECT_EQ(node.BlockNo, kNoBlock);
  EXPECT_EQ(MainProblem->EquationCount, 1);
  EXPECT_EQ(MainProblem->UnknownCount, 1);
  EXPECT_EQ(MainProblem->UnknownList[1], 2);
  EXPECT_EQ(MainProblem->Variables[2]->Column, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DirectAssignmentTest,
                         ::testing::Values(AssignmentCase{"v = 5\ny = 2*v", 5},
                                           AssignmentCase{"v = -5\ny = 2*v", -5},
                                           AssignmentCase{"v$ = 'abc'\ny$ = v$", 2}));

TEST_F(DriverTest, SettingAKnownVariableAgainGives310) {
  EXPECT_EQ(Compile("x = 5\nx = 6"), kMsgValueAlreadySet);
  EXPECT_EQ(ErrParam[1], "x");
  EXPECT_EQ(CompileState.CurrentLine, 2);
  // A recompile of the same text sets x once again, and again only once.
  EXPECT_EQ(Compile("x = 5\ny = x"), 0);
  EXPECT_EQ(Compile("x = 5\ny = x"), 0);
  EXPECT_EQ(Var("x").Value, 5);
}

TEST_F(DriverTest, IntegrationVariableCannotBeSet) {
  const int32_t t = NewVariable("t");
  MainProblem->Work.IntegralCount = 1;
  MainProblem->Work.Slots[0].Variable = t;
  std::string text = "t = 5";
  EXPECT_EQ(CompileEquation(text, kMaxShortString, 0, false, 1), kMsgIntegrationVariableSet);
  EXPECT_EQ(ErrParam[1], "t");
}

TEST_F(DriverTest, UnitsCommentGoesToTheVariableOfItsLine) {
  ASSERT_EQ(Compile("T = 25 {[C]}\nP = 100 \"[kPa] pressure\"\nQ = T*P {[W]: no, two names}"), 0);
  EXPECT_EQ(Var("T").Units, "C");
  EXPECT_EQ(Var("P").Units, "kPa");
  EXPECT_EQ(Var("Q").Units, "W");
  EXPECT_EQ(Var("T").AutoUnits, 0);
}

TEST_F(DriverTest, UnitsCommentNeedsAPlainLeftSide) {
  ASSERT_EQ(Compile("x[1] + y = 3 {[m]}\nz = 1"), 0);
  EXPECT_NE(Var("x[1]").Units, "m");
  EXPECT_NE(Var("z").Units, "m");
}

// Routine statements, compiled with a FUNCTION f(x) being compiled.
struct RoutineCase {
  const char* statement;
  int32_t error;
  int32_t label;
};

class RoutineStatementTest : public DriverTest, public ::testing::WithParamInterface<RoutineCase> {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto routine = std::make_unique<RoutineRec>();
    routine->Name = "f";
    routine->UpperName = "F";
    for (const char* name : {"f", "x"}) {
      LocalVarRec local;
      local.Name = name;
      local.UpperName = name[0] == 'f' ? "F" : "X";
      local.LocalIndex = static_cast<int32_t>(routine->Locals.size());
      routine->Locals.push_back(local);
    }
    routine->ParamCount = 1;
    RoutineTable[1] = std::move(routine);
    RoutineCount = 1;
    CurrentRoutine = 1;
  }
  void TearDown() override {
    CurrentRoutine = 0;
    CompileState.RepeatCount = 0;
    DriverTest::TearDown();
  }
};

TEST_P(RoutineStatementTest, LabelsGotoAndAssignments) {
  const RoutineCase& c = GetParam();
  std::string text = c.statement;
  EXPECT_EQ(CompileEquation(text, kMaxShortString, 0, false, 1), c.error) << c.statement;
  if (c.error == 0) {
    EXPECT_EQ(CurrentEquation->Label, c.label) << c.statement;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RoutineStatementTest,
    ::testing::Values(RoutineCase{"10: y := x", 0, 10}, RoutineCase{"y := x", 0, 0},
                      RoutineCase{"y = x", kMsgRoutineNeedsAssign, 0},
                      RoutineCase{"30001: y := 1", kMsgBadLabel, 0},
                      RoutineCase{"99999: y := 1", 0, 99999},
                      RoutineCase{"GOTO 40000", kMsgBadGoto, 0},
                      RoutineCase{"GOTO x", kMsgBadGoto, 0},
                      RoutineCase{"y+1 := x", kMsgRoutineSyntax, 0}));

TEST_F(RoutineStatementTest, GotoCompilesItsLabelAndLocalsTakeConstants) {
  std::string text = "GOTO 40";
  ASSERT_EQ(CompileEquation(text, kMaxShortString, 0, false, 1), 0);
  EXPECT_EQ(CurrentEquation->Code, (std::vector<int32_t>{kTokenGoto, 40}));

  CompileState.RepeatCount = 1;
  text = "30001: y := -2.5";
  ASSERT_EQ(CompileEquation(text, kMaxShortString, 0, false, 1), 0);
  const LocalVarRec& y = RoutineTable[1]->Locals.back();
  EXPECT_EQ(y.Name, "y");
  EXPECT_EQ(y.Value, -2.5L);
  EXPECT_EQ(y.ValueSet, -1);

  Preferences.AllowEqualInRoutines = 1;
  text = "y = x";
  EXPECT_EQ(CompileEquation(text, kMaxShortString, 0, false, 1), 0);
}

}  // namespace
