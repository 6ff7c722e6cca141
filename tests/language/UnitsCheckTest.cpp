// The units check of compiled equations: operators, functions, named
// constants, CONVERT, property calls and table functions.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Messages.h"
#include "foundation/UnitSettings.h"
#include "language/CompileState.h"
#include "language/NamedConstants.h"
#include "language/TableServices.h"
#include "language/Tokens.h"
#include "language/UnitMessages.h"
#include "language/UnitsCheck.h"
#include "language/UnitsTable.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceTable.h"
#include "tests/common/FakeTables.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace {

class UnitsCheckTest : public ShippedUnitsDriverTest {
 protected:
  // Compiles Equation with the variables' units ("name unit" pairs) and
  // checks its first node: "" when it passes, else the message (or the error
  // number when the check composed none).
  std::string Check(const std::string& equation, const std::vector<std::pair<const char*, const char*>>& units) {
    CompileState.CompileOnly = true;
    EXPECT_EQ(Compile(equation), 0) << MessageText;
    for (const auto& [name, text] : units) {
      const int32_t v = VariableNumber(name);
      if (v > 0) MainProblem->Variables[v]->Units = text;
    }
    ErrCode = 0;
    MessageText.clear();
    CheckEquationUnits(*Nodes().at(0));
    const std::string result = ErrCode == 0 ? "" : MessageText.empty() ? std::to_string(ErrCode) : MessageText;
    last = ErrCode;
    ErrCode = 0;
    return result;
  }

  int32_t last = 0;
};

const std::vector<std::pair<const char*, const char*>> kUnits = {
    {"d", "m"},   {"v", "m/s"}, {"t", "s"},   {"F", "lbf"},  {"m", "kg"},    {"r", "m"},
    {"A", "m^3"}, {"theta", "rad"}, {"x", "m"}, {"y", "m"}, {"z", "m"},  {"a", "kJ"},
    {"b", "J"},   {"w", "m"},   {"p", "%"},   {"e", "s"},   {"L_m", "m"}, {"L_ft", "ft"}};

TEST_F(UnitsCheckTest, ComparesBothSidesAndFunctionArguments) {
  const struct {
    const char* equation;
    const char* message;
  } cases[] = {
      {"d = v*t", ""},
      {"d = v + t", "The dimensions of v [m/s] and t [s] are inconsistent."},
      {"F = m*g#", "The units of F [lbf] and m*g# [kg*(m/s^2)] differ by a factor of 4.448."},
      {"r = sqrt(A)", "This equation has variables raised to a fractional power;  unit consistency was not checked."},
      {"q = cos(theta)", "The argument to cos should be [deg] but its units are [rad]."},
      {"q = cos(2)", ""},
      {"x = y + 5", ""},  // a number adapts to what it meets
      {"x = 5 + y", "The dimensions of 5 [dimensionless] and y [m] are inconsistent."},
      {"0 = y - z", ""},
      {"a = b", "The units of a [kJ] and b [J] differ by a factor of 1000."},
      {"q = exp(x)", "The argument to Exp should be [dimensionless] but its units are [m]."},
      {"q = exp(p)", "The argument of the Exp function (p) has units that differ by a factor of 0.01."},
      {"q = x^2.5", "This equation has variables raised to a fractional power;  unit consistency was not checked."},
      {"q = s^2.5", ""},
      {"q = x^1E300", "This equation has variables raised to a fractional power;  unit consistency was not checked."},
      {"q = x^2000000000*x^2000000000",
       "This equation has variables raised to a fractional power;  unit consistency was not checked."},
      {"A = x^3", ""},
      {"s$ = CONCAT$(A$, 'x')", ""},  // string variables without a value yet
      {"q = x^e", "The exponent has units of s but it should be [dimensionless]."},
      {"L_m = L_ft*CONVERT(ft, m)", ""},
      {"x = MAX(y, z)", ""},
      {"x = MAX(y, 2, z)", "The argument to Max( ) should be [m] but its units are []."},
      {"x = MIN(y, t)", "The argument to Min( ) should be [s] but its units are [m]."},
      {"x = IF(1, 2, y, t, t)", ""},  // 1 < 2: the third argument is taken
      {"x = IF(2, 1, y, y, t)", "The dimensions of x [m] and t [s] are inconsistent."},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.equation, kUnits), c.message) << c.equation;
}

TEST_F(UnitsCheckTest, EquationsWithoutTwoVariablesOrWithRoutinesAreNotChecked) {
  EXPECT_EQ(Check("x = 3", kUnits), "");
  EXPECT_EQ(Check("x = 3 + g#", kUnits), "");
}

TEST_F(UnitsCheckTest, TheHelpTellsUnitConversionFromUnitsChecking) {
  Check("q = cos(theta)", kUnits);
  EXPECT_EQ(HelpContextId, kHelpUnitConversion);
  Check("d = v + t", kUnits);
  EXPECT_EQ(HelpContextId, kHelpUnitsCheck);
}

TEST_F(UnitsCheckTest, RadianModeExpectsRadians) {
  UnitSettings.AngleMode = 1;
  EXPECT_EQ(Check("q = cos(theta)", kUnits), "");
  EXPECT_EQ(Check("theta = arcsin(q)", kUnits), "");
  UnitSettings.AngleMode = 0;
  EXPECT_EQ(Check("theta = arcsin(q)", kUnits),
            "The units of theta [rad] and arcsin(q) [deg] differ by a factor of 57.3.");
}

TEST_F(UnitsCheckTest, UnreadableUnitsNameTheVariable) {
  EXPECT_EQ(Check("x = y", {{"x", "m"}, {"y", "furlongs"}}),
            "FURLONGS appearing in variable y is not a recognized unit.  If you wish, you can add this unit "
            "definition to the Units file.");
}

TEST_F(UnitsCheckTest, TooDeepAnExpressionReportsTheStackLimit) {
  std::string equation = "x = y";
  for (int i = 0; i < 50; ++i) equation += "+(y";
  equation += std::string(50, ')');
  EXPECT_TRUE(Check(equation, kUnits).starts_with("This operation exceeds the upper limit of stack variables."));
}

TEST_F(UnitsCheckTest, EnglishConstantsCarryEnglishUnits) {
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  EXPECT_EQ(Check("F = m*g#", {{"F", "lbf"}, {"m", "lbm"}}),
            "The units of F [lbf] and m*g# [lbm*(ft/s^2)] differ by a factor of 32.17.");
}

TEST_F(UnitsCheckTest, PropertyInputsMustHaveTheUnitSystemsUnits) {
  // h = Enthalpy(Air, T=T1) as the compiler leaves it: the input, the
  // substance string, the token; the call's object carries the input kind.
  const struct {
    const char* t1Units;
    const char* hUnits;
    const char* message;
  } cases[] = {
      {"C", "kJ/kg", ""},
      {"K", "kJ/kg", "Enthalpy expects a temperature input with units of [C] but the units are [K]."},
      {"C", "J/kg", "The units of h [J/kg] and Enthalpy [kJ/kg] differ by a factor of 0.001."},
  };
  for (const auto& c : cases) {
    CompileState.CompileOnly = true;
    ASSERT_EQ(Compile("h = T1 + 0"), 0);
    MainProblem->Variables[VariableNumber("h")]->Units = c.hUnits;
    MainProblem->Variables[VariableNumber("T1")]->Units = c.t1Units;
    EquationNode& node = *Nodes().at(0);
    TSubstanceObj* air = nullptr;
    AllocateSubstance(1, air);
    ASSERT_NE(air, nullptr);
    air->Token = 211;
    air->ArgCount = 1;
    air->ArgKind = {1, 0, 0};
    node.Substances = air;
    node.Code = {kTokenVariable, VariableNumber("h"), kTokenVariable, VariableNumber("T1"), kTokenString, 211,
                 kTokenEquals};
    node.Strings = {1};
    ErrCode = 0;
    MessageText.clear();
    CheckEquationUnits(node);
    EXPECT_EQ(ErrCode == 0 ? "" : MessageText, c.message) << c.t1Units;
    ErrCode = 0;
    DisposeSubstanceList(node.Substances);
  }
}

// The same check on a call as the compiler makes it from the text: a pressure
// in bar where the unit system expects kPa, a temperature in K where it
// expects C.
TEST_F(UnitsCheckTest, CompiledPropertyCallsReportInputsInOtherUnits) {
  const struct {
    const char* t1Units;
    const char* p1Units;
    const char* message;
  } cases[] = {
      {"C", "kPa", ""},
      {"C", "bar", "Enthalpy expects a pressure input with units of [KPA] but the units are [bar]."},
      {"K", "kPa", "Enthalpy expects a temperature input with units of [C] but the units are [K]."},
  };
  BuildSubstanceList();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p1Units);
    EXPECT_EQ(Check("h = Enthalpy(Steam, T=T1, P=P1)", {{"h", "kJ/kg"}, {"T1", c.t1Units}, {"P1", c.p1Units}}),
              c.message);
  }
}

// Each call of a nesting is checked against its own arguments' kinds, also a
// call inside one of the same function.
TEST_F(UnitsCheckTest, NestedPropertyCallsAreCheckedWithTheirOwnKinds) {
  BuildSubstanceList();
  const char* text = "t = Temperature(Steam, P=P1, h=Enthalpy(Steam, T=Temperature(Steam, h=h1, P=P1), P=P1))";
  EXPECT_EQ(Check(text, {{"t", "C"}, {"P1", "kPa"}, {"h1", "kJ/kg"}}), "");
  EXPECT_EQ(Check(text, {{"t", "C"}, {"P1", "bar"}, {"h1", "kJ/kg"}}),
            "Temperature expects a pressure input with units of [KPA] but the units are [bar].");
}

TEST_F(UnitsCheckTest, LookupResultsCarryTheirColumnsUnits) {
  FakeTables tables;
  tables.Add(kLookupTable, "Lookup 1", {{"T [C]", {0, 100}}, {"cp [kJ/kg-K]", {4.2, 4.2}}});
  EXPECT_EQ(Check("c = Lookup(1, 'cp') + s", {{"c", "kJ/kg-K"}, {"s", "kJ/kg-K"}}), "");
  EXPECT_EQ(Check("c = Lookup(1, 'cp') + s", {{"c", "J/kg-K"}, {"s", "J/kg-K"}}),
            "The units of Lookup() [kJ/kg-K] and s [J/kg-K] differ by a factor of 1000.");
  // The table is gone by the time the check runs: the stand-in knows none.
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("c = Lookup(1, 'cp') + s"), 0);
  InstallTableServices(nullptr);
  ErrCode = 0;
  CheckEquationUnits(*Nodes().at(0));
  EXPECT_EQ(ErrCode, 66);
  EXPECT_EQ(MessageText, GetMessageText(66));
  ErrCode = 0;
}

}  // namespace
