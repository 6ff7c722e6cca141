// Uncertainty propagation on compiled problems whose partial derivatives are
// known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Numbers.h"
#include "foundation/Globals.h"
#include "solver/MeasuredUncertaintiesModel.h"
#include "solver/SearchSettings.h"
#include "solver/Uncertainty.h"
#include "tests/solver/SolveFixture.h"

namespace {

struct MeasuredRec {
  const char* name;
  Extended uncertainty;
  bool relative;
};

struct PropagationCase {
  const char* name;
  const char* text;
  const char* calculated;
  std::vector<MeasuredRec> measured;
  double value;
  double uncertainty;
  std::vector<double> partials;
};

class UncertaintyTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    ResetSearchSettings();
    Calc.UncertaintyMode = true;
  }
  void TearDown() override {
    Calc.UncertaintyMode = false;
    SolveTest::TearDown();
  }

  // Compiles Text as the uncertainty command does: the solve driver stops
  // after the compile, and the presolve of the dialog's opening follows.
  void Open(const std::string& text) {
    ASSERT_EQ(Compile(text), 0) << MessageText;
    TheSolver().SolveOneUnknownEquations();
    ASSERT_EQ(ErrCode, 0);
  }

  UncertaintyChoice Choose(const std::string& calculated, const std::vector<MeasuredRec>& measured) {
    std::vector<int32_t> chosen;
    for (const MeasuredRec& m : measured) {
      Mutable(m.name).Uncertainty = m.uncertainty;
      Mutable(m.name).RelativeUncertainty = m.relative ? 1 : 0;
      chosen.push_back(VariableNumber(m.name));
    }
    int32_t unspecified = 0;
    return ChooseUncertaintyVariables(VariableNumber(calculated), chosen, unspecified);
  }
};

class PropagationTest : public UncertaintyTest, public ::testing::WithParamInterface<PropagationCase> {};

TEST_P(PropagationTest, CombinesTheContributions) {
  const PropagationCase& c = GetParam();
  Open(c.text);
  ASSERT_EQ(Choose(c.calculated, c.measured), UncertaintyChoice::Accepted);
  PropagateUncertainty();
  ASSERT_EQ(ErrCode, 0);
  EXPECT_TRUE(RunState.SolutionAvailable);
  EXPECT_NEAR(static_cast<double>(Value(c.calculated)), c.value, 1e-6 * std::max(1.0, std::fabs(c.value)));
  EXPECT_NEAR(static_cast<double>(Var(c.calculated).Uncertainty), c.uncertainty, 1e-4 * c.uncertainty + 1e-12);
  EXPECT_EQ(Var(c.calculated).RelativeUncertainty, 0);
  for (size_t i = 0; i < c.partials.size(); ++i)
    EXPECT_NEAR(static_cast<double>(UncertaintySettings.Partials[i + 1]), c.partials[i],
                1e-4 * std::max(1.0, std::fabs(c.partials[i])))
        << i;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, PropagationTest,
    ::testing::Values(
        PropagationCase{"PowerOfRelativeResistance", "V = 12\nR = 4\nP = V^2/R", "P",
                        {{"V", 0.1L, false}, {"R", 0.02L, true}}, 36, std::sqrt(0.6 * 0.6 + 0.72 * 0.72), {6, -9}},
        PropagationCase{"Product", "x = 2\ny = 3\nF = x*y", "F", {{"x", 0.1L, false}, {"y", 0.2L, false}}, 6, 0.5,
                        {3, 2}},
        // The calculated variable comes from an implicit equation.
        PropagationCase{"ImplicitCubic", "a = 10\nx^3 + x = a", "x", {{"a", 0.1L, false}}, 2, 0.1 / 13, {1.0 / 13}},
        // A measured value of 0 moves by an absolute amount.
        PropagationCase{"MeasuredZero", "z = 0\nq = 5*exp(z)", "q", {{"z", 0.02L, false}}, 5, 0.1, {5}},
        PropagationCase{"NoInfluence", "x = 2\nw = 7\nF = x^2", "F", {{"x", 0.1L, false}, {"w", 1, false}}, 4, 0.4,
                        {4, 0}}),
    [](const ::testing::TestParamInfo<PropagationCase>& info) { return std::string(info.param.name); });

// A measured value on its limit moves only to the limit, and the difference
// quotient uses the distance actually moved.
TEST_F(UncertaintyTest, MeasuredValueAtItsLimitMovesOneWay) {
  Open("x = 2\nF = x^2");
  Mutable("x").Upper = 2;
  ASSERT_EQ(Choose("F", {{"x", 0.1L, false}}), UncertaintyChoice::Accepted);
  PropagateUncertainty();
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(UncertaintySettings.Partials[1]), 4, 1e-4);
  EXPECT_EQ(Value("x"), 2);
}

// Limits that keep a measured value from moving give no derivative at all:
// message 579 names the variable, never a partial of 0 that hides its
// influence. The table runs refuse a value on one limit already.
struct HeldCase {
  const char* name;
  Extended lower, upper;
  LimitMoves atLimit;
};

class HeldByLimitsTest : public UncertaintyTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldByLimitsTest, Gives579NamingTheVariable) {
  const HeldCase& c = GetParam();
  Open("x = 2\nF = x^2");
  Mutable("x").Lower = c.lower;
  Mutable("x").Upper = c.upper;
  ASSERT_EQ(Choose("F", {{"x", 0.1L, false}}), UncertaintyChoice::Accepted);
  TheSolver().CheckAllGuesses();
  TheSolver().BlockEquations();
  ASSERT_LE(ErrCode, 0);
  PropagatePartials(c.atLimit);
  EXPECT_EQ(ErrCode, 579);
  EXPECT_EQ(ErrParam[1], "x");
  EXPECT_EQ(Value("x"), 2);
}

INSTANTIATE_TEST_SUITE_P(Limits, HeldByLimitsTest,
                         ::testing::Values(HeldCase{"BothLimitsOnTheValue", 2, 2, LimitMoves::OneWay},
                                           HeldCase{"TableRunOnTheUpperLimit", 0, 2, LimitMoves::Refused},
                                           HeldCase{"TableRunOnTheLowerLimit", 2, 5, LimitMoves::Refused}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST_F(UncertaintyTest, ChoiceNeedsSpecifiedUncertaintiesAndAtMostThirty) {
  Open("x = 2\ny = 3\nF = x*y");
  ASSERT_EQ(Choose("F", {{"x", 0.1L, false}}), UncertaintyChoice::Accepted);
  EXPECT_EQ(Var("F").UncertaintySlot, 0);
  EXPECT_EQ(Var("x").UncertaintySlot, 1);
  EXPECT_EQ(Var("y").UncertaintySlot, kNotInUncertainty);
  Mutable("y").Uncertainty = BlankValue;
  int32_t unspecified = 0;
  EXPECT_EQ(ChooseUncertaintyVariables(VariableNumber("F"), {VariableNumber("x"), VariableNumber("y")}, unspecified),
            UncertaintyChoice::Unspecified);
  EXPECT_EQ(unspecified, VariableNumber("y"));
  std::vector<int32_t> many(31, VariableNumber("x"));
  EXPECT_EQ(ChooseUncertaintyVariables(VariableNumber("F"), many, unspecified), UncertaintyChoice::TooManyMeasured);
}

TEST_F(UncertaintyTest, CandidatesAreUnknownsAndKnownsByName) {
  Open("b = 2\na = 3\nF*G = a*b\nF - G = 1");
  const UncertaintyCandidatesRec candidates = UncertaintyCandidates();
  EXPECT_EQ(candidates.calculated, (std::vector<int32_t>{VariableNumber("F"), VariableNumber("G")}));
  EXPECT_EQ(candidates.measured, (std::vector<int32_t>{VariableNumber("a"), VariableNumber("b")}));
}

TEST_F(UncertaintyTest, GridSwitchesBetweenAbsoluteAndRelative) {
  Open("y = 4\nz = 2\nF = y*z");
  Mutable("y").Uncertainty = 0.2L;
  MeasuredUncertaintiesModel grid({VariableNumber("y"), VariableNumber("z")});
  EXPECT_EQ(grid.CellText(0, kMeasuredName), "y");
  EXPECT_EQ(grid.CellText(0, kMeasuredAbsolute), "0.2");
  EXPECT_EQ(grid.CellText(0, kMeasuredRelative), "");
  EXPECT_EQ(grid.CellText(1, kMeasuredAbsolute), "unspecified");
  EXPECT_EQ(grid.FirstUnspecified(), 1);

  grid.ClickColumn(0, kMeasuredRelative);
  EXPECT_EQ(grid.CellText(0, kMeasuredRelative), "0.05");
  EXPECT_EQ(grid.CellText(0, kMeasuredAbsolute), "");
  EXPECT_EQ(grid.FirstColumn(), kMeasuredRelative);
  grid.ClickColumn(0, kMeasuredAbsolute);
  EXPECT_EQ(grid.CellText(0, kMeasuredAbsolute), "0.2");

  EXPECT_FALSE(grid.SetUncertaintyText(1, kMeasuredRelative, "1.2.3"));
  EXPECT_TRUE(grid.SetUncertaintyText(1, kMeasuredRelative, ""));
  EXPECT_EQ(grid.FirstUnspecified(), 1);
  EXPECT_TRUE(grid.SetUncertaintyText(1, kMeasuredRelative, "0.1"));
  EXPECT_EQ(grid.FirstUnspecified(), -1);
  EXPECT_EQ(AbsoluteUncertainty(VariableNumber("z")), 0.2L);

  grid.Cancel();
  EXPECT_EQ(Var("z").Uncertainty, BlankValue);
  EXPECT_EQ(Var("y").Uncertainty, 0.2L);
  EXPECT_EQ(Var("y").RelativeUncertainty, 0);
}

// Before a table's runs its columns' variables have no value: the grid shows
// the first run's, given by the table, and turns an uncertainty absolute or
// relative by it; without one it shows none and leaves the uncertainty as
// typed.
TEST_F(UncertaintyTest, GridOfATableShowsTheFirstRunsValues) {
  Open("y = 4\nz = 2\nF = y*z");
  // As the table's columns leave them before the first run.
  Mutable("y").Value = BlankValue;
  Mutable("z").Value = BlankValue;
  for (const char* name : {"y", "z"}) Mutable(name).Uncertainty = 0.5L;
  MeasuredUncertaintiesModel grid({VariableNumber("y"), VariableNumber("z")}, {4, BlankValue});
  EXPECT_EQ(grid.CellText(0, kMeasuredValue), "4");
  EXPECT_EQ(grid.CellText(1, kMeasuredValue), "");
  grid.ClickColumn(0, kMeasuredRelative);
  EXPECT_EQ(grid.CellText(0, kMeasuredRelative), "0.125");
  grid.ClickColumn(1, kMeasuredRelative);
  EXPECT_EQ(Var("z").Uncertainty, 0.5L);
  EXPECT_EQ(Var("z").RelativeUncertainty, 0);
  EXPECT_EQ(grid.CellText(1, kMeasuredAbsolute), "0.5");
  // Without the table's values, a variable not solved yet shows no value.
  MeasuredUncertaintiesModel unsolved({VariableNumber("y")});
  EXPECT_EQ(unsolved.CellText(0, kMeasuredValue), "");
}

}  // namespace
