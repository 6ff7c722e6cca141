// Round trips of Steam_IAPWS and the Helmholtz fluids over their ranges, and
// the same pairs just outside them.
#include "tests/real_fluids/RoundTripGrid.h"

namespace {

using namespace round_trip;

class HelmholtzRoundTripTest : public RoundTripTest {
 protected:
  static void Clear() { PropResults.fill(0); }

  // The state at T and P solved without the range test, as the plot points
  // are: values beyond the formulation's range to feed back.
  void Outside(int32_t code, const char* name, Extended t, Extended p) {
    THelmholtzFluid* fluid = Fluid(code);
    fluid->CheckOnly = false;
    fluid->SkipRangeCheck = 1;
    Clear();
    ErrCode = 0;
    SolveFluidState(*fluid, 2, kPropVolume, T, P, t, p);
    ASSERT_LE(ErrCode, 0) << name;
    Extended ref[8] = {};
    for (int32_t kind = T; kind <= X; ++kind) ref[kind] = PropResults[kind - 1];
    RunOutside(SubstanceTable[code].Name.c_str(), code, name, ref, false, Clear);
  }
};

TEST_F(HelmholtzRoundTripTest, SteamIAPWSGivesBackEveryStateOrSaysWhyNot) {
  Run({"Steam_IAPWS",
       kSteamIAPWS,
       {{"cold liquid", P, 275, 500},
        {"liquid at the density maximum", P, 277.13L, 101.325L},
        {"liquid", P, 300, 10000},
        {"hot liquid", P, 600, 30000},
        {"liquid near TCrit", P, 640, 25000},
        {"liquid at 900 MPa", P, 300, 900000},
        {"saturated liquid at 1 atm", X, 373.15L, 0},
        {"saturated liquid", X, 500, 0},
        {"saturated liquid near TCrit", X, 640, 0},
        {"wet near the triple point", X, 273.16L, 0.5L},
        {"wet", X, 450, 0.4L},
        {"wet near TCrit", X, 646, 0.5L},
        {"saturated vapour", X, 500, 1},
        {"dilute vapour", P, 300, 3},
        {"vapour", P, 600, 1000},
        {"vapour at 20 MPa", P, 650, 20000},
        {"near critical", P, 650, 23000},
        {"supercritical", P, 800, 40000},
        {"dense supercritical", P, 1200, 100000},
        {"hot gas", P, 2000, 100},
        {"hot gas at 900 MPa", P, 2000, 900000},
        {"at the top of the range", P, 5000, 100}},
       {},
       {}},
      Clear);
}

TEST_F(HelmholtzRoundTripTest, NitrogenGivesBackEveryStateOrSaysWhyNot) {
  Run({"Nitrogen",
       kNitrogen,
       {{"liquid near the triple point", P, 65, 1000},
        {"liquid", P, 90, 2000},
        {"liquid at 100 MPa", P, 100, 100000},
        {"saturated liquid at 1 atm", X, 77.35L, 0},
        {"saturated liquid near TCrit", X, 120, 0},
        {"wet near the triple point", X, 64, 0.5L},
        {"wet", X, 100, 0.6L},
        {"wet near TCrit", X, 125, 0.5L},
        {"saturated vapour at 1 atm", X, 77.35L, 1},
        {"vapour below the triple point's pressure", P, 88, 3.4L},
        {"vapour", P, 120, 2000},
        {"gas", P, 300, 1000},
        {"near critical", P, 127, 3500},
        {"supercritical", P, 200, 10000},
        {"gas at 100 MPa", P, 300, 100000},
        {"gas at 990 MPa", P, 300, 990000},
        {"hot gas", P, 1000, 100},
        {"at the top of the range", P, 2000, 1000000}},
       {},
       {}},
      Clear);
}

TEST_F(HelmholtzRoundTripTest, CarbonDioxideGivesBackEveryStateOrSaysWhyNot) {
  Run({"CarbonDioxide",
       kCarbonDioxide,
       {{"liquid near the triple point", P, 220, 1000},
        {"liquid", P, 250, 5000},
        {"liquid at 50 MPa", P, 300, 50000},
        {"liquid at 790 MPa", P, 250, 790000},
        {"saturated liquid", X, 270, 0},
        {"saturated liquid near TCrit", X, 303, 0},
        {"wet near the triple point", X, 217, 0.5L},
        {"wet", X, 270, 0.3L},
        {"saturated vapour", X, 300, 1},
        {"vapour", P, 280, 2000},
        {"dilute vapour", P, 220, 100},
        {"near critical", P, 305, 7500},
        {"supercritical", P, 350, 20000},
        {"hot gas", P, 500, 100},
        {"at the top of the range", P, 1100, 790000}},
       {},
       {}},
      Clear);
}

TEST_F(HelmholtzRoundTripTest, R134aGivesBackEveryStateOrSaysWhyNot) {
  Run({"R134a_ha",
       kR134a,
       {{"cold liquid", P, 180, 1000},
        {"liquid", P, 250, 5000},
        {"liquid at 70 MPa", P, 300, 69000},
        {"saturated liquid", X, 250, 0},
        {"wet", X, 300, 0.5L},
        {"wet near TCrit", X, 373, 0.5L},
        {"saturated vapour", X, 350, 1},
        {"vapour", P, 320, 500},
        {"dilute vapour", P, 200, 1},
        {"supercritical", P, 420, 6000},
        {"at the top of the range", P, 455, 69000}},
       {},
       {}},
      Clear);
}

TEST_F(HelmholtzRoundTripTest, StatesJustOutsideTheRangesGiveMessagesOnly) {
  Outside(kSteamIAPWS, "above 5000 K", 5100, 1000);
  Outside(kSteamIAPWS, "above 1000 MPa", 400, 1050000);
  Outside(kSteamIAPWS, "liquid below 273.15 K", 270, 1000);
  Outside(kNitrogen, "above 2000 K", 2050, 1000);
  Outside(kNitrogen, "above 1000 MPa", 300, 1050000);
  Outside(kCarbonDioxide, "above 1100 K", 1150, 1000);
  Outside(kCarbonDioxide, "above 800 MPa", 400, 850000);
  Outside(kR134a, "above 455 K", 470, 1000);
  Outside(kR134a, "above 70 MPa", 300, 75000);
}

}  // namespace
