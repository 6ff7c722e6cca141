// Martin-Hou refrigerant tests: the substance fixture with the refrigerants'
// codes, an empty state cache and the English units of the core (R, psia).
#pragma once

#include <cmath>
#include <string>

#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouRecords.h"
#include "real_fluids/MartinHouSolver.h"
#include "tests/substances/SubstanceFixture.h"

class MartinHouTest : public SubstanceTest {
 protected:
  void SetUp() override {
    SubstanceTest::SetUp();
    MHLastFluid = kMHNoCachedFluid;
    MHStateCache.fill(0);
    UseUnits(kEnglishRankine);
    ErrCode = 0;
  }

  static void ExpectRelative(Extended actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(actual), expected, tolerance * std::fabs(expected)) << what;
  }

  Extended Value(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                 std::initializer_list<Extended> values) {
    ErrCode = 0;
    return Evaluate(code, slot, kinds, values);
  }

  // One R134a property and the value it must have, within 2e-5 relative.
  struct R134aCase {
    const char* name;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    double expected;
  };
  void ExpectR134a(std::initializer_list<R134aCase> cases) {
    for (const R134aCase& c : cases) {
      const Extended value = Value(kR134a, c.slot, c.kinds, c.values);
      EXPECT_EQ(ErrCode, 0) << c.name;
      ExpectRelative(value, c.expected, 2e-5, c.name);
    }
  }

  static constexpr int32_t kR11 = 15, kR12 = 16, kR123 = 17, kR13 = 18, kR14 = 20, kR22 = 21, kR114 = 22,
                           kR500 = 23, kR502 = 24, kR410A = 45;
  static constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy,
                                     U = kPropIntEnergy, S = kPropEntropy, V = kPropVolume, X = kPropQuality;
};
