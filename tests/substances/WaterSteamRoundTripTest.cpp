// Round trips of Water and Steam over their ranges, and the same pairs just
// outside them.
#include "substances/Steam.h"
#include "substances/Water.h"
#include "tests/real_fluids/RoundTripGrid.h"

namespace {

using namespace round_trip;

class WaterSteamRoundTripTest : public RoundTripTest {
 protected:
  // Water solves anew at every call; Steam reuses a state only while the
  // cache's writer mark says it wrote it.
  static void Clear() { SteamStateCache.fill(0); }
};

// Water takes its liquid as incompressible: its u, s and v are those of the
// saturated liquid of its temperature, so no pair of them (or one with T)
// fixes the pressure.
constexpr const char* kIncompressible = "the liquid's u, s and v do not depend on its pressure";

TEST_F(WaterSteamRoundTripTest, WaterGivesBackEveryStateOrSaysWhyNot) {
  const std::vector<StateRec> states = {{"liquid", P, 300, 1000},
                                        {"liquid at 10 MPa", P, 350, 10000},
                                        {"hot liquid", P, 520, 30000},
                                        {"saturated liquid at 1 atm", X, 373.15L, 0},
                                        {"saturated liquid", X, 500, 0},
                                        {"wet", X, 450, 0.4L},
                                        {"wet near TCrit", X, 600, 0.9L},
                                        {"wet over ice", X, 260, 0.5L},
                                        {"saturated vapour", X, 500, 1},
                                        {"dilute vapour", P, 300, 3},
                                        {"vapour", P, 600, 1000},
                                        {"vapour at 20 MPa", P, 700, 20000},
                                        {"hot vapour", P, 1000, 30000},
                                        {"hot gas", P, 2000, 100}};
  std::vector<RefusalRec> refusals;
  for (const char* liquid : {"liquid", "liquid at 10 MPa", "hot liquid", "saturated liquid at 1 atm",
                             "saturated liquid"}) {
    for (const char* pair : {"TU", "TS", "TV", "US", "UV", "SV"}) refusals.push_back({liquid, pair, 100, kIncompressible});
  }
  Run({"Water", kWater, states, refusals}, Clear);
}

// Steam's P with x takes its temperature from the vapour-pressure equation,
// whose line lies up to 0.03 K from the formulation's own saturation (the
// formulation's temperatures are on the 1968 scale).
constexpr const char* kVapourPressureEquation = "the vapour-pressure equation's temperature";

TEST_F(WaterSteamRoundTripTest, SteamGivesBackEveryStateOrSaysWhyNot) {
  Run({"Steam",
       kSteam,
       {{"liquid", P, 300, 10000},
        {"cold liquid", P, 265, 1000},
        {"hot liquid", P, 600, 30000},
        {"liquid at 1000 MPa", P, 300, 1000000},
        {"saturated liquid at 1 atm", X, 373.15L, 0},
        {"saturated liquid", X, 500, 0},
        {"wet near the triple point", X, 273.16L, 0.5L},
        {"wet", X, 450, 0.4L},
        {"wet near TCrit", X, 646, 0.5L},
        {"saturated vapour", X, 500, 1},
        {"dilute vapour", P, 300, 3},
        {"vapour", P, 600, 1000},
        {"near critical", P, 650, 23000},
        {"supercritical", P, 800, 40000},
        {"dense supercritical", P, 1200, 100000},
        {"hot gas", P, 2000, 100},
        {"at the top of the range", P, 2400, 2000000}},
       // Above 100 MPa the formulation's cold liquid turns back along its
       // isobars (h, u and s fall again below about 280 K): h and s, or u
       // and s, fit a second liquid a kelvin cooler, and both are named.
       {{"liquid at 1000 MPa", "HS", 100, "isobars turn back in the cold liquid"},
        {"liquid at 1000 MPa", "US", 100, "isobars turn back in the cold liquid"}},
       {{"saturated liquid at 1 atm", "PX", 1e-3L, kVapourPressureEquation},
        {"saturated liquid", "PX", 1e-3L, kVapourPressureEquation},
        {"wet near the triple point", "PX", 1e-3L, kVapourPressureEquation},
        {"wet", "PX", 1e-3L, kVapourPressureEquation},
        {"wet near TCrit", "PX", 1e-3L, kVapourPressureEquation},
        {"saturated vapour", "PX", 1e-3L, kVapourPressureEquation}}},
      Clear);
}

// At the saturation pressure of its temperature a Steam state may be liquid,
// vapour or any mixture: T and P do not tell, as for every other substance.
TEST_F(WaterSteamRoundTripTest, SteamAtTheSaturationPressureOfItsTemperatureIsRefused) {
  for (Extended t : {300.0L, 400.0L, 600.0L}) {
    Clear();
    const Extended Psat = Of(kSteam, P, T, t, X, 0);
    Clear();
    Of(kSteam, V, T, t, P, Psat);
    EXPECT_EQ(ErrCode, 204) << static_cast<double>(t);
    // A kPa off, the phase is plain.
    Clear();
    EXPECT_EQ(Of(kSteam, X, T, t, P, Psat * 1.001L), -100);
    EXPECT_EQ(Of(kSteam, X, T, t, P, Psat * 0.999L), 100);
  }
}

}  // namespace
