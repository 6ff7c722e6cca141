// Named constants, CONVERT, CONVERTTEMP and UNITSYSTEM compiled and solved in
// both unit systems, and what a change of unit system drops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Messages.h"
#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "language/CompileState.h"
#include "language/NamedConstants.h"
#include "language/UnitMessages.h"
#include "language/UnitSystemChange.h"
#include "language/UnitsTable.h"
#include "solver/SolverInstall.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace {

class UnitsSolveTest : public ShippedUnitsDriverTest {
 protected:
  void SetUp() override {
    ShippedUnitsDriverTest::SetUp();
    InstallBlockSolver();
    StopCriteria = DefaultStopCriteria;
    RunState.SilentMode = true;
    CompileState.CompileOnly = false;
  }
  double Value(const char* name) const { return static_cast<double>(Var(name).Value); }
};

constexpr char kBatchText[] = "a = g#\nL = 12*CONVERT('ft','m')\nu = UNITSYSTEM('Eng')\nT = CONVERTTEMP(C, F, 100)";

TEST_F(UnitsSolveTest, ConstantsTakeTheValueAndUnitsOfTheUnitSystem) {
  const struct {
    uint8_t system;
    double a;
    const char* aUnits;
    double u;
  } cases[] = {{kUnitSystemEnglish, 32.1740486, "ft/s^2", 1}, {kUnitSystemSI, 9.80665, "m/s^2", 0}};
  for (const auto& c : cases) {
    UnitSettings.UnitSystem = c.system;
    ApplyUnitSystemChange(false);
    ASSERT_EQ(Compile(kBatchText), 0) << MessageText;
    ASSERT_TRUE(RunState.SolutionAvailable);
    EXPECT_NEAR(Value("a"), c.a, 1e-9);
    EXPECT_EQ(Var("a").Units, c.aUnits);
    EXPECT_NEAR(Value("L"), 3.6576, 1e-12);
    EXPECT_EQ(Var("L").Units, "m");
    EXPECT_EQ(Value("u"), c.u);
    EXPECT_NEAR(Value("T"), 212, 1e-9);
  }
}

TEST_F(UnitsSolveTest, UnitFormsReportTheirErrors) {
  const struct {
    const char* text;
    int32_t error;
  } cases[] = {
      {"x = CONVERT('ft','m','s')", kMsgConvertArguments},
      {"x = CONVERT('ft','kg')", kMsgInconsistentUnits},
      {"x = CONVERT('furlongs','m')", kMsgUnknownUnit},
      {"x = UNITSYSTEM(SI)", kMsgUnitSystemWord},
      {"x = UNITSYSTEM('Metric')", kMsgUnitSystemWord},
      {"x = CONVERTTEMP(C, F)", kMsgConvertTempArguments},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compile(c.text), c.error) << c.text;
    ErrCode = 0;
  }
}

TEST_F(UnitsSolveTest, WithoutConstantsANameEndingInHashIsAVariable) {
  ConstantList.clear();
  Compile("a = g#");
  EXPECT_GT(VariableNumber("g#"), 0);
  ErrCode = 0;
}

TEST_F(UnitsSolveTest, AChangeOfUnitSystemDropsEveryCompiledEquation) {
  ASSERT_EQ(Compile(kBatchText), 0);
  RunState.DocumentSaved = true;
  ApplyUnitSystemChange(false);
  EXPECT_FALSE(RunState.CompiledOK);
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_EQ(MainProblem->FirstEquation, nullptr);
  EXPECT_EQ(Var("a").Column, kColumnUnused);
}

TEST(UnitsMacroLine, NamesEveryChoiceOfTheUnitSystem) {
  UnitSettingsRec si;
  si.AbsoluteTemperature = 1;
  EXPECT_EQ(UnitsMacroLine(si), "UNITS K kPa MASS DEG ");
  UnitSettingsRec english;
  english.UnitSystem = kUnitSystemEnglish;
  english.SecondPressureUnit = 1;
  english.MolarBasis = 1;
  english.AngleMode = 1;
  EXPECT_EQ(UnitsMacroLine(english), "UNITS F atm MOLAR RAD ");
}

}  // namespace
