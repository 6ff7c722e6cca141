// Water by the older correlations: the correlations themselves in English
// units, states from pairs of properties, the argument refusals, the derived
// and transport properties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>

#include "foundation/Messages.h"
#include "foundation/Warnings.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "tests/substances/SubstanceFixture.h"

namespace {

class WaterTest : public SubstanceTest {
 protected:
  // A Water call with the kinds in call order, run the way the compiler's
  // trial call runs it: CheckOnly set, every argument 1.
  int32_t TrialError(Slot slot, std::initializer_list<PropertyIndicator> kinds) {
    TSubstanceObj* obj = Call(kWater, kinds);
    obj->CheckOnly = true;
    ErrCode = 0;
    (obj->*slot)(TPropArgs{1, 1, 1});
    obj->CheckOnly = false;
    return ErrCode;
  }

  // An evaluation of a new Water object with no error pending.
  Extended Run(Slot slot, std::initializer_list<PropertyIndicator> kinds, std::initializer_list<Extended> values) {
    ErrCode = 0;
    return Evaluate(kWater, slot, kinds, values);
  }
};

// Saturation values at 100 F and 600 F (English units), every digit of the
// reference table; the saturated vapour volume is the equation of state's at
// the saturation pressure.
TEST_F(WaterTest, SaturationCorrelationsMatchTheTable) {
  struct Row {
    Extended T, Psat, hf, hg, sf, sg, vf, vg;
  };
  const Row rows[] = {
      {100, 0.948664L, 67.9714L, 1105.19L, 0.12951L, 1.98172L, 0.0161275L, 350.535L},
      {600, 1546.8L, 616.98L, 1182.83L, 0.812734L, 1.33833L, 0.0236055L, 0.268629L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.T));
    ErrCode = 0;
    const Extended Psat = WaterPsat(r.T);
    EXPECT_NEAR(Psat, r.Psat, r.Psat * 1e-5L);
    EXPECT_NEAR(WaterHf(r.T), r.hf, r.hf * 1e-5L);
    EXPECT_NEAR(WaterHg(r.T), r.hg, 0.005L);
    EXPECT_NEAR(WaterSf(r.T), r.sf, r.sf * 1e-5L);
    EXPECT_NEAR(WaterSg(r.T), r.sg, 0.000005L);
    EXPECT_NEAR(WaterVf(r.T), r.vf, r.vf * 1e-5L);
    EXPECT_NEAR(SteamVolumeTP(Psat, r.T), r.vg, r.vg * 1e-5L);
    EXPECT_EQ(ErrCode, 0);
  }
  // At 705.54 F the Clapeyron interval would close; the last open one serves.
  EXPECT_TRUE(std::isfinite(WaterSg(705.54L)));
  EXPECT_NEAR(WaterSg(705.54L), WaterSg(705.44L), 0.05L);
}

// (500 F, 100 psia): vapour by the equation of state, within 0.05 % of
// IAPWS-95 (h 1279.277, s 1.708863, v 5.587605); the pairs made of its own
// values lead back to it.
TEST_F(WaterTest, VapourStateAndItsPairsAgree) {
  UseUnits(SubstanceTest::kEnglishF);
  const Extended h = Run(&TSubstanceObj::Enthalpy, {kPropTemperature, kPropPressure}, {500, 100});
  const Extended s = Run(&TSubstanceObj::Entropy, {kPropPressure, kPropTemperature}, {100, 500});
  const Extended v = Run(&TSubstanceObj::Volume, {kPropTemperature, kPropPressure}, {500, 100});
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(h, 1279.131L, 1279.131L * 1e-5L);
  EXPECT_NEAR(s, 1.708530L, 1.708530L * 1e-5L);
  EXPECT_NEAR(v, 5.589430L, 5.589430L * 1e-5L);
  EXPECT_EQ(SteamStateCache[6], 100);
  struct Pair {
    PropertyIndicator k1, k2;
    Extended v1, v2;
  };
  const Pair pairs[] = {{kPropPressure, kPropEnthalpy, 100, h},
                        {kPropPressure, kPropEntropy, 100, s},
                        {kPropVolume, kPropTemperature, v, 500}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.k1 * 10 + p.k2);
    const bool givesT = p.k1 != kPropTemperature && p.k2 != kPropTemperature;
    const Extended other = Run(givesT ? &TSubstanceObj::Temperature : &TSubstanceObj::Pressure,
                                    {p.k1, p.k2}, {p.v1, p.v2});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_NEAR(other, givesT ? 500 : 100, givesT ? 500e-5L : 100e-5L);
    EXPECT_EQ(SteamStateCache[6], 100);
  }
}

// Liquid, mixture and ice states: the phase label and the values of the
// saturation table they stand on.
TEST_F(WaterTest, PhasesOfStates) {
  UseUnits(SubstanceTest::kEnglishF);
  struct Case {
    PropertyIndicator k1, k2;
    Extended v1, v2;
    Extended h, x;
  };
  const Case cases[] = {
      // Just below the saturation temperature of 14.696 psia (212.018 F).
      {kPropTemperature, kPropPressure, 212, 14.696L, 180.074L + 0.18509L * (14.696L - 14.6906L) * 0.0167117L, -100},
      {kPropTemperature, kPropPressure, 212, 14.5L, NAN, 100},
      {kPropTemperature, kPropQuality, 212, 0.5L, (180.074L + 1150.33L) / 2, 0.5L},
      {kPropPressure, kPropQuality, 247.04L, 0.25L, 374.968L + 0.25L * (1200.83L - 374.968L), 0.25L},
      {kPropTemperature, kPropQuality, 100, 0, 67.9714L, 0},
      {kPropTemperature, kPropPressure, 20, 14.696L, -149.315L + 0.18509L * (14.696L - 0.0504894L) * 0.0174562L, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.v1));
    const Extended h = Run(&TSubstanceObj::Enthalpy, {c.k1, c.k2}, {c.v1, c.v2});
    EXPECT_EQ(ErrCode, 0);
    if (!std::isnan(c.h)) {
      EXPECT_NEAR(h, c.h, 0.02L);
    }
    EXPECT_NEAR(SteamStateCache[6], c.x, 1e-9L);
  }
}

// A saturated liquid given back by any pair of its own values is saturated,
// quality 0, not a compressed liquid: the liquid's branch reaches the same
// state at the saturation pressure.
TEST_F(WaterTest, SaturatedLiquidKeepsQualityZero) {
  const Extended Tc = (705.44L + 459.67L) / 1.8L;
  for (Extended T0 : {448.007849L, 642.55L, Tc - 0.1L}) {
    SCOPED_TRACE(static_cast<double>(T0));
    const auto atSaturation = [&](Slot slot) { return Run(slot, {kPropTemperature, kPropQuality}, {T0, 0}); };
    const Extended P0 = atSaturation(&TSubstanceObj::Pressure), h0 = atSaturation(&TSubstanceObj::Enthalpy),
                   s0 = atSaturation(&TSubstanceObj::Entropy), u0 = atSaturation(&TSubstanceObj::IntEnergy),
                   v0 = atSaturation(&TSubstanceObj::Volume);
    ASSERT_EQ(ErrCode, 0);
    struct Pair {
      PropertyIndicator k1, k2;
      Extended v1, v2;
    };
    const Pair pairs[] = {{kPropEnthalpy, kPropEntropy, h0, s0}, {kPropPressure, kPropEnthalpy, P0, h0},
                          {kPropPressure, kPropEntropy, P0, s0},  {kPropPressure, kPropIntEnergy, P0, u0},
                          {kPropPressure, kPropVolume, P0, v0},   {kPropEnthalpy, kPropVolume, h0, v0},
                          {kPropTemperature, kPropEnthalpy, T0, h0}};
    for (const Pair& p : pairs) {
      SCOPED_TRACE(p.k1 * 10 + p.k2);
      const Extended x = Run(&TSubstanceObj::Quality, {p.k1, p.k2}, {p.v1, p.v2});
      // Near the critical point a pair may be refused as fitting two states;
      // an answer must be the saturated liquid.
      if (T0 < 600) {
        EXPECT_LE(ErrCode, 0);
      }
      if (ErrCode <= 0) {
        EXPECT_NEAR(x, 0, 1e-6L);
      }
    }
  }
}

// Liquid (200 F, 100 psia) and vapour (500 F, 100 psia) transport values of
// the IAPS 1985 formulations with their 647.27 K; surface tension at 323.15 K.
TEST_F(WaterTest, TransportProperties) {
  UseUnits(SubstanceTest::kEnglishF);
  struct Case {
    Extended T, mu, k;
  };
  for (const Case& c : {Case{200, 0.733002L, 0.391103L}, Case{500, 0.0448201L, 0.0234190L}}) {
    SCOPED_TRACE(static_cast<double>(c.T));
    EXPECT_NEAR(Run(&TSubstanceObj::Viscosity, {kPropTemperature, kPropPressure}, {c.T, 100}), c.mu,
                c.mu * 1e-5L);
    EXPECT_NEAR(Run(&TSubstanceObj::Conductivity, {kPropPressure, kPropTemperature}, {100, c.T}), c.k,
                c.k * 1e-5L);
    EXPECT_EQ(ErrCode, 0);
  }
  UseUnits(kSIKelvin);
  EXPECT_NEAR(Run(&TSubstanceObj::SurfaceTension, {kPropTemperature}, {323.15L}), 0.0679415L, 0.0679415L * 1e-5L);
}

// Refusals, each with its message number; where the trial call already
// refuses, the compiler reports it.
TEST_F(WaterTest, Refusals) {
  EXPECT_EQ(TrialError(&TSubstanceObj::Temperature, {kPropTemperature, kPropPressure}), 203);
  EXPECT_EQ(TrialError(&TSubstanceObj::Quality, {kPropPressure, kPropTemperature}), 204);
  EXPECT_EQ(TrialError(&TSubstanceObj::Prandtl, {kPropTemperature, kPropEnthalpy}), 117);
  EXPECT_EQ(TrialError(&TSubstanceObj::Enthalpy, {kPropTemperature}), 201);
  EXPECT_EQ(TrialError(&TSubstanceObj::Enthalpy, {kPropPressure, kPropPressure}), 202);
  EXPECT_EQ(TrialError(&TSubstanceObj::Entropy, {kPropEnthalpy, kPropIntEnergy}), 0);
  UseUnits(SubstanceTest::kEnglishF);
  struct Case {
    Slot slot;
    PropertyIndicator k1, k2;
    Extended v1, v2;
    int32_t err;
  };
  const Case cases[] = {
      {&TSubstanceObj::Entropy, kPropEnthalpy, kPropIntEnergy, 1000, 900, 212},
      {&TSubstanceObj::Enthalpy, kPropTemperature, kPropQuality, 800, 0.5L, 209},
      {&TSubstanceObj::Enthalpy, kPropPressure, kPropQuality, 100, 1.2L, 211},
      {&TSubstanceObj::Enthalpy, kPropTemperature, kPropQuality, 200, -0.1L, 211},
      {&TSubstanceObj::Enthalpy, kPropTemperature, kPropPressure, -460, 100, 143},
      {&TSubstanceObj::Enthalpy, kPropTemperature, kPropPressure, 100, -1, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    Run(c.slot, {c.k1, c.k2}, {c.v1, c.v2});
    EXPECT_EQ(ErrCode, c.err);
  }
  Run(&TSubstanceObj::SpecHeat, {kPropTemperature, kPropQuality}, {300, 0.5L});
  EXPECT_EQ(ErrCode, 214);
  EXPECT_EQ(ErrParam[1], "SpecHeat");
}

// Above 350 atm the state is solved and kept, and 151 points to Steam_NBS;
// 350 bar itself passes.
TEST_F(WaterTest, PressureLimit) {
  UseUnits(kSICelsius);
  Run(&TSubstanceObj::Enthalpy, {kPropTemperature, kPropPressure}, {100, 35000});
  EXPECT_EQ(ErrCode, 0);
  Run(&TSubstanceObj::Enthalpy, {kPropTemperature, kPropPressure}, {100, 35001});
  EXPECT_EQ(ErrCode, 151);
  EXPECT_EQ(SteamStateCache[1], 35001);
  EXPECT_EQ(SteamStateCache[9], 1);
  UnitSettings.SecondPressureUnit = 1;
  Run(&TSubstanceObj::Enthalpy, {kPropTemperature, kPropPressure}, {100, 350});
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace

// Water's liquid keeps the saturated liquid's u, s and v at any pressure, so
// T with one of them never fixes a compressed liquid's pressure. The value
// read back through the user's units may lie a rounding above the saturated
// liquid's, which is still that liquid, never a mixture of a quality at the
// rounding (the saturation pressure, in silence).
TEST_F(WaterTest, CompressedLiquidFromTAndUSOrVIsAlwaysRefused) {
  const struct {
    PropertyIndicator kind;
    Slot forward;
  } kinds[] = {{kU, &TSubstanceObj::IntEnergy}, {kS, &TSubstanceObj::Entropy}, {kV, &TSubstanceObj::Volume}};
  for (const Extended P : {200.0L, 5000.0L, 20000.0L}) {
    // Every 0.02 K from 277 K to 277.5 K, then coarser up to 600 K.
    for (Extended T = 277; T < 600; T += T < 277.5L ? 0.02L : 1.37L) {
      if (!(Run(&TSubstanceObj::Quality, {kT, kP}, {T, P}) < 0)) continue;  // not a liquid
      for (const auto& k : kinds) {
        const Extended value = Run(k.forward, {kT, kP}, {T, P});
        ASSERT_LE(ErrCode, 0);
        MessageText.clear();
        const Extended got = Run(&TSubstanceObj::Pressure, {kT, k.kind}, {T, value});
        EXPECT_EQ(ErrCode, 100) << "T = " << static_cast<double>(T) << " K, P = " << static_cast<double>(P)
                                << " kPa, kind " << k.kind << ": P = " << static_cast<double>(got);
        EXPECT_NE(MessageText.find("Water takes its liquid as incompressible"), std::string::npos) << MessageText;
      }
    }
  }
}

// Near the critical point the saturated liquid and vapour close in, so the
// last of ten typed digits is a quality of some millionths: such a value is
// still the liquid's, refused, not the saturation pressure.
TEST_F(WaterTest, LiquidNearTheCriticalPointTypedToTenDigitsIsRefusedWithT) {
  const struct {
    Extended T;
    PropertyIndicator kind;
    Extended value;
  } cases[] = {
      {646.1353436237746L, kS, 4.093134366L},      // the liquid at 32141.84 kPa
      {646.1353436237746L, kV, 0.001871278689L},
      {641.7882755297019L, kS, 4.027202495L},      // the liquid at 30403.97 kPa
      {641.7882755297019L, kU, 1783.340837L},
  };
  for (const auto& c : cases) {
    MessageText.clear();
    const Extended got = Run(&TSubstanceObj::Pressure, {kT, c.kind}, {c.T, c.value});
    EXPECT_EQ(ErrCode, 100) << "T = " << static_cast<double>(c.T) << " K, kind " << c.kind
                            << ": P = " << static_cast<double>(got);
    EXPECT_NE(MessageText.find("Water takes its liquid as incompressible"), std::string::npos) << MessageText;
  }
}

// In a thin vapour h and u hardly change with the pressure: T with either,
// worked out to their last binary digits (typed ones are the next test's),
// gives back the pressure of the state to better than a millionth, and
// where even the last digits of the value leave a band of pressures wider
// than that, the pair is refused naming the band.
TEST_F(WaterTest, ThinVapourTAndHFixThePressureOrNameTheBand) {
  const struct {
    Extended T, P;
    const char* band;  // nullptr: the pressure comes back
  } cases[] = {
      {725.7L, 0.0036L, nullptr},
      {725.7L, 1e-6L, nullptr},
      {300, 1e-8L, nullptr},
      {725.7L, 1e-8L, "to 1.0000E-08 kPa, so they do not fix the state.  Give P instead."},
      // Near 2900 K h and u hardly change with P at all: at the lowest
      // pressures a step of a thousandth of P moved them by less than their
      // last digit, and 1.2e-6 kPa was answered as 6.9e-10 kPa.
      {2766.974531L, 0.001243394746L, nullptr},
      {3052.463652L, 0.001165187573L, nullptr},
      // h also has its value at 72 MPa, beyond the correlations' pressures.
      {2921.233033L, 0.605311769L, nullptr},
  };
  const struct {
    PropertyIndicator kind;
    Slot forward;
  } kinds[] = {{kH, &TSubstanceObj::Enthalpy}, {kU, &TSubstanceObj::IntEnergy}};
  for (const auto& c : cases) {
    for (const auto& k : kinds) {
      char where[80];
      std::snprintf(where, sizeof where, "T = %Lg K, P = %Lg kPa, kind %d", c.T, c.P, k.kind);
      const Extended T = c.T * (1 + 1e-15L);
      const Extended value = Run(k.forward, {kT, kP}, {T, c.P});
      ASSERT_LE(ErrCode, 0) << where;
      MessageText.clear();
      const Extended got = Run(&TSubstanceObj::Pressure, {kT, k.kind}, {T, value});
      if (c.band == nullptr) {
        EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
        EXPECT_NEAR(got, c.P, 1e-7L * c.P) << where;
      } else {
        EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(got);
        EXPECT_NE(MessageText.find("fit Water vapour at any pressure from "), std::string::npos) << MessageText;
        EXPECT_NE(MessageText.find(c.band), std::string::npos) << MessageText;
      }
    }
  }
}

// Values as a table of results gives them, to ten digits, leave the pressure
// of a hot thin vapour (T with h or u) or of a liquid or ice (h with v) open
// across a band far wider than a millionth of it: the pair is refused naming
// a band that holds the state they came from (each was answered a state
// 1e-5 to 4e-3 off in P). The same states from values worked out to their
// last digits come back.
TEST_F(WaterTest, TypedValuesThatLeaveThePressureOpenNameTheBand) {
  const struct {
    PropertyIndicator a, b;
    Extended typedA, typedB;
    Extended T, P;  // the state they were written from, K and kPa
    const char* phase;
  } cases[] = {
      {kT, kU, 3966.542155L, 12154.53583L, 3966.5421545201966L, 533.1115704448051L, "vapour"},
      {kT, kH, 2340.566387L, 7691.451593L, 2340.566387487986L, 3.4488174130111102L, "vapour"},
      {kT, kU, 2340.566387L, 6610.941136L, 2340.566387487986L, 3.4488174130111102L, "vapour"},
      {kT, kH, 5155.345718L, 19846.84236L, 5155.345718325296L, 16.701462773399122L, "vapour"},
      {kT, kU, 5155.345718L, 17466.89031L, 5155.345718325296L, 16.701462773399122L, "vapour"},
      {kT, kH, 5781.8455L, 23364.13005L, 5781.845499999999L, 1.2582564728343228L, "vapour"},
      {kT, kU, 5781.8455L, 20694.98038L, 5781.845499999999L, 1.2582564728343228L, "vapour"},
      {kH, kV, -589.7100895L, 0.001071249845L, 100.14899520868471L, 128.33943061148068L, "ice"},
      {kH, kV, 310.6848988L, 0.001025213325L, 347.42004955196126L, 37.3641916641543L, "liquid"},
      // A search for these ends on the saturated liquid, as a mixture of a
      // quality at a rounding of 0, at the foot of the band.
      {kH, kV, 47.74071089L, 0.0009978177374L, 284.5157L, 1.344198433L, "liquid"},
      {kH, kV, 258.6740710L, 0.001018034157L, 335, 21.67505527L, "liquid"},
      // The digits of v put the liquid's temperature a hair warm, its h
      // below the saturated liquid's there: the liquid was passed over for
      // ice at 1 GPa, and the pair refused as beyond the pressures.
      {kH, kV, 578.6159892L, 0.001077480887L, 410.7649384L, 337.5667519L, "liquid"},
  };
  const Slot forward[] = {nullptr, nullptr, nullptr, &TSubstanceObj::Enthalpy, &TSubstanceObj::IntEnergy,
                          &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  const std::regex band(R"(at any pressure from ([-+0-9.E]+) to ([-+0-9.E]+) kPa, so they do not fix the state)");
  for (const auto& c : cases) {
    char where[96];
    std::snprintf(where, sizeof where, "(%d, %d) of T = %.10Lg K, P = %.10Lg kPa", c.a, c.b, c.T, c.P);
    MessageText.clear();
    const Extended got = Run(&TSubstanceObj::Pressure, {c.a, c.b}, {c.typedA, c.typedB});
    EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(got);
    EXPECT_NE(MessageText.find(std::string("fit Water ") + c.phase + " at any pressure from "), std::string::npos)
        << where << ": " << MessageText;
    std::smatch m;
    if (std::regex_search(MessageText, m, band)) {
      // The ends as shown, to half a unit of their last digit at most.
      const Extended low = std::strtold(m[1].str().c_str(), nullptr), high = std::strtold(m[2].str().c_str(), nullptr);
      EXPECT_LT(low, high) << where << ": " << MessageText;
      EXPECT_LE(low, c.P * (1 + 1e-9L)) << where << ": " << MessageText;
      EXPECT_GE(high, c.P * (1 - 1e-9L)) << where << ": " << MessageText;
      EXPECT_LT(high - low, 0.1L * c.P) << where << ": " << MessageText;
    } else {
      ADD_FAILURE() << where << ": no band in " << MessageText;
    }
    const Extended a = c.a == kT ? c.T : Run(forward[c.a], {kT, kP}, {c.T, c.P});
    const Extended b = Run(forward[c.b], {kT, kP}, {c.T, c.P});
    ASSERT_LE(ErrCode, 0) << where;
    EXPECT_NEAR(Run(&TSubstanceObj::Pressure, {c.a, c.b}, {a, b}), c.P, 1e-7L * c.P) << where << ": " << MessageText;
    EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
  }
}

// Beside the vapour's side of the dome the vapour equation lies below the
// saturation fits in s (and, at some temperatures, in h and u), so a vapour a
// millionth below the saturation pressure shares its values with a mixture of
// high quality. Every pair of the vapour's values gives the vapour back or is
// refused naming both states; none answers the mixture in silence.
TEST_F(WaterTest, VapourBesideTheDomeIsNeverAnsweredAsAMixture) {
  const Slot slots[] = {nullptr, &TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy, &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  const std::pair<PropertyIndicator, PropertyIndicator> pairs[] = {
      {kT, kH}, {kT, kU}, {kT, kS}, {kP, kH}, {kP, kU}, {kP, kS}, {kH, kS}, {kU, kS}, {kS, kV}, {kH, kV}, {kU, kV}};
  // A millionth below the dew pressure, or at the pressure given.
  const std::pair<Extended, Extended> states[] = {
      {300.0L, 0}, {373.15L, 0}, {500.0L, 0}, {600.0L, 0}, {473.051996478230877274L, 1550.40610263816201098L},
      // So close below the dew pressure that the search for the vapour's
      // pressure stopped on the dew pressure itself: the mixture was given.
      {369.7015685877563L, 89.43536231265942L}};
  // The vapour a refusal names is the one given, to the digits shown.
  const std::regex vapourNamed(R"(([0-9.]+) (kPa|K) \(vapour\))");
  for (const auto& [T, given] : states) {
    const Extended P = given > 0 ? given : Run(&TSubstanceObj::Pressure, {kT, kX}, {T, 1}) * (1 - 1e-6L);
    Extended state[7] = {0, T, P};
    for (PropertyIndicator k : {kH, kU, kS, kV}) state[k] = Run(slots[k], {kT, kP}, {T, P});
    ASSERT_EQ(Run(&TSubstanceObj::Quality, {kT, kP}, {T, P}), 100);
    int refused = 0;
    for (const auto& [a, b] : pairs) {
      char where[60];
      std::snprintf(where, sizeof where, "T = %Lg K from (%d,%d)", T, a, b);
      MessageText.clear();
      const Extended x = Run(&TSubstanceObj::Quality, {a, b}, {state[a], state[b]});
      if (ErrCode == 100) {
        ++refused;
        EXPECT_NE(MessageText.find("vapour"), std::string::npos) << where << ": " << MessageText;
        EXPECT_NE(MessageText.find("two-phase"), std::string::npos) << where << ": " << MessageText;
        std::smatch named;
        if (std::regex_search(MessageText, named, vapourNamed)) {
          const std::string shown = named[1];
          const size_t dot = shown.find('.');
          const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
          const Extended half = 0.5L * std::pow(10.0L, -static_cast<Extended>(decimals));
          EXPECT_NEAR(std::stold(shown), named[2] == "K" ? T : P, half * (1 + 1e-9L)) << where << ": " << MessageText;
        }
        continue;
      }
      EXPECT_LE(ErrCode, 0) << where;
      EXPECT_EQ(x, 100) << where;
      const PropertyIndicator other = a == kT ? kP : kT;
      EXPECT_NEAR(Run(slots[other], {a, b}, {state[a], state[b]}), state[other], 1e-6L * state[other]) << where;
    }
    // The fold is there at every one of these temperatures.
    EXPECT_GT(refused, 0) << T;
  }
  // Such vapours' values as typed to ten digits. Within the digits of h or
  // u the vapour at the dew pressure may fit, where no vapour of T has the
  // value itself (the mixture was given in silence, or no state at all):
  // the vapour's band of pressures up to the dew pressure is named. Two
  // caloric values of a vapour there may pass the vapour equation's edge at
  // saturation by their digits: that vapour comes back, or is named.
  const struct {
    PropertyIndicator a;
    Extended va;
    PropertyIndicator b;
    Extended vb;
    const char* named;  // nullptr: the vapour at 277.6543202 K comes back
  } typed[] = {
      {kT, 369.7015685877563L, kS, 7.396694689L, "(two-phase) and 89.43536 kPa (vapour)"},
      // 1.39706277 kPa, a hundred-millionth below the dew pressure.
      {kT, 285.1L, kH, 2524.139610L, "1.3971 kPa (two-phase) and from 1.397062 to 1.397063 kPa (vapour)"},
      // 0.6501588451 kPa, likewise.
      {kT, 274, kU, 2377.456248L, "fit Water vapour at any pressure from 0.650158 to 0.650159 kPa"},
      // 0.8427081499 kPa and 4.48528416 kPa, likewise: no state was found,
      // or the mixture was given.
      {kH, 2510.559072L, kS, 9.040737146L, nullptr},
      {kH, 2510.559072L, kV, 151.9663188L, nullptr},
      {kU, 2418.448020L, kV, 31.23261009L, "304.1356 K (two-phase) and 304.1358 K (vapour)"},
  };
  for (const auto& t : typed) {
    char where[60];
    std::snprintf(where, sizeof where, "(%d, %d) = (%.10Lg, %.10Lg)", t.a, t.b, t.va, t.vb);
    MessageText.clear();
    const PropertyIndicator wanted = t.a == kT ? kP : kT;
    const Extended got = Run(slots[wanted], {t.a, t.b}, {t.va, t.vb});
    if (t.named == nullptr) {
      EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
      EXPECT_NEAR(got, 277.6543202L, 1e-9L * 277.6543202L) << where;
      EXPECT_EQ(Run(&TSubstanceObj::Quality, {t.a, t.b}, {t.va, t.vb}), 100) << where;
      continue;
    }
    EXPECT_EQ(ErrCode, 100) << where << ": " << static_cast<double>(got);
    EXPECT_NE(MessageText.find(t.named), std::string::npos) << where << ": " << MessageText;
  }
}

// The saturated vapour's u or s typed to ten digits may pass the fits' own
// by the last one, where the vapour equation holds no vapour of that value
// at T: the saturated vapour is still the state (it was refused as none).
// So is the saturated liquid whose h the rounding puts below its own, which
// no liquid of T has (refused as none where h is hundreds of kJ/kg), and the
// saturated vapour whose h passes its own at P by more than the searches'
// tolerance.
TEST_F(WaterTest, SaturatedValueTypedToTenDigitsIsTheSaturatedState) {
  const struct {
    PropertyIndicator by;  // kT or kP: the other value given
    Extended T;            // K
    PropertyIndicator kind;
    Extended value, P;  // P: kPa
    Extended x;
  } rows[] = {
      {kT, 273.6424778L, kU, 2374.9606L, 0.6336018108L, 1},
      {kT, 273.6424778L, kS, 9.129230251L, 0.6336018108L, 1},
      {kT, 306.9500253L, kS, 8.373979596L, 5.256236157L, 1},
      // Over ice: the vapour a millionth below its vapour pressure.
      {kT, 267.1952783L, kH, 2489.859359L, 0.3701773465L, 1},
      {kT, 550, kH, 1220.062229L, 6119.082279L, 0},
      {kP, 483.2475716L, kH, 2795.898341L, 1909.637558L, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.value));
    const bool byT = r.by == kT;
    const std::initializer_list<Extended> given = {byT ? r.T : r.P, r.value};
    EXPECT_EQ(Run(&TSubstanceObj::Quality, {r.by, r.kind}, given), r.x);
    ASSERT_LE(ErrCode, 0) << MessageText;
    if (byT) {
      EXPECT_NEAR(Run(&TSubstanceObj::Pressure, {kT, r.kind}, given), r.P, 1e-8L * r.P);
    } else {
      EXPECT_NEAR(Run(&TSubstanceObj::Temperature, {kP, r.kind}, given), r.T, 1e-9L * r.T);
    }
  }
}

// The vapour's entropy comes from the slope of the vapour pressure, whose
// interval must not reach the ice's pressure below 32 F: just above the
// triple point it stays within 0.2 % of IAPWS-95 (it was a tenth too high).
TEST_F(WaterTest, SaturatedVapourEntropyHoldsJustAboveTheTriplePoint) {
  const struct {
    Extended T, sg;  // K, kJ/kg-K (IAPWS-95)
  } rows[] = {{273.16L, 9.15549L}, {273.17L, 9.15523L}, {273.19L, 9.15469L}, {273.205L, 9.15429L}, {273.3L, 9.15174L}};
  for (const auto& r : rows) {
    EXPECT_NEAR(Run(&TSubstanceObj::Entropy, {kT, kX}, {r.T, 1}), r.sg, 2e-3L * r.sg) << static_cast<double>(r.T);
    EXPECT_LE(ErrCode, 0);
  }
}

// A mixture's two values either give it back or are refused naming the two
// mixtures that have them: beside the triple point (s and x of a liquid's
// mixture are also those of an ice's) and close to the critical point, where
// the saturation fits turn. Never the other mixture in silence.
TEST_F(WaterTest, MixturesOfTheSameValuesAreNamedOrGivenBack) {
  const Slot slots[] = {nullptr, &TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy, &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  const struct {
    Extended T, x;
    PropertyIndicator a, b;
    const char* both;  // nullptr: the mixture comes back; else the refusal's words
  } cases[] = {
      {273.1672621L, 0.7543670016L, kH, kS, nullptr},
      {273.1672621L, 0.7543670016L, kU, kS, nullptr},
      {273.1672621L, 0.7543670016L, kS, kV, nullptr},
      {273.1985L, 0.9121515339L, kH, kS, nullptr},
      // Ice with a trace of vapour 0.2 K above the coldest ice: both
      // crossings of the qualities lie between the sweep's first points.
      {100.2L, 8.251998229765478e-05L, kH, kS, nullptr},
      {100.2L, 8.251998229765478e-05L, kU, kS, nullptr},
      // The same a kelvin below the melting line, in the sweep's last cell.
      {272, 1e-4L, kH, kS, nullptr},
      {272, 1e-4L, kU, kS, nullptr},
      {273.2275177L, 0.9825200561L, kS, kX, "fit two-phase Water states at two temperatures, 272.95 K and 273.23 K"},
      {273.1674664L, 0.07112358967L, kS, kX, "fit two-phase Water states at two temperatures, 273.17 K and 273.23 K"},
      {646.9739477L, 0.3720364924L, kH, kS, "fit two-phase Water states at two temperatures, 639.81 K and 646.97 K"},
      {646.2240896L, 0.4214936887L, kH, kS, "fit two-phase Water states at two temperatures, 644.38 K and 646.22 K"},
      {630.4670983L, 0.043038515L, kU, kS, "fit two-phase Water states at two temperatures, 629.22 K and 630.47 K"},
      {645.856305L, 0.6894126481L, kS, kX, "fit two-phase Water states at two temperatures, 642.28 K and 645.86 K"},
      // s at x = 0.54 falls from the ice's mixtures to a least value and
      // rises again past its greatest: three temperatures, every one named
      // (two named alone left out the mixture given).
      {606.1201868L, 0.5396100353L, kS, kX,
       "fit two-phase Water states at three temperatures, 257.84 K, 355.09 K and 606.12 K"},
      {384.8417582L, 0.458829806L, kS, kX, "fit two-phase Water states at three temperatures, 231.04 K, 318.17 K and 384.84 K"},
      {647.1287279L, 0.4454454932L, kH, kS,
       "fit two-phase Water states at three temperatures, 645.85 K, 647.13 K and 647.23 K"},
      // Three mixtures, at 646.33 K, 646.74 K and 647.24 K: all are named.
      {646.7424341L, 0.448692705L, kH, kS,
       "fit two-phase Water states at three temperatures, 646.33 K, 646.74 K and 647.24 K"},
  };
  for (const auto& c : cases) {
    char where[80];
    std::snprintf(where, sizeof where, "T = %Lg K, x = %Lg from (%d,%d)", c.T, c.x, c.a, c.b);
    Extended state[8] = {0, c.T};
    for (PropertyIndicator k : {kH, kU, kS, kV}) state[k] = Run(slots[k], {kT, kX}, {c.T, c.x});
    state[kX] = c.x;
    MessageText.clear();
    const Extended T = Run(&TSubstanceObj::Temperature, {c.a, c.b}, {state[c.a], state[c.b]});
    if (c.both == nullptr) {
      EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
      EXPECT_NEAR(T, c.T, 1e-7L * c.T) << where;
    } else {
      EXPECT_EQ(ErrCode, 100) << where << ": T = " << static_cast<double>(T);
      EXPECT_NE(MessageText.find(c.both), std::string::npos)
          << where << ": " << MessageText;
    }
  }
}

// Ice with a trace of vapour near the coldest ice, its values typed to ten
// digits: h (or u) and s of such a mixture change alike along the saturation
// line, so the digits fix its temperature to some 1e-4 K only; the state
// found gives both values back to those digits.
TEST_F(WaterTest, IceWithATraceOfVapourTypedToTenDigitsComesBack) {
  const struct {
    PropertyIndicator kind;
    Extended value, s;
  } cases[] = {{kH, -589.5735474L, -2.605052208L}, {kU, -589.5773648L, -2.605052208L}};
  const Slot slot[] = {nullptr, nullptr, nullptr, &TSubstanceObj::Enthalpy, &TSubstanceObj::IntEnergy};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Extended T = Run(&TSubstanceObj::Temperature, {c.kind, kS}, {c.value, c.s});
    ASSERT_LE(ErrCode, 0) << MessageText;
    EXPECT_NEAR(T, 100.2L, 2e-4L);
    const Extended x = Run(&TSubstanceObj::Quality, {c.kind, kS}, {c.value, c.s});
    EXPECT_NEAR(x, 8.251998229765478e-05L, 1e-7L);
    EXPECT_NEAR(Run(slot[c.kind], {kT, kX}, {T, x}), c.value, 1e-9L * std::fabs(c.value));
    EXPECT_NEAR(Run(&TSubstanceObj::Entropy, {kT, kX}, {T, x}), c.s, 1e-9L * std::fabs(c.s));
  }
}

// The saturation fits and the liquid's compression work part a little: h
// and s of a wet state of little quality are also those of a liquid a few
// kelvin warmer at some kPa, and such a pair names both, with the second wet
// state the fits' waves put beside the first; u and s (the liquid's u is that
// of its temperature alone) and a wetter state come back.
TEST_F(WaterTest, WetStateOfLittleQualityAndAWarmerLiquidAreBothNamed) {
  const struct {
    Extended T, x;
    PropertyIndicator a;
    const char* both;  // nullptr: the mixture comes back
  } cases[] = {
      {273.1667892L, 0.004819011354L, kH,
       "three temperatures, 273.17 K (two-phase), 274.76 K (two-phase) and 276.02 K (liquid)"},
      {280, 0.001L, kH, "three temperatures, 276.79 K (two-phase), 280 K (two-phase) and 280.59 K (liquid)"},
      {300, 0.0005L, kH, "three temperatures, 300 K (two-phase), 300.09 K (two-phase) and 300.29 K (liquid)"},
      // Ice and its mixtures with vapour part alike.
      {101, 1e-6L, kH, "three temperatures, 100.931 K (two-phase), 101 K (two-phase) and 101.003 K (ice)"},
      {273.1667892L, 0.004819011354L, kU, nullptr},
      {280, 0.02L, kH, nullptr},
      // Over ice: no state was found at all.
      {270, 0.001L, kH, nullptr},
  };
  for (const auto& c : cases) {
    char where[80];
    std::snprintf(where, sizeof where, "T = %Lg K, x = %Lg from (%d,s)", c.T, c.x, c.a);
    const Extended y = Run(c.a == kH ? &TSubstanceObj::Enthalpy : &TSubstanceObj::IntEnergy, {kT, kX}, {c.T, c.x});
    const Extended s = Run(&TSubstanceObj::Entropy, {kT, kX}, {c.T, c.x});
    MessageText.clear();
    const Extended T = Run(&TSubstanceObj::Temperature, {c.a, kS}, {y, s});
    if (c.both == nullptr) {
      EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
      EXPECT_NEAR(T, c.T, 1e-7L * c.T) << where;
    } else {
      EXPECT_EQ(ErrCode, 100) << where << ": T = " << static_cast<double>(T);
      EXPECT_NE(MessageText.find(std::string("fit Water states at ") + c.both), std::string::npos)
          << where << ": " << MessageText;
    }
  }
  // As typed, ten digits: the wet state they came from is among those named.
  // Ice a millionth above its vapour pressure (267.1952783 K, 0.3701777167
  // kPa) has an h that the digits leave a rounding below the saturated ice's,
  // and a wet state 0.07 K colder has both values to those digits too.
  const struct {
    Extended h, s;
    const char* all;
  } typed[] = {
      {17.43151227L, 0.06237258439L,
       "three temperatures, 274.33 K (two-phase), 275.07 K (two-phase) and 277.28 K (liquid)"},
      {17.44638466L, 0.0624500312L,
       "three temperatures, 273.68 K (two-phase), 275.73 K (two-phase) and 277.29 K (liquid)"},
      {-345.8438033L, -1.266340554L, "two temperatures, 267.12 K (two-phase) and 267.2 K (ice)"},
  };
  for (const auto& t : typed) {
    MessageText.clear();
    const Extended T = Run(&TSubstanceObj::Temperature, {kH, kS}, {t.h, t.s});
    EXPECT_EQ(ErrCode, 100) << static_cast<double>(t.h) << ": T = " << static_cast<double>(T);
    EXPECT_NE(MessageText.find(std::string("fit Water states at ") + t.all), std::string::npos) << MessageText;
  }
  // Ice compressed by more work than the fits part by has no wet twin; its
  // pressure comes from that work, which the digits of h and s fix only to
  // a band.
  MessageText.clear();
  Run(&TSubstanceObj::Temperature, {kH, kS}, {-345.84379L, -1.266340554L});
  EXPECT_EQ(ErrCode, 100);
  EXPECT_NE(MessageText.find("fit Water ice at any pressure from 0.3822 to 0.3825 kPa"), std::string::npos)
      << MessageText;
  // The same ice from its values worked out comes back.
  const Extended iceT = 267.1952783L, iceP = 0.38235L;
  const Extended h = Run(&TSubstanceObj::Enthalpy, {kT, kP}, {iceT, iceP});
  const Extended s = Run(&TSubstanceObj::Entropy, {kT, kP}, {iceT, iceP});
  EXPECT_NEAR(Run(&TSubstanceObj::Temperature, {kH, kS}, {h, s}), iceT, 1e-7L);
  EXPECT_LE(ErrCode, 0) << MessageText;
  EXPECT_EQ(Run(&TSubstanceObj::Quality, {kH, kS}, {h, s}), -100);
}

// Above the critical pressure the pair of T and P calls a state liquid below
// the temperature WaterTsat gives there (692.13 K at 35 MPa); where the vapour
// equation is denser than the critical volume the liquid fits answer, and
// every pair of the state's values gives it back or says why not.
TEST_F(WaterTest, LiquidFitsAnswerPastTheCriticalTemperatureWhereTheVapourEquationFails) {
  const Slot slots[] = {nullptr, &TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy, &TSubstanceObj::Entropy, &TSubstanceObj::Volume,
                        &TSubstanceObj::Quality};
  // The liquid's volume is the saturated-liquid fit at 756.6241712 F,
  // 0.0353595345 ft3/lbm (mpmath).
  EXPECT_NEAR(Run(&TSubstanceObj::Volume, {kT, kP}, {675.718984L, 34996.5L}), 0.0022074236L, 0.0022074236L * 1e-6L);
  EXPECT_EQ(Run(&TSubstanceObj::Quality, {kT, kP}, {675.718984L, 34996.5L}), -100);
  const struct {
    Extended T, P;
  } states[] = {{675.718984L, 34996.5L}, {660, 30000}, {678, 33000}, {650, 28000}};
  for (const auto& state : states) {
    Extended values[8] = {0, state.T, state.P};
    for (int k = kH; k <= kX; ++k) values[k] = Run(slots[k], {kT, kP}, {state.T, state.P});
    ASSERT_EQ(values[kX], -100) << static_cast<double>(state.T);
    const struct {
      PropertyIndicator a, b;
      const char* why;  // nullptr: the state comes back
    } pairs[] = {{kT, kH, nullptr},
                 {kP, kH, nullptr},
                 {kP, kS, nullptr},
                 {kP, kV, nullptr},
                 {kH, kV, nullptr},
                 // Mixtures near the critical point share h and s with it.
                 {kH, kS, "These values of h and s fit "},
                 {kT, kS, "takes its liquid as incompressible"},
                 {kU, kV, "takes its liquid as incompressible"}};
    for (const auto& pair : pairs) {
      char where[80];
      std::snprintf(where, sizeof where, "%Lg K, %Lg kPa from (%d,%d)", state.T, state.P, pair.a, pair.b);
      MessageText.clear();
      const PropertyIndicator wanted = pair.a == kT ? kP : kT;
      const Extended got = Run(slots[wanted], {pair.a, pair.b}, {values[pair.a], values[pair.b]});
      if (pair.why != nullptr) {
        EXPECT_EQ(ErrCode, 100) << where;
        EXPECT_NE(MessageText.find(pair.why), std::string::npos) << where << ": " << MessageText;
        continue;
      }
      EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
      EXPECT_NEAR(got, values[wanted], 1e-6L * values[wanted]) << where;
      EXPECT_EQ(SteamStateCache[6], -100) << where;
    }
  }
}

// Above 31.3 MPa the liquid fits end past the entropy (above 32.8 MPa the
// energy, above 33.6 MPa the enthalpy) of the coldest vapour the vapour
// equation describes there, up to 7 K warmer: a liquid near the fits' top and
// a warmer vapour share P and that value, and above 679 K a liquid's T and s
// (above 686 K its T and u), which leave its pressure open, are a vapour's at
// a lower pressure too. Both are named, from values worked out and typed to
// ten digits alike; the volume jumps up across the top and fixes the state,
// as does a liquid's s below the coldest vapour's.
TEST_F(WaterTest, LiquidAndVapourOfOneValueAcrossTheLiquidFitsTopAreBothNamed) {
  const Slot slots[] = {nullptr, &TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy, &TSubstanceObj::Entropy, &TSubstanceObj::Volume};
  const struct {
    Extended T, P;  // the state the values come from, K and kPa
    PropertyIndicator a, b;
    const char* both;  // nullptr: the state comes back
  } cases[] = {
      {700, 34000, kP, kS, "at two temperatures, 685.82 K (liquid) and 700 K (vapour)"},
      {689, 34000, kP, kS, "at two temperatures, 689 K (liquid) and 705.51 K (vapour)"},
      {693, 34000, kP, kH, "at two temperatures, 688.74 K (liquid) and 693 K (vapour)"},
      {694, 34000, kP, kU, "at two temperatures, 687.6 K (liquid) and 694 K (vapour)"},
      {685, 33000, kP, kS, "at two temperatures, 685 K (liquid) and 694.42 K (vapour)"},
      // The vapour equation holds right above the fits' top here.
      {681, 31700, kP, kS, "at two temperatures, 681 K (liquid) and 683.11 K (vapour)"},
      {685, 33000, kT, kS, "at two pressures, 30900 kPa (vapour) and from 32570 to 35474 kPa (liquid)"},
      {690, 35000, kT, kU, "at two pressures, 32215 kPa (vapour) and from 34261 to 35474 kPa (liquid)"},
      {700, 34000, kP, kV, nullptr},
      {680, 34000, kP, kS, nullptr},
  };
  const std::regex vapourNamed(R"(([0-9.]+) (K|kPa) \(vapour\))");
  for (const auto& c : cases) {
    const Extended a = c.a == kT ? c.T : c.a == kP ? c.P : Run(slots[c.a], {kT, kP}, {c.T, c.P});
    const Extended b = Run(slots[c.b], {kT, kP}, {c.T, c.P});
    ASSERT_LE(ErrCode, 0);
    const PropertyIndicator wanted = c.a == kT ? kP : kT;
    for (const bool typed : {false, true}) {
      // Typed: ten significant digits, as a table of results shows them.
      const auto shownAs = [typed](Extended value) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.9Le", value);
        return typed ? std::strtold(digits, nullptr) : value;
      };
      const Extended va = shownAs(a), vb = shownAs(b);
      char where[96];
      std::snprintf(where, sizeof where, "(%d, %d) of %Lg K, %Lg kPa%s", c.a, c.b, c.T, c.P, typed ? ", typed" : "");
      MessageText.clear();
      const Extended got = Run(slots[wanted], {c.a, c.b}, {va, vb});
      if (c.both == nullptr) {
        EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
        EXPECT_NEAR(got, wanted == kT ? c.T : c.P, 1e-7L * (wanted == kT ? c.T : c.P)) << where;
        continue;
      }
      EXPECT_EQ(ErrCode, 100) << where << ": " << static_cast<double>(got);
      EXPECT_NE(MessageText.find(std::string("fit Water states ") + c.both), std::string::npos)
          << where << ": " << MessageText;
      // The vapour named has the value, to the digits it is shown to.
      std::smatch named;
      const std::string said = MessageText;
      if (!std::regex_search(said, named, vapourNamed)) {
        ADD_FAILURE() << where << ": no vapour in " << said;
        continue;
      }
      const Extended shown = std::stold(named[1].str());
      const Extended there = Run(slots[c.b], {kT, kP}, {wanted == kT ? shown : c.T, wanted == kT ? c.P : shown});
      EXPECT_LE(ErrCode, 0) << where;
      EXPECT_NEAR(there, b, 1e-4L * std::fabs(b)) << where << ": " << said;
    }
  }
}

// A saturated vapour's own T with h, u or s, as its digits are shown, may
// pass the saturated value by the last digits: it is the
// saturated vapour, or where the vapour equation lies below the fits there,
// refused naming it and the vapour beside it; never a vapour in silence, never
// refused as no state.
TEST_F(WaterTest, SaturatedVapourFromTAndItsOwnValueComesBackOrIsNamed) {
  const struct {
    PropertyIndicator kind;
    Slot forward;
  } kinds[] = {{kH, &TSubstanceObj::Enthalpy}, {kU, &TSubstanceObj::IntEnergy}, {kS, &TSubstanceObj::Entropy}};
  const Extended temperatures[] = {273.94256355078795L, 307.6005122163926L, 323.4483267L, 366.73697071199206L,
                                   373.15L, 454.9104529979367L, 553.3454434791913L, 584.0341177206851L};
  int answered = 0;
  for (const Extended T : temperatures) {
    const Extended Psat = Run(&TSubstanceObj::Pressure, {kT, kX}, {T, 1});
    for (const auto& k : kinds) {
      char where[60];
      std::snprintf(where, sizeof where, "T = %Lg K, kind %d", T, k.kind);
      // The value as fifteen digits show it, which a user would type back.
      char digits[40];
      std::snprintf(digits, sizeof digits, "%.15Lg", Run(k.forward, {kT, kX}, {T, 1}));
      const Extended value = std::strtold(digits, nullptr);
      MessageText.clear();
      const Extended P = Run(&TSubstanceObj::Pressure, {kT, k.kind}, {T, value});
      if (ErrCode == 100) {
        // Named by their pressures, or above 505 K as the fits' overlap.
        const bool named = MessageText.find("fit Water states at two pressures") != std::string::npos &&
                           MessageText.find("(two-phase) and ") != std::string::npos;
        const bool overlap = MessageText.find("fit both a two-phase mixture and a vapour") != std::string::npos;
        EXPECT_TRUE(named || overlap) << where << ": " << MessageText;
        continue;
      }
      ++answered;
      EXPECT_LE(ErrCode, 0) << where << ": " << GetMessageText(ErrCode);
      EXPECT_NEAR(P, Psat, 1e-9L * Psat) << where;
      EXPECT_NEAR(Run(&TSubstanceObj::Quality, {kT, k.kind}, {T, value}), 1, 1e-9L) << where;
    }
  }
  // Where the vapour equation lies above the fits the state itself comes back.
  EXPECT_GT(answered, 0);
}

// The warning's band of a liquid whose pressure the digits of T leave open
// by some ten-thousandths of a kPa: it holds P and is no wider than that.
static void ExpectLiquidBandHolds(const std::string& said, Extended P, const char* where) {
  static const std::regex band(R"(compressed liquid at any pressure from ([0-9.]+) to ([0-9.]+) kPa;)");
  std::smatch m;
  if (!std::regex_search(said, m, band)) {
    ADD_FAILURE() << where << ": no band in " << said;
    return;
  }
  const Extended low = std::strtold(m[1].str().c_str(), nullptr), high = std::strtold(m[2].str().c_str(), nullptr);
  EXPECT_LE(low, P) << where << ": " << said;
  EXPECT_GE(high, P) << where << ": " << said;
  EXPECT_LT(high - low, 2e-3L) << where << ": " << said;
}

// A liquid a hair above its vapour pressure: T and h are also those of a wet
// state of all but no quality, which is given with the warning that names the
// liquid, however little its pressure parts from the saturation pressure (by
// the band that T's ten digits leave open); h and v give the liquid back to
// the digits of its pressure.
TEST_F(WaterTest, LiquidJustAboveItsVapourPressureIsNamedOrGivenBack) {
  const struct {
    Extended T, P;  // K, kPa
  } liquids[] = {{282.7381077L, 1.193951038L}, {281.8065865L, 1.12146463L}, {331.1935362L, 18.17202888L},
                 {314.1801074L, 7.785208641L}, {273.187316L, 0.8584455403L}, {279.6555287L, 0.9683031563L}};
  for (const auto& l : liquids) {
    char where[60];
    std::snprintf(where, sizeof where, "T = %Lg K, P = %Lg kPa", l.T, l.P);
    ASSERT_EQ(Run(&TSubstanceObj::Quality, {kT, kP}, {l.T, l.P}), -100) << where;
    const Extended h = Run(&TSubstanceObj::Enthalpy, {kT, kP}, {l.T, l.P});
    const Extended v = Run(&TSubstanceObj::Volume, {kT, kP}, {l.T, l.P});
    SetupForWarnings();
    Run(&TSubstanceObj::Pressure, {kT, kH}, {l.T, h});
    EXPECT_LE(ErrCode, 0) << where;
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u) << where;
    ExpectLiquidBandHolds(WarningsState.WarningLines.front(), l.P, where);
    EXPECT_NEAR(Run(&TSubstanceObj::Pressure, {kH, kV}, {h, v}), l.P, 1e-7L * l.P) << where;
    EXPECT_NEAR(Run(&TSubstanceObj::Temperature, {kH, kV}, {h, v}), l.T, 1e-9L * l.T) << where;
  }
}

// The same liquids' T and h typed to ten digits: T's last digit moves the
// liquid's pressure by some ten-thousandths of a kPa, so the warning names
// the band the digits leave open, which holds the liquid they came from (it
// named one pressure that missed it, 2.0798 kPa for 2.0796705).
TEST_F(WaterTest, TypedTAndHOfALiquidJustAboveItsVapourPressureWarnOfItsBand) {
  const struct {
    Extended typedT, typedH;
    Extended P, Psat;  // kPa: the liquid's, and the wet state's
  } cases[] = {
      {291.2831404L, 76.06238610L, 2.0796705L, 2.079510046L},
      {278.1234567L, 20.92665913L, 0.8707727082L, 0.8707627082L},
      {282.6543211L, 39.94008548L, 1.187335114L, 1.187235114L},
      {288.3333333L, 63.72408660L, 1.725209324L, 1.724209324L},
  };
  for (const auto& c : cases) {
    char where[64];
    std::snprintf(where, sizeof where, "T = %.10Lg K, P = %.10Lg kPa", c.typedT, c.P);
    SetupForWarnings();
    EXPECT_NEAR(Run(&TSubstanceObj::Pressure, {kT, kH}, {c.typedT, c.typedH}), c.Psat, 1e-9L * c.Psat) << where;
    EXPECT_LE(ErrCode, 0) << where << ": " << MessageText;
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u) << where;
    ExpectLiquidBandHolds(WarningsState.WarningLines.front(), c.P, where);
  }
}

// T with u or s of a liquid just above its vapour pressure, typed to ten
// digits: within T's digits the liquid's value passes the saturated liquid's
// at T, so a search ends on a wet state of a quality at a rounding of 0. The
// liquid keeps the value at any pressure above the vapour pressure, so both
// are named, the liquid's band holding the state the values came from; never
// the wet state alone in silence.
TEST_F(WaterTest, TypedValuesOfALiquidJustAboveItsVapourPressureNameTheWetStateToo) {
  const struct {
    Extended T;
    PropertyIndicator kind;
    Extended value, P;  // the liquid's pressure, kPa
  } rows[] = {
      {273.2183203L, kU, 0.2911900146L, 0.6357288L},
      {273.4724691L, kS, 0.003711861621L, 0.6475153991L},
  };
  const std::regex band(R"(\(two-phase\) and from ([-+0-9.E]+) to ([-+0-9.E]+) kPa \((liquid)\))");
  for (const auto& r : rows) {
    char where[60];
    std::snprintf(where, sizeof where, "T = %.10Lg K, kind %d", r.T, r.kind);
    MessageText.clear();
    const Extended got = Run(&TSubstanceObj::Pressure, {kT, r.kind}, {r.T, r.value});
    EXPECT_EQ(ErrCode, 100) << where << ": P = " << static_cast<double>(got);
    EXPECT_NE(MessageText.find("fit Water states at two pressures"), std::string::npos) << where << ": " << MessageText;
    std::smatch m;
    if (std::regex_search(MessageText, m, band)) {
      EXPECT_LE(std::strtold(m[1].str().c_str(), nullptr), r.P) << where << ": " << MessageText;
      EXPECT_GE(std::strtold(m[2].str().c_str(), nullptr), r.P) << where << ": " << MessageText;
    } else {
      ADD_FAILURE() << where << ": no liquid band in " << MessageText;
    }
  }
}
