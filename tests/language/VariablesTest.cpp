#include "LanguageFixture.h"

#include <cmath>
#include <string>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/NameCase.h"
#include "language/VariableNames.h"
#include "language/VariableOrder.h"
#include "language/Variables.h"

namespace {

TEST_F(LanguageTest, NameFoundWhateverItsCase) {
  ASSERT_EQ(CompileStatementText("Tout = 1"), 0);
  ASSERT_EQ(CompileStatementText("z = TOUT"), 0);
  EXPECT_EQ(MainProblem->VariableCount, 2);
  const int32_t tout = VariableNumber("Tout");
  ASSERT_GT(tout, 0);
  EXPECT_EQ(CurrentEquation->Code[3], tout);
  // Each variable is counted once per compile, in order of first reference.
  EXPECT_EQ(MainProblem->UsedCount, 2);
  EXPECT_EQ(MainProblem->UnknownList[1], tout);
}

TEST(VariableOrderTest, SubscriptsCompareAsNumbersIndexByIndex) {
  // Each pair in its order: the first sorts before the second, never after.
  const struct {
    const char* first;
    const char* second;
  } pairs[] = {
      {"X[9]", "X[10]"},
      {"X[2]", "X[11]"},
      {"X[1,9]", "X[2,1]"},
      {"X[1,9]", "X[1,10]"},
      {"X[1;2]", "X[1;10]"},
      {"X[-1]", "X[0]"},
      {"A", "AB"},
      {"A", "A[1]"},
      {"X[10]", "Y[1]"},
      {"X[9]", "XA[1]"},
      {"T1", "T10"},
      {"T10", "T2"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair.first) + " " + pair.second);
    EXPECT_TRUE(CompareVariableNames(pair.first, pair.second));
    EXPECT_FALSE(CompareVariableNames(pair.second, pair.first));
  }
  EXPECT_FALSE(CompareVariableNames("X[3]", "X[3]"));
}

TEST_F(LanguageTest, UsedVariablesAreSortedWithTheirSubscriptsAsNumbers) {
  for (const char* name : {"X[10]", "B", "X[2]", "X[11]", "X[1]", "AB", "X[9]", "A"})
    ASSERT_EQ(CompileStatementText(std::string(name) + " = 1"), 0) << name;
  SortVariables(1, MainProblem->UsedCount);
  std::vector<std::string> order;
  for (int32_t u = 1; u <= MainProblem->UsedCount; ++u)
    order.push_back(VariableOf(*MainProblem, MainProblem->UsedList[u])->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "AB", "B", "X[1]", "X[2]", "X[9]", "X[10]", "X[11]"}));
}

TEST_F(LanguageTest, NameLongerThanThirtyIsRefused) {
  EXPECT_EQ(CompileStatementText("x = " + std::string(30, 'a')), 0);
  EXPECT_EQ(CompileStatementText("x = " + std::string(31, 'a')), kMsgNameTooLong);
  std::string name(31, 'b');
  CheckVariableName(name);
  EXPECT_EQ(ErrCode, kMsgNameTooLong);
}

TEST_F(LanguageTest, SubscriptWithKnownVariableNamesTheElement) {
  ASSERT_EQ(CompileStatementText("i = 2"), 0);
  VariableRec& i = *MainProblem->Variables[VariableNumber("i")];
  i.Value = 2;
  i.Column = kColumnKnown;
  ASSERT_EQ(CompileStatementText("y = X[i+1]"), 0);
  EXPECT_GT(VariableNumber("X[3]"), 0);
  // The node's text depends on i: a later compile must not take it over.
  EXPECT_EQ(CurrentEquation->Text.front(), '~');
  EXPECT_EQ(CompileStatementText("y = X[j+1]"), kMsgBadSubscript);
  ASSERT_EQ(CompileStatementText("y = X[10-2-3]"), 0);
  EXPECT_GT(VariableNumber("X[11]"), 0);
}

// A known variable chooses one element only when its value is whole (to the
// last bits of a computed value): any other value is refused with it named,
// never rounded to a neighbour.
TEST_F(LanguageTest, SubscriptVariableMustBeWhole) {
  ASSERT_EQ(CompileStatementText("k = 1"), 0);
  VariableRec& k = *MainProblem->Variables[VariableNumber("k")];
  k.Column = kColumnKnown;
  for (const Extended value : {1.5L, 2.5L, -0.5L, 3.25L, 2.000001L, 1e6L + 0.5L, 3.0000001L, -7.00000002L, 0.00005L}) {
    k.Value = value;
    EXPECT_EQ(CompileStatementText("y = X[k]"), kMsgComposedText) << static_cast<double>(value);
    const std::string lead = "The subscript k is ";
    ASSERT_TRUE(MessageText.starts_with(lead)) << MessageText;
    // The value named must itself be seen not to be whole, or the refusal
    // contradicts what it shows.
    const std::string shown = MessageText.substr(lead.size(), MessageText.find(", which") - lead.size());
    Extended read = 0;
    ASSERT_TRUE(TryStrToExtended(shown, read)) << MessageText;
    EXPECT_NE(read, std::nearbyint(read)) << MessageText;
    EXPECT_NEAR(static_cast<double>(read), static_cast<double>(value), 1e-9 * std::fabs(static_cast<double>(value)))
        << MessageText;
  }
  for (const Extended value : {2.0L, 0.1L * 30, 7.0L / 3 * 3, 1e6L}) {
    k.Value = value;
    ASSERT_EQ(CompileStatementText("y = X[k]"), 0) << static_cast<double>(value);
    const std::string element = "X[" + std::to_string(static_cast<int64_t>(std::nearbyint(value))) + "]";
    EXPECT_GT(VariableNumber(element), 0) << element;
  }
}

TEST_F(LanguageTest, StringVariablesAndArrayUnits) {
  ASSERT_EQ(CompileStatementText("Name$ = A$[3]"), 0);
  for (const char* name : {"Name$", "A$[3]"}) {
    const VariableRec& var = *MainProblem->Variables[VariableNumber(name)];
    EXPECT_EQ(var.IsString, 1) << name;
    EXPECT_EQ(var.Style, 4) << name;
    EXPECT_EQ(var.Value, 1.0L) << name;
  }
  ASSERT_EQ(CompileStatementText("y = A[1]"), 0);
  MainProblem->Variables[VariableNumber("A[1]")]->Units = "kPa";
  ASSERT_EQ(CompileStatementText("y = A[3]"), 0);
  EXPECT_EQ(MainProblem->Variables[VariableNumber("A[3]")]->Units, "kPa");
}

TEST_F(LanguageTest, NewVariableStartsBlankAndUnknown) {
  ASSERT_EQ(CompileStatementText("x = y"), 0);
  const VariableRec& x = *MainProblem->Variables[VariableNumber("x")];
  EXPECT_EQ(x.Value, BlankValue);
  EXPECT_EQ(x.Column, 1);
  EXPECT_EQ(x.ArrayIndex, kIndexNotParsed);
  EXPECT_EQ(x.UncertaintySlot, -32760);
  EXPECT_EQ(CurrentEquation->FirstVariable, VariableNumber("x"));
  EXPECT_EQ(CurrentEquation->OneUnknown, 0);
}

TEST_F(LanguageTest, ProblemFullGivesMessage70) {
  Program.MaxVariables = 3;
  EXPECT_EQ(CompileStatementText("x = a + b + c"), kMsgTooManyVariables);
  EXPECT_EQ(ErrParam[1], "3");
  EXPECT_EQ(MainProblem->VariableCount, 3);
}

TEST_F(LanguageTest, ModuleVariableStartsFromTheMainVariable) {
  ASSERT_EQ(CompileStatementText("T = 1"), 0);
  VariableRec& mainT = *MainProblem->Variables[VariableNumber("T")];
  mainT.Guess = 300;
  mainT.Units = "K";
  ProblemRec* module = NewProblemRec();
  module->Name = module->UpperName = "M";
  CurrentProblem = module;
  CurrentEquation = nullptr;
  ASSERT_EQ(CompileStatementText("T = 2"), 0);
  const VariableRec& moduleT = *module->Variables[1];
  EXPECT_EQ(moduleT.Guess, 300);
  EXPECT_EQ(moduleT.Units, "K");
  EXPECT_EQ(CompileStatementText("M = 2"), kMsgVariableNamedAsModule);
  CurrentProblem = MainProblem;
}

TEST_F(LanguageTest, NewVariableTakesItsLetterDefaults) {
  LetterDefaultRec& t = Letters.LetterDefaults['T' - 'A'];
  t.Guess = 300;
  t.Lower = 0;
  t.Units = "K";
  ASSERT_EQ(CompileStatementText("Tout = 1"), 0);
  const VariableRec& tout = *MainProblem->Variables[VariableNumber("Tout")];
  EXPECT_EQ(tout.Guess, 300);
  EXPECT_EQ(tout.Lower, 0);
  EXPECT_EQ(tout.Units, "K");
}

TEST_F(LanguageTest, UniformCaseRewritesLaterSpellings) {
  std::vector<std::string> edits;
  LanguageHooks.ReCaseInEquations = [&](int32_t, const std::string& written, const std::string& canonical) {
    edits.push_back(written + ">" + canonical);
  };
  Preferences.FunctionNameCase = 1;
  Preferences.UniformCase = 0;
  ASSERT_EQ(CompileStatementText("Tout = SQRT(2)"), 0);
  ASSERT_EQ(CompileStatementText("z = TOUT"), 0);
  Preferences.UniformCase = 1;
  ASSERT_EQ(CompileStatementText("z = TOUT"), 0);
  LanguageHooks.ReCaseInEquations = nullptr;
  EXPECT_EQ(edits, (std::vector<std::string>{"SQRT>sqrt", "TOUT>Tout"}));
}

struct LimitCase {
  const char* text;
  int32_t value;
  int32_t error;
};

class LimitTest : public LanguageTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, EvaluatesWithIntegerArithmetic) {
  const LimitCase& c = GetParam();
  ErrCode = 0;
  EXPECT_EQ(EvalIndexExpression(c.text, "sum"), c.value) << c.text;
  EXPECT_EQ(ErrCode, c.error) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitTest,
                         ::testing::Values(LimitCase{"10-2-3", 11, 0}, LimitCase{"8/2*2", 2, 0},
                                           LimitCase{"7/2", 3, 0}, LimitCase{"(2+3)*2", 10, 0},
                                           LimitCase{"7/0", -1, kMsgIndexDivisionByZero},
                                           LimitCase{"n", -1, kMsgBadLimit},
                                           LimitCase{"3x", -1, kMsgBadLimit},
                                           LimitCase{"-3", -1, kMsgBadLimit}));

TEST_F(LanguageTest, UnevaluableLimitNamesTheCommand) {
  EvalIndexExpression("n", "sum");
  EXPECT_EQ(ErrParam[1], "SUM");
}

TEST_F(LanguageTest, VariableNameCheck) {
  for (const char* bad : {"1x", "a+b", "x{"}) {
    ErrCode = 0;
    std::string name = bad;
    CheckVariableName(name);
    EXPECT_EQ(ErrCode, kMsgIllegalName) << bad;
  }
  ErrCode = 0;
  std::string name = "X[2*3]";
  CheckVariableName(name);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(name, "X[6]");
}

}  // namespace
