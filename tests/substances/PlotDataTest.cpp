#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SubstanceFixture.h"

namespace {

class PlotData : public SubstanceTest {
 protected:
  // One request to a new object of Code; IsolineValue goes where point codes
  // read it.
  void Ask(int32_t code, int32_t plotCode, Extended isolineValue = 0) {
    TSubstanceObj* obj = Make(code);
    index = 1;
    values.fill(-1);
    values[0] = isolineValue;
    x = {-1};
    y = {-1};
    obj->PropPlotData(plotCode, index, values, x, y);
  }

  int32_t index = 0;
  PlotValues values{};
  std::vector<Extended> x, y;
};

// Air's isobar of 100 kPa on the T-s diagram: s from mpmath with Air's
// correlation at 273.15 K and 1500 K.
TEST_F(PlotData, AirIsobarOnTheTsDiagram) {
  Ask(kAir, 13, 100);
  ASSERT_EQ(x.size(), 18u);
  ASSERT_EQ(y.size(), 18u);
  EXPECT_NEAR(static_cast<double>(x.front()), 5.60722714276594, 1E-9);
  EXPECT_NEAR(static_cast<double>(x.back()), 7.44395335372337, 1E-9);
  EXPECT_NEAR(static_cast<double>(y.front()), 273.15, 1E-12);
  EXPECT_NEAR(static_cast<double>(y.back()), 1500, 1E-12);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(PlotData, DefaultIsolines) {
  const struct {
    const char* name;
    UnitsRec units;
    int32_t code;
    std::vector<double> expected;
  } cases[] = {
      // sa = s(273.15 K, 500 kPa) = 5.1453, sb = s(1500 K, 1000 kPa) = 6.7830.
      {"isentropes P-v", kSIKelvin, 35, {5.6, 5.9, 6.2, 6.5, 6.8, 7.1}},
      {"isentropes P-h", kSIKelvin, 45, {5.6, 5.9, 6.2, 6.5, 6.8, 7.1}},
      {"isobars in psia", kEnglishRankine, 10, {14.50377, 29.00755, 72.51887, 145.03774}},
      {"isotherms in C", kSICelsius, 30, {26.85, 226.85, 726.85, 1226.85}},
  };
  for (const auto& c : cases) {
    UseUnits(c.units);
    Ask(kAir, c.code);
    ASSERT_EQ(index, static_cast<int32_t>(c.expected.size())) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(values[i]), c.expected[i], 1E-5) << c.name << " " << i;
    }
  }
  // Isochores spread evenly in ln v from v(273.15 K, 1000 kPa) to v(1500 K, 10 kPa).
  Ask(kAir, 15);
  ASSERT_EQ(index, 6);
  const Extended ratio = values[1] / values[0];
  EXPECT_NEAR(static_cast<double>(values[0]), 8.31434 / 28.9669 * 273.15 / 1000, 1E-12);
  EXPECT_NEAR(static_cast<double>(values[5] / values[4]), static_cast<double>(ratio), 1E-12);
  EXPECT_NEAR(static_cast<double>(values[5]), 8.31434 / 28.9669 * 1500 / 10, 1E-9);
}

TEST_F(PlotData, ConstantsAndRequestsWithoutData) {
  Ask(kN2, 1);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(values[0], 28.013L);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[3], 0);
  // Quality lines, T-h diagrams: nothing changes.
  for (int32_t code : {14, 70, 71, 72, 73, 74, 75, 76}) {
    Ask(kAir, code, 300);
    EXPECT_EQ(index, 1) << code;
    EXPECT_EQ(values[1], -1) << code;
    EXPECT_EQ(x, std::vector<Extended>{-1}) << code;
  }
  Ask(kAir, 11);
  EXPECT_TRUE(x.empty());
}

// A gas whose entropies span less than 0.05 kJ/kg-K between the sweep's ends
// would get a step of 0 at one decimal and draw its six isentropes on top of
// each other.
TEST_F(PlotData, IsentropesNeverCoincide) {
  WriteText(folder / "USERLIB" / "heavy.IDG", NitrogenFile("28013"));
  BuildSubstanceList();
  const int32_t heavy = SubstanceCount;
  ASSERT_EQ(SubstanceTable[heavy].Name, "MyN2");
  for (int32_t code : {25, 35, 45}) {
    Ask(heavy, code);
    ASSERT_EQ(index, 6);
    for (int32_t i = 1; i < 6; ++i)
      EXPECT_NEAR(static_cast<double>(values[i] - values[i - 1]), 0.01, 1E-12) << code;
  }
}

// Every point of an isoline lies on its line, whatever the sweep.
TEST_F(PlotData, IsolinePointsLieOnTheirLines) {
  const Extended s = 6.5;
  Ask(kAir, 46, s);
  ASSERT_EQ(x.size(), 24u);
  EXPECT_NEAR(static_cast<double>(y.front()), 10, 1E-12);
  EXPECT_NEAR(static_cast<double>(y.back()), 1000, 1E-9);
  for (size_t i = 0; i < x.size(); ++i) {
    const Extended T = Evaluate(Make(kAir), &TSubstanceObj::Temperature, {kPropEnthalpy}, {x[i]});
    EXPECT_NEAR(static_cast<double>(Evaluate(Make(kAir), &TSubstanceObj::Entropy,
                                             {kPropTemperature, kPropPressure}, {T, y[i]})),
                static_cast<double>(s), 1E-8);
  }
  Ask(kAir, 36, s);
  ASSERT_EQ(x.size(), 24u);
  Ask(kAir, 33, 500);
  ASSERT_EQ(x.size(), 18u);
  EXPECT_NEAR(static_cast<double>(x[5] * y[5]), static_cast<double>(x[12] * y[12]), 1E-9);
  Ask(kAir, 16, 1);
  ASSERT_EQ(x.size(), 24u);
  EXPECT_NEAR(static_cast<double>(y.front()), 1500, 1E-12);
}

}  // namespace
