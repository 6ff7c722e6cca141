// Steam by the Haar-Gallagher-Kell formulation: states of every phase, the
// saturation line, the reuse of a solved state, refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/NumberFormat.h"
#include "substances/Steam.h"
#include "substances/SteamFormulation.h"
#include "substances/SubstanceMessages.h"
#include "tests/substances/SubstanceFixture.h"

namespace {

class SteamTest : public SubstanceTest {
 protected:
  Extended Run(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
               std::initializer_list<Extended> values) {
    ErrCode = 0;
    return Evaluate(code, slot, kinds, values);
  }
};

// A value as a user types it from a solution shown to ten digits.
Extended TypedToTenDigits(Extended y) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9Le", y);
  return std::strtold(text, nullptr);
}

// Values of an independent implementation of the formulation (K, kPa) and,
// where marked, of IAPWS-95 off the critical region.
TEST_F(SteamTest, StatesAgreeWithReferences) {
  struct Case {
    const char* what;
    PropertyIndicator k1, k2;
    Extended v1, v2;
    Slot slot;
    Extended expected, relative;
  };
  const Case cases[] = {
      {"h (600 K, 1000 kPa)", kT, kP, 600, 1000, &TSubstanceObj::Enthalpy, 3108.029L, 1e-5L},
      {"s (600 K, 1000 kPa)", kT, kP, 600, 1000, &TSubstanceObj::Entropy, 7.219881L, 1e-5L},
      {"v (600 K, 1000 kPa)", kT, kP, 600, 1000, &TSubstanceObj::Volume, 0.2711726L, 1e-5L},
      {"x (600 K, 1000 kPa)", kT, kP, 600, 1000, &TSubstanceObj::Quality, 100, 0},
      {"h (350 K, 1000 kPa)", kP, kT, 1000, 350, &TSubstanceObj::Enthalpy, 322.483L, 1e-5L},
      {"v (350 K, 1000 kPa)", kT, kP, 350, 1000, &TSubstanceObj::Volume, 0.001026532L, 1e-5L},
      {"x (350 K, 1000 kPa)", kT, kP, 350, 1000, &TSubstanceObj::Quality, -100, 0},
      {"P sat 450 K", kT, kX, 450, 0, &TSubstanceObj::Pressure, 931.3751L, 1e-5L},
      {"hf 450 K", kT, kX, 450, 0, &TSubstanceObj::Enthalpy, 749.3603L, 1e-5L},
      {"hg 450 K", kT, kX, 450, 1, &TSubstanceObj::Enthalpy, 2774.9767L, 1e-5L},
      {"sf 450 K", kT, kX, 450, 0, &TSubstanceObj::Entropy, 2.109073L, 1e-5L},
      {"sg 450 K", kT, kX, 450, 1, &TSubstanceObj::Entropy, 6.610443L, 1e-5L},
      {"Tsat 0.001 kPa", kP, kX, 0.001L, 1, &TSubstanceObj::Temperature, 212.571L, 1e-5L},
      {"h over ice (230 K, 0.001 kPa)", kT, kP, 230, 0.001L, &TSubstanceObj::Enthalpy, 2420.816L, 1e-5L},
      // Near the highest pressure, to the last digits (mpmath, 40 digits): the
      // temperature that P and v give back rests on them.
      {"v (1194.59 K, 2999700 kPa)", kT, kP, 1194.59L, 2999700, &TSubstanceObj::Volume, 7.910863187993295E-4L, 1e-12L},
      {"IAPWS-95 v (500 K, 10000.3858 kPa)", kT, kP, 500, 10000.3858L, &TSubstanceObj::Volume, 1 / 838.025L, 5e-4L},
      {"IAPWS-95 v (900 K, 100.062559 kPa)", kT, kP, 900, 100.062559L, &TSubstanceObj::Volume, 1 / 0.241L, 5e-4L},
      {"IAPWS-95 P sat 450 K", kT, kX, 450, 0.5L, &TSubstanceObj::Pressure, 932.2036L, 1.5e-3L},
      {"IAPWS-95 hf 450 K", kT, kX, 450, 0, &TSubstanceObj::Enthalpy, 749.1616L, 5e-4L},
      {"IAPWS-95 hg 450 K", kT, kX, 450, 1, &TSubstanceObj::Enthalpy, 2774.4108L, 5e-4L},
      {"IAPWS-95 sf 450 K", kT, kX, 450, 0, &TSubstanceObj::Entropy, 2.108658L, 5e-4L},
      {"IAPWS-95 sg 450 K", kT, kX, 450, 1, &TSubstanceObj::Entropy, 6.609212L, 5e-4L},
  };
  for (int32_t code : {kSteam, kSteamNBS, kR718}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const Extended value = Run(code, c.slot, {c.k1, c.k2}, {c.v1, c.v2});
      EXPECT_EQ(ErrCode, 0);
      EXPECT_NEAR(value, c.expected, std::fabs(c.expected) * c.relative);
    }
  }
}

// A state from (T, P) is found again from the other pairs made of its values.
TEST_F(SteamTest, PairsLeadBackToTheState) {
  struct Case {
    Extended T, P;
  };
  for (const Case& c : {Case{600, 1000}, Case{350, 1000}, Case{700, 30000}}) {
    SCOPED_TRACE(static_cast<double>(c.T));
    const Extended h = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {c.T, c.P});
    const Extended s = SteamStateCache[4], v = SteamStateCache[5], u = SteamStateCache[3];
    const Extended fromPH = Run(kSteam, &TSubstanceObj::Temperature, {kP, kPropEnthalpy}, {c.P, h});
    EXPECT_NEAR(fromPH, c.T, 1e-5L * c.T);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, kPropEntropy}, {c.P, s}), c.T, 1e-5L * c.T);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {c.T, v}), c.P, 1e-4L * c.P);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {kPropEnthalpy, kPropEntropy}, {h, s}), c.P, 1e-4L * c.P);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kPropIntEnergy, kPropVolume}, {u, v}), c.T, 1e-4L * c.T);
    EXPECT_EQ(ErrCode, 0);
  }
  // The vapour-pressure equation's 373.12 K at one atmosphere, and a
  // supercritical (P, h) searched from 400 K.
  EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, kX}, {101.325L, 0.5L}), 373.12L, 0.01L);
  const Extended Tsuper = Run(kSteam, &TSubstanceObj::Temperature, {kP, kPropEnthalpy}, {30000, 2000});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {Tsuper, 30000}), 2000, 2000 * 1e-6L);
  // A mixture: h and x at 400 K.
  const Extended h = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kX}, {400, 0.3L});
  EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kPropEnthalpy, kX}, {h, 0.3L}), 400, 1e-5L * 400);
}

// Above TCrit (647.134 K) and the critical pressure a state is
// supercritical, +100, whichever pair gives it; the vapour-pressure equation
// reaches on to 647.1421 K, and no pressure there is a saturation pressure.
TEST_F(SteamTest, SupercriticalStateHasOneQualityWhicheverPairGivesIt) {
  struct Case {
    Extended T, P;
  };
  for (const Case& c : {Case{647.1407714L, 22939.7035L}, Case{647.135L, 22100}, Case{647.142L, 24000},
                        Case{647.2L, 22939.7035L}}) {
    SCOPED_TRACE(static_cast<double>(c.T));
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kT, kP}, {c.T, c.P}), 100);
    EXPECT_EQ(ErrCode, 0);
    const Extended h = SteamStateCache[2], u = SteamStateCache[3], s = SteamStateCache[4], v = SteamStateCache[5];
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kP, kPropEnthalpy}, {c.P, h}), 100);
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kPropEnthalpy, kPropEntropy}, {h, s}), 100);
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kPropIntEnergy, kPropVolume}, {u, v}), 100);
    EXPECT_NEAR(SteamStateCache[0], c.T, 1e-7L * c.T);
    EXPECT_EQ(ErrCode, 0);
  }
  // The vapour-pressure equation's own pressure at 647.14 K, which below
  // TCrit would leave the phase open.
  const Extended Psat = 1000 * NBSSatPressure(647.14L);
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kT, kP}, {647.14L, Psat}), 100);
  EXPECT_EQ(ErrCode, 0);
}

// A liquid's h and u tell its pressure to far more than its volume's ten
// digits do: the state of T and P is at P itself, so that T with its h comes
// back as that liquid (beside the vapour pressure, the wet state of little
// quality with a warning that names it), not as the saturated liquid.
TEST_F(SteamTest, LiquidStateLiesAtItsOwnPressure) {
  struct Case {
    Extended T, P;
  };
  for (const Case& c : {Case{329.555584L, 16.84315438L}, Case{375.1852485L, 108.9057192L}, Case{300, 3.6L},
                        Case{290, 50}}) {
    SCOPED_TRACE(static_cast<double>(c.T));
    ErrCode = 0;
    const NBSStateRec r = NBSStateTP(c.T, c.P);
    EXPECT_EQ(r.Marker, -100);
    EXPECT_NEAR(NBSPressure(c.T, r.v), c.P, 1e-10L * c.P);
    SteamStateCache.fill(0);
    WarningsState.WarningLines.clear();
    const Extended h = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {c.T, c.P});
    SteamStateCache.fill(0);
    const Extended P = Run(kSteam, &TSubstanceObj::Pressure, {kT, kH}, {c.T, h});
    EXPECT_EQ(ErrCode, 0);
    if (SteamStateCache[6] == -100) {
      EXPECT_NEAR(P, c.P, 1e-9L * c.P);
    } else {
      ASSERT_EQ(WarningsState.WarningLines.size(), 1u);
      // The last of T's ten digits leaves the liquid's pressure open by some
      // ten-thousandths of a kPa: the band named holds the liquid. A T of
      // fewer digits is taken as meant, and the liquid named by its pressure.
      const std::string& said = WarningsState.WarningLines[0];
      static const std::regex band(R"(compressed liquid at any pressure from ([0-9.]+) to ([0-9.]+) kPa;)");
      std::smatch m;
      if (!std::regex_search(said, m, band)) {
        EXPECT_NE(said.find("P = " + FormatAutomatic(5, c.P) + " kPa"), std::string::npos) << said;
        EXPECT_EQ(c.T, std::round(c.T)) << said;
        continue;
      }
      EXPECT_LE(std::strtold(m[1].str().c_str(), nullptr), c.P) << said;
      EXPECT_GE(std::strtold(m[2].str().c_str(), nullptr), c.P) << said;
      EXPECT_LT(std::strtold(m[2].str().c_str(), nullptr) - std::strtold(m[1].str().c_str(), nullptr), 1e-3L)
          << said;
    }
  }
}

TEST_F(SteamTest, Refusals) {
  struct Case {
    Slot slot;
    PropertyIndicator k1, k2;
    Extended v1, v2;
    int32_t err;
  };
  const Case cases[] = {
      {&TSubstanceObj::Enthalpy, kT, kX, 700, 0.5L, 209},
      {&TSubstanceObj::Enthalpy, kP, kX, 101.325L, 1.5L, 211},
      {&TSubstanceObj::Enthalpy, kT, kP, 400, -5, 144},
      // Zero is not negative.
      {&TSubstanceObj::Enthalpy, kT, kP, 400, 0, 1154},
      {&TSubstanceObj::Enthalpy, kT, kP, -5, 100, 143},
      {&TSubstanceObj::Enthalpy, kT, kP, 0, 100, 137},
      {&TSubstanceObj::Pressure, kT, kPropEnthalpy, 300, 50, 206},
      {&TSubstanceObj::Temperature, kPropEnthalpy, kPropIntEnergy, 2500, 2300, 212},
      // At 1e-5 kPa the saturated ice lies at 183.3 K with h = -492.8 kJ/kg:
      // an h below it is no state the formulation holds, not that ice.
      {&TSubstanceObj::Temperature, kP, kH, 1e-5L, -506.7773047L, kMsgTemperatureOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Extended value = Run(kSteam, c.slot, {c.k1, c.k2}, {c.v1, c.v2});
    EXPECT_EQ(ErrCode, c.err);
    EXPECT_EQ(SteamStateCache[0], 999);
    if (c.slot == &TSubstanceObj::Enthalpy) {
      EXPECT_EQ(value, 999);
    }
  }
}

// A temperature refusal names a range whose bounds are the check's own: just
// beyond the bound it names the call is refused, just inside it is answered.
TEST_F(SteamTest, RefusalNamesTheRangeItEnforces) {
  struct Case {
    const char* what;
    Extended T, P;  // refused
    bool upper;     // which bound of the named range the call lies beyond
  };
  const Case cases[] = {
      {"vapour above", 2600, 100, true},
      {"vapour below", 170, 1e-7L, false},
      {"liquid below", 250, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {c.T, c.P});
    ASSERT_EQ(ErrCode, kMsgTemperatureOutOfRange);
    Extended low = 0, high = 0;
    ASSERT_EQ(std::sscanf(ErrParam[1].c_str(), "%Lg K to %Lg K", &low, &high), 2) << ErrParam[1];
    const Extended bound = c.upper ? high : low, inward = c.upper ? -0.01L : 0.01L;
    Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {bound - inward, c.P});
    EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << ErrParam[1];
    Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {bound + inward, c.P});
    EXPECT_LE(ErrCode, 0) << ErrParam[1];
  }
}

// Below 260 K the formulation has the vapour over ice only: a pressure above
// the sublimation pressure is refused for the liquid's range, also where the
// density search would not have found a condensed state at all.
TEST_F(SteamTest, CondensedStatesBelowTheLiquidRangeAreRefusedForIt) {
  const struct {
    Extended T, P;
  } cases[] = {{180, 1e-4L}, {173.15L, 1e-4L}, {175, 1e-4L}, {200, 0.01L}, {250, 100}, {259.99L, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.T));
    Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {c.T, c.P});
    EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange);
    EXPECT_EQ(ErrParam[1], "260 K to 2500 K for liquid water");
  }
}

// Where two states have a pair's values the call is refused naming both (or
// for x, saying that two temperatures fit), and the other state named has
// the values too; a state the sweeps once passed over comes back. The
// states are those of a seeded grid that met them. A pair with T names the
// two pressures.
TEST_F(SteamTest, PairsOfTwoStatesAreRefusedAndLoneStatesComeBack) {
  struct Case {
    const char* name;
    PropertyIndicator kind2;
    Extended T, second;
    PropertyIndicator a, b;
    Extended twin;  // the other state's temperature (K) at the same P, v or x, or pressure (kPa) at the
                    // same T; 0: the state comes back
  };
  const Case cases[] = {
      // The liquid is densest near 267 K at 43.5 MPa, near 270 K at 32 MPa.
      {"cold liquid at 43.5 MPa, (P, v)", kP, 273.187316L, 43516.79293L, kP, kV, 262.08L},
      {"cold liquid at 32.2 MPa, (P, v)", kP, 281.2201459L, 32164.67399L, kP, kV, 260.94L},
      // At 1 kPa the vapour pressure is met at 280.8 K, above the densest
      // liquid: the mixture there, barely wetter than the saturated liquid,
      // has the cold liquid's volume.
      {"cold liquid at 1.05 kPa, (P, v)", kP, 273.187316L, 1.047733167L, kP, kV, 280.80L},
      // A few kelvin above the densest liquid and just above its vapour
      // pressure, the liquid shares its volume with one a few kelvin colder:
      // both lie in the sweep's last cell below the saturation temperature.
      {"cold liquid 1.5e-5 above its vapour pressure at 279.25 K, (P, v)", kP, 279.25245482404199L, 0.9420341391L, kP,
       kV, 275.77L},
      {"cold liquid 2e-5 above its vapour pressure at 278 K, (P, v)", kP, 278, 0.8635350224L, kP, kV, 276.99L},
      // A millionth above it the volume is the saturated liquid's to the last
      // digits, which the colder liquid has as well.
      {"cold liquid 1e-6 above its vapour pressure at 279.6 K, (P, v)", kP, 279.6L, 0.9648922934L, kP, kV, 275.44L},
      {"cold liquid 1e-6 above its vapour pressure at 277.6 K, (P, v)", kP, 277.6L, 0.8396957263L, kP, kV, 277.39L},
      // Above 100 MPa the formulation's isobars turn in the cold liquid, at
      // 3 GPa up to some 500 K.
      {"liquid at 500 MPa, (P, v)", kP, 290, 500000, kP, kV, 264.11L},
      {"liquid 300 kPa below the highest pressure, (P, v)", kP, 340.9237157L, 2999700, kP, kV, 623.89L},
      // At 1 GPa the volume of 350 K recurs at 259.5 K, below the liquid's
      // range: the state in range comes back.
      {"liquid at 1 GPa, (P, v)", kP, 350, 1000000, kP, kV, 0},
      // An isochore denser than the liquid at ordinary pressures: its u and
      // s pass a least value near 311 K.
      {"liquid at 1.6 GPa, (u, v)", kP, 321.088349L, 1603583.696L, kU, kV, 302.39L},
      {"liquid at 1.6 GPa, (s, v)", kP, 321.088349L, 1603583.696L, kS, kV, 302.56L},
      // Colder, the same isochore lies above the highest pressure.
      {"liquid 300 kPa below the highest pressure, (u, v)", kP, 340.9237157L, 2999700, kU, kV, 0},
      {"liquid 300 kPa below the highest pressure, (s, v)", kP, 340.9237157L, 2999700, kS, kV, 0},
      // At 2.8 GPa the liquid of 401.03 K shares its u and s, u and v, or s
      // and v only with liquids above the highest pressure.
      {"liquid at 2.8 GPa, (u, s)", kP, 401.0291L, 2802372.154L, kU, kS, 0},
      {"liquid at 2.8 GPa, (u, v)", kP, 401.0291L, 2802372.154L, kU, kV, 0},
      {"liquid at 2.8 GPa, (s, v)", kP, 401.0291L, 2802372.154L, kS, kV, 0},
      // At the highest pressure itself, worked out a rounding above it.
      {"liquid of 450 K at the highest pressure, (u, v)", kP, 450, 3000000, kU, kV, 0},
      {"liquid of 401 K at the highest pressure, (h, s)", kP, 401.0291L, 3000000, kH, kS, 0},
      // Nor does the liquid of 280 K at 150 MPa share its h and s: a point
      // inside the dome, where the pressure falls with the density, is none.
      {"liquid at 150 MPa, (h, s)", kP, 280, 150000, kH, kS, 0},
      // A hot gas at a corner of the range: the search over the pressure
      // fails above the highest pressure and below a few GPa.
      {"gas at 2454 K 300 kPa below the highest pressure, (h, s)", kP, 2453.670105L, 2999700, kH, kS, 0},
      // Within a kelvin of TCrit the mixture's u turns back.
      {"wet 0.93 K below TCrit, (u, x)", kX, 646.2073153L, 0.4119735663L, kU, kX, 646.957L},
      // Beside the triple point the mixture's s hardly changes along the
      // saturation line: the search stopped where the vapour pressure was
      // a millionth off.
      {"wet 0.02 K above the lowest temperature, (s, x)", kX, 273.1808953L, 0.2309466577L, kS, kX, 0},
      // Ice with a trace of vapour 0.2 K above the lowest temperature: the
      // search over the pressure meets no state on either side of the sliver
      // of pressures where it lies.
      {"ice and a trace of vapour at 173.35 K, (h, s)", kX, 173.35L, 5.7269169176218936e-05L, kH, kS, 0},
      {"ice and a trace of vapour at 173.35 K, (u, s)", kX, 173.35L, 5.7269169176218936e-05L, kU, kS, 0},
      // Wetter: the search took the saturated ice at 193.8 K, far below its h,
      // for the state.
      {"ice and 1 % vapour at 173.2 K, (h, s)", kX, 173.2L, 0.01L, kH, kS, 0},
      {"ice and 0.1 % vapour at 174 K, (u, s)", kX, 174, 0.001L, kU, kS, 0},
      // Drier, both crossings of the qualities lie within 0.04 K.
      {"ice and 1e-5 vapour at 173.2 K, (u, s)", kX, 173.2L, 1e-5L, kU, kS, 0},
      // The formulation's ice and the vapour over it are not one equation's
      // phases: the mixtures' h and s fold over beside the saturated ice,
      // and one of 1e-5 vapour shares them with one a little colder, which
      // was given in silence (and none at all at 200 K).
      {"ice and 1e-5 vapour at 240 K, (h, s)", kX, 240, 1e-5L, kH, kS, 239.9754611L},
      {"ice and 1e-5 vapour at 272 K, (h, s)", kX, 272, 1e-5L, kH, kS, 271.9544688L},
      // Along the 522 K isotherm the liquid's h falls from the saturated
      // value to a least one near 5.5 MPa and rises again (IAPWS-95 has the
      // same dip): a liquid just above the vapour pressure has the h of a
      // liquid near 6.8 MPa, both within the first cell of the sweep.
      {"liquid 0.05 % above the vapour pressure at 522 K, (T, h)", kP, 522.26153553190770934L,
       3916.18740739086106584L, kT, kH, 6757.5L},
  };
  const Slot slots[] = {nullptr,
                        &TSubstanceObj::Temperature,
                        &TSubstanceObj::Pressure,
                        &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy,
                        &TSubstanceObj::Entropy,
                        &TSubstanceObj::Volume,
                        &TSubstanceObj::Quality};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteamStateCache.fill(0);
    const auto value = [&](PropertyIndicator kind) {
      if (kind == kT) return c.T;
      return kind == c.kind2 ? c.second : Run(kSteam, slots[kind], {kT, c.kind2}, {c.T, c.second});
    };
    const Extended given = value(c.a), with = value(c.b);
    ASSERT_EQ(ErrCode, 0);
    SteamStateCache.fill(0);
    MessageText.clear();
    const bool atT = c.a == kT;
    const Extended T = Run(kSteam, atT ? &TSubstanceObj::Pressure : &TSubstanceObj::Temperature, {c.a, c.b},
                           {given, with});
    if (c.twin == 0) {
      EXPECT_LE(ErrCode, 0) << MessageText;
      EXPECT_NEAR(T, c.T, 1e-7L * c.T);
      if (c.a == kP) continue;
      const Extended pressure = value(kP);
      SteamStateCache.fill(0);
      EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {c.a, c.b}, {given, with}), pressure, 1e-6L * pressure);
      continue;
    }
    EXPECT_EQ(ErrCode, 100);
    EXPECT_NE(MessageText.find(atT ? " at two pressures" : " at two temperatures"), std::string::npos) << MessageText;
    char twin[24];
    std::snprintf(twin, sizeof twin, atT ? "%.1f" : "%.2f", static_cast<double>(c.twin));
    // Trailing zeros are not written in the message.
    std::string named = twin;
    while (named.back() == '0') named.pop_back();
    if (named.back() == '.') named.pop_back();
    named += atT ? " kPa" : " K";
    if (c.b != kX) EXPECT_NE(MessageText.find(named), std::string::npos) << MessageText;
    // The other state has the values, to the rounding of its temperature:
    // at the same P, or the same v or x, it has the other given value.
    SteamStateCache.fill(0);
    const bool atP = c.a == kP;
    if (MessageText.find(named + " (two-phase)") != std::string::npos) {
      // A mixture at P: the twin is the saturation temperature, and the
      // volume lies between the saturated liquid's and vapour's.
      EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, kX}, {given, 0}), c.twin, 0.005L);
      SteamStateCache.fill(0);
      EXPECT_LT(Run(kSteam, slots[c.b], {kP, kX}, {given, 0}), with);
      SteamStateCache.fill(0);
      EXPECT_GT(Run(kSteam, slots[c.b], {kP, kX}, {given, 1}), with);
      EXPECT_EQ(ErrCode, 0);
      continue;
    }
    if (atT) {
      // The liquid's h changes by a few millionths of a kJ/kg over the
      // rounding of the pressure named.
      EXPECT_NEAR(Run(kSteam, slots[c.b], {kT, kP}, {given, c.twin}), with, 1e-8L * std::fabs(with));
      EXPECT_EQ(ErrCode, 0);
      continue;
    }
    const Extended there = atP ? Run(kSteam, slots[c.b], {kT, kP}, {c.twin, given})
                               : Run(kSteam, slots[c.a], {kT, c.b}, {c.twin, with});
    EXPECT_EQ(ErrCode, 0);
    const Extended want = atP ? with : given;
    EXPECT_NEAR(there, want, 2e-4L * (atP ? std::fabs(want) : std::max(std::fabs(want), 1.0L)));
  }
}

// Beside the liquid's greatest density a cold isotherm's u falls, rises and
// falls again: T and u of a liquid at 73 MPa are those of a wet state of
// little quality and of liquids at 11 MPa and 427 MPa as well. Every one is
// named, the state given among them, and each liquid named has the u given
// at the pressure shown. Next to u's turn at 11 MPa the ten digits of T
// leave that liquid's pressure open by two millionths: it is named by its
// band.
TEST_F(SteamTest, EveryStateOfTAndUBesideTheDensestLiquidIsNamed) {
  const Extended T = 273.187316L, P = 72963.8309018939137545L;
  const Extended u = Run(kSteam, &TSubstanceObj::IntEnergy, {kT, kP}, {T, P});
  ASSERT_EQ(ErrCode, 0);
  SteamStateCache.fill(0);
  MessageText.clear();
  Run(kSteam, &TSubstanceObj::Pressure, {kT, kU}, {T, u});
  ASSERT_EQ(ErrCode, 100);
  const struct {
    const char* named;
    Extended P;  // kPa; 0: the mixture
  } states[] = {{"0.61295 kPa (two-phase)", 0}, {"from 11078.26 to 11078.28 kPa (liquid)", 11078.27L}, {"72964 kPa (liquid)", 72964},
                {"427342 kPa (liquid)", 427342}};
  for (const auto& state : states) {
    EXPECT_NE(MessageText.find(state.named), std::string::npos) << state.named << ": " << MessageText;
    if (state.P == 0) continue;
    SteamStateCache.fill(0);
    // u moves by some 1e-6 kJ/kg over the rounding of the pressure shown.
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::IntEnergy, {kT, kP}, {T, state.P}), u, 2e-5L) << state.named;
  }
}

// Beside the vapour pressure of the cold liquid u and s hardly change with
// the pressure, so T and u (or s) typed to ten digits fit the liquid across a
// band of pressures from about the vapour pressure up, a wet state of little
// quality as well, and liquids far up the isotherm. The band is named among
// them and holds the liquid the values came from (it was left out where the
// value lay a rounding below the saturated liquid's, so that the mixture was
// given or named without it, or named at a pressure the digits did not fix).
// The same state's values worked out to their last digits give its pressure
// back, or name it.
// Whether a refusal names the liquid at P (kPa): by its pressure shown to
// five digits, or by a band of pressures beside the mixture's that holds it.
bool NamesLiquidAt(const std::string& message, Extended P) {
  static const std::regex band(R"(\(two-phase\),? (?:and )?from ([0-9.]+) to ([0-9.]+) kPa \(liquid\))");
  std::smatch m;
  if (std::regex_search(message, m, band)) {
    // Each end as shown stands for the numbers that round to it.
    return std::strtold(m[1].str().c_str(), nullptr) - HalfOfLastDigit(m[1]) <= P &&
           std::strtold(m[2].str().c_str(), nullptr) + HalfOfLastDigit(m[2]) >= P;
  }
  char named[40];
  std::snprintf(named, sizeof named, "%.5Lg kPa (liquid)", P);
  return message.find(named) != std::string::npos;
}

TEST_F(SteamTest, TypedTAndUOrSOfALiquidBesideItsVapourPressureNameItsBand) {
  const struct {
    PropertyIndicator kind;
    Extended typedT, typedY;
    Extended P;  // kPa, of the liquid the values came from
  } cases[] = {
      {kU, 273.9925736L, 3.517973698L, 0.656104811L},
      {kS, 273.9925736L, 1.285533974E-02L, 0.656104811L},
      {kU, 273.1684185L, 3.562737965E-02L, 0.6127180066007L},
      {kS, 273.1684185L, 1.265439556E-04L, 0.6127180066007L},
      {kU, 277.9017193L, 19.97751649L, 0.857618323697476L},
      {kS, 277.9017193L, 7.250413592E-02L, 0.857618323697476L},
      {kU, 279.2010178L, 25.4329409L, 0.9396144591833999L},
      {kU, 280.0031548L, 28.79825924L, 1},
      {kS, 280.0031548L, 0.1041252734L, 1},
  };
  const std::regex band(R"(\(two-phase\), from ([0-9.]+) to ([0-9.]+) kPa \(liquid\))");
  for (const auto& c : cases) {
    char where[80];
    std::snprintf(where, sizeof where, "T = %.10Lg K, P = %.10Lg kPa, kind %d", c.typedT, c.P, c.kind);
    SteamStateCache.fill(0);
    MessageText.clear();
    const Extended got = Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {c.typedT, c.typedY});
    EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(got);
    std::smatch m;
    if (std::regex_search(MessageText, m, band)) {
      // Each end as shown stands for the numbers that round to it.
      const Extended low = std::strtold(m[1].str().c_str(), nullptr) - HalfOfLastDigit(m[1]),
                     high = std::strtold(m[2].str().c_str(), nullptr) + HalfOfLastDigit(m[2]);
      EXPECT_LE(low, c.P) << where << ": " << MessageText;
      EXPECT_GE(high, c.P) << where << ": " << MessageText;
      EXPECT_LT(high - low, 0.1L * c.P) << where << ": " << MessageText;
    } else {
      ADD_FAILURE() << where << ": no band of the liquid in " << MessageText;
    }
    // A temperature worked out too, not one of ten digits.
    const Extended T = c.typedT * (1 + 1e-15L);
    const Slot slot = c.kind == kU ? &TSubstanceObj::IntEnergy : &TSubstanceObj::Entropy;
    SteamStateCache.fill(0);
    const Extended y = Run(kSteam, slot, {kT, kP}, {T, c.P});
    ASSERT_EQ(ErrCode, 0) << where;
    SteamStateCache.fill(0);
    MessageText.clear();
    const Extended P = Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {T, y});
    if (ErrCode <= 0) {
      EXPECT_NEAR(P, c.P, 1e-7L * c.P) << where;
      continue;
    }
    EXPECT_TRUE(NamesLiquidAt(MessageText, c.P)) << where << ": " << MessageText;
  }
}

// T and u worked out to their last digits of a cold liquid beside its
// vapour pressure and its greatest density: u hardly changes with the
// pressure there, less than the formulation's own u scatters in its last
// digits, so the liquid is named by a band, which must hold it (one narrower
// than that scatter left the liquid outside).
TEST_F(SteamTest, TAndUWorkedOutBesideTheDensestLiquidNameABandHoldingIt) {
  const struct {
    Extended T, aboveVapourPressure;  // the liquid's P over the vapour pressure of T
  } cases[] = {
      {2.7749441491088061e+02L, 1.0072482712163331e+00L},
      {277.49L, 1.01L},
      {277.5L, 1.02L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.T));
    SteamStateCache.fill(0);
    const Extended P = Run(kSteam, &TSubstanceObj::Pressure, {kT, kX}, {c.T, 0}) * c.aboveVapourPressure;
    SteamStateCache.fill(0);
    const Extended u = Run(kSteam, &TSubstanceObj::IntEnergy, {kT, kP}, {c.T, P});
    ASSERT_EQ(ErrCode, 0);
    SteamStateCache.fill(0);
    MessageText.clear();
    Run(kSteam, &TSubstanceObj::Pressure, {kT, kU}, {c.T, u});
    EXPECT_EQ(ErrCode, 100);
    EXPECT_TRUE(NamesLiquidAt(MessageText, P)) << "P = " << static_cast<double>(P) << ": " << MessageText;
  }
}

// Where no other state shares them, T and s (or h) typed to ten digits of a
// liquid just above its vapour pressure give the wet state of little quality
// beside it, and the warning names the liquid by the band of pressures the
// digits leave open, which holds the liquid they came from (it named one
// pressure of the band, or for h beside the vapour pressure none at all).
TEST_F(SteamTest, TypedTAndSOrHOfALiquidBesideItsVapourPressureWarnOfItsBand) {
  const struct {
    PropertyIndicator kind;
    Extended typedT, typedY;
    Extended P, Psat;  // kPa: the liquid's, and the wet state's
  } cases[] = {
      {kS, 320.6509345L, 0.6712721689L, 10.894133694439L, 10.89304439L},
      {kS, 350.0724363L, 1.038598703L, 41.775138186109L, 41.77096109L},
      {kS, 400.535882L, 1.606914444L, 249.56624066599107L, 249.5659911L},
      // Cold liquids: T's last digit moves the liquid's pressure by some
      // ten-thousandths of a kPa, far more than h's does.
      {kH, 290.2106606L, 71.53857170L, 1.9455268L, 1.945506782L},
      {kH, 277.3456789L, 17.64176902L, 0.8248621294L, 0.8248521294L},
      {kH, 284.1234567L, 46.06418322L, 1.310662868L, 1.310562868L},
      {kH, 284.1234567L, 46.06419284L, 1.320562868L, 1.310562868L},
  };
  const std::regex band(R"(compressed liquid at any pressure from ([0-9.]+) to ([0-9.]+) kPa;)");
  for (const auto& c : cases) {
    char where[64];
    std::snprintf(where, sizeof where, "T = %.10Lg K, P = %.10Lg kPa", c.typedT, c.P);
    SteamStateCache.fill(0);
    SetupForWarnings();
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {c.typedT, c.typedY}), c.Psat, 1e-9L * c.Psat)
        << where;
    EXPECT_EQ(ErrCode, 0) << where << ": " << MessageText;
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u) << where;
    const std::string& said = WarningsState.WarningLines.front();
    std::smatch m;
    if (!std::regex_search(said, m, band)) {
      ADD_FAILURE() << where << ": no band in " << said;
      continue;
    }
    EXPECT_LE(std::strtold(m[1].str().c_str(), nullptr), c.P) << where << ": " << said;
    EXPECT_GE(std::strtold(m[2].str().c_str(), nullptr), c.P) << where << ": " << said;
  }
}

// In a hot thin vapour h and u hardly change with the pressure: T with
// either to ten digits, as a table of results gives them, fits it across a
// band of pressures wider than a millionth, which is named and holds the
// state they came from (16.2604 kPa was answered for 16.2599, and where h
// also fits a state at hundreds of MPa the thin one was named as 0.0099837
// kPa for 0.01). The same states from values worked out to their last
// digits come back, or are named by their own pressures.
TEST_F(SteamTest, TypedTAndHOrUOfAHotThinVapourNameTheBand) {
  const struct {
    PropertyIndicator kind;
    Extended typedT, typedY;
    Extended P;              // kPa, of the state at TypedT
    const char* worked;      // nullptr: P comes back from values worked out
  } cases[] = {
      {kU, 2487.5L, 6863.277426L, 16.25986455599786L, nullptr},
      {kU, 2400, 6643.192191L, 5, nullptr},
      {kU, 1500, 4527.933624L, 0.5L, nullptr},
      {kU, 800, 3177.497988L, 1, nullptr},
      {kH, 2000, 6587.926292L, 0.01L, "at two pressures, 0.01 kPa and 688"},
      {kH, 2450, 7899.470896L, 1, "at two pressures, 1 kPa and 262"},
  };
  const std::regex band(R"(at any pressure from ([-+0-9.E]+) to ([-+0-9.E]+) kPa, so|, from ([-+0-9.E]+) to ([-+0-9.E]+) kPa and )");
  for (const auto& c : cases) {
    char where[64];
    std::snprintf(where, sizeof where, "T = %Lg K, P = %.10Lg kPa, kind %d", c.typedT, c.P, c.kind);
    MessageText.clear();
    const Extended got = Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {c.typedT, c.typedY});
    EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(got);
    std::smatch m;
    if (std::regex_search(MessageText, m, band)) {
      const int first = m[1].matched ? 1 : 3;
      const Extended low = std::strtold(m[first].str().c_str(), nullptr);
      const Extended high = std::strtold(m[first + 1].str().c_str(), nullptr);
      // The ends as shown, to half a unit of their last digit.
      const auto half = [](const std::string& shown) {
        const size_t dot = shown.find('.');
        return 0.5L * std::pow(10.0L, -static_cast<int>(dot == std::string::npos ? 0 : shown.size() - dot - 1));
      };
      EXPECT_LE(low - half(m[first].str()), c.P) << where << ": " << MessageText;
      EXPECT_GE(high + half(m[first + 1].str()), c.P) << where << ": " << MessageText;
      EXPECT_LT(high - low, c.P) << where << ": " << MessageText;
    } else {
      ADD_FAILURE() << where << ": no band in " << MessageText;
    }
    const Extended T = c.typedT * (1 + 1e-15L);
    const Extended y = Run(kSteam, c.kind == kU ? &TSubstanceObj::IntEnergy : &TSubstanceObj::Enthalpy, {kT, kP},
                           {T, c.P});
    ASSERT_LE(ErrCode, 0) << where;
    MessageText.clear();
    const Extended P = Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {T, y});
    if (c.worked == nullptr) {
      EXPECT_NEAR(P, c.P, 1e-7L * c.P) << where;
      EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
    } else {
      EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(P);
      EXPECT_NE(MessageText.find(c.worked), std::string::npos) << where << ": " << MessageText;
    }
  }
}

// Ice with a trace of vapour near the lowest temperature, its values typed
// to ten digits: h (or u) and s of such a mixture change alike along the
// saturation line, so the digits fix its temperature to about 1e-4 K only;
// the state found gives both values back to those digits.
TEST_F(SteamTest, IceWithATraceOfVapourTypedToTenDigitsComesBack) {
  struct Case {
    PropertyIndicator kind;
    Extended value, s;
  };
  const Extended T = 173.35L, x = 5.7269169176218936e-05L;
  const Case cases[] = {{kH, -506.7773047L, -1.997646335L}, {kU, -506.7818865L, -1.997646335L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SteamStateCache.fill(0);
    const Extended found = Run(kSteam, &TSubstanceObj::Temperature, {c.kind, kS}, {c.value, c.s});
    ASSERT_EQ(ErrCode, 0) << MessageText;
    EXPECT_NEAR(found, T, 2e-4L);
    SteamStateCache.fill(0);
    const Extended quality = Run(kSteam, &TSubstanceObj::Quality, {c.kind, kS}, {c.value, c.s});
    EXPECT_NEAR(quality, x, 1e-7L);
    SteamStateCache.fill(0);
    const Extended back = Run(kSteam, c.kind == kH ? &TSubstanceObj::Enthalpy : &TSubstanceObj::IntEnergy, {kT, kX},
                              {found, quality});
    EXPECT_NEAR(back, c.value, 1e-9L * std::fabs(c.value));
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Entropy, {kT, kX}, {found, quality}), c.s, 1e-9L * std::fabs(c.s));
  }
}

// A liquid a few millionths above its vapour pressure has the saturated
// liquid's volume to the last digits: P with v gives the saturated liquid,
// of quality 0 and not of a rounding above it.
TEST_F(SteamTest, AVolumeAtTheRoundingOfTheSaturatedLiquidsIsThatLiquid) {
  const Extended T = 275.5333262L, P = 0.7256307683L;
  const Extended v = Run(kSteam, &TSubstanceObj::Volume, {kT, kP}, {T, P});
  SteamStateCache.fill(0);
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kP, kPropVolume}, {P, v}), 0);
  SteamStateCache.fill(0);
  EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, kPropVolume}, {P, v}), T, 1e-6L * T);
  EXPECT_EQ(ErrCode, 0);
}

// Within a kelvin of TCrit the saturated states come from their own
// correlations, whose Tsat at 21.96 MPa lies 5 mK below the lowest
// temperature at which the formulation holds a vapour of that pressure: a
// value just above the saturated vapour's is the vapour a few millikelvin
// warmer, and the values differ from the saturated ones by up to 0.3 %.
TEST_F(SteamTest, VapourJustAboveTheSaturatedValuesBesideTCritIsFound) {
  struct Case {
    PropertyIndicator kind;
    Extended value, T;  // K
  };
  const Extended P = 21961.54981L;  // Tsat 646.7577823 K, hg 2183.94945 kJ/kg
  const Case cases[] = {
      {kH, 2183.96L, 646.763714511L},     {kH, 2184.0L, 646.763724790L},       {kH, 2190.0L, 646.765852923L},
      {kU, 2102.6L, 646.763727796L},      {kS, 4.5614L, 646.763730770L},       {kV, 0.0037075L, 646.763748090L},
  };
  const Slot slots[] = {nullptr, nullptr, nullptr, &TSubstanceObj::Enthalpy, &TSubstanceObj::IntEnergy,
                        &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    SteamStateCache.fill(0);
    const Extended T = Run(kSteam, &TSubstanceObj::Temperature, {kP, c.kind}, {P, c.value});
    ASSERT_EQ(ErrCode, 0) << MessageText;
    EXPECT_NEAR(T, c.T, 2e-9L * c.T);
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, slots[c.kind], {kT, kP}, {T, P}), c.value, 1e-8L * c.value);
  }
}

// A saturated value typed to ten digits may lie a rounding outside the
// saturated values of T: below a saturated liquid's h no liquid has it, and
// beside TCrit the saturated vapour is not the formulation's, so only the
// saturated state itself holds it.
TEST_F(SteamTest, ASaturatedValueTypedToTenDigitsIsTheSaturatedState) {
  struct Case {
    Extended T;  // K
    PropertyIndicator kind;
    Extended value, x, P;  // P: kPa
  };
  const Case cases[] = {
      {405.3135345L, kH, 555.6561546L, 0, 287.9596216L},
      {511.7700594L, kH, 1030.67008L, 0, 3264.275431L},
      {646.7577823L, kU, 2102.540943L, 1, 21961.54981L},
      {282.0898752L, kH, 37.54678489L, 0, 1.143591404L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    SteamStateCache.fill(0);
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kT, c.kind}, {c.T, c.value}), c.x);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {kT, c.kind}, {c.T, c.value}), c.P, 1e-9L * c.P);
  }
}

// Below the triple point no state lies short of the saturated ice's h, u or
// s at P: such a value a rounding of ten digits short is that ice.
TEST_F(SteamTest, SaturatedIceValueTypedToTenDigitsIsThatIce) {
  struct Case {
    Extended P;  // kPa
    PropertyIndicator kind;
    Extended value, T;  // T: K
  };
  const Case cases[] = {
      {0.1L, kH, -374.709498L, 252.8161286L},          {0.1L, kS, -1.377381598L, 252.8161286L},
      {0.5L, kH, -338.4983894L, 270.7340237L},         {0.5L, kS, -1.239035193L, 270.7340237L},
      {1.626423156e-4L, kS, -1.788026203L, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    SteamStateCache.fill(0);
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kP, c.kind}, {c.P, c.value}), 0);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, c.kind}, {c.P, c.value}), c.T, 1e-9L * c.T);
  }
}

// Beside TCrit the saturated liquid's values change so fast that, typed to
// ten digits, two of them may fit no mixture of the correlations: the
// saturated liquid that has both to the last digits is the state.
TEST_F(SteamTest, SaturatedLiquidBesideTCritTypedToTenDigitsIsThatLiquid) {
  struct Case {
    PropertyIndicator kind;
    Extended value;
  };
  const Extended u = 1947.415587L, T = 646.7577823L, P = 21961.54981L;  // x = 0
  const Case cases[] = {{kS, 4.2862504L}, {kV, 0.002670424275L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kU, c.kind}, {u, c.value}), T, 1e-9L * T);
    ASSERT_EQ(ErrCode, 0) << MessageText;
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Pressure, {kU, c.kind}, {u, c.value}), P, 1e-8L * P);
    SteamStateCache.fill(0);
    EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kU, c.kind}, {u, c.value}), 0);
  }
}

// Within a kelvin of TCrit the saturated vapour's h, u, s and v change so
// fast that P typed to ten digits alone moves them by some 1e-8: with P, each
// typed to ten digits is still that vapour (it was a vapour up to 6 mK
// warmer, whose h met the vapour's only to eight digits).
TEST_F(SteamTest, SaturatedVapourBesideTCritTypedToTenDigitsWithPIsThatVapour) {
  const Slot slots[] = {nullptr, nullptr, nullptr, &TSubstanceObj::Enthalpy, &TSubstanceObj::IntEnergy,
                        &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  for (const Extended T : {646.7577823L, 646.6L}) {
    SteamStateCache.fill(0);
    const Extended P = TypedToTenDigits(Run(kSteam, &TSubstanceObj::Pressure, {kT, kX}, {T, 1}));
    SteamStateCache.fill(0);
    const Extended h = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kX}, {T, 1});
    for (const PropertyIndicator k : {kH, kU, kS, kV}) {
      SCOPED_TRACE(std::to_string(static_cast<double>(T)) + " K, kind " + std::to_string(k));
      SteamStateCache.fill(0);
      const Extended y = TypedToTenDigits(Run(kSteam, slots[k], {kT, kX}, {T, 1}));
      ASSERT_EQ(ErrCode, 0);
      SteamStateCache.fill(0);
      EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kP, k}, {P, y}), T, 1e-9L * T);
      ASSERT_EQ(ErrCode, 0) << MessageText;
      SteamStateCache.fill(0);
      EXPECT_EQ(Run(kSteam, &TSubstanceObj::Quality, {kP, k}, {P, y}), 1);
      if (k != kH) {
        SteamStateCache.fill(0);
        EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Enthalpy, {kP, k}, {P, y}), h, 1e-9L * h);
      }
    }
  }
}

// At the cold end of the liquid a liquid's u and s change only in their last
// digits over a band of pressures above its vapour pressure (at 280 K from it
// to ten times it): the saturated liquid's values typed to ten digits are
// that liquid's, or are refused as leaving the pressure open, never as those
// of no state (at 273.4 K and 275 K they were, the search over the pressure
// ending a few 1e-12 from s).
TEST_F(SteamTest, ColdSaturatedLiquidUAndSTypedToTenDigitsAreItsOrLeavePOpen) {
  for (const Extended T : {273.15L, 273.16L, 273.4L, 275.0L, 277.9L, 281.65L, 286.4L}) {
    SCOPED_TRACE(std::to_string(static_cast<double>(T)) + " K");
    SteamStateCache.fill(0);
    const Extended P = Run(kSteam, &TSubstanceObj::Pressure, {kT, kX}, {T, 0});
    SteamStateCache.fill(0);
    const Extended u = TypedToTenDigits(Run(kSteam, &TSubstanceObj::IntEnergy, {kT, kX}, {T, 0}));
    SteamStateCache.fill(0);
    const Extended s = TypedToTenDigits(Run(kSteam, &TSubstanceObj::Entropy, {kT, kX}, {T, 0}));
    ASSERT_EQ(ErrCode, 0);
    SteamStateCache.fill(0);
    MessageText.clear();
    const Extended got = Run(kSteam, &TSubstanceObj::Pressure, {kU, kS}, {u, s});
    if (ErrCode > 0) {
      EXPECT_EQ(ErrCode, 100) << GetMessageText(ErrCode);
      EXPECT_NE(MessageText.find("hardly fix the pressure of this compressed liquid"), std::string::npos)
          << MessageText;
      continue;
    }
    EXPECT_NEAR(got, P, 1e-8L * P);
    SteamStateCache.fill(0);
    EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Temperature, {kU, kS}, {u, s}), T, 1e-9L * T);
  }
}

// u and s typed to ten digits of a cold liquid just above its vapour
// pressure are also those of a wet state of little quality: both are named,
// the liquid by a band of pressures that holds it, or the pressure is said
// to be left open (the wet state was given in silence, 0.7 % off).
TEST_F(SteamTest, TypedUAndSOfAColdLiquidBesideItsVapourPressureAreNotTheWetStateAlone) {
  const struct {
    Extended T, P;  // K, kPa
  } cases[] = {
      {2.7749441491088061e+02L, 0.8395457440L},
      {280, 0.9918403825L},
      {2.7925245482404199e+02L, 0.9420341391L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.T));
    SteamStateCache.fill(0);
    const Extended u = TypedToTenDigits(Run(kSteam, &TSubstanceObj::IntEnergy, {kT, kP}, {c.T, c.P}));
    SteamStateCache.fill(0);
    const Extended s = TypedToTenDigits(Run(kSteam, &TSubstanceObj::Entropy, {kT, kP}, {c.T, c.P}));
    ASSERT_EQ(ErrCode, 0);
    SteamStateCache.fill(0);
    MessageText.clear();
    const Extended got = Run(kSteam, &TSubstanceObj::Pressure, {kU, kS}, {u, s});
    ASSERT_EQ(ErrCode, 100) << "P = " << static_cast<double>(got);
    if (MessageText.find("hardly fix the pressure of this compressed liquid") != std::string::npos) continue;
    EXPECT_NE(MessageText.find("(two-phase)"), std::string::npos) << MessageText;
    EXPECT_TRUE(NamesLiquidAt(MessageText, c.P)) << MessageText;
  }
}

// Two identical T-P calls solve once; a Water state in between makes the
// next one solve again; another unit basis is never served the stored one.
TEST_F(SteamTest, SolvedStateIsReusedOnlyWhenItIsTheSame) {
  const Extended h = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 101.325L});
  const int64_t solved = SteamStatesSolved();
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 101.325L}), h);
  EXPECT_EQ(SteamStatesSolved(), solved);
  Run(kWater, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 101.325L});
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 101.325L}), h);
  EXPECT_EQ(SteamStatesSolved(), solved + 1);
  // The saturated vapour at 373.124 K is not the T-P state with its T and P.
  Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kX}, {380, 1});
  const Extended Psat = SteamStateCache[1];
  Run(kSteam, &TSubstanceObj::Quality, {kT, kP}, {380, Psat});
  EXPECT_NE(SteamStateCache[6], 1);
  // A pressure below zero is refused, however close to the last state.
  Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 1e-12L});
  EXPECT_EQ(ErrCode, 0);
  Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, -5e-11L});
  EXPECT_EQ(ErrCode, kMsgNegativePressure);
  UseUnits(kSIMolar);
  const Extended molar = Run(kSteam, &TSubstanceObj::Enthalpy, {kT, kP}, {400, 101.325L});
  EXPECT_NEAR(molar, 18.016L * h, 1e-9L * molar);
}

// Values a hair from the last state's (4e-10 m3/kg moves a liquid's pressure
// by most of a kPa), or another pair of its values, are another call: each
// gets the answer it gets alone.
TEST_F(SteamTest, AHairFromTheLastStateIsAnotherState) {
  const Extended v = Run(kSteam, &TSubstanceObj::Volume, {kT, kP}, {400, 1000});
  const Extended nearby = v + 4e-10L;
  SteamStateCache.fill(0);
  const Extended alone = Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {400, nearby});
  ASSERT_EQ(ErrCode, 0);
  SteamStateCache.fill(0);
  const Extended there = Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {400, v});
  ASSERT_GT(std::fabs(there - alone), 0.1L);
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {400, nearby}), alone);
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {400, v}), there);
  // The liquid's T and v after the state of T and P they came from.
  Run(kSteam, &TSubstanceObj::Volume, {kT, kP}, {400, 1000});
  EXPECT_EQ(Run(kSteam, &TSubstanceObj::Pressure, {kT, kPropVolume}, {400, nearby}), alone);
}

// The formulation's own saturation pressure at 373.15 K (its 1968 scale),
// and the triple-point liquid as the zero of u and s.
TEST_F(SteamTest, SaturationLine) {
  ErrCode = 0;
  EXPECT_NEAR(NBSSaturationAtT(373.15L).P, 101.322L, 0.0005L);
  const NBSSaturationRec triple = NBSSaturationAtT(273.16L);
  EXPECT_NEAR(triple.uf, 0, 1e-4L);
  EXPECT_NEAR(triple.sf, 0, 1e-5L);
  EXPECT_NEAR(NBSSatTemperature(101.325L), 373.12L, 0.01L);
  EXPECT_EQ(ErrCode, 0);
  NBSSatTemperature(22100);
  EXPECT_EQ(ErrCode, 209);
  ErrCode = 0;
  NBSSatTemperature(-1);
  EXPECT_EQ(ErrCode, 208);
}

}  // namespace

namespace {

// Transport properties come from the steam state (Water's correlations end
// at 350 atm); the plot constants of both substances.
TEST_F(SteamTest, TransportAndPlotConstants) {
  EXPECT_NEAR(Run(kSteam, &TSubstanceObj::Viscosity, {kT, kP}, {600, 40000}), 8.7203e-5L, 8.7203e-5L * 1e-4L);
  EXPECT_EQ(ErrCode, 0);
  struct Case {
    int32_t code;
    UnitsRec units;
    Extended values[4];
  };
  const Case cases[] = {{kWater, kSICelsius, {18.0L, 374.133L, 22063.2L, 0.0031557L}},
                        {kSteam, kSIKelvin, {18.0L, 647.134L, 22064, 0.0031059L}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    UseUnits(c.units);
    int32_t index = 0;
    PlotValues values{};
    std::vector<Extended> xs, ys;
    Make(c.code)->PropPlotData(1, index, values, xs, ys);
    EXPECT_EQ(index, 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(values[i], c.values[i], std::fabs(c.values[i]) * 2e-5L);  // the digits given
  }
}

}  // namespace

namespace {

// Derived properties by differences of states, against IAPWS-95 (python3
// iapws 1.5.3): Steam at 1000 kPa in SI, Water at 100 psia in English units
// (cp in Btu/lb_m-F, beta per F). The liquid of Water is incompressible, so
// its isentropic index is not compared.
TEST_F(SteamTest, DerivedPropertiesAgreeWithIapws95) {
  struct Case {
    const char* what;
    int32_t code;
    UnitsRec units;
    Extended T, P;
    Slot slot;
    Extended expected, relative;
  };
  const UnitsRec english{"English F psia", kUnitSystemEnglish, 0, 0};
  const Case cases[] = {
      {"Steam cp vapour", kSteam, kSIKelvin, 600, 1000, &TSubstanceObj::SpecHeat, 2.12917L, 5e-3L},
      {"Steam k vapour", kSteam, kSIKelvin, 600, 1000, &TSubstanceObj::IsentropicIndex, 1.32260L, 1e-3L},
      {"Steam beta vapour", kSteam, kSIKelvin, 600, 1000, &TSubstanceObj::VolExpCoef, 0.00180556L, 1e-2L},
      {"Steam Pr vapour", kSteam, kSIKelvin, 600, 1000, &TSubstanceObj::Prandtl, 0.950894L, 1e-2L},
      {"Steam cp liquid", kSteam, kSIKelvin, 300, 1000, &TSubstanceObj::SpecHeat, 4.17810L, 5e-3L},
      {"Steam k liquid", kSteam, kSIKelvin, 300, 1000, &TSubstanceObj::IsentropicIndex, 1.012330L, 1e-3L},
      {"Steam beta liquid", kSteam, kSIKelvin, 300, 1000, &TSubstanceObj::VolExpCoef, 0.000275697L, 1e-2L},
      {"Water cp vapour", kWater, english, 500, 100, &TSubstanceObj::SpecHeat, 2.1157008L / 4.1868L, 5e-3L},
      {"Water k vapour", kWater, english, 500, 100, &TSubstanceObj::IsentropicIndex, 1.332679L, 1e-3L},
      {"Water beta vapour", kWater, english, 500, 100, &TSubstanceObj::VolExpCoef, 0.00205359L / 1.8L, 1e-2L},
      {"Water cp liquid", kWater, english, 200, 100, &TSubstanceObj::SpecHeat, 4.2071345L / 4.1868L, 5e-3L},
      {"Water beta liquid", kWater, english, 200, 100, &TSubstanceObj::VolExpCoef, 0.00071381L / 1.8L, 1e-2L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseUnits(c.units);
    const Extended value = Run(c.code, c.slot, {kT, kP}, {c.T, c.P});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_NEAR(value, c.expected, c.expected * c.relative);
  }
}

// cp is the slope of h along the isobar at the state itself, at its own
// pressure: near TCrit a step to one side only is off by half the step
// times cp's own slope, 2e-4 of cp in the liquid at 640 K and 22 MPa, and a
// single-phase state is not moved off its pressure as a saturated one is.
// The reference is a central difference ten times wider, whose error is of
// the order of its square.
TEST_F(SteamTest, SpecHeatIsCentredOnTheState) {
  UseUnits(kSIKelvin);
  for (const int32_t code : {kSteam, kWater}) {
    for (const auto& [T, P] : {std::pair<Extended, Extended>{640, 22000}, {645, 22000}, {660, 22000}, {700, 30000}}) {
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(double(T)) + " K");
      const Extended cp = Run(code, &TSubstanceObj::SpecHeat, {kT, kP}, {T, P});
      EXPECT_EQ(ErrCode, 0);
      const Extended up = Run(code, &TSubstanceObj::Enthalpy, {kT, kP}, {T + 0.01L, P});
      const Extended down = Run(code, &TSubstanceObj::Enthalpy, {kT, kP}, {T - 0.01L, P});
      EXPECT_NEAR(cp, (up - down) / 0.02L, 2e-5L * cp);
    }
  }
}


// Forward states of the formulation against its Helmholtz function written
// out whole and evaluated apart (mpmath, 40 digits), every property taken by
// differentiating it: each phase, beside the saturation line, around the
// critical point and out to the highest temperature and pressure (K, kPa; v,
// h, s, u, cp in SI). The same evaluation puts u and s of the saturated
// liquid at 273.16 K within 3e-5 of zero and the equation's critical point at
// 647.1264 K and 22.054 MPa.
// s carries the rounding of two constants of the base function (28.16666667
// and 15.166666667 for 169/6 and 91/6), up to 4e-9 kJ/kg-K in a dense liquid;
// the pressure, and so v, h and u, does not. cp is a difference of h over
// +-1 mK, whose curvature error is 5e-5 of cp within 0.1 K of the critical
// point.
TEST_F(SteamTest, ForwardStatesAgreeWithTheFormulationEvaluatedApart) {
  struct Case {
    const char* what;
    Extended T, P, v, h, s, u, cp;
    Extended cpRelative = 1e-6L;
  };
  const Case cases[] = {
      {"compressed liquid", 300, 101.325, 0.0010034443946033792L, 112.58234529757698L, 0.39280235809249316L, 112.48067129429379L, 4.1831152687528232L},
      {"compressed liquid", 300, 50000, 9.8249782533515462E-4L, 157.66704401048955L, 0.37796683763183874L, 108.54215274373181L, 4.0659406196859077L},
      {"compressed liquid", 350, 1000, 0.001026532130435103L, 322.48328928883329L, 1.0371194004002666L, 321.45675715839819L, 4.189501603139334L},
      {"compressed liquid", 500, 10000, 0.0011930757252881642L, 977.04355829862589L, 2.5666258106974359L, 965.11280104574424L, 4.5903348729725511L},
      {"liquid at 1 GPa", 400, 1000000, 8.420945161673686E-4L, 1263.6294387640782L, 1.1176866244358224L, 421.53492259670963L, 3.6049808780444204L},
      {"liquid at 3 GPa", 400, 3000000, 7.2573895629788395E-4L, 2758.7722056256256L, 0.99060251090082995L, 581.55533673197372L, 2.1318462612450566L},
      {"liquid beside the line", 450, 935, 0.001123084476754247L, 749.36213638622028L, 2.1090679830410048L, 748.31205240045506L, 4.3919165759521784L},
      {"vapour beside the line", 450, 928, 0.20883157713247689L, 2775.2269954488543L, 6.6125621679829222L, 2581.4312918699158L, 2.5224878952877792L},
      {"liquid beside the line", 600, 12400, 0.0015386931811256893L, 1504.2403583772498L, 3.5168008849448569L, 1485.1605629312913L, 6.9541347232048427L},
      {"vapour beside the line", 600, 12200, 0.014078916671581336L, 2687.6763398757541L, 5.4925815478796566L, 2515.9135564824618L, 8.4931371772830646L},
      {"vapour", 600, 1000, 0.27117255021039261L, 3108.0288712512225L, 7.2198808073683393L, 2836.8563210408299L, 2.133212107113311L},
      {"vapour", 900, 100, 4.1519910240276959L, 3764.4449950992978L, 9.1649191967000394L, 3349.2458926965282L, 2.2216411235956516L},
      {"vapour", 400, 10, 18.44122284230546L, 2738.1591649836827L, 8.5795639581525556L, 2553.7469365606281L, 1.9109142631865314L},
      {"vapour", 300, 1, 138.39438636494394L, 2550.5309550853667L, 9.1019640375232592L, 2412.1365687204227L, 1.8715393389071805L},
      {"vapour over ice", 230, 0.001, 106149.79537152144L, 2420.815526092343L, 11.79737215744255L, 2314.6657307208215L, 1.8533629043351361L},
      {"supercritical", 650, 25000, 0.0020475717185248952L, 1876.530268266577L, 4.075986798849237L, 1825.3409753034546L, 15.872905753052958L},
      {"supercritical", 1000, 100000, 0.0037616158305445059L, 3431.2550829693443L, 5.7648868223754644L, 3055.0934999148937L, 3.9368059267626277L},
      {"supercritical", 800, 50000, 0.0045832816231486941L, 2898.2067541876389L, 5.3993647494343773L, 2669.0426730302042L, 5.8244524988582328L},
      {"near the critical point", 647.2, 22100, 0.0025957707393367171L, 1994.2421708220579L, 4.2674140434154698L, 1936.8756374827164L, 295.64347911375335L, 1e-4L},
      {"near the critical point", 648, 22500, 0.0023938221507752547L, 1955.4031737039557L, 4.2059075624734356L, 1901.5421753115124L, 62.799707229694606L},
      {"near the critical point", 647.13, 22060, 0.0028777163184407276L, 2045.9278325207379L, 4.3474461448993312L, 1982.4454105359354L, 2070.4332768561408L, 1e-4L},
      {"highest T and P", 2500, 3000000, 9.7055219711725224E-4L, 9521.7677102370146L, 6.8923034756992264L, 6610.1111188852579L, 3.1683101680354758L},
      {"highest T, low P", 2500, 100, 11.53866736195486L, 8048.6636417605023L, 11.832312047239205L, 6894.7969055650162L, 2.9898856125275973L},
      {"highest P", 1200, 3000000, 7.9163028016696889E-4L, 5390.3349071193187L, 4.5560534376058501L, 3015.4440666184121L, 3.251452705022395L},
  };
  UseUnits(kSIKelvin);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(double(c.T)) + " K, " + std::to_string(double(c.P)) + " kPa");
    const std::pair<Slot, Extended> expected[] = {{&TSubstanceObj::Volume, c.v},     {&TSubstanceObj::Enthalpy, c.h},
                                                  {&TSubstanceObj::Entropy, c.s},    {&TSubstanceObj::IntEnergy, c.u},
                                                  {&TSubstanceObj::SpecHeat, c.cp}};
    for (const auto& [slot, value] : expected) {
      const Extended got = Run(kSteam, slot, {kT, kP}, {c.T, c.P});
      EXPECT_EQ(ErrCode, 0);
      const Extended tolerance = slot == &TSubstanceObj::SpecHeat ? c.cpRelative * value
                                 : slot == &TSubstanceObj::Entropy  ? 1e-9L * std::fabs(value) + 5e-9L
                                                                    : 1e-9L * std::fabs(value);
      EXPECT_NEAR(got, value, tolerance);
    }
  }
}

// beta is the slope of v along the isobar at the state itself, at its own
// pressure, as cp is. The references are differences of v ten times wider:
// central for a single phase; for a saturated phase, into that phase from
// its own v, continued to the line from two widths. A single-phase state
// once took a step to one side only (2e-4 off at 645 K), a saturated one
// was moved 1 % off its pressure (0.4 % off for the vapour at 450 K, a third
// at 640 K).
TEST_F(SteamTest, VolExpCoefIsTheSlopeAtTheStateItself) {
  UseUnits(kSIKelvin);
  struct Case {
    Extended T;
    PropertyIndicator kind;
    Extended second;
    // Beside TCrit the wider reference's own curvature error is 2e-5.
    Extended relative = 1e-5L;
  };
  const Case cases[] = {{300, kP, 1000}, {600, kP, 20000}, {640, kP, 22000}, {645, kP, 22000}, {660, kP, 22000},
                        {700, kP, 30000}, {300, kX, 0},    {300, kX, 1},      {450, kX, 0},      {450, kX, 1},
                        {600, kX, 0},    {600, kX, 1},     {640, kX, 0, 5e-5L}, {640, kX, 1, 5e-5L}};
  for (const int32_t code : {kSteam, kWater}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(double(c.T)) + " K, " +
                   (c.kind == kP ? "P " : "x ") + std::to_string(double(c.second)));
      const Extended beta = Run(code, &TSubstanceObj::VolExpCoef, {kT, c.kind}, {c.T, c.second});
      EXPECT_EQ(ErrCode, 0);
      const Extended P = Run(code, &TSubstanceObj::Pressure, {kT, c.kind}, {c.T, c.second});
      const Extended v0 = Run(code, &TSubstanceObj::Volume, {kT, c.kind}, {c.T, c.second});
      auto v = [&](Extended dT) { return Run(code, &TSubstanceObj::Volume, {kT, kP}, {c.T + dT, P}); };
      Extended expected = 0;
      if (c.kind == kP) {
        expected = (v(0.01L) - v(-0.01L)) / (0.02L * v0);
      } else {
        const Extended h = c.second == 0 ? -0.01L : 0.01L;
        expected = (2 * (v(h) - v0) / h - (v(2 * h) - v0) / (2 * h)) / v0;
      }
      EXPECT_EQ(ErrCode, 0);
      EXPECT_NEAR(beta, expected, c.relative * expected);
    }
  }
}

// A saturated end's cp and expansion coefficient are its phase's own at the
// saturation pressure: the values of that phase a ten-millionth beside it,
// and a one-sided difference of h of that phase, of second order over twice
// the operation's step. Stepping 0.1 % into the
// phase took a vapour at 645 K 21 % off.
TEST_F(SteamTest, SaturatedEndIsThePhasesOwn) {
  UseUnits(kSIKelvin);
  for (const int32_t code : {kSteam, kWater}) {
    for (const Extended T : {400.0L, 600.0L, 626.136L, 640.0L, 645.0L}) {
      for (const Extended x : {0.0L, 1.0L}) {
        SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(double(T)) + " K, x=" + std::to_string(int(x)));
        const Extended Psat = Run(code, &TSubstanceObj::Pressure, {kT, kX}, {T, x});
        const Extended cp = Run(code, &TSubstanceObj::SpecHeat, {kT, kX}, {T, x});
        const Extended beta = Run(code, &TSubstanceObj::VolExpCoef, {kT, kX}, {T, x});
        ASSERT_EQ(ErrCode, 0);
        const Extended P = Psat * (x == 0 ? 1 + 1e-7L : 1 - 1e-7L);
        EXPECT_NEAR(cp, Run(code, &TSubstanceObj::SpecHeat, {kT, kP}, {T, P}), 1e-6L * cp);
        // beta at the line is the slope of three points into the phase, beside
        // it a centred one: near TCrit they part by a few 1e-5 (old: a per cent
        // and more, taken 1 % off the line).
        EXPECT_NEAR(beta, Run(code, &TSubstanceObj::VolExpCoef, {kT, kP}, {T, P}), 1e-4L * std::fabs(beta));
        // Toward the phase's own side of the saturation line.
        const Extended d = x == 0 ? -0.002L : 0.002L;
        const Extended h0 = Run(code, &TSubstanceObj::Enthalpy, {kT, kP}, {T, P});
        const Extended h1 = Run(code, &TSubstanceObj::Enthalpy, {kT, kP}, {T + d, P});
        const Extended h2 = Run(code, &TSubstanceObj::Enthalpy, {kT, kP}, {T + 2 * d, P});
        EXPECT_NEAR(cp, (4 * h1 - 3 * h0 - h2) / (2 * d), 1e-4L * cp);
      }
    }
  }
}

}  // namespace

namespace {

// A heat capacity that is not positive is no fluid's: the formulation's cp
// and cv fall below nought in its liquid colder than about 300 K above some
// 900 MPa (where water is ice), and Water's cv of a saturated vapour near
// TCrit, taken between its saturation fits and its vapour equation, does
// too. Such a value comes with the warning that says so; the same calls a
// little away answer without it.
TEST_F(SteamTest, HeatCapacitiesBelowNoughtAreAnsweredWithAWarning) {
  const auto tail = std::string(", which no stable single phase has; the values there are the equation's, not the fluid's.");
  const struct {
    int32_t code;
    Slot slot;
    PropertyIndicator kind2;
    Extended T, second;
    std::vector<std::string> warnings;
  } cases[] = {
      {kSteam, &TSubstanceObj::SpecHeat, kP, 280, 1e6L,
       {"Steam: at 280 K and 1000000 kPa its equation of state gives cp <= 0" + tail}},
      {kSteam, &TSubstanceObj::IsentropicIndex, kP, 280, 1e6L,
       {"Steam: at 280 K and 1000000 kPa its equation of state gives cp <= 0" + tail,
        "Steam: at 280 K and 1000000 kPa its equation of state gives cv <= 0" + tail}},
      {kSteam, &TSubstanceObj::SpecHeat, kP, 280, 5e5L, {}},
      {kWater, &TSubstanceObj::IsentropicIndex, kX, 627.8648333L, 1,
       {"Water: at 627.86483 K and 17577.5 kPa its equation of state gives cv <= 0" + tail}},
      {kWater, &TSubstanceObj::IsentropicIndex, kX, 500, 1, {}},
  };
  for (const auto& c : cases) {
    SetupForWarnings();
    const Extended value = Run(c.code, c.slot, {kT, c.kind2}, {c.T, c.second});
    EXPECT_EQ(ErrCode, 0) << c.T;
    EXPECT_EQ(WarningsState.WarningLines, c.warnings) << c.T << " " << c.second;
    if (c.warnings.empty()) {
      EXPECT_GT(value, 0) << c.T << " " << c.second;
    }
  }
}

}  // namespace
