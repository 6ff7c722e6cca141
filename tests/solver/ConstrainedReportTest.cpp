#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MessageIds.h"
#include "language/CompileState.h"
#include "solver/ConstrainedReport.h"
#include "tests/solver/SolveFixture.h"

namespace {

std::vector<std::string> LineTexts(const DebugReportRec& report, int32_t line) {
  std::vector<std::string> texts;
  for (const DebugTextRec& text : report.texts)
    if (text.line == line) texts.push_back(text.text);
  return texts;
}

// A solve that pushes x against its upper limit leaves its block unsatisfied;
// the report names x with its limits and the equations left over.
TEST_F(SolveTest, ConstrainedReportListsTheVariableAtItsLimitAndTheEquation) {
  const char* text = "x^2+y=5\ny-x=1";
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile(text), 0);
  Mutable("x").Guess = 0.5L;
  Mutable("x").Lower = -0.5L;
  Mutable("x").Upper = 1;
  Mutable("x").Style = 1;  // fixed, 2 digits
  Mutable("x").Digits = 2;
  CompileState.CompileOnly = false;
  RunState.CompiledOK = false;
  Compile(text);
  ASSERT_NEAR(static_cast<double>(Value("x")), 1.0, 1e-12);

  const DebugReportRec report = ConstrainedReport(*MainProblem, StopCriteria.RelResid);
  ASSERT_EQ(report.variables.size(), 1u);
  EXPECT_EQ(report.variables[0].variable, VariableNumber("x"));
  EXPECT_FALSE(report.variables[0].atLower);
  EXPECT_EQ(LineTexts(report, 0), std::vector<std::string>{"CONSTRAINED VARIABLES"});
  EXPECT_EQ(LineTexts(report, 1), (std::vector<std::string>{"Variable", "Value", "Lower", "Upper"}));
  EXPECT_EQ(LineTexts(report, report.variables[0].line), (std::vector<std::string>{"x", "1.00", "-0.50", "1.00"}));
  ASSERT_FALSE(report.equations.empty());
  const std::vector<std::string> first = LineTexts(report, report.equations[0].line);
  EXPECT_TRUE(first == std::vector<std::string>{"x^2+y=5"} || first == std::vector<std::string>{"y-x=1"});
  EXPECT_EQ(LineTexts(report, report.equations[0].line - 1), std::vector<std::string>{"CONSTRAINED EQUATIONS"});
}

TEST_F(SolveTest, ConstrainedReportMarksAVariableHeldAtItsLowerLimitAndSkipsFreeOnes) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("x^2=4\ny=x+1"), 0);
  Mutable("x").Lower = 0.25L;
  Mutable("x").Upper = 1;
  Mutable("x").Value = 0.25L;
  Mutable("y").Lower = -10;
  Mutable("y").Upper = 10;
  Mutable("y").Value = 1.25L;
  for (EquationNode* node : Nodes()) node->RelResidual = 0;
  const DebugReportRec report = ConstrainedReport(*MainProblem, StopCriteria.RelResid);
  ASSERT_EQ(report.variables.size(), 1u);
  EXPECT_EQ(report.variables[0].variable, VariableNumber("x"));
  EXPECT_TRUE(report.variables[0].atLower);
  EXPECT_TRUE(report.equations.empty());
}

}  // namespace
