// Built-in calls whose arguments the compiler rewrites: the compiled shape
// of SUM, MIN and the table functions, INTEGRAL's record, and the errors of
// each form.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DriverFixture.h"
#include "foundation/Messages.h"
#include "foundation/SolverSettings.h"
#include "frame/FactoryDefaults.h"
#include "language/BuiltinFunctions.h"
#include "language/IntegralCopy.h"
#include "language/Tokens.h"
#include "tests/common/FakeTables.h"

namespace {

class SpecialFormsTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    RunState.SilentMode = true;
    IntegrationSettings = FactoryIntegrationSettings();
  }

  // The fake 'Lookup 1' (x: 0, 2, 4, 6; y: 1, 5, 17, 37) and Parametric 'Table 1' (T).
  void AddTables() {
    tables.Add(kLookupTable, "Lookup 1", {{"x", {0, 2, 4, 6}}, {"y [kJ]", {1, 5, 17, 37}}});
    tables.Add(kParametricTable, "Table 1", {{"T", {300, 350, 400}}});
  }

  // The code of the last equation compiled.
  static std::vector<int32_t> LastCode() { return Nodes().back()->Code; }

  FakeTables tables;
};

TEST_F(SpecialFormsTest, SumIndexFormExpandsBetweenItsMarkers) {
  ASSERT_EQ(Compile("y = SUM(X[i], i=1,3)"), 0) << MessageText;
  const int32_t x1 = VariableNumber("X[1]"), x2 = VariableNumber("X[2]"), x3 = VariableNumber("X[3]");
  const int32_t y = VariableNumber("y");
  const std::vector<int32_t> expected{-2, y, 195, -2, x1, -2, x2, 5, -2, x3, 5, 197, 197, 4, 7};
  EXPECT_EQ(LastCode(), expected);
  ASSERT_TRUE(Nodes().back()->SpecialData);
  EXPECT_EQ(Nodes().back()->SpecialData->IndexName, "i");
}

TEST_F(SpecialFormsTest, LimitsKnownWhileCompilingAreWrittenIn) {
  ASSERT_EQ(Compile("n = 3\ny = PRODUCT(X[k], k=n-1,n)"), 0) << MessageText;
  const EquationNode& node = *Nodes().back();
  // The stored text depends on n's value now, so it is never taken over.
  EXPECT_EQ(node.Text, "~y=PRODUCT(X[k],k=2,3)");
  EXPECT_NE(VariableNumber("X[2]"), 0);
  EXPECT_EQ(VariableNumber("X[1]"), 0);
}

TEST_F(SpecialFormsTest, ListFormsPushEveryElementAndTheirCount) {
  ASSERT_EQ(Compile("m = MAX(a, X[1..3])"), 0) << MessageText;
  const EquationNode& node = *Nodes().back();
  ASSERT_EQ(node.BuiltinCalls.size(), 1u);
  const std::vector<int32_t>& items = node.BuiltinCalls[0]->Items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], 0);
  ASSERT_GE(items[1], 1) << "the range's first element names its text";
  EXPECT_EQ(StringConstList[static_cast<size_t>(items[1] - 1)], "X_1..3\v");
  EXPECT_EQ(items[2], -1);
  EXPECT_EQ(items[3], -1);
  // sub-code 2, a, X[1], X[2], X[3], count 4, token 233.
  ASSERT_GE(node.Consts.size(), 2u);
  EXPECT_EQ(node.Consts.front(), 2);
  EXPECT_EQ(node.Consts.back(), 4);
  EXPECT_EQ(node.Code[node.Code.size() - 2], 233);

  ASSERT_EQ(Compile("q = SUM(a, b)"), 0) << MessageText;
  EXPECT_EQ(Nodes().back()->Consts.front(), 4);  // the list form of SUM is sub-code 4 of 233
}

TEST_F(SpecialFormsTest, LookupColumnsResolveToTheirNumbers) {
  AddTables();
  ASSERT_EQ(Compile("v = LOOKUP('Lookup 1', 2, 'y')\nw = LOOKUP(2, 1)"), 0) << MessageText;
  const std::vector<EquationNode*> nodes = Nodes();
  // The column name became the text '#2' with its name flag; the table -1.
  ASSERT_EQ(nodes[0]->Strings.size(), 1u);
  EXPECT_EQ(GetStringConst(nodes[0]->Strings[0]), "#2");
  EXPECT_EQ(nodes[0]->Consts, (std::vector<Extended>{1, 1, 2, 1}));
  EXPECT_EQ(GetStringConst(nodes[1]->Strings[0]), "#1");
}

TEST_F(SpecialFormsTest, IntegralWithLimitsTakesASlotAndLeavesTheUnknowns) {
  ASSERT_EQ(Compile("y = INTEGRAL(2*t, t, 0, 1)"), 0) << MessageText;
  const EquationNode& node = *Nodes().back();
  ASSERT_TRUE(node.Integrals);
  const int32_t t = VariableNumber("t");
  EXPECT_EQ(node.Integrals->IntegralId, kFirstIntegralId);
  EXPECT_EQ(node.Integrals->Variable, t);
  EXPECT_TRUE(node.Integrals->Adaptive);
  EXPECT_EQ(Var("t").Column, kColumnIntegration);
  EXPECT_EQ(MainProblem->Work.IntegralCount, 1);
  EXPECT_EQ(MainProblem->Work.Slots[0].Variable, t);
  EXPECT_TRUE(node.Text.starts_with("~"));
  // sub-code 4, the integrand's 2, then t's number, 88881, the limits and the automatic step 999.
  EXPECT_EQ(node.Consts, (std::vector<Extended>{4, 2, Extended(t), 88881, 0, 1, 999}));
}

TEST_F(SpecialFormsTest, ModuleCopiesGetIntegralsOfTheirInstanceVariables) {
  ASSERT_EQ(Compile("y = INTEGRAL(2*t, t, 0, 1)"), 0) << MessageText;
  const EquationNode& source = *Nodes().back();
  const int32_t t = VariableNumber("t");
  EquationNode copy;
  copy.Consts = source.Consts;
  CopyEquationIntegrals(copy, source, [&](int32_t v) { return v == t ? 77 : v; });
  ASSERT_TRUE(copy.Integrals);
  EXPECT_EQ(copy.Integrals->Variable, 77);
  EXPECT_EQ(copy.Integrals->IntegralId, kFirstIntegralId);
  EXPECT_EQ(copy.Consts, (std::vector<Extended>{4, 2, 77, 88881, 0, 1, 999}));
  EXPECT_NE(copy.Integrals.get(), source.Integrals.get());
}

class FormErrorTest : public SpecialFormsTest, public ::testing::WithParamInterface<TextCodeCase> {};

TEST_P(FormErrorTest, IsRefused) {
  AddTables();
  EXPECT_EQ(Compile(GetParam().text), GetParam().code) << MessageText;
}

const std::string kSevenIntegrationVariables = [] {
  std::string text;
  for (int i = 1; i <= 7; ++i)
    text += "y" + std::to_string(i) + " = INTEGRAL(1, t" + std::to_string(i) + ", 0, 1)\n";
  return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, FormErrorTest,
    ::testing::Values(
        TextCodeCase{"SumLimitsReversed", "y = SUM(X[k], k=5,2)", 235},
        TextCodeCase{"SumInASumsTerm", "y = SUM(SUM(X[i,j], j=1,2), i=1,2)", 231},
        TextCodeCase{"ProductWithoutIndex", "y = PRODUCT(a, b)", 233},
        TextCodeCase{"SumOfTooManyTerms", "y = SUM(X[k], k=1,20000)", 267},
        TextCodeCase{"IntegralOneArgument", "y = INTEGRAL(v)", 311},
        TextCodeCase{"IntegralThreeArguments", "y = INTEGRAL(v, t, 0)", 311},
        TextCodeCase{"IntegralOverANumber", "y = INTEGRAL(v, 2)", 25},
        TextCodeCase{"LookupTableOnly", "y = LOOKUP('Lookup 1')", 164},
        TextCodeCase{"LookupColWithFourArguments", "y = LOOKUPCOL('Lookup 1', 1, 2, 3)", 165},
        TextCodeCase{"LookupUnknownTable", "y = LOOKUP('Lookup 9', 1, 1)", 354},
        TextCodeCase{"LookupUnknownColumn", "y = LOOKUP('Lookup 1', 1, 'z')", 356},
        TextCodeCase{"InterpolateNeitherColumn", "y = Interpolate('Lookup 1', 'y', 'x', z=1)", 308},
        TextCodeCase{"InterpolateColumnNumber", "y = Interpolate('Lookup 1', 2, 'x', x=1)", 94},
        TextCodeCase{"InterpolateWithoutArguments", "y = Interpolate(1)", 377},
        TextCodeCase{"SeventhIntegrationVariable", kSevenIntegrationVariables.c_str(), 316}),
    CaseName());

TEST_F(SpecialFormsTest, LookupWithoutTheLookupWindowNeedsIt) {
  EXPECT_EQ(Compile("y = LOOKUP(2, 'Cp')"), 305);
}

// Every entry of the function table compiles as a call; the units' three
// forms come with the units.
TEST_F(SpecialFormsTest, EveryFunctionEntryCompiles) {
  AddTables();
  const std::map<std::string, std::string> arguments{
      {"ARRAYELMT", "'X',1"},
      {"DIFFERENTIATE", "'Lookup 1','y','x',x=3"},
      {"ERROR", "'Failed',x"},
      {"WARNING", "'Careful',x"},
      {"IF", "1,2,3,4,5"},
      {"INTEGRAL", "x,t,0,1"},
      {"INTEGRALVALUE", "t,'x'"},
      {"INTERPOLATE", "'Lookup 1','y','x',x=3"},
      {"INTERPOLATE1", "'Lookup 1','y','x',x=3"},
      {"INTERPOLATE2", "'Lookup 1','y','x',x=3"},
      {"INTERPOLATE3", "'Lookup 1','y','x',x=3"},
      {"LOOKUP", "'Lookup 1',1,'y'"},
      {"LOOKUP$", "'Lookup 1',1,'y'"},
      {"LOOKUPCOL", "'Lookup 1',1,3"},
      {"LOOKUPROW", "'Lookup 1','y',3"},
      {"LOOKUP$ROW", "'Lookup 1','y','a'"},
      {"NLOOKUPROWS", "'Lookup 1'"},
      {"PRODUCT", "X[i],i=1,2"},
      {"SUM", "X[i],i=1,2"},
      {"TABLEVALUE", "'Table 1',1,'T'"},
  };
  for (const BuiltinFunctionRec& entry : BuiltinFunctions) {
    const std::string name(entry.Name);
    if (entry.ArgCount == 0 || name == "CONVERT" || name == "CONVERTTEMP" || name == "UNITSYSTEM")
      continue;
    std::string args = "1";
    for (int32_t i = 1; i < entry.ArgCount; ++i) args += ",1";
    if (auto it = arguments.find(name); it != arguments.end()) args = it->second;
    const std::string text = "z = " + name + "(" + args + ")";
    EXPECT_EQ(Compile(text), 0) << text << ": " << MessageText;
  }
}

}  // namespace
