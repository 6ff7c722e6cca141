// Inverse pairs against the forward call: a state given by (T, P) or (T, x)
// in each region, then every pair of its properties that the fluid solves
// must give back its temperature, pressure and volume.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "real_fluids/MartinHouSolver.h"
#include "tests/real_fluids/FluidFixture.h"

namespace {

constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy, U = kPropIntEnergy,
                            S = kPropEntropy, V = kPropVolume, X = kPropQuality;
constexpr int32_t kR134aMH = 19, kR410A = 45;

using PairList = std::vector<std::pair<PropertyIndicator, PropertyIndicator>>;

struct RegionRec {
  const char* name;
  PropertyIndicator kind2;  // P for a single phase, X for a two-phase state
  Extended T, second;
  // Pairs that two states share here, so that the solver's choice of the
  // other one is no fault.
  PairList ambiguous = {};
};

struct FluidRec {
  const char* name;
  int32_t code;
  std::vector<RegionRec> regions;
  // The inverse pairs to try in a single phase (a two-phase state adds the
  // pairs with x and leaves out (T, P)).
  std::vector<std::pair<PropertyIndicator, PropertyIndicator>> pairs;
};

const std::vector<std::pair<PropertyIndicator, PropertyIndicator>> kSinglePhasePairs = {
    {T, H}, {T, U}, {T, S}, {T, V}, {P, H}, {P, U}, {P, S}, {P, V}, {H, S}, {U, S}, {H, V}, {U, V}, {S, V}};

class InversePairsTest : public FluidTest {
 protected:
  // Property Kind of the state of (Kind1, Value1, Kind2, Value2).
  Extended Of(int32_t code, PropertyIndicator kind, PropertyIndicator kind1, Extended value1,
              PropertyIndicator kind2, Extended value2) {
    static constexpr Slot kSlots[] = {&TSubstanceObj::Temperature, &TSubstanceObj::Pressure,
                                      &TSubstanceObj::Enthalpy,    &TSubstanceObj::IntEnergy,
                                      &TSubstanceObj::Entropy,     &TSubstanceObj::Volume,
                                      &TSubstanceObj::Quality};
    return Value(code, kSlots[kind - 1], {kind1, kind2}, {value1, value2});
  }

  void ExpectRoundTrips(const FluidRec& fluid, Extended tolerance) {
    for (const RegionRec& region : fluid.regions) {
      Extended state[8];
      for (PropertyIndicator kind : {H, U, S, V, region.kind2 == P ? X : P}) {
        state[kind] = Of(fluid.code, kind, T, region.T, region.kind2, region.second);
        ASSERT_LE(ErrCode, 0) << fluid.name << " " << region.name;
      }
      state[T] = region.T;
      state[region.kind2] = region.second;
      std::vector<std::pair<PropertyIndicator, PropertyIndicator>> pairs = fluid.pairs;
      if (region.kind2 == X) {
        pairs.insert(pairs.end(), {{P, X}, {H, X}, {U, X}, {S, X}, {V, X}});
      } else {
        pairs.push_back({T, P});
      }
      for (const auto& [a, b] : pairs) {
        if (std::find(region.ambiguous.begin(), region.ambiguous.end(), std::make_pair(a, b)) !=
            region.ambiguous.end()) {
          continue;
        }
        const std::string what = std::string(fluid.name) + " " + region.name + " from (" + "TPHUSVX"[a - 1] +
                                 "," + "TPHUSVX"[b - 1] + ")";
        for (PropertyIndicator wanted : {T, P, V}) {
          if (wanted == a || wanted == b) continue;
          // Each inverse call solves: neither result cache may answer it.
          PropResults.fill(0);
          MHLastFluid = kMHNoCachedFluid;
          const Extended value = Of(fluid.code, wanted, a, state[a], b, state[b]);
          // A pair that fits a second state is refused with both named.
          if (ErrCode == 100 && MessageText.find(" at two ") != std::string::npos) break;
          const Extended expected = state[wanted];
          EXPECT_TRUE(ErrCode <= 0 && std::fabs(value - expected) <= tolerance * std::fabs(expected))
              << what << ": " << "TPHUSVX"[wanted - 1] << " = " << static_cast<double>(value) << " for "
              << static_cast<double>(expected) << " (error " << ErrCode << " " << ErrParam[2] << ")";
        }
      }
    }
  }
};

TEST_F(InversePairsTest, HelmholtzFluidsGiveBackTheStateOfEveryPair) {
  const FluidRec fluids[] = {
      {"Steam_IAPWS",
       kSteamIAPWS,
       // A compressed liquid's h exceeds that of the saturated liquid of
       // its temperature, so (T, h) is also a wet state of little quality:
       // the solver gives that one.
       {{"liquid", P, 350, 5000, {{T, H}}},
        {"vapour", P, 600, 1000},
        {"supercritical", P, 800, 40000},
        // The lowest pressure taken: the search for P must reach its end.
        {"vapour at the lowest pressure, 300 K", P, 300, 1e-6L},
        {"vapour at the lowest pressure, 500 K", P, 500, 1e-6L},
        {"two-phase", X, 450, 0.4L},
        {"two-phase near the triple point", X, 276.16L, 0.5L},
        // Along the saturated liquid h and s change in the ratio of the
        // wet states beside it, so (h, s) there fixes P only to the rounding
        // times a large factor.
        {"saturated liquid", X, 500, 0, {{H, S}}}},
       kSinglePhasePairs},
      {"CarbonDioxide",
       kCarbonDioxide,
       {{"liquid", P, 250, 5000},
        {"vapour", P, 280, 2000},
        {"supercritical", P, 350, 20000},
        {"two-phase", X, 270, 0.3L},
        {"saturated liquid", X, 270, 0, {{H, S}}}},
       kSinglePhasePairs},
      {"Nitrogen",
       kNitrogen,
       {{"liquid", P, 90, 2000, {{T, H}}},
        {"vapour", P, 300, 1000},
        {"vapour below the triple point's pressure", P, 88, 3.4L},
        {"supercritical", P, 200, 10000},
        {"two-phase", X, 100, 0.6L},
        // The saturated vapour's h and u pass a maximum, so (h, x) and
        // (u, x) fit two temperatures and are refused.
        {"saturated vapour", X, 101, 1, {{H, X}, {U, X}}}},
       kSinglePhasePairs},
      // Between the top of its equation's dome (4811.7 kPa) and its critical
      // pressure the isobars cross the equation's own dome a few hundredths
      // of a kelvin above TCrit, where the density jumps; the states beside
      // the jump once ended in "did not converge", forward and from
      // (P, h), (P, u) or (P, s).
      {"R23",
       kR23,
       {{"liquid-like just above TCrit", P, 299.293L, 4819.92L},
        {"beside the jump", P, 299.3123L, 4820.05905L},
        {"at PCrit", P, 299.3790598L, 4827.3L},
        {"gas-like above the jump", P, 299.5785793L, 4851.4365L}},
       kSinglePhasePairs},
      // The inverse of its vapour-pressure ancillary lands above TCrit for
      // this mixture's pressure, 2.3 kPa below PCrit; (P, x) once answered
      // 405.4000043 K and (P, h), (P, u), (P, s) "did not converge".
      {"Ammonia_ha", kAmmonia, {{"two-phase 0.044 K below TCrit", X, 405.3558719L, 0.4066676662L}}, kSinglePhasePairs},
  };
  for (const FluidRec& fluid : fluids) ExpectRoundTrips(fluid, 1e-6L);
}

// The compressed liquid of these fluids is the saturated liquid of its
// temperature with the given pressure (the warning says so): no pair but
// (T, P) can recover that pressure, so the liquid is left out here.
TEST_F(InversePairsTest, MartinHouFluidsGiveBackTheStateOfEveryPair) {
  const FluidRec fluids[] = {
      {"R134a",
       kR134aMH,
       {{"vapour", P, 320, 500}, {"supercritical", P, 420, 6000}, {"two-phase", X, 280, 0.4L}},
       kSinglePhasePairs},
      {"R410A",
       kR410A,
       // The published set is poor in dense states above TCrit; a blend's wet
       // states follow mixing rules that differ from pair to pair, so they
       // agree only to about 1e-4 and are left out.
       {{"vapour", P, 300, 800}, {"supercritical", P, 400, 5000}},
       kSinglePhasePairs},
  };
  for (const FluidRec& fluid : fluids) ExpectRoundTrips(fluid, 1e-6L);
}

// A vapour of several cubic metres a kilogram lies far from the start of the
// Martin-Hou (h, v) and (u, v) iteration; it still comes back.
TEST_F(InversePairsTest, MartinHouDiluteVapourFromACaloricValueAndV) {
  for (PropertyIndicator kind : {H, U}) {
    const Extended v = Of(kR134aMH, V, T, 262, P, 4), y = Of(kR134aMH, kind, T, 262, P, 4);
    PropResults.fill(0);
    MHLastFluid = kMHNoCachedFluid;
    const Extended back = Of(kR134aMH, T, kind, y, V, v);
    EXPECT_LE(ErrCode, 0) << "TPHUSVX"[kind - 1];
    EXPECT_NEAR(back, 262, 262e-6L) << "TPHUSVX"[kind - 1];
  }
}

// A call whose given values, or whose inverse state, lie outside the
// formulation ends with that substance's message, never with a number.
TEST_F(InversePairsTest, StatesOutsideTheFormulationsAreRefused) {
  const struct {
    const char* name;
    int32_t code;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
    const char* provided;  // the %%2 of 137, when not empty
  } cases[] = {
      {"Steam_IAPWS h far above", kSteamIAPWS, &TSubstanceObj::Temperature, {P, H}, {100, 1e7L}, 137, "above 5000 K"},
      {"Steam_IAPWS s far above", kSteamIAPWS, &TSubstanceObj::Temperature, {P, S}, {100, 20}, 137, "above 5000 K"},
      {"Steam_IAPWS below the ice point", kSteamIAPWS, &TSubstanceObj::Temperature, {P, H}, {100, -100}, 137,
       "below 273.15 K"},
      {"Steam_IAPWS compressed beyond PMax", kSteamIAPWS, &TSubstanceObj::Pressure, {T, V}, {400, 1e-4L}, 140, ""},
      {"Steam_IAPWS negative volume", kSteamIAPWS, &TSubstanceObj::Pressure, {T, V}, {400, -1}, 1131, ""},
      {"Nitrogen zero volume", kNitrogen, &TSubstanceObj::Enthalpy, {T, V}, {300, 0}, 1131, ""},
      {"CarbonDioxide above 800 MPa", kCarbonDioxide, &TSubstanceObj::Volume, {T, P}, {400, 900000}, 140, ""},
      {"CarbonDioxide (T,v) beyond 800 MPa", kCarbonDioxide, &TSubstanceObj::Pressure, {T, V}, {400, 4e-4L}, 140,
       ""},
      // The saturated vapour's h passes a maximum near 506 K.
      {"Steam_IAPWS h and x at two temperatures", kSteamIAPWS, &TSubstanceObj::Temperature, {H, X},
       {2802.335623L, 1}, 100, ""},
      {"R134a at 1500 K", kR134aMH, &TSubstanceObj::Enthalpy, {T, P}, {1500, 100}, 137, "1500 K"},
      {"R410A wet at 100 K", kR410A, &TSubstanceObj::Enthalpy, {T, X}, {100, 0.5L}, 137, "100 K"},
      {"R134a negative volume", kR134aMH, &TSubstanceObj::Pressure, {T, V}, {300, -1}, 1131, ""},
      {"R134a h of no state at this T", kR134aMH, &TSubstanceObj::Pressure, {T, H}, {300, 5000}, 1132, ""},
  };
  for (const auto& c : cases) {
    ErrParam = {};
    PropResults.fill(0);
    MHLastFluid = kMHNoCachedFluid;
    Value(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (*c.provided != 0) { EXPECT_EQ(ErrParam[2], c.provided) << c.name; }
  }
}

}  // namespace
