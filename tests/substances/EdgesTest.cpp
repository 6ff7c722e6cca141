// Inverse calls that come back to the state a forward call made, and calls at
// the edges of each formulation that end with a message instead of a number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "foundation/Messages.h"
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
    MessageText.clear();
    return Evaluate(code, slot, kinds, values);
  }

  // The text the user is shown for the pending error.
  static std::string Said() { return ErrCode == 100 ? MessageText : GetMessageText(ErrCode); }
};

// The letters by which the tables name a pair of property kinds.
PropertyIndicator KindNamed(char letter) {
  switch (letter) {
    case 'T': return kT;
    case 'P': return kP;
    case 'h': return kH;
    case 'u': return kU;
    case 's': return kS;
    case 'v': return kV;
    default: return kX;
  }
}

// A state from (T, P) or (T, x), then each listed pair of its own values
// (two letters, "Ph" for P and h) gives back its temperature, or its
// pressure when T is in the pair. Pairs listed as refused end with a
// message instead: Water's incompressible liquid leaves the pressure open to
// every pair without h or P, and two-phase states of equal s and x lie at two
// temperatures (the mixture's s passes a minimum along the saturation line).
// Steam's compressed liquid has the h of a wet mixture of the same T, which
// T and h answer; its saturated vapour's h and u recur at a second
// temperature; P and x answer on the vapour-pressure equation's line, up to
// 0.03 K from the formulation's own.
TEST_F(EdgesTest, InversePairsReturnTheirStateOrAreRefused) {
  struct Case {
    const char* what;
    int32_t code;
    PropertyIndicator second;  // kP or kX
    Extended T, secondValue, tolerance;
    const char* pairs;
    const char* refused;
  };
  const char* const kAll = "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv";
  const Case cases[] = {
      {"Water liquid 300 K 10 MPa", kWater, kP, 300, 10000, 1e-4L, "Ph Pu Ps Pv hs hv", "Tu Ts Tv us uv sv"},
      {"Water ice 260 K 100 kPa", kWater, kP, 260, 100, 1e-4L, "Ph Pu Ps hs hv", "Tu Ts Tv us uv sv"},
      {"Water liquid above the critical pressure", kWater, kP, 600, 30000, 1e-4L, "Ph Pu Ps Pv hs hv", "Tv sv"},
      {"Water mixture 400 K", kWater, kX, 400, 0.5L, 1e-4L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv hx ux vx",
       "sx"},
      {"Water mixture 330 K, x 0.001", kWater, kX, 330, 0.001L, 1e-4L, "Ph Ps Pv hv us uv sv Th Ts Tv hx sx", ""},
      {"Water mixture 550 K, x 0.05", kWater, kX, 550, 0.05L, 1e-4L, kAll, ""},
      {"Water vapour 500 K 100 kPa", kWater, kP, 500, 100, 1e-4L, kAll, ""},
      {"Water vapour 850 K 100 kPa", kWater, kP, 850, 100, 1e-4L, kAll, ""},
      {"Water vapour 1500 K 1 kPa", kWater, kP, 1500, 1, 1e-4L, kAll, ""},
      {"Water supercritical 800 K 30 MPa", kWater, kP, 800, 30000, 1e-4L, kAll, ""},
      {"Water supercritical 700 K 23 MPa", kWater, kP, 700, 23000, 1e-4L, kAll, ""},
      // P with s or v of a thin vapour, a dense one and a liquid come back to
      // the last digits, not where a search on 1e-7 of the residual stops.
      {"Water vapour 483.2847 K 0.0315 kPa", kWater, kP, 483.2847L, 0.03152518772L, 1e-11L, "Ph Pu Ps Pv", ""},
      {"Water vapour 939.1125 K 10 MPa", kWater, kP, 939.1125L, 10000, 1e-11L, "Ph Pu Ps Pv", ""},
      {"Water liquid 300 K 100 kPa", kWater, kP, 300, 100, 1e-11L, "Ph Pu Ps Pv", ""},
      {"Steam liquid 350 K 1 MPa", kSteam, kP, 350, 1000, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Tu Ts Tv", ""},
      {"Steam liquid 300 K 100 kPa", kSteam, kP, 300, 100, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Tu Ts Tv", ""},
      {"Steam liquid 500 K 50 MPa", kSteam, kP, 500, 50000, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Tu Ts Tv", ""},
      {"Steam mixture 450 K", kSteam, kX, 450, 0.3L, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv hx ux vx", ""},
      {"Steam saturated vapour 450 K", kSteam, kX, 450, 1, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv vx", "hx ux"},
      {"Steam saturated vapour 373.15 K", kSteam, kX, 373.15L, 1, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv", ""},
      {"Steam saturated liquid 520 K", kSteam, kX, 520, 0, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv hx ux sx vx",
       ""},
      {"Steam mixture 400 K, x 0.001", kSteam, kX, 400, 0.001L, 1e-6L, kAll, ""},
      {"Steam mixture near the triple point", kSteam, kX, 276.16L, 0.5L, 1e-6L,
       "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv hx ux vx", "sx"},
      {"Steam mixture 640 K, x 0.3", kSteam, kX, 640, 0.3L, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv vx", ""},
      {"Steam mixture 600 K", kSteam, kX, 600, 0.7L, 1e-6L, "Ph Pu Ps Pv hs hv us uv sv Th Tu Ts Tv", ""},
      {"Steam vapour 600 K 1 MPa", kSteam, kP, 600, 1000, 1e-6L, kAll, ""},
      {"Steam supercritical 700 K 30 MPa", kSteam, kP, 700, 30000, 1e-6L, "Ph Pu Ps hs hv us uv sv Th Tu Ts", ""},
  };
  auto slotFor = [](PropertyIndicator a, PropertyIndicator b) {
    return a == kT || b == kT ? &TSubstanceObj::Pressure : &TSubstanceObj::Temperature;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.code, &TSubstanceObj::Enthalpy, {kT, c.second}, {c.T, c.secondValue});
    ASSERT_EQ(ErrCode, 0) << Said();
    const auto state = SteamStateCache;
    for (const auto& [list, refused] : {std::pair{c.pairs, false}, std::pair{c.refused, true}}) {
      for (std::string_view rest = list; rest.size() >= 2; rest.remove_prefix(std::min<size_t>(3, rest.size()))) {
        const PropertyIndicator a = KindNamed(rest[0]), b = KindNamed(rest[1]);
        SCOPED_TRACE(std::string(rest.substr(0, 2)));
        // Steam would serve a pair of its stored state's own values from the
        // store; the inverse call must solve.
        SteamStateCache.fill(0);
        const Extended found = Run(c.code, slotFor(a, b), {a, b}, {state[a - 1], state[b - 1]});
        if (refused) {
          EXPECT_EQ(ErrCode, 100) << found;
          continue;
        }
        // A pair that fits a second state (a compressed liquid of the h of a
        // wet state, say) is refused with both named.
        if (ErrCode == 100 && MessageText.find(" at two ") != std::string::npos) continue;
        EXPECT_EQ(ErrCode, 0) << Said();
        const Extended expected = a == kT || b == kT ? state[1] : state[0];
        EXPECT_NEAR(found, expected, std::fabs(expected) * c.tolerance);
        // A liquid's T comes back long before its P: the pressure is checked
        // as well, from the state the call left.
        if (a != kP && b != kP) {
          EXPECT_NEAR(SteamStateCache[1], state[1], state[1] * c.tolerance) << "P";
        }
      }
    }
  }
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
  // The dry bulb of nearly boiling air, which the secant from 300 K misses.
  const Extended Whot = Run(kMoistAirCode, &TSubstanceObj::HumRat, {kT, kP, kR}, {95, 101.325L, 0.5L});
  EXPECT_NEAR(Run(kMoistAirCode, &TSubstanceObj::Temperature, {kR, kP, kW}, {0.5L, 101.325L, Whot}), 95, 95e-6L);
  // Dry air from its enthalpy: a relative humidity of 0 is a state here.
  const Extended hDry = Run(kMoistAirCode, &TSubstanceObj::Enthalpy, {kT, kP, kR}, {40, 101.325L, 0});
  EXPECT_NEAR(Run(kMoistAirCode, &TSubstanceObj::Temperature, {kH, kP, kR}, {hDry, 101.325L, 0}), 40, 40e-6L);
  EXPECT_EQ(ErrCode, 0);
}

// Each call ends with its message: the number, and a piece of the text the
// user reads.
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
      {"Water negative volume", kWater, K, &TSubstanceObj::Pressure, kT, kV, none, 400, -1, 0, 1131,
       "specific volume supplied to this property function is not positive"},
      {"Steam negative volume", kSteam, K, &TSubstanceObj::Pressure, kT, kV, none, 400, -1, 0, 1131,
       "is not positive"},
      {"Water negative pressure", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 400, -5, 0, 144, ""},
      {"Water at no pressure", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 400, 0, 0, 1154, "not positive"},
      {"Steam at no pressure", kSteam, K, &TSubstanceObj::Temperature, kP, kH, none, 0, 2500, 0, 1154,
       "not positive"},
      {"Water compressed liquid from T and v", kWater, K, &TSubstanceObj::Pressure, kT, kV, none, 300, 0.001002L, 0,
       100, "T and v do not fix the pressure of a liquid state"},
      {"Water compressed liquid from u and s", kWater, F, &TSubstanceObj::Pressure, kU, kS, none, 48.3570313L,
       0.0938631458L, 0, 100, "u and s do not fix the pressure of a liquid state"},
      {"Water h below the liquid's", kWater, K, &TSubstanceObj::Pressure, kT, kH, none, 300, 50, 0, 206, ""},
      {"Water h above every vapour's at 212 F", kWater, F, &TSubstanceObj::Pressure, kT, kH, none, 212, 1160, 0, 206,
       ""},
      {"Water vapour over ice from T and h", kWater, F, &TSubstanceObj::Pressure, kT, kH, none, 20, 1069.87689482344L, 0, 100,
       "Below 0 C (32 F) the Water correlations give the vapour one value of h"},
      {"Water above its temperatures", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 6000, 100, 0, 137,
       "100 K to 5810.9 K. The temperature provided to this function is 6000 K."},
      // Absolute zero is below every range, not negative, and is named as
      // the 0 K it is, also when the correlations work in Fahrenheit.
      {"Water at absolute zero", kWater, K, &TSubstanceObj::Enthalpy, kT, kP, none, 0, 100, 0, 137,
       "The temperature provided to this function is 0 K."},
      {"Water at absolute zero in C", kWater, C, &TSubstanceObj::Enthalpy, kT, kP, none, -273.15L, 100, 0, 137,
       "The temperature provided to this function is 0 K."},
      {"Steam at absolute zero", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 0, 100, 0, 137,
       "The temperature provided to this function is 0 K."},
      {"Water inverse above its temperatures", kWater, K, &TSubstanceObj::Temperature, kP, kH, none, 100, 1e5L, 0,
       137, "is above 5810.9 K (the state that these values give)"},
      {"Water mixture above the critical pressure", kWater, F, &TSubstanceObj::Enthalpy, kP, kX, none, 3300, 0.5L, 0,
       209, ""},
      // Beyond where the liquid fits reach above the critical pressure (692.1
      // K at 35 MPa), up to 697.3 K the vapour equation is denser than the
      // critical volume.
      {"Water vapour equation near the critical point", kWater, K, &TSubstanceObj::Volume, kT, kP, none, 695, 35000,
       0, 100, "do not describe states this close to the critical point"},
      // The vapour at 710.33 F and 3625.944 psia (650 K, 25 MPa), whose h and
      // s the saturation fits also give a mixture at 676 F.
      {"Water vapour and mixture of one h and s", kWater, F, &TSubstanceObj::Temperature, kH, kS, none, 1010.10839L,
       1.14426782L, 0, 100, "fit both a two-phase mixture and a vapour"},
      // The saturated vapour at 11417.75702 kPa, its u typed to ten digits:
      // a vapour 7 K warmer was given in silence.
      {"Water saturated vapour's typed u and P", kWater, K, &TSubstanceObj::Temperature, kP, kU, none, 11417.75702L,
       2568.143252L, 0, 100, "fit both a two-phase mixture and a vapour"},
      // The mixture at 400 F has the s of two colder ones as well: all three
      // are named.
      {"Water s and x at three temperatures", kWater, F, &TSubstanceObj::Temperature, kS, kX, none, 1.04688L, 0.5L, 0,
       100, "fit two-phase Water states at three temperatures, -21.78 F, 127.43 F and 399.99 F"},
      {"Water no state from h and s", kWater, K, &TSubstanceObj::Temperature, kH, kS, none, 100, 9, 0, 1132,
       "No state of Water has these values of h and s."},
      {"Water above 350 atm", kWater, C, &TSubstanceObj::Enthalpy, kT, kP, none, 100, 35001, 0, 151, ""},
      // The mixture of quality 0.9 at 600 K; its h at 0.9 peaks between.
      {"Steam h and x at two temperatures", kSteam, K, &TSubstanceObj::Temperature, kH, kX, none, 2559.77669275L,
       0.9L, 0, 100, "fit two-phase Steam states at two temperatures, 440.4 K and 600 K, so"},
      {"Steam v and x at two temperatures", kSteam, K, &TSubstanceObj::Temperature, kV, kX, none, 0.002814190904L,
       0.001L, 0, 100, "fit two-phase Steam states at two temperatures, 371.4 K and 647 K, so"},
      // u at 0.65 peaks near 609 K: both lay in the sweep's last even cell,
      // and 602.4 K was given for the mixture at 615.3 K (grid seed 1618).
      {"Steam u and x at two temperatures near 610 K", kSteam, K, &TSubstanceObj::Temperature, kU, kX, none,
       2150.244862L, 0.6497246845L, 0, 100, "fit two-phase Steam states at two temperatures, 602.4 K and 615.3 K, so"},
      // At 980 MPa the cold isochore of 281.41 K turns back: P, h, u and s
      // fall again as T rises, and each pair of them with v fits 310-314 K
      // as well.
      {"Steam h and v at 980 MPa", kSteam, K, &TSubstanceObj::Temperature, kH, kV, none, 901.313728864996L,
       0.00081133115915787L, 0, 100, "at two temperatures, 281.41 K and 310.56 K"},
      {"Steam u and v at 980 MPa", kSteam, K, &TSubstanceObj::Pressure, kU, kV, none, 106.208811081055L,
       0.00081133115915787L, 0, 100, "at two temperatures, 281.41 K and 312.96 K"},
      {"Steam s and v at 980 MPa", kSteam, K, &TSubstanceObj::Pressure, kS, kV, none, 0.143033671833838L,
       0.00081133115915787L, 0, 100, "at two temperatures, 281.41 K and 313.57 K"},
      // At 2.8 GPa the isobar's volume falls from 260 K to a least one near
      // 432 K and rises again: a volume above that least one fits a warmer
      // liquid too, and none below it fits a colder state.
      {"Steam P and v at 2.8 GPa", kSteam, K, &TSubstanceObj::Temperature, kP, kV, none, 2.802372154E+06L,
       7.326332304E-04L, 0, 100, "at two temperatures, 401.03 K and 468.85 K"},
      {"Steam v below the least one at 2.8 GPa", kSteam, K, &TSubstanceObj::Temperature, kP, kV, none,
       2.802372154E+06L, 7.314E-04L, 0, 1132, "No state of Steam has these values of P and v."},
      // At 2.8 GPa the liquid of 401.03 K shares its h and s with one of
      // 286.72 K, its h and v with one of 376.71 K; the liquid of 270 K its h
      // and s with one of 512.97 K.
      {"Steam h and s at 2.8 GPa", kSteam, K, &TSubstanceObj::Temperature, kH, kS, none, 2.609526493E+03L,
       9.777481537E-01L, 0, 100, "at two temperatures, 286.72 K and 401.03 K"},
      {"Steam h and v at 2.8 GPa", kSteam, K, &TSubstanceObj::Temperature, kH, kV, none, 2.609526493E+03L,
       7.326332304E-04L, 0, 100, "at two temperatures, 376.71 K and 401.03 K"},
      {"Steam h and s at 2.8 GPa and 270 K", kSteam, K, &TSubstanceObj::Temperature, kH, kS, none, 2.759335418E+03L,
       1.711724131E+00L, 0, 100, "at two temperatures, 270 K and 512.97 K"},
      // The liquid of 262 K at 2.8 GPa, as cold as the range allows: its h
      // and s are a liquid's of 545.79 K too, its u and s those of a wet
      // state of 8.6 % vapour.
      {"Steam h and s at 2.8 GPa and 262 K", kSteam, K, &TSubstanceObj::Temperature, kH, kS, none, 2.821657991E+03L,
       1.938742515E+00L, 0, 100, "at two temperatures, 262 K and 545.79 K"},
      {"Steam u and s at 2.8 GPa and 262 K", kSteam, K, &TSubstanceObj::Temperature, kU, kS, none, 6.466333305E+02L,
       1.938742515E+00L, 0, 100, "at two temperatures, 262 K (liquid) and 385.32 K (two-phase)"},
      // At the highest pressure the liquid of 262 K shares its h and v with
      // one of 622.41 K, its u and v with one of 478.03 K.
      {"Steam h and v at 3 GPa and 262 K", kSteam, K, &TSubstanceObj::Temperature, kH, kV, none, 3.024556522E+03L,
       7.733163566E-04L, 0, 100, "at two temperatures, 262 K and 622.41 K"},
      {"Steam u and v at 3 GPa and 262 K", kSteam, K, &TSubstanceObj::Temperature, kU, kV, none, 7.046074517E+02L,
       7.733163566E-04L, 0, 100, "at two temperatures, 262 K and 478.03 K"},
      // At 900 MPa the isobars of the cold liquid turn as well: the liquid of
      // 275.7 K shares its u with two warmer liquids of the isobar, and its h
      // and s with two more liquids, or u and s with another; every one is
      // named.
      {"Steam P and u at 900 MPa", kSteam, K, &TSubstanceObj::Temperature, kP, kU, none, 900000, 88.3977152311369L, 0,
       100, "at three temperatures, 275.7 K, 284.19 K and 302.13 K"},
      {"Steam h and s at 900 MPa", kSteam, K, &TSubstanceObj::Temperature, kH, kS, none, 826.984074662292L,
       0.110422407083651L, 0, 100, "at three temperatures, 275.7 K, 276.61 K and 304.63 K"},
      {"Steam u and s at 900 MPa", kSteam, K, &TSubstanceObj::Temperature, kU, kS, none, 88.3977152311369L,
       0.110422407083651L, 0, 100, "at two temperatures, 275.7 K and 301.79 K"},
      // The liquid of 281.4 K at 980 MPa: its h and s are no more refused as
      // of no state, and the two liquids that share them are named with it.
      {"Steam h and s at 980 MPa", kSteam, K, &TSubstanceObj::Temperature, kH, kS, none, 901.328911634913L,
       0.143087626487814L, 0, 100, "at three temperatures, 265.42 K, 281.4 K and 312.49 K"},
      {"Steam u and s at 980 MPa", kSteam, K, &TSubstanceObj::Temperature, kU, kS, none, 106.219004493056L,
       0.143087626487814L, 0, 100, "at two temperatures, 281.4 K and 312.55 K"},
      // The saturated liquid is densest near 277 K: its volume at 274.59 K
      // is that of 280.51 K as well, both in the sweep's first cell, and the
      // warmer was answered.
      {"Steam v and x beside the liquid's greatest density", kSteam, K, &TSubstanceObj::Temperature, kV, kX, none,
       0.001000126924L, 0, 0, 100, "at two temperatures, 274.6 K and 280.5 K, so"},
      // A wet volume passes a minimum a few kelvin below the critical point.
      {"Steam v and x near the critical point", kSteam, K, &TSubstanceObj::Temperature, kV, kX, none,
       0.00288228677038163L, 0.232L, 0, 100, "fit two-phase Steam states at two temperatures, 641.2 K and 646.5 K"},
      // The vapour 5 K above saturation at 21.36 MPa: the saturation fits
      // give a mixture at 644.3 K the same h.
      {"Water P and h of a near-critical vapour", kWater, K, &TSubstanceObj::Temperature, kP, kH, none, 21355.86L,
       2574.04269736186L, 0, 100, "fit both a two-phase mixture and a vapour"},
      {"Water P and s of a near-critical vapour", kWater, K, &TSubstanceObj::Volume, kP, kS, none, 21355.86L,
       5.16641839655574L, 0, 100, "fit both a two-phase mixture and a vapour"},
      // The liquid at 280 K a millionth above its vapour pressure: its u and
      // s fix the pressure only to a part in a thousand.
      {"Steam u and s of a liquid at its vapour pressure", kSteam, K, &TSubstanceObj::Pressure, kU, kS, none,
       28.7850269751038L, 0.104078015609809L, 0, 100, "hardly fix the pressure of this compressed liquid"},
      // The saturated vapour 0.1 K below the critical point: the vapour
      // equation has its h and s at 715 K and 34 MPa.
      {"Water h and s of a saturated vapour near the critical point", kWater, K, &TSubstanceObj::Temperature, kH, kS,
       none, 2639.05255613382L, 5.15725564182051L, 0, 100, "fit both a vapour and a two-phase mixture"},
      // Ice is bulkier than the liquid: its volume at 260 K is that of a
      // wet state of little quality at one atmosphere.
      {"Water P and v of ice and of a wet state", kWater, K, &TSubstanceObj::Temperature, kP, kV, none, 101.325L,
       0.00108864867L, 0, 100, "260 K (ice) and 373.16 K (two-phase)"},
      {"Steam P and v at two temperatures", kSteam, K, &TSubstanceObj::Temperature, kP, kV, none, 6619.2L,
       0.0009968058447L, 0, 100, "at two temperatures, 276.1"},
      {"Steam above 2500 K", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 20000, 100, 0, 137,
       "173.15 K to 2500 K. The temperature provided to this function is 20000 K."},
      {"Steam above 3000 MPa", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 300, 4e6L, 0, 140, ""},
      {"Steam inverse beyond 2500 K from h", kSteam, K, &TSubstanceObj::Temperature, kP, kH, none, 100, 1e7L, 0, 137,
       "(the state that these values give)"},
      {"Steam inverse beyond 2500 K from s", kSteam, K, &TSubstanceObj::Temperature, kP, kS, none, 100, 20, 0, 137,
       "(the state that these values give)"},
      {"Steam liquid below 260 K", kSteam, K, &TSubstanceObj::Enthalpy, kT, kP, none, 250, 100, 0, 137,
       "260 K to 2500 K for liquid water. The temperature provided to this function is 250 K."},
      {"Steam liquid below 260 K from P and h", kSteam, K, &TSubstanceObj::Temperature, kP, kH, none, 100, -100, 0,
       137, "for liquid water"},
      {"AirH2O dew point of dry air", kMoistAirCode, C, &TSubstanceObj::DewPoint, kT, kP, kR, 25, 101.325L, 0, 100,
       "Dry air"},
      {"AirH2O supersaturated", kMoistAirCode, C, &TSubstanceObj::RelHum, kT, kP, kW, 25, 101.325L, 0.05L, 1155,
       "the air would be supersaturated"},
      {"AirH2O at -150 C", kMoistAirCode, C, &TSubstanceObj::HumRat, kT, kP, kR, -150, 101.325L, 0.5L, 137,
       "173.15 K to 473.15 K"},
      {"AirH2O dry bulb beyond the range", kMoistAirCode, C, &TSubstanceObj::Temperature, kR, kP, kW, 0.01L, 101.325L,
       0.5L, 137, "above 473.15 K (the state that these values give)"},
      {"AirH2O dew point below the range", kMoistAirCode, C, &TSubstanceObj::DewPoint, kT, kP, kW, 25, 101.325L,
       1e-9L, 137, "below 173.15 K (the state that these values give)"},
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
    EXPECT_EQ(ErrCode, c.err) << Said();
    EXPECT_NE(Said().find(c.text), std::string::npos) << Said();
  }
}

}  // namespace
