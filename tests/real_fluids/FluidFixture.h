// Real-fluid tests: the substance fixture with the fluids' factory codes and
// a fresh result cache.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "real_fluids/FluidState.h"
#include "real_fluids/HelmholtzFluid.h"
#include "tests/substances/SubstanceFixture.h"

class FluidTest : public SubstanceTest {
 protected:
  void SetUp() override {
    SubstanceTest::SetUp();
    JoinFluidStateToUnitSettings();
    PropResults.fill(0);
    ErrCode = 0;
  }

  THelmholtzFluid* Fluid(int32_t code) { return static_cast<THelmholtzFluid*>(Make(code)); }

  // One call of Slot on a new object of Code.
  Extended Value(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                 std::initializer_list<Extended> values) {
    ErrCode = 0;
    return Evaluate(code, slot, kinds, values);
  }

  static constexpr int32_t kCarbonDioxide = 29, kR744 = 43, kNitrogen = 28, kOxygen = 31, kHelium = 33,
                           kAmmonia = 50, kMethane = 51, kSteamIAPWS = 56, kArgon = 59, kEthane = 48, kR134a = 47,
                           kR22 = 57, kR32 = 37, kR152a = 58, kNeon = 55, kEthylene = 34, kIsopentane = 60,
                           kPropylene = 61, kRC318 = 62, kMethanol = 64, kNPentane = 35, kR23 = 49, kNButane = 54,
                           kR600 = 40, kIsobutane = 53, kPropane = 52;
  static constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy,
                                     U = kPropIntEnergy, S = kPropEntropy, V = kPropVolume, X = kPropQuality;
};

// Whether the refusal in MessageText (or Text, a warning) names a band of
// pressures ("from A to B kPa") that holds P, each end read to half its last
// digit shown.
inline ::testing::AssertionResult NamesABandHolding(Extended P, const std::string& text = MessageText) {
  static const std::regex band(R"(from ([0-9.eE+-]+) to ([0-9.eE+-]+) kPa)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), band); it != std::sregex_iterator(); ++it) {
    if (std::stold((*it)[1]) - HalfOfLastDigit((*it)[1]) <= P && P <= std::stold((*it)[2]) + HalfOfLastDigit((*it)[2])) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "no band holds " << static_cast<double>(P) << " kPa: " << text;
}

// A state's two values as copied from a table of results, for the tests that
// such values name the band (or the states) that hold the state.
struct TypedValuesRec {
  const char* name;
  int32_t code;
  PropertyIndicator a, b;
  const char *first, *second;  // as typed
  Extended T, P;               // the state they were copied from
  bool exactAnswered = true;   // its values to the last digit fix P
  Extended wetP = 0;           // the mixture's pressure where it fits them too
};

// Whether the refusal in MessageText names a two-phase state ("0.14799 kPa
// (two-phase)") at P, read to its digits shown, and to Relative of P.
inline ::testing::AssertionResult NamesTwoPhaseAt(Extended P, Extended Relative) {
  static const std::regex wet(R"(([0-9.eE+-]+) kPa \(two-phase\))");
  const std::string text = MessageText;
  std::smatch m;
  if (std::regex_search(text, m, wet) && std::fabs(std::stold(m[1]) - P) <= Relative * P + HalfOfLastDigit(m[1])) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no two-phase state at " << static_cast<double>(P) << " kPa: " << text;
}
