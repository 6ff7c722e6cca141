#include "LanguageFixture.h"

#include "language/CompileState.h"
#include "language/ProblemStatistics.h"

namespace {

class StatisticsTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    CompileOnly = false;
    MinMaxMode = false;
    CompileStartTime = 1000;
    CompileEndTime = 1500;
  }
  void CompileAll(std::initializer_list<const char*> statements) {
    for (const char* statement : statements) ASSERT_EQ(CompileStatementText(statement), 0) << statement;
  }
};

TEST_F(StatisticsTest, ThreeEquationsInThreeVariables) {
  CompileAll({"x = y + 1", "y = 2 * z", "z = x - 3"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "There are 3 equations and 3 variables.  No syntax errors were detected.  "
            "Compilation time: .5 sec");
  EXPECT_EQ(DegreesOfFreedom, 0);
  EXPECT_EQ(CurrentEquation, nullptr);
}

TEST_F(StatisticsTest, UnderAndOverSpecified) {
  CompileAll({"x = y + 1"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "There is one equation and 2 variables.  The problem is underspecified and cannot be "
            "solved.");
  EXPECT_EQ(DegreesOfFreedom, 1);
  CompileAll({"x = 1", "x = 2"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "There are 3 equations and 2 variables.  The problem is overspecified and cannot be "
            "solved.");
}

TEST_F(StatisticsTest, IntegrationAndTableClauses) {
  CompileAll({"a = b + c + d + e + f"});
  MainProblem->Work.IntegralCount = 2;
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 3),
            "There is one equation and 6 variables with 2 variables used for integration and 3 set "
            "in the Parametric table.  No syntax errors were detected.  Compilation time: .5 sec");
}

TEST_F(StatisticsTest, MinimisationWithTooManyDegreesOfFreedom) {
  MinMaxMode = true;
  CompileAll({"y = a+b+c"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0), "There is one equation and 4 variables.  ");
  CompileAll({"w = d+e+f+g+h+i+j+k+l+m"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "Minimization or maximization is possible only with ten or fewer degrees of freedom.");
}

TEST_F(StatisticsTest, FrenchSentence) {
  platform.localeLanguage = "fr";
  CompileAll({"x = y + 1", "y = 2"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "Il y a 2 \xE9quations et 2 variables.  No syntax errors were detected.  "
            "Temps de compilation: .5 sec");
}

TEST_F(LanguageTest, RemoveFromSolveListRenumbersLaterColumns) {
  ASSERT_EQ(CompileStatementText("a = b + c"), 0);
  RemoveFromSolveList(VariableNumber("b"));
  EXPECT_EQ(MainProblem->UnknownCount, 2);
  EXPECT_EQ(MainProblem->UnknownList[2], VariableNumber("c"));
  EXPECT_EQ(MainProblem->Variables[VariableNumber("c")]->Column, 2);
  RemoveFromSolveList(999);
  EXPECT_EQ(MainProblem->UnknownCount, 2);
}

TEST_F(LanguageTest, UpdateGuessesKeepsTheGuessOfABlankValue) {
  ASSERT_EQ(CompileStatementText("a = b"), 0);
  VariableRec& a = *MainProblem->Variables[VariableNumber("a")];
  VariableRec& b = *MainProblem->Variables[VariableNumber("b")];
  a.Value = 5;
  b.Guess = 7;
  UpdateGuesses(-1);
  EXPECT_EQ(a.Guess, 5);
  EXPECT_EQ(b.Guess, 7);
}

}  // namespace
