// Inverse calls that come back to the state a forward call made, and calls at
// the edges of each formulation that end with a message instead of a number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "tests/substances/SubstanceFixture.h"

namespace {

constexpr int32_t kMoistAirCode = 2;

class EdgesTest : public SubstanceTest {
 protected:
  Extended Run(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
               std::initializer_list<Extended> values) {
    ErrCode = 0;
    return Evaluate(code, slot, kinds, values);
  }
};

// The slot that answers a kind.
SubstanceTest::Slot SlotOf(PropertyIndicator kind) {
  switch (kind) {
    case kPropTemperature: return &TSubstanceObj::Temperature;
    case kPropPressure: return &TSubstanceObj::Pressure;
    case kPropEnthalpy: return &TSubstanceObj::Enthalpy;
    case kPropIntEnergy: return &TSubstanceObj::IntEnergy;
    case kPropEntropy: return &TSubstanceObj::Entropy;
    default: return &TSubstanceObj::Volume;
  }
}

// A state of Water or Steam from (T, P) or (T, x), then every inverse pair
// of its values gives back T (or P) within the tolerance. Liquid states of
// Water leave the pairs of temperature with v or s out: those are refused
// (see the refusal table).
TEST_F(EdgesTest, WaterAndSteamInversesReturnTheirState) {
  struct Case {
    const char* what;
    int32_t code;
    PropertyIndicator second;  // kP or kX
    Extended T, second_value, tolerance;
    bool liquid;
  };
  const Case cases[] = {
      {"Water liquid 300 K 10 MPa", kWater, kP, 300, 10000, 1e-4L, true},
      {"Water liquid above the critical pressure", kWater, kP, 600, 30000, 1e-4L, true},
      {"Water mixture 400 K", kWater, kX, 400, 0.5L, 1e-4L, false},
      {"Water mixture 550 K, x 0.05", kWater, kX, 550, 0.05L, 1e-4L, false},
      {"Water vapour 500 K 100 kPa", kWater, kP, 500, 100, 1e-4L, false},
      {"Water vapour 850 K 100 kPa", kWater, kP, 850, 100, 1e-4L, false},
      {"Water supercritical 800 K 30 MPa", kWater, kP, 800, 30000, 1e-4L, false},
      {"Water supercritical 700 K 23 MPa", kWater, kP, 700, 23000, 1e-4L, false},
      {"Steam liquid 350 K 1 MPa", kSteam, kP, 350, 1000, 1e-6L, true},
      {"Steam mixture 450 K", kSteam, kX, 450, 0.3L, 1e-6L, false},
      {"Steam vapour 600 K 1 MPa", kSteam, kP, 600, 1000, 1e-6L, false},
      {"Steam supercritical 700 K 30 MPa", kSteam, kP, 700, 30000, 1e-6L, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.code, &TSubstanceObj::Enthalpy, {kT, c.second}, {c.T, c.second_value});
    ASSERT_EQ(ErrCode, 0);
    const auto state = SteamStateCache;
    const Extended P = state[1];
    // Pairs without T give T; pairs with T give P.
    const PropertyIndicator pairs[][2] = {{kP, kH}, {kP, kS}, {kH, kS}, {kT, kH}, {kT, kS}, {kT, kV}, {kU, kV}};
    for (const auto& pair : pairs) {
      const bool withT = pair[0] == kT;
      if (c.liquid && withT && c.code == kWater && pair[1] != kH) continue;
      // A compressed liquid and a mixture share (T, h); the mixture answers.
      if (c.liquid && withT && pair[1] == kH) continue;
      if (c.liquid && c.code == kWater && pair[0] == kU) continue;
      SCOPED_TRACE(std::to_string(pair[0]) + "," + std::to_string(pair[1]));
      const Extended expected = withT ? P : c.T;
      const Extended found = Run(c.code, withT ? &TSubstanceObj::Pressure : &TSubstanceObj::Temperature,
                                 {pair[0], pair[1]}, {state[pair[0] - 1], state[pair[1] - 1]});
      EXPECT_EQ(ErrCode, 0) << (ErrCode == 100 ? MessageText : "");
      EXPECT_NEAR(found, expected, std::fabs(expected) * c.tolerance);
    }
  }
  // Close to the critical point the fits let a mixture share h and s with a
  // vapour, but (P, h) has one state: it used to end on its fitted start.
  const Extended h = Run(kWater, &TSubstanceObj::Enthalpy, {kT, kP}, {660, 23000});
  EXPECT_NEAR(Run(kWater, &TSubstanceObj::Temperature, {kP, kH}, {23000, h}), 660, 660e-6L);
}

// An ideal gas and moist air: the inverse calls they offer come back.
TEST_F(EdgesTest, IdealGasAndMoistAirInversesReturnTheirState) {
  const Extended h = Run(kAir, &TSubstanceObj::Enthalpy, {kT}, {700});
  EXPECT_NEAR(Run(kAir, &TSubstanceObj::Temperature, {kH}, {h}), 700, 700e-6L);
  const Extended s = Run(kAir, &TSubstanceObj::Entropy, {kT, kP}, {700, 500});
  EXPECT_NEAR(Run(kAir, &TSubstanceObj::Temperature, {kS, kP}, {s, 500}), 700, 700e-6L);
  const Extended v = Run(kAir, &TSubstanceObj::Volume, {kT, kP}, {700, 500});
  EXPECT_NEAR(Run(kAir, &TSubstanceObj::Pressure, {kT, kV}, {700, v}), 500, 500e-6L);
  UseUnits(kSICelsius);
  const Extended W = Run(kMoistAirCode, &TSubstanceObj::HumRat, {kT, kP, kR}, {30, 101.325L, 0.4L});
  EXPECT_NEAR(Run(kMoistAirCode, &TSubstanceObj::RelHum, {kT, kP, kW}, {30, 101.325L, W}), 0.4L, 0.4e-6L);
  const Extended hm = Run(kMoistAirCode, &TSubstanceObj::Enthalpy, {kT, kP, kW}, {30, 101.325L, W});
  EXPECT_NEAR(Run(kMoistAirCode, &TSubstanceObj::Temperature, {kH, kP, kW}, {hm, 101.325L, W}), 30, 30e-6L);
  const Extended B = Run(kMoistAirCode, &TSubstanceObj::WetBulb, {kT, kP, kW}, {30, 101.325L, W});
  EXPECT_NEAR(Run(kMoistAirCode, &TSubstanceObj::HumRat, {kT, kP, kB}, {30, 101.325L, B}), W, W * 1e-5L);
  EXPECT_EQ(ErrCode, 0);
}

// Each call ends with its message number (100: a composed text, whose start
// is given).
TEST_F(EdgesTest, CallsOutsideAFormulationAreRefused) {
  struct Case {
    const char* what;
    int32_t code;
    UnitsRec units;
    Slot slot;
    PropertyIndicator k1, k2, k3;
    Extended v1, v2, v3;
    int32_t err;
    const char* text;
  };
  const UnitsRec K = kSIKelvin, C = kSICelsius, F = kEnglishF;
  const PropertyIndicator none = 0;
  const Case cases[] = {
      {"Water negative volume", kWater, K, &TSubstanceObj::Pressure, kT, kV, none, 400, -1, 0, 100, "The specific volume"},
      {"Steam negative volume", kSteam, K, &TSubstanceObj::Pressure, kT, kV, none, 400, -1, 0, 100, "The specific volume"},
      {"Water negative pressure", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 400, -5, 0, 144, ""},
      {"Water compressed liquid from T and v", kWater, K, &TSubstanceObj::Pressure, kT, kV, none, 300, 0.001002L, 0,
       100, "Water takes its liquid as incompressible"},
      {"Water h below the liquid's", kWater, K, &TSubstanceObj::Pressure, kT, kH, none, 300, 50, 0, 206, ""},
      {"Water h above every vapour's at 212 F", kWater, F, &TSubstanceObj::Pressure, kT, kH, none, 212, 1160, 0, 206,
       ""},
      {"Water above its temperatures", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 6000, 100, 0, 137, ""},
      {"Water inverse above its temperatures", kWater, K, &TSubstanceObj::Temperature, kP, kH, none, 100, 1e5L, 0,
       100, "The state with these values lies above"},
      {"Water mixture above the critical pressure", kWater, F, &TSubstanceObj::Enthalpy, kP, kX, none, 3300, 0.5L, 0,
       209, ""},
      {"Water vapour equation near the critical point", kWater, K, &TSubstanceObj::Volume, kT, kP, none, 650, 30000,
       0, 100, "The Water correlations do not describe"},
      {"Water above 350 atm", kWater, C, &TSubstanceObj::Enthalpy, kT, kP, none, 100, 35001, 0, 151, ""},
      {"Steam above 2500 K", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 20000, 100, 0, 137, ""},
      {"Steam above 3000 MPa", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 300, 4e6L, 0, 140, ""},
      {"Steam inverse beyond 2500 K from h", kSteam, K, &TSubstanceObj::Temperature, kP, kH, none, 100, 1e7L, 0, 100,
       "The state with these values lies at"},
      {"Steam inverse beyond 2500 K from s", kSteam, K, &TSubstanceObj::Temperature, kP, kS, none, 100, 20, 0, 100,
       "The state with these values lies at"},
      {"Steam liquid below 260 K", kSteam, K, &TSubstanceObj::Temperature, kP, kH, none, 100, -100, 0, 100,
       "The state with these values is a liquid below 260 K"},
      {"AirH2O dew point of dry air", kMoistAirCode, C, &TSubstanceObj::DewPoint, kT, kP, kR, 25, 101.325L, 0, 100,
       "Dry air"},
      {"AirH2O supersaturated", kMoistAirCode, C, &TSubstanceObj::RelHum, kT, kP, kW, 25, 101.325L, 0.05L, 100,
       "The humidity ratio is above the saturation"},
      {"AirH2O at -150 C", kMoistAirCode, C, &TSubstanceObj::HumRat, kT, kP, kR, -150, 101.325L, 0.5L, 137, ""},
      {"AirH2O dry bulb from R = 0", kMoistAirCode, C, &TSubstanceObj::Temperature, kR, kP, kW, 0, 101.325L, 0.01L, 100,
       "The dry-bulb temperature cannot be found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseUnits(c.units);
    if (c.k3 == none) {
      Run(c.code, c.slot, {c.k1, c.k2}, {c.v1, c.v2});
    } else {
      Run(c.code, c.slot, {c.k1, c.k2, c.k3}, {c.v1, c.v2, c.v3});
    }
    EXPECT_EQ(ErrCode, c.err);
    if (c.err == 100) EXPECT_TRUE(MessageText.starts_with(c.text)) << MessageText;
  }
}

}  // namespace
