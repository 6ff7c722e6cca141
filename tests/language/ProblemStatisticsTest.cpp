#include "LanguageFixture.h"

#include "language/CompileState.h"
#include "language/ProblemStatistics.h"

namespace {

class StatisticsTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    CompileState.CompileOnly = false;
    Calc.MinMaxMode = false;
    CompileState.CompileStartTime = 1000;
    CompileState.CompileEndTime = 1500;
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
  EXPECT_EQ(Calc.DegreesOfFreedom, 0);
  EXPECT_EQ(CurrentEquation, nullptr);
}

TEST_F(StatisticsTest, UnderAndOverSpecified) {
  CompileAll({"x = y + 1"});
  EXPECT_EQ(ProblemStatisticsText(*MainProblem, 0),
            "There is one equation and 2 variables.  The problem is underspecified and cannot be "
            "solved.");
  EXPECT_EQ(Calc.DegreesOfFreedom, 1);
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
  Calc.MinMaxMode = true;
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

TEST_F(LanguageTest, RemovingSeveralUnknownsAtOnceNumbersThemAsOneByOne) {
  const std::vector<std::vector<std::string>> removals = {
      {"d", "b"}, {"a"}, {"e"}, {"b", "c", "d"}, {"e", "a"}, {"a", "b", "c", "d", "e"}, {}};
  for (const std::vector<std::string>& names : removals) {
    ResetLanguageForTest();
    ASSERT_EQ(CompileStatementText("a = b + c + d + e"), 0);
    std::vector<int32_t> numbers;
    for (const std::string& name : names) numbers.push_back(VariableNumber(name));
    numbers.push_back(999);  // not an unknown: nothing happens
    // One by one on a copy of the list, then all at once on the list itself.
    const auto list = MainProblem->UnknownList;
    const int16_t count = MainProblem->UnknownCount;
    for (const int32_t v : numbers) RemoveFromSolveList(v);
    const auto expectedList = MainProblem->UnknownList;
    const int16_t expectedCount = MainProblem->UnknownCount;
    std::vector<int16_t> expectedColumns;
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) expectedColumns.push_back(MainProblem->Variables[v]->Column);
    MainProblem->UnknownList = list;
    MainProblem->UnknownCount = count;
    for (int32_t j = 1; j <= count; ++j) MainProblem->Variables[list[j]]->Column = static_cast<int16_t>(j);
    RemoveFromSolveList(numbers);
    ASSERT_EQ(MainProblem->UnknownCount, expectedCount) << names.size();
    for (int32_t j = 1; j <= expectedCount; ++j) EXPECT_EQ(MainProblem->UnknownList[j], expectedList[j]);
    // The columns of those that stay; a removed one's column is its caller's.
    for (int32_t j = 1; j <= expectedCount; ++j)
      EXPECT_EQ(MainProblem->Variables[expectedList[j]]->Column, expectedColumns[expectedList[j] - 1]);
  }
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
