// Property calls solved with the test substances: the object each call uses,
// its replacement when a string variable names the substance, and the units
// that a presolved variable takes from its property.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SolveFixture.h"
#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "language/CompileState.h"
#include "substances/SubstanceTable.h"
#include "solver/Evaluator.h"
#include "substances/SubstanceMessages.h"
#include "tests/common/TestSubstances.h"

namespace {

class PropertySolveTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    BuildSubstanceList();
  }
  void TearDown() override {
    SolveTest::TearDown();
    EXPECT_EQ(LiveTestSubstances, 0) << "substance objects outlived their equations";
  }

  double Number(const std::string& name) const { return static_cast<double>(Value(name)); }

  TestSubstanceFactory factory;
};

class PropertyValueTest : public PropertySolveTest, public ::testing::WithParamInterface<SolvedCase> {};

TEST_P(PropertyValueTest, SolvesTo) {
  const SolvedCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  for (const auto& [name, expected] : c.values) EXPECT_NEAR(Number(name), expected, 1e-6 * expected) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PropertyValueTest,
    ::testing::Values(
        SolvedCase{"StateFunctions",
                          "h1 = Enthalpy(Air, T=300, P=100)\nv1 = Volume(Air, T=300, P=100)\n"
                          "rho1 = Density(Air, T=300, P=100)",
                          {{"h1", 301.2}, {"v1", 0.861}, {"rho1", 1 / 0.861}}},
        SolvedCase{"ArgumentsFromTheSolve", "Enthalpy(Air, T=t, P=p) = 401.6\np = 2*v\nv = Volume(Air, T=t, P=p)",
                          {{"t", 400}, {"p", std::sqrt(0.287 * 400 * 2)}}},
        SolvedCase{"TwoCallsOfOneEquation", "x = Volume(Air, T=300, P=100) + Enthalpy(Air, T=300, P=100)",
                          {{"x", 302.061}}},
        // The inner call runs first although its object was made second.
        SolvedCase{"NestedCall", "y = Enthalpy(Air, T=Temperature(Air, H=400, P=100), P=100)", {{"y", 400}}},
        // A call nested in one of the same function, whose arguments come in
        // another order, runs with its own object, and the outer one too.
        SolvedCase{"SameFunctionNested", "v = Volume(Air, P=Volume(Air, T=400, P=100)*100, T=300)", {{"v", 0.75}}},
        SolvedCase{"SameFunctionTwoCallsDown",
                   "t = Temperature(Air, P=1, H=Enthalpy(Air, T=Temperature(Air, H=502, P=1)*2))\n"
                   "w = Volume(Air, T=300, P=100) + Volume(Air, P=Volume(Air, T=400, P=100)*100, T=300)",
                   {{"t", 1000}, {"w", 0.861 + 0.75}}},
        SolvedCase{"Constant", "m = MolarMass(N2)", {{"m", 28.0134}}},
        SolvedCase{"SubstanceFromAStringVariable", "F$ = 'Air'\nhv = Enthalpy(F$, T=300, P=100)",
                          {{"hv", 301.2}}}),
    [](const ::testing::TestParamInfo<SolvedCase>& info) { return std::string(info.param.name); });

TEST_F(PropertySolveTest, StringVariableReplacesTheObjectOnceAndThenReusesIt) {
  ASSERT_EQ(Compile("F$ = 'Air'\nhv = Enthalpy(F$, T=300, P=100)"), 0) << MessageText;
  EquationNode& call = *Nodes()[1];
  TSubstanceObj* const air = call.Substances;
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->SubstanceCode, 1);
  EXPECT_EQ(air->NameIndex, AddStringConst("Air"));
  EXPECT_EQ(air->ArgCount, 2);
  EvaluateEquation(call, 0);
  EXPECT_EQ(call.Substances, air);

  // Another substance in the variable: a new object, which then stays.
  Mutable("F$").Value = AddStringConst("N2");
  EvaluateEquation(call, 0);
  ASSERT_EQ(ErrCode, 0);
  TSubstanceObj* const nitrogen = call.Substances;
  EXPECT_EQ(nitrogen->SubstanceCode, 12);
  EXPECT_EQ(nitrogen->Token, 211);
  EXPECT_EQ(nitrogen->ArgCount, 2);
  EvaluateEquation(call, 0);
  EXPECT_EQ(call.Substances, nitrogen);

  Mutable("F$").Value = AddStringConst("Unobtainium");
  EvaluateEquation(call, 0);
  EXPECT_EQ(ErrCode, kMsgUnknownSubstance);
  EXPECT_EQ(call.Substances, nitrogen);
}

TEST_F(PropertySolveTest, CallWithoutItsObjectFails) {
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("h = Enthalpy(Air, T=300, P=100)"), 0);
  EquationNode& call = *Nodes()[0];
  DisposeSubstanceList(call.Substances);
  EvaluateEquation(call, 0);
  EXPECT_EQ(ErrCode, kMsgNestedPropertyCall);
}

struct UnitsCase {
  const char* text;  // presolves x
  const char* units;
  bool automatic;
};

class PropertyUnitsTest : public PropertySolveTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(PropertyUnitsTest, PresolvedVariableTakesThePropertysUnits) {
  const UnitsCase& c = GetParam();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  EXPECT_EQ(Var("x").Units, c.units) << c.text;
  EXPECT_EQ(Var("x").AutoUnits, c.automatic ? 1 : 0) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PropertyUnitsTest,
    ::testing::Values(UnitsCase{"x = Temperature(Air, H=400, P=100)", "C", true},
                      UnitsCase{"x = Density(Air, T=300, P=100)", "kg/m^3", true},
                      UnitsCase{"x = SpecHeat(Air, T=300)", "kJ/kg-K", true},
                      UnitsCase{"x = Viscosity(Air, T=300)", "kg/m-s", true},
                      UnitsCase{"x = MolarMass(N2)", "kg/kmol", true},
                      // The sub-code decides, not a property's name elsewhere in the text.
                      UnitsCase{"x = Prandtl(Air, T=SpecHeat_ratio)\nSpecHeat_ratio = 300", "", true},
                      UnitsCase{"x = Quality(Air, T=300, P=100)", "", false}),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PropertySolveTest, TypedUnitsStay) {
  const std::string text = "T2 = Temperature(Air, H=400, P=100)";
  ASSERT_EQ(Compile(text), 0);
  Mutable("T2").Units = "K";
  Mutable("T2").AutoUnits = 0;
  ASSERT_EQ(Compile(text), 0);
  EXPECT_EQ(Var("T2").Units, "K");
}

TEST_F(PropertySolveTest, EachModuleInstanceOwnsItsObjects) {
  ASSERT_EQ(Compile("MODULE cell(T : h)\nh = Enthalpy(Air, T=T, P=100)\nEND\n"
                    "CALL cell(300 : h1)\nCALL cell(400 : h2)"),
            0)
      << MessageText;
  EXPECT_NEAR(Number("h1"), 301.2, 1e-9);
  EXPECT_NEAR(Number("h2"), 401.6, 1e-9);
  std::vector<const TSubstanceObj*> objects;
  for (const auto& problem : ProblemList) {
    for (const EquationNode* node = problem->FirstEquation.get(); node; node = node->Next.get()) {
      for (const TSubstanceObj* obj = node->Substances; obj; obj = obj->Next) {
        EXPECT_EQ(obj->Token, 211);
        EXPECT_EQ(obj->ArgCount, 2);
        objects.push_back(obj);
      }
    }
  }
  // The module's own equation and its two copies.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_NE(objects[0], objects[1]);
  EXPECT_NE(objects[0], objects[2]);
  EXPECT_NE(objects[1], objects[2]);
}

// A substance whose Pressure notes how far each argument may lie from the
// value meant, as the solvers read it from the call.
class DigitsProbeObj final : public TestSubstanceObj {
 public:
  static inline std::vector<Extended> Roundings;
  Extended Pressure(const TPropArgs& args) override {
    if (CheckOnly) return 1;
    Roundings.clear();
    for (int32_t i = 0; i < ArgCount; ++i) Roundings.push_back(TypedRoundingOfUserValue(args[i]));
    return 1;
  }
};

class TypedDigitsTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    BuildSubstanceList();
    SubstanceFactoryOverride = [](int32_t) -> TSubstanceObj* { return new DigitsProbeObj; };
  }
  void TearDown() override {
    SolveTest::TearDown();
    SubstanceFactoryOverride = nullptr;
    EXPECT_EQ(LiveTestSubstances, 0) << "substance objects outlived their equations";
  }
};

struct TypedDigitsCase {
  const char* name;
  const char* text;  // calls Pressure(Air, T=.., U=..) once, into p
  Extended roundingT, roundingU;
};

class TypedDigitsCaseTest : public TypedDigitsTest, public ::testing::WithParamInterface<TypedDigitsCase> {};

TEST_P(TypedDigitsCaseTest, ReachTheCall) {
  const TypedDigitsCase& c = GetParam();
  DigitsProbeObj::Roundings.clear();
  ASSERT_EQ(Compile(c.text), 0) << MessageText;
  ASSERT_EQ(DigitsProbeObj::Roundings.size(), 2u);
  EXPECT_NEAR(DigitsProbeObj::Roundings[0], c.roundingT, 1e-6L * c.roundingT) << "T";
  EXPECT_NEAR(DigitsProbeObj::Roundings[1], c.roundingU, 1e-6L * c.roundingU) << "U";
}

// Eight to twelve digits are a value cut at its last one; fewer are meant as
// written and more, or a value worked out, carry all they have.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedDigitsCaseTest,
    ::testing::Values(
        TypedDigitsCase{"NineDigits", "p = Pressure(Air, T=337.961231, U=99.6461912)", 5e-7L, 5e-8L},
        TypedDigitsCase{"NegativeAndSmall", "p = Pressure(Air, T=0.00122541891, U=-44.1126107)", 5e-12L, 5e-8L},
        TypedDigitsCase{"TrailingNoughtsCount", "p = Pressure(Air, T=337.9612310, U=99.6461912000)", 5e-8L, 5e-11L},
        TypedDigitsCase{"ExponentNotation", "p = Pressure(Air, T=3.37961231E+02, U=9.96461912e1)", 5e-7L, 5e-8L},
        TypedDigitsCase{"FewerOrMoreMeantAsWritten", "p = Pressure(Air, T=337.9612, U=99.64619120000)", 0, 0},
        TypedDigitsCase{"WorkedOut", "p = Pressure(Air, T=337.961231+1, U=2*49.8230956)", 0, 0},
        TypedDigitsCase{"ThroughVariables", "t1 = 337.961231\nu1 = -99.6461912\nu2 = u1\np = Pressure(Air, T=t1, U=u2)",
                        5e-7L, 5e-8L},
        TypedDigitsCase{"SolvedVariableIsWorkedOut", "t1 + 1 = 338.961231\np = Pressure(Air, T=t1, U=99.6461912)", 0,
                        5e-8L},
        TypedDigitsCase{"NestedCallLeavesTheOuterItsOwn",
                        "p = Pressure(Air, T=Pressure(Air, T=1.23456789, U=1), U=99.6461912)", 0, 5e-8L}),
    [](const ::testing::TestParamInfo<TypedDigitsCase>& info) { return std::string(info.param.name); });

// The library's own Air, without the test factory.
class LibraryAirTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    BuildSubstanceList();
  }
};

TEST_F(LibraryAirTest, MolarMassAndTheTrialCallsRefusal) {
  ASSERT_EQ(Compile("m = MolarMass(Air)"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("m")), 28.9669, 1e-9);
  EXPECT_EQ(Compile("h = Enthalpy(Air, P=100)"), kMsgEnthalpyFromPressure);
}

}  // namespace
