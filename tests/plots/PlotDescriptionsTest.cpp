#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "language/ProblemData.h"
#include "foundation/UnitSettings.h"
#include "language/Variables.h"
#include "plots/PlotDescriptions.h"
#include "plots/PlotRecords.h"
#include "tests/plots/PlotsFixture.h"

namespace {

class PlotDescriptionsTest : public PlotsTest {};

PlotLine TableCurve(int16_t number, int16_t source, const char* y, const char* x) {
  PlotLine c;
  c.CurveNumber = number;
  c.Source = source;
  c.YName = y;
  c.XName = x;
  return c;
}

PlotLine Isoline(int16_t code, Extended value) {
  PlotLine c;
  c.Source = code;
  c.IsolineValue = value;
  return c;
}

}  // namespace

TEST_F(PlotDescriptionsTest, TableCurvesNameTheirColumnsAxesFitsAndRuns) {
  PlotLine upper = TableCurve(2, 1, "P", "v");
  upper.XScale = 2;
  PlotLine right = TableCurve(3, 1, "T", "s");
  right.YScale = 2;
  PlotLine integral = TableCurve(1, 4, "y", "t");
  integral.TableIndex = 3;
  const struct {
    PlotLine curve;
    std::string text;
  } cases[] = {
      {upper, "2.  P vs v (X2)"},
      {right, "3.  T (Y2) vs s"},
      {TableCurve(1, 2 - 2000, "y", "x"), "1.  Exp fit of y vs x"},
      {TableCurve(1, 1 - 1000, "y", "x"), "1.  Poly fit of y vs x"},
      {TableCurve(1, 1 - 5000, "y", "x"), "1.  User fit of y vs x"},
      {integral, "1.  y vs t   (Run=3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribePlotLine(&c.curve), c.text);
  EXPECT_EQ(DescribePlotLine(nullptr), "");
}

TEST_F(PlotDescriptionsTest, BandCurvesNameTheirVariableOrTheirTable) {
  CreateMainProblem();
  const int32_t z = NewVariable("Z");
  PlotLine bands = TableCurve(1, 3, "y", "x");
  bands.Kind = kColourBandsKind;
  EXPECT_EQ(DescribePlotLine(&bands), "Contour plot of Arrays table");
  bands.ContourVariable = static_cast<int16_t>(z);
  EXPECT_EQ(DescribePlotLine(&bands), "Contour plot of Z");
}

TEST_F(PlotDescriptionsTest, IsolinesShowTheirValueInTheUnitSystem) {
  UnitSettings.UnitSystem = kUnitSystemSI;
  UnitSettings.AbsoluteTemperature = 1;
  const struct {
    int16_t code;
    Extended value;
    std::string text;
  } si[] = {
      {-33, 300, "1.  T=300 [K]"},         {-24, 0.25L, "1.  x=0.25"},
      {-52, 0.6L, "1.  Rel. Humidity=0.60"}, {-53, 20, "1.  Wetbulb=20 [K]"},
      {-11, 0, "1.  Saturated liquid line"}, {-51, 0, "1.  Saturation line"},
      {-13, 100, "1.  P=100 [kPa]"},       {-26, 1.5L, "1.  s=1.500 [kJ/kg-K]"},
      {-99, 1, "1.  "},
  };
  for (const auto& c : si) {
    const PlotLine line = Isoline(c.code, c.value);
    EXPECT_EQ(DescribePlotLine(&line), c.text) << c.code;
  }
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  const PlotLine isobar = Isoline(-13, 14.7L);
  EXPECT_EQ(DescribePlotLine(&isobar), "1.  P=14.7 [psia]");
}

TEST_F(PlotDescriptionsTest, UnitLabelsFollowTheUnitSettingsAndSetTheDigits) {
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  UnitSettings.MolarBasis = 1;
  EXPECT_EQ(PropertyUnitLabel(5), " [Btu/lbmol-R]");
  EXPECT_EQ(Numbers.DefaultDisplayFormat, PackDisplayFormat(kStyleFixed, 3));
  UnitSettings.MolarBasis = 0;
  UnitSettings.SecondPressureUnit = 1;
  EXPECT_EQ(PropertyUnitLabel(2), " [atm]");
  EXPECT_EQ(Numbers.DefaultDisplayFormat, PackDisplayFormat(kStyleFixed, 2));
  EXPECT_EQ(PropertyUnitLabel(3), " [Btu/lb\\dm\\]");
  UnitSettings.UnitSystem = kUnitSystemSI;
  UnitSettings.AbsoluteTemperature = 0;
  EXPECT_EQ(PropertyUnitLabel(1), " [C]");
  EXPECT_EQ(PropertyUnitLabel(2), " [bar]");
}
