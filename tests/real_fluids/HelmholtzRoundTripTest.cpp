// Round trips of Steam_IAPWS and the Helmholtz fluids over their ranges, and
// the same pairs just outside them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>

#include "tests/real_fluids/RoundTripGrid.h"
#include "real_fluids/FluidMessages.h"
#include "substances/SubstanceMessages.h"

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

// Steam_IAPWS at (T, P) against the IAPWS-95 formulation evaluated apart
// (python iapws, its density polished on P to rounding): the cold liquids at
// 900 and 980 MPa that inverses once answered with another state, the
// near-critical fluid, an ordinary liquid and a hot vapour. h and u are held
// against 100 kJ/kg and s against 1 kJ/kg-K where they pass near zero.
TEST_F(HelmholtzRoundTripTest, SteamIAPWSForwardValuesMatchAnIndependentEvaluation) {
  const struct {
    const char* name;
    Extended T, P, h, u, s, v;
  } states[] = {
      {"liquid at 900 MPa", 275.7L, 900000, 724.26764141333911L, -4.5654562349932348L, -0.24704728483150964L,
       0.00080981455294259206L},
      {"liquid at 980 MPa", 281.4L, 980000, 801.2049510388656L, 13.569291521558625L, -0.20253398846046514L,
       0.00080370985665031384L},
      {"fluid beside the critical point", 647, 22000, 2244.2111468716189L, 2153.8218600592591L, 4.6545425138521317L,
       0.0041086039460163449L},
      {"liquid", 300, 10000, 121.73428125687391L, 111.74382244367875L, 0.39029019101322082L,
       0.00099904588131941681L},
      {"hot vapour", 1000, 100, 3990.6593403175189L, 3529.2588483348218L, 9.4045366821122283L, 4.6140049198269697L},
  };
  for (const auto& st : states) {
    const struct {
      int32_t kind;
      Extended ref, floor;
    } expected[] = {{H, st.h, 100}, {U, st.u, 100}, {S, st.s, 1}, {V, st.v, 0}};
    for (const auto& e : expected) {
      Clear();
      const Extended value = Of(kSteamIAPWS, e.kind, T, st.T, P, st.P);
      EXPECT_LE(ErrCode, 0) << st.name << " " << Letter(e.kind);
      EXPECT_NEAR(value, e.ref, 1e-9L * std::max(std::fabs(e.ref), e.floor)) << st.name << " " << Letter(e.kind);
    }
  }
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

// Helium's equation gives no state at 100 MPa near 5 K: a liquid beside
// the dome must still be found below that, and a gas's isobar searched
// from above it. Its dense isotherms loop a second time, so a dense state
// has a twin of higher Gibbs energy beside it. Its dome, whose edges near
// TCrit are the equation's own, tops 1 kPa below PCrit: an isobar between
// crosses no dome.
TEST_F(HelmholtzRoundTripTest, HeliumGivesBackEveryStateOrSaysWhyNot) {
  Run({"Helium",
       kHelium,
       {{"liquid at 4.53 K", P, 4.5317333656L, 351.69509494L},
        {"liquid at 2.53 K", P, 2.53361501607L, 11.0138537163L},
        {"saturated liquid", X, 4, 0},
        {"wet", X, 4.5L, 0.5L},
        {"dense fluid above TCrit", P, 5.53408430956L, 27441.5498792L},
        {"gas", P, 20, 1000},
        {"hot gas at 97 MPa", P, 1485, 97000},
        {"dense liquid at 20 MPa", P, 4.2L, 20000},
        {"dense fluid just above TCrit at 20 MPa", P, 5.1954L, 20000},
        {"dense fluid at 64 MPa", P, 7, 64000},
        {"dense liquid at 3.592 K", P, 3.592L, 14643},
        {"dense liquid at 3.668 K", P, 3.668L, 21700},
        {"liquid whose isotherm falls back to its pressure", P, 5.13L, 8560},
        {"dense fluid just below its isotherm's top", P, 5.35L, 44700},
        {"dense fluid at 90 MPa", P, 10.2530914975684535962L, 90232.2333290962550052L},
        {"liquid 2 mK below TCrit above the dome's top", P, 5.19294596591197516432L, 226.77653619232765396L},
        {"fluid 4 mK above TCrit below PCrit", P, 5.19943785601565424672L, 226.986699396912358903L}},
       {},
       {}},
      Clear);
}

// Helium's isotherms at 4 to 15 K rise to a greatest pressure (33 MPa at
// 4.2 K) and loop again denser: the state of T and P is the fluid's, whose
// volume falls smoothly as the pressure rises, never a root beyond the loop
// a quarter denser.
TEST_F(HelmholtzRoundTripTest, HeliumDenseIsothermsShrinkWithPressure) {
  const struct {
    Extended T;
    std::vector<Extended> P;
  } isotherms[] = {{4.2L, {5000, 10000, 15000, 20000, 25000}},
                   {4.8L, {5000, 10000, 15000, 20000, 25000}},
                   {5.1954L, {15000, 20000, 25000}},
                   {5.2L, {30000, 35000, 40000}},
                   {15, {60000, 70000, 80000, 90000, 100000}}};
  for (const auto& isotherm : isotherms) {
    Extended last = INFINITY;
    for (const Extended p : isotherm.P) {
      const std::string what = std::to_string(static_cast<double>(isotherm.T)) + " K, " +
                               std::to_string(static_cast<double>(p)) + " kPa";
      Clear();
      const Extended v = Of(kHelium, V, T, isotherm.T, P, p);
      ASSERT_LE(ErrCode, 0) << what;
      EXPECT_LT(v, last) << what;
      if (std::isfinite(last)) EXPECT_GT(v, 0.85L * last) << what;
      last = v;
    }
  }
  // Where the isotherm falls back through the pressure beyond its top, the
  // searches from the liquid's start or from the dense side can end on the
  // falling branch, a percent or a third denser: the state is the rising
  // branch's root (volumes from the equation's coefficients, evaluated with
  // 30 digits).
  const struct {
    Extended T, P, v;
  } rising[] = {{5.13L, 8560, 0.005000147030547594L},
                {5.2L, 43800, 0.003564902762608807L},
                {5.2L, 44200, 0.003522990338301707L},
                {5.35L, 44700, 0.003582158669230757L},
                {4.3L, 32900, 0.00379789484364671L}};
  for (const auto& state : rising) {
    Clear();
    EXPECT_NEAR(Of(kHelium, V, T, state.T, P, state.P), state.v, 1e-12L * state.v)
        << static_cast<double>(state.T) << " K, " << static_cast<double>(state.P) << " kPa " << Pending();
  }
  // Above an isotherm's greatest pressure the equation has no state (the
  // helium there would be solid): refused with the reason, not as a search
  // that failed.
  const struct {
    Extended T, P;
  } beyond[] = {{3.96619747806191823031L, 36479.34655621955336L}, {4.2L, 40000}, {5.1953L, 90000}};
  for (const auto& state : beyond) {
    for (const int32_t kind : {H, V}) {
      Clear();
      MessageText.clear();
      Of(kHelium, kind, T, state.T, P, state.P);
      EXPECT_EQ(ErrCode, 1153) << static_cast<double>(state.T) << " K, " << static_cast<double>(state.P) << " kPa";
      EXPECT_NE(Pending().find("Helium does not hold"), std::string::npos) << Pending();
    }
  }
  // Values of a state colder than the coldest of its isobar (21.7 MPa has
  // states down to 3.08 K, where h is -1463.15 kJ/kg, u -1549.11, s -32.535)
  // lie where the equation holds no state; the falling branch's root at
  // 3.668 K has these.
  const struct {
    PropertyIndicator kind;
    Extended value;
  } colder[] = {{H, -1474.4054352579315L}, {U, -1552.436210813864L}, {S, -35.96356809223188L}};
  for (const auto& given : colder) {
    Clear();
    MessageText.clear();
    Of(kHelium, T, P, 21700, given.kind, given.value);
    EXPECT_EQ(ErrCode, 1153) << given.kind << " " << Pending();
  }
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

// A liquid hardly yields: beside its vapour pressure its h, u, s and v move
// in the ninth digit while P moves in the sixth, and the mixtures of a little
// quality fold back over the saturated liquid's values (the dome's pressure
// is the ancillary's, not the equation's own). Every pair must still give
// back the pressure, or refuse.
TEST_F(HelmholtzRoundTripTest, LiquidsJustAboveTheirVapourPressureComeBack) {
  const struct {
    int32_t code;
    Extended T;
  } fluids[] = {{kAmmonia, 246.811147L}, {kArgon, 89.86L}, {kNitrogen, 76.42L}, {kSteamIAPWS, 300},
                {kR134a, 180},           {kR134a, 250},     {kPropane, 200},     {kR22, 250},
                {kMethane, 150},         {kR32, 250},
                {kSteamIAPWS, 273.5L},   {kSteamIAPWS, 274.454699L}, {kSteamIAPWS, 276}, {kSteamIAPWS, 280},
                {kSteamIAPWS, 290}};
  for (const auto& fluid : fluids) {
    Clear();
    const Extended psat = Of(fluid.code, P, T, fluid.T, X, 0);
    ASSERT_LE(ErrCode, 0);
    Run({SubstanceTable[fluid.code].Name.c_str(),
         fluid.code,
         {{"saturated liquid", X, fluid.T, 0},
          {"liquid 5e-7 above Psat", P, fluid.T, psat * (1 + 5e-7L)},
          {"liquid 1e-6 above Psat", P, fluid.T, psat * (1 + 1e-6L)},
          {"liquid 1e-5 above Psat", P, fluid.T, psat * (1 + 1e-5L)},
          {"liquid 1e-3 above Psat", P, fluid.T, psat * (1 + 1e-3L)}}},
        Clear);
  }
}

// A cold liquid a millionth above its vapour pressure has the h of a wet
// state of a quality below 1e-12, whose volume still lies a ten-millionth
// above the saturated liquid's (the vapour's is 10^5 times larger): taken
// as the saturated liquid, that volume's pressure was 0.26 kPa off and a
// band from the vapour pressure to there was named, which held pressures
// whose h differs in its fifth digit. Typed to ten digits, h may fall a
// rounding below the saturated liquid's: that is the saturated liquid, not
// "no state", nor a band reaching pressures whose h lies farther off. The
// saturated liquid's h from IAPWS-95 (python3-iapws), which the liquid
// exceeds by less than 2e-9 kJ/kg.
TEST_F(HelmholtzRoundTripTest, ColdLiquidBesideItsVapourPressureByTAndHIsTheWetStateNamingTheLiquid) {
  const struct {
    Extended T, saturatedH;
  } cases[] = {{273.5L, 1.4351982371144143L},
               // More than twelve digits: a temperature worked out, not
               // typed, whose digits would leave the liquid's pressure open.
               {274.45469900001L, 5.46137019803952L},
               {276, 11.972246586962154L},
               {280, 28.796289383698944L},
               {290, 70.72915994784996L},
               {300, 112.56485985318847L}};
  for (const auto& c : cases) {
    Clear();
    const Extended psat = Of(kSteamIAPWS, P, T, c.T, X, 0);
    const Extended h = Of(kSteamIAPWS, H, T, c.T, P, psat * (1 + 1e-6L));
    ASSERT_LE(ErrCode, 0) << c.T << ": " << Pending();
    EXPECT_NEAR(h, c.saturatedH, 3e-8L * (1 + c.saturatedH)) << c.T;
    Clear();
    SetupForWarnings();
    const Extended wet = Of(kSteamIAPWS, P, T, c.T, H, h);
    ASSERT_LE(ErrCode, 0) << c.T << ": " << Pending();
    EXPECT_NEAR(wet, psat, 1e-5L * psat) << c.T;
    EXPECT_TRUE(std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(),
                            [](const std::string& line) { return line.find("also fit the compressed liquid") != std::string::npos; }))
        << c.T;
    char typed[40];
    std::snprintf(typed, sizeof typed, "%.10Lg", h);
    Clear();
    MessageText.clear();
    const Extended got = Of(kSteamIAPWS, P, T, c.T, H, std::stold(typed));
    if (ErrCode <= 0) {
      EXPECT_NEAR(got, psat, 1e-5L * psat) << c.T << " typed " << typed;
      continue;
    }
    // Its ten digits may leave the liquid's pressure open by more than a
    // millionth: the band then starts at the vapour pressure and holds the
    // liquid given.
    static const std::regex band(R"(liquid at any pressure from ([0-9.eE+-]+) to ([0-9.eE+-]+) kPa)");
    std::smatch m;
    const std::string text = MessageText;
    ASSERT_TRUE(ErrCode == 100 && std::regex_search(text, m, band)) << c.T << " typed " << typed << ": " << text;
    EXPECT_NEAR(std::stold(m[1]), psat, HalfOfLastDigit(m[1])) << c.T << ": " << text;
    EXPECT_GE(std::stold(m[2]) + HalfOfLastDigit(m[2]), psat * (1 + 1e-6L)) << c.T << ": " << text;
    EXPECT_LT(std::stold(m[2]), psat * (1 + 1e-4L)) << c.T << ": " << text;
  }
}

// A vapour pressure of a pascal or so: a liquid a millikelvin colder than
// saturation lies a ten-thousandth of it above, and its u and s tell its
// pressure only to a percent or so.
TEST_F(HelmholtzRoundTripTest, LiquidsAtAFewPascalsComeBack) {
  // Methanol 1e-9 kPa above its vapour pressure of 0.3 Pa, Propylene 3e-7
  // kPa above its 1 Pa and 2e-10 kPa above its 0.5 Pa: their v, h and s are
  // the saturated liquid's to the last digits, which is the state T and any
  // of them give.
  // Methanol's states carry their P, h, u, s and v from its equation's
  // coefficients (mpmath, 40 digits, its derivatives by the same differences,
  // the saturated liquid by equal pressure and Gibbs energy).
  const char* const same = "the saturated liquid's v, h and s to the last digits";
  const struct {
    int32_t code;
    Extended T, P;
    std::vector<LooseRec> loose;
    std::array<Extended, 5> liquid = {}, saturated = {};
  } liquids[] = {{kPropylene,
                  112.312564044L,
                  0.00102041571629L,
                  {{"liquid", "TS", 1e-4L, same}, {"liquid", "TV", 1e-5L, same}}},
                 {kPropylene, 101.681328606L, 0.189837136032L, {}},
                 {kMethanol,
                  227.883992181L,
                  0.124113593023L,
                  {},
                  {0.124113593023L, -1321.950633071583L, -1321.950778606715L, -4.037981918694483L,
                   0.001172596239208054L},
                  {0.1241080790164927L, -1321.950633076369L, -1321.950778605035L, -4.037981918687111L,
                   0.001172596239213200L}},
                 {kEthane, 100.591050909L, 0.0125618483795L, {}},
                 {kPropylene, 108.808557352L, 0.000461278718386L, {{"liquid", "TV", 1e-5L, same}}},
                 {kMethanol,
                  178.846715651L,
                  0.000313914384415L,
                  {{"liquid", "TH", 1e-5L, same}, {"liquid", "TS", 1e-5L, same}, {"liquid", "TV", 1e-5L, same}},
                  {0.000313914384415L, -1430.917069967329L, -1430.917070315579L, -4.576224603078759L,
                   0.001109378149341132L},
                  {0.0003139133745324622L, -1430.917069967330L, -1430.917070315578L, -4.576224603078757L,
                   0.001109378149341133L}},
                 {kR23, 141.200860305L, 1.65720850806L, {}},
                 // Propylene's vapour is 2.7e8 times its liquid's volume at
                 // 100.44 K: (P, h), (P, u) and (P, s) of the saturated
                 // liquid gave the mixture of quality 7e-15, the rounding of
                 // h, whose volume is two millionths above the liquid's.
                 {kPropylene,
                  100.439530219655590478L,
                  0.001L,
                  {},
                  {},
                  {5.4345231412747388869e-05L, -793.40760427048027309L, -793.40760434252539111L,
                   -3.9296599721258508175L, 0.0013256934628112777282L}}};
  for (const auto& liquid : liquids) {
    Run({SubstanceTable[liquid.code].Name.c_str(),
         liquid.code,
         {{"liquid", P, liquid.T, liquid.P, liquid.liquid}, {"saturated liquid", X, liquid.T, 0, liquid.saturated}},
         {},
         liquid.loose},
        Clear);
  }
}

// Cold liquids at some kPa to some hundred kPa: along the isentrope u has
// its least value at P = 0 and rises as the square of the pressure, so from
// the saturated liquid of the same entropy Newton's method flies off to GPa
// or ends on the liquid stretched to the same negative pressure. Each pair
// gives the state back, or names the band of pressures its values fit.
// R22_ha's, n-pentane's and Methanol's liquids carry their P, h, u, s and v
// from their equations' coefficients (mpmath, 40 digits).
TEST_F(HelmholtzRoundTripTest, ColdLiquidsAtLowPressuresComeBack) {
  const struct {
    int32_t code;
    Extended T, P;
    std::array<Extended, 5> values = {};
  } liquids[] = {
      {kR22, 121.36L, 343,
       {343, 35.26918579425443L, 35.06821865306432L, 0.1247480792483523L, 0.0005859100326242296L}},
      {kNPentane, 201.18L, 28.64L,
       {28.64L, -209.5915763313269L, -209.6323255354067L, -0.8424185738119554L, 0.001422807405022813L}},
      {kMethanol, 193, 3.2L,
       {3.2L, -1399.616626005927L, -1399.620232510113L, -4.407813713208261L, 0.001127032558236144L}},
      {kR22, 128.64L, 258.8L,
       {258.8L, 42.99401260956682L, 42.84066493700001L, 0.1869617956005165L, 0.0005925335106909095L}},
      {kIsopentane, 200.54L, 160.56L},
      {kPropylene, 101.56L, 59.18L},
      // u and s scatter by a few hundred of their last digits, which at
      // 1 kPa is a band of some millionths of the pressure.
      {kIsobutane, 113.561355L, 1.14234535708711369044L}};
  for (const auto& liquid : liquids) {
    Run({SubstanceTable[liquid.code].Name.c_str(), liquid.code, {{"liquid", P, liquid.T, liquid.P, liquid.values}}},
        Clear);
  }
}

// The saturated lines up to a tenth of a kelvin below TCrit, where the
// ancillaries part from the equation of state, and the corners of the
// ranges, for each family of fluids: a state a pair gives is the state, or
// the pair is refused naming both states it fits.
TEST_F(HelmholtzRoundTripTest, DomeTopsAndRangeCornersComeBack) {
  for (const int32_t code :
       {kSteamIAPWS, kNitrogen, kCarbonDioxide, kR134a, kAmmonia, kArgon, kMethane, kR22, kR32, kPropane}) {
    const THelmholtzFluid& fluid = *Fluid(code);
    const Extended tc = fluid.TCrit, top = tc - 0.1L;
    std::vector<StateRec> states = {{"saturated liquid 0.1 K below TCrit", X, top, 0},
                                    {"wet 0.1 K below TCrit", X, top, 0.5L},
                                    {"saturated vapour 0.1 K below TCrit", X, top, 1},
                                    {"saturated liquid 1 K below TCrit", X, tc - 1, 0},
                                    {"saturated vapour 1 K below TCrit", X, tc - 1, 1},
                                    {"liquid at the lowest T and highest P", P, fluid.TMin, fluid.PMax},
                                    {"gas at the highest T and P", P, fluid.TMax, fluid.PMax},
                                    {"gas at the highest T and 1 kPa", P, fluid.TMax, 1},
                                    {"fluid just above TCrit", P, tc + 0.1L, fluid.PCrit}};
    Clear();
    if (Of(code, P, T, fluid.TMin, X, 0) >= 1e-5L) {
      states.push_back({"saturated liquid at the lowest T", X, fluid.TMin, 0});
      states.push_back({"saturated vapour at the lowest T", X, fluid.TMin, 1});
    }
    Run({SubstanceTable[code].Name.c_str(), code, states}, Clear);
  }
}

// 13 mK below TCrit, where the isotherms of the liquid and the vapour all
// but meet: every state of the top of the dome comes back, or its values are
// refused naming the states they fit. Methanol's P from T with h, u or s did
// not converge there.
TEST_F(HelmholtzRoundTripTest, TheTopOfTheDomeComesBack) {
  const Extended t = Fluid(kMethanol)->TCrit - 0.013L;
  Clear();
  const Extended Psat = Of(kMethanol, P, T, t, X, 0);
  ASSERT_LE(ErrCode, 0) << Pending();
  Run({"Methanol",
       kMethanol,
       {{"saturated liquid 13 mK below TCrit", X, t, 0},
        {"wet 13 mK below TCrit", X, t, 0.5L},
        {"saturated vapour 13 mK below TCrit", X, t, 1},
        {"liquid 13 mK below TCrit", P, t, Psat * (1 + 1e-3L)},
        {"vapour 13 mK below TCrit", P, t, Psat * (1 - 1e-3L)}}},
      Clear);
}

// Valid states that the pair solvers once refused, answered in another
// state, or refused for a reason that was not theirs: each is answered, with
// no warning. The states of R22_ha, n-pentane, Methanol, RC318 and Isobutane
// carry their P, h, u, s and v from their equations' coefficients (mpmath, 40
// digits; derivatives by the same differences where the fluid takes them so,
// mixtures from equal pressure and Gibbs energy of both phases).
TEST_F(HelmholtzRoundTripTest, ValidStatesAtTheEdgesAreAnswered) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator kind2;  // P or X
    Extended T, second;
    PropertyIndicator a, b;
    std::array<Extended, 5> values = {};  // P, h, u, s, v evaluated apart, where given
    int32_t digits = 0;                   // a and b given rounded to these significant digits, where given
    // The equation gives no stable phase there (cv <= 0): the state is
    // answered with the warning that says so.
    const char* unstable = nullptr;
  } cases[] = {
      // No saturated liquid has this entropy: the liquid lies on its isentrope.
      {"Nitrogen (h,s) of a liquid at 431 MPa", kNitrogen, P, 76.42L, 430925.6L, H, S},
      // The ancillaries also give this value at 125.9 K, below the range.
      {"CarbonDioxide (h,x) of the saturated vapour", kCarbonDioxide, X, 302.9L, 1, H, X},
      // The mixture of the same T and h lies below the lowest pressure.
      {"Propane_ha (T,h) of a liquid at 98 MPa", kPropane, P, 88.05L, 98000, T, H},
      // 1.6 K below TCrit: the saturated vapour's volume is the equation's
      // own at the vapour pressure, not the ancillary's 0.3 % off it.
      {"Propane_ha (T,v) of the saturated vapour", kPropane, X, 368.28791602L, 1, T, V},
      {"Propane_ha (h,s) of the saturated vapour", kPropane, X, 368.28791602L, 1, H, S},
      // A vapour 5.5e-7 below its vapour pressure, whose isochore breaks at
      // the dome a hair away.
      {"RC318 (u,s) of a vapour beside the dome", kRC318, P, 283.043736072L, 187.045810335L, U, S,
       {187.045810335L, 321.2046873679185L, 310.2517412263521L, 1.428761777947201L, 0.05855755935911969L}},
      {"RC318 (h,s) of a vapour beside the dome", kRC318, P, 283.043736072L, 187.045810335L, H, S,
       {187.045810335L, 321.2046873679185L, 310.2517412263521L, 1.428761777947201L, 0.05855755935911969L}},
      // Near TCrit the ancillaries' dome was not the equation's: along the
      // isochore it closed again half a kelvin warmer, and R134a_ha's vapour
      // pressure lay above the loop of the isotherm, so these pairs fitted
      // two states.
      {"Propane_ha (h,v) of the saturated vapour 1.6 K below TCrit", kPropane, X, 368.28791602L, 1, H, V},
      {"R134a_ha (P,v) of the saturated vapour 0.1 K below TCrit", kR134a, X, 374.08L, 1, P, V},
      // Helium's ancillary densities meet at the critical density from
      // 5.185 K: its dome there is the equation's own.
      {"Helium (v,x) of the saturated vapour 10 mK below TCrit", kHelium, X, 5.18524L, 1, V, X},
      {"Helium (P,v) of a vapour 0.1 % below its vapour pressure", kHelium, P, 5.17L, 221.726362L, P, V},
      {"Helium (T,v) of a liquid 0.1 % above its vapour pressure", kHelium, P, 5.17L, 222.170260L, T, V},
      {"Helium (P,h) of a liquid at 226 kPa", kHelium, P, 5.19L, 226, P, H},
      {"Helium (h,s) of a liquid at 226 kPa", kHelium, P, 5.19L, 226, H, S},
      {"Helium (s,v) of a liquid at 226 kPa", kHelium, P, 5.194L, 226.2L, S, V},
      // Cold liquids compressed far, whose isentropes leave the range at
      // lower pressures: n-Butane's values fit a state at 96.9 K as well,
      // below the range, and R22_ha's isentrope is in the range only above
      // about 150 MPa.
      {"n-Butane (h,s) of a liquid at 63 MPa", kNButane, P, 139.4L, 63000, H, S},
      {"R22_ha (u,s) of a liquid at 180 MPa", kR22, P, 116.81L, 180000, U, S,
       {180000, 117.4017544434545L, 18.50060424798995L, -0.03898096640357677L, 0.0005494508344192474L}},
      // Newton's method on T and the density from the saturated liquid ran
      // to a root at 255 K and 1200 kg/m3 with this u, denser than any
      // state of the range.
      {"Propane_ha (P,u) of a liquid at 4 MPa", kPropane, P, 189.9L, 4014, P, U},
      // 0.011 K below TCrit the search for the densest state from the
      // saturated liquid's density stopped at 324 kg/m3 for 1 GPa, lighter
      // than the liquid, so the liquid went unsearched.
      {"Nitrogen (T,u) of a liquid 0.011 K below TCrit", kNitrogen, P, 126.182276052560545611L,
       3442.91591940610710187L, T, U},
      {"Nitrogen (T,s) of a liquid 0.011 K below TCrit", kNitrogen, P, 126.182276052560545611L,
       3442.91591940610710187L, T, S},
      // Newton's method from the saturated liquid of the same entropy ran to
      // 2929 K and 117 GPa, which a liquid's search took for its end.
      {"Isobutane (u,s) of a liquid at its lowest T and 14.7 kPa", kIsobutane, P, 113.561355L, 14.67709167L, U, S,
       {14.67709167L, -114.3782597142420L, -114.3980571853330L, -0.6908508354584959L, 0.001348868804262855L}},
      // Mixtures of little quality just above the lowest temperature: the
      // sweep of the saturation line stepped over the root, which lies with
      // its twin between two of its points, and the exact mixture was taken
      // for the end of a flat search.
      {"n-pentane (h,s) of a mixture of quality 0.014 at 177.007 K", kNPentane, X, 177.007225L, 0.01409584587L, H, S,
       {0.01593876239740817L, -251.4598642414887L, -251.7474612538380L, -1.061624585364668L, 18.04387349397302L}},
      {"Methanol (h,s) of a mixture of quality 0.0009 at 177.447 K", kMethanol, X, 177.4466584L, 0.0008938531466L, H,
       S,
       {0.0002511456675769890L, -1432.830193251917L, -1432.871345644541L, -4.586937705775423L, 163.8586602784424L}},
      // The ancillary's vapour density at R22_ha's lowest temperatures lies
      // 27 % above the equation's: this mixture's volume was taken for a
      // vapour's, so no state on its isochore had its h, u or s.
      {"R22_ha (h,s) of a mixture of quality 0.98 at 116.012 K", kR22, X, 116.011955L, 0.9799961308L, H, S,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (u,s) of a mixture of quality 0.98 at 116.012 K", kR22, X, 116.011955L, 0.9799961308L, U, S,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (h,v) of a mixture of quality 0.98 at 116.012 K", kR22, X, 116.011955L, 0.9799961308L, H, V,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (s,v) of a mixture of quality 0.98 at 116.3 K", kR22, X, 116.3L, 0.98L, S, V,
       {0.0004207318515310810L, 326.9957493385656L, 316.0369075240583L, 2.635842330906496L, 26047.09335560672L}},
      {"R22_ha (T,v) of a mixture of quality 0.98 at 116.012 K", kR22, X, 116.011955L, 0.9799961308L, T, V,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (T,s) of a mixture of quality 0.98 at 116.012 K", kR22, X, 116.011955L, 0.9799961308L, T, S,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      // Methanol's equation folds at its highest pressures (s falls as T
      // rises near 198 K at 800 MPa): this entropy lies on no isobar much
      // below 800 MPa, so the search along the isentrope found nothing.
      {"Methanol (u,s) of a liquid at 799.92 MPa", kMethanol, P, 196.8360351L, 799920, U, S,
       {799920, -659.7215962869162L, -1402.376773718841L, -4.717972841216082L, 0.0009284118129712032L}, 0,
       "Methanol: at 196.83604 K and 799920 kPa its equation of state gives cv <= 0, which no stable single phase "
       "has; the values there are the equation's, not the fluid's."},
      // Methanol's equation has its phase equilibrium up to TCrit, where its
      // pressure is 1.4 % above the PCrit of its data: a mixture's pressure
      // there is no supercritical one.
      {"Methanol (P,h) of a wet state 0.1 K below TCrit", kMethanol, X, 513.279202L, 0.06754204235L, P, H},
      {"Methanol (P,u) of a wet state 0.1 K below TCrit", kMethanol, X, 513.279202L, 0.06754204235L, P, U},
      {"Methanol (P,s) of a wet state 0.6 K below TCrit", kMethanol, X, 512.8039676L, 0.168888657L, P, S},
      {"Methanol (P,x) of a wet state 0.1 K below TCrit", kMethanol, X, 513.279202L, 0.06754204235L, P, X},
      // Within 0.02 K of TCrit the equilibrium was found at some
      // temperatures and not at others, and these answered a state of the
      // ancillaries' dome 0.04-0.12 K warmer, or did not converge.
      {"Methanol (u,v) of a wet state 0.12 K below TCrit", kMethanol, X, 513.26L, 0.5L, U, V},
      {"Methanol (h,v) of a wet state 0.04 K below TCrit", kMethanol, X, 513.34L, 0.2L, H, V},
      {"Methanol (u,s) of a wet state 0.04 K below TCrit", kMethanol, X, 513.34L, 0.2L, U, S},
      {"Methanol (P,h) of a wet state 0.01 K below TCrit", kMethanol, X, 513.37L, 0.5L, P, H},
      {"Methanol (P,s) of a wet state 0.02 K below TCrit", kMethanol, X, 513.36L, 0.2L, P, S},
      {"Methanol (h,s) of a wet state 0.01 K below TCrit", kMethanol, X, 513.37L, 0.5L, H, S},
      // Its isochore's other state, 57 K above TCrit, was called a liquid.
      {"Methanol (u,s) of a dense fluid at 265 MPa", kMethanol, P, 569.943L, 265231.4959L, U, S},
      {"Methanol (P,u) of a wet state 5 mK below TCrit", kMethanol, X, 513.375L, 0.8L, P, U},
      // R22_ha's ancillary vapour density is a quarter above its equation's
      // near the triple point: a mixture of high quality lies beyond 1.1
      // times the ancillary's vapour volume, and was taken for a vapour.
      {"R22_ha (T,h) of a wet state of high quality at 116.01 K", kR22, X, 116.011955L, 0.9799961308L, T, H,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (P,v) of a wet state of high quality at 116.01 K", kR22, X, 116.011955L, 0.9799961308L, P, V,
       {0.0003933179186498779L, 326.8687081994092L, 315.9370345629599L, 2.641097527367157L, 27793.47982409206L}},
      {"R22_ha (s,v) of a wet state of high quality at 118 K", kR22, X, 118, 0.975L, S, V,
       {0.0006214956462726374L, 326.2289173136409L, 315.1667289075631L, 2.592627904890901L, 17799.30152756866L}},
      // R23's equation has its critical point above the TCrit of its data:
      // 0.015 K above TCrit its isotherm still loops, and a density on the
      // falling stretch of the loop (556 kg/m3, where the pressure falls by
      // 0.07 kPa per kg/m3) had this mixture's h and s.
      {"R23 (h,s) of a wet state 0.02 K below TCrit", kR23, X, 299.259551795136233054L, 0.265920499948929967005L, H,
       S},
      // Methanol's saturated liquids in the last hundredth of a kelvin below
      // TCrit, where its own dome ends (513.3755 K): a state found on the
      // critical isotherm a millionth warmer had shared their u and s.
      {"Methanol (u,s) of the saturated liquid 0.01 K below TCrit", kMethanol, X, 513.37L, 0, U, S},
      {"Methanol (u,s) of the saturated liquid 5 mK below TCrit", kMethanol, X, 513.375L, 0, U, S},
      // At TCrit between the top of n-pentane's own dome (3335.1 kPa) and
      // the band's ancillary pressures (from 3362.5 kPa) the isobar crosses
      // no dome: a saturation temperature of the pressure was taken all the
      // same (469.17 K for 3340 kPa, whose pressure is 3309.3 kPa), and the
      // mixture there answered.
      {"n-pentane (P,h) at TCrit and 3340 kPa", kNPentane, P, 469.69L, 3340, P, H,
       {3340, 530.0805126642174L, 517.6169755975077L, 1.346717296244003L, 0.003731597924164575L}},
      {"n-pentane (P,u) at TCrit and 3340 kPa", kNPentane, P, 469.69L, 3340, P, U,
       {3340, 530.0805126642174L, 517.6169755975077L, 1.346717296244003L, 0.003731597924164575L}},
      {"n-pentane (P,s) at TCrit and 3350 kPa", kNPentane, P, 469.69L, 3350, P, S,
       {3350, 523.3853446723004L, 511.5857731713499L, 1.332386108362475L, 0.003522260149537472L}},
      // Below the end of the equation's own equilibrium on such an isobar:
      // its h, u and s recur inside the band's dome a few hundredths of a
      // kelvin warmer (at 469.676 K), where no state of 3340 kPa lies.
      {"n-pentane (P,h) of a liquid at 3340 kPa 35 mK below TCrit", kNPentane, P, 469.655L, 3340, P, H,
       {3340, 527.5144484930426L, 515.3157781358L, 1.341253791914751L, 0.003652296514144505L}},
      {"n-pentane (P,s) of a liquid at 3340 kPa 35 mK below TCrit", kNPentane, P, 469.655L, 3340, P, S,
       {3340, 527.5144484930426L, 515.3157781358L, 1.341253791914751L, 0.003652296514144505L}},
      // The values beside the end of the equation's equilibrium, which is
      // found there at some temperatures and not at others, jump: the search
      // below the band stops short of them.
      {"n-pentane (P,s) of a liquid at 3355 kPa 40 mK below TCrit", kNPentane, P, 469.65L, 3355, P, S,
       {3355, 520.7285520125964L, 509.163133096354L, 1.326692329943987L, 0.003447218752978356L}},
      {"n-pentane (P,u) of a liquid at 3345 kPa 50 mK below TCrit", kNPentane, P, 469.64L, 3345, P, U,
       {3345, 523.8454264264882L, 512.0033776858444L, 1.333403296389008L, 0.003540223838757488L}},
      // Between 469.65727 K and the end of n-pentane's own dome (469.65761 K)
      // the search from the ancillaries lost the equilibrium, at some
      // temperatures and not at others, and the band's dome 27 kPa higher
      // stood in for it: these states were refused as lying inside it.
      {"n-pentane (P,h) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, P, H},
      {"n-pentane (P,u) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, P, U},
      {"n-pentane (P,s) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, P, S},
      {"n-pentane (P,v) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, P, V},
      {"n-pentane (T,v) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, T, V},
      {"n-pentane (h,s) of a liquid at 3335.2 kPa 32.7 mK below TCrit", kNPentane, P, 469.6573L, 3335.2L, H, S},
      {"n-pentane (P,h) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, P, H},
      {"n-pentane (P,u) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, P, U},
      {"n-pentane (P,s) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, P, S},
      {"n-pentane (P,v) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, P, V},
      {"n-pentane (T,v) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, T, V},
      {"n-pentane (h,s) of a liquid at 3335.2 kPa 32.4 mK below TCrit", kNPentane, P, 469.6576L, 3335.2L, H, S},
      {"n-pentane (P,h) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, P, H},
      {"n-pentane (P,u) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, P, U},
      {"n-pentane (P,s) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, P, S},
      {"n-pentane (P,v) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, P, V},
      {"n-pentane (T,v) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, T, V},
      {"n-pentane (h,s) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, H, S},
      {"n-pentane (P,x) of a wet state 32.5 mK below TCrit", kNPentane, X, 469.6575L, 0.5L, P, X},
      {"n-pentane (P,v) of a saturated liquid 32.7 mK below TCrit", kNPentane, X, 469.6573L, 0L, P, V},
      {"n-pentane (T,v) of a saturated liquid 32.7 mK below TCrit", kNPentane, X, 469.6573L, 0L, T, V},
      {"n-pentane (P,x) of a saturated liquid 32.7 mK below TCrit", kNPentane, X, 469.6573L, 0L, P, X},
      // A vapour's isobar just below the top of that dome enters the band's
      // dome above the dome's end, and its h, u and s recur in there at no
      // state: the vapour of 3335 kPa at 469.6575 K was answered with
      // 469.65798 K, that of 469.6572 K with 469.6577-469.6579 K.
      {"n-pentane (P,h) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, P, H},
      {"n-pentane (P,u) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, P, U},
      {"n-pentane (P,s) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, P, S},
      {"n-pentane (h,s) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, H, S},
      {"n-pentane (P,v) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, P, V},
      {"n-pentane (T,v) of a vapour at 3335 kPa and 469.6575 K", kNPentane, P, 469.6575L, 3335L, T, V},
      {"n-pentane (P,u) of a vapour at 3335 kPa and 469.6572 K", kNPentane, P, 469.6572L, 3335L, P, U},
      {"n-pentane (P,s) of a vapour at 3335 kPa and 469.6572 K", kNPentane, P, 469.6572L, 3335L, P, S},
      {"n-pentane (P,h) of a vapour at 3335.05 kPa and 469.6572 K", kNPentane, P, 469.6572L, 3335.05L, P, H},
      {"n-pentane (P,s) of a vapour at 3335.05 kPa and 469.6572 K", kNPentane, P, 469.6572L, 3335.05L, P, S},
      {"n-pentane (h,s) of a vapour at 3335.05 kPa and 469.6572 K", kNPentane, P, 469.6572L, 3335.05L, H, S},
      // Rounded as a table gives them, the saturated vapour's P and v lie a
      // hair inside the dome, where the isochore's pressure scatters by more
      // than the search's tolerance.
      {"Steam_IAPWS (P,v) of the saturated vapour at 450 K to ten digits", kSteamIAPWS, X, 450, 1, P, V, {}, 10},
  };
  for (const auto& c : cases) {
    Extended ref[8] = {};
    ref[T] = c.T;
    ref[c.kind2] = c.second;
    for (int32_t kind = T; kind <= X; ++kind) {
      if (kind == T || kind == c.kind2) continue;
      Clear();
      ref[kind] = Of(c.code, kind, T, c.T, c.kind2, c.second);
      ASSERT_LE(ErrCode, 0) << c.name;
    }
    if (c.values != std::array<Extended, 5>{}) ExpectValues(c.name, ref, c.values);
    if (c.digits > 0) {
      for (const PropertyIndicator kind : {c.a, c.b}) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*Le", c.digits - 1, ref[kind]);
        ref[kind] = std::strtold(text, nullptr);
      }
    }
    SetupForWarnings();
    for (const int32_t wanted : {T, P, V, X}) {
      if (wanted == c.a || wanted == c.b) continue;
      Clear();
      const Extended got = Of(c.code, wanted, c.a, ref[c.a], c.b, ref[c.b]);
      EXPECT_LE(ErrCode, 0) << c.name << ": " << Pending();
      EXPECT_TRUE(Agree(wanted, got, ref[wanted], 1e-6L))
          << c.name << ": " << Letter(wanted) << " = " << static_cast<double>(got);
    }
    if (c.unstable != nullptr) {
      EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{c.unstable}) << c.name;
    } else {
      EXPECT_TRUE(WarningsState.WarningLines.empty()) << c.name << ": " << WarningsState.WarningLines.front();
    }
  }
  // The Methanol mixtures above rest on its equation's own equilibrium
  // there: 8201.22097249 kPa at 513.279202 K by the equal pressures and
  // Gibbs energies of both phases, evaluated apart from ZOL.
  Clear();
  EXPECT_NEAR(Of(kMethanol, P, T, 513.279202L, X, 0.5L), 8201.22097249L, 1e-6L);
  Clear();
  EXPECT_NEAR(Of(kMethanol, T, P, 8201.22097249L, X, 0.5L), 513.279202L, 1e-7L);
  EXPECT_LE(ErrCode, 0) << Pending();
}

// Near the lowest temperatures a mixture of a quality below 1e-3 has nearly
// the h, u and s of the saturated liquid some hundredths of a kelvin warmer,
// which misses them in their last digits: given exactly, or to ten digits as
// a solution shows them, they are the mixture's, and that liquid was
// answered in silence. Ten digits fix such a mixture's temperature only to
// some 1e-4 K (its lines of equal h and of equal s cross at a small angle):
// they are refused naming the band of pressures they leave open, or an
// answer must give the values back and lie that close to the state given.
TEST_F(HelmholtzRoundTripTest, MixturesOfLittleQualityAtTheLowestTemperaturesComeBackFromTheirEntropy) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, x;
    bool typed;  // also given to ten digits
  } mixtures[] = {{"Ethylene", kEthylene, 104.2L, 0.0001771777240965431L, true},
                  {"Oxygen", kOxygen, 54.56L, 2.4487124954350016e-05L, true},
                  {"Isopentane", kIsopentane, 200.2L, 1.2405805368496226e-05L, true},
                  {"R23", kR23, 119.02L, 1e-5L, false},
                  {"n-Butane", kNButane, 154.86L, 1e-4L, false},
                  {"Isobutane", kIsobutane, 133.55L, 1e-5L, false},
                  {"Propane_ha", kPropane, 105.47L, 1e-5L, false}};
  for (const auto& m : mixtures) {
    for (const auto& [caloric, digits] : {std::pair{H, 0}, std::pair{H, 10}, std::pair{U, 0}, std::pair{U, 10}}) {
      if (digits > 0 && !m.typed) continue;
      const std::string name =
          std::string(m.name) + " (" + Letter(caloric) + ",s)" + (digits > 0 ? " to ten digits" : " exactly");
      Clear();
      Extended e = Of(m.code, caloric, T, m.T, X, m.x);
      Clear();
      Extended s = Of(m.code, S, T, m.T, X, m.x);
      ASSERT_LE(ErrCode, 0) << name;
      if (digits > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, e);
        e = std::strtold(text, nullptr);
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, s);
        s = std::strtold(text, nullptr);
      }
      Clear();
      MessageText.clear();
      const Extended t = Of(m.code, T, caloric, e, S, s);
      // Ten digits of a mixture this dry may be those of the liquid of its
      // entropy too, a millikelvin warmer: then both are named.
      if (digits > 0 && ErrCode == 100) {
        Clear();
        const Extended wetP = Of(m.code, P, T, m.T, X, m.x);
        EXPECT_TRUE(NamesTwoPhaseAt(wetP, 1e-6L) || NamesABandHolding(wetP)) << name << ": " << MessageText;
        continue;
      }
      ASSERT_LE(ErrCode, 0) << name << ": " << Pending();
      Clear();
      const Extended x = Of(m.code, X, caloric, e, S, s);
      ASSERT_LE(ErrCode, 0) << name << ": " << Pending();
      EXPECT_TRUE(x > 0 && x < 1e-3L) << name << ": x = " << static_cast<double>(x);
      EXPECT_NEAR(t, m.T, digits > 0 ? 1e-3L : 1e-6L * m.T) << name;
      for (const auto& [kind, value] : {std::pair{caloric, e}, std::pair{S, s}}) {
        Clear();
        EXPECT_NEAR(Of(m.code, kind, T, t, X, x), value, 1e-12L * (1 + std::fabs(value)))
            << name << " " << Letter(kind);
      }
    }
  }
}

// Beside its greatest density cold water's u and s hardly change with the
// pressure and turn back, so the saturated liquid's values (and those of a
// liquid a millionth above its vapour pressure) fit a liquid some MPa up
// the isotherm as well. Typed to ten digits they fall a rounding below the
// saturated value, where no liquid beside the dome has them: that liquid
// was lost, and the far one answered in silence (9022 kPa for 0.7907 kPa at
// 276.75 K). Both must be named. The far liquids' pressures from IAPWS-95
// (python3-iapws, its density solved for the value), held to a
// ten-thousandth: the two evaluations' u and s differ in their last digits.
TEST_F(HelmholtzRoundTripTest, ColdWaterLiquidsThatShareUOrSWithALiquidFarUpTheIsothermAreBothNamed) {
  const struct {
    Extended T;
    PropertyIndicator kind;
    Extended far;  // kPa
  } cases[] = {{273.57L, U, 76993.8894L},      {273.57L, S, 34692.5629L},      {276.7460475L, U, 9022.41901L},
               {276.7460475L, S, 4001.45798L}, {277, U, 3346.90293L},          {277, S, 1479.10678L}};
  const std::regex named(R"((?:from ([0-9.eE+-]+) to )?([0-9.eE+-]+) kPa)");
  for (const auto& c : cases) {
    Clear();
    const Extended psat = Of(kSteamIAPWS, P, T, c.T, X, 0);
    for (const PropertyIndicator second : {X, P}) {
      const std::string name = std::to_string(static_cast<double>(c.T)) + " K " + Letter(c.kind) +
                               (second == X ? " of the saturated liquid" : " of a liquid 1e-6 above Psat");
      Clear();
      const Extended value = Of(kSteamIAPWS, c.kind, T, c.T, second, second == X ? 0 : psat * (1 + 1e-6L));
      ASSERT_LE(ErrCode, 0) << name;
      char typed[48];
      std::snprintf(typed, sizeof typed, "%.9Le", value);
      Clear();
      MessageText.clear();
      Of(kSteamIAPWS, P, T, c.T, c.kind, std::strtold(typed, nullptr));
      EXPECT_TRUE(ErrCode == 100 || ErrCode == kMsgTwoStates) << name << ": error " << ErrCode;
      const std::string text = Pending();
      bool nearDome = false, farUp = false;
      // Each pressure, or each end of a band, is shown rounded to its last
      // digit.
      const auto half = [](const std::string& shown) {
        const size_t e = shown.find_first_of("eE"), dot = shown.find('.');
        const size_t end = std::min(e, shown.size());
        const int32_t decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(end - dot - 1);
        const int32_t exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
        return 0.5L * std::pow(10.0L, static_cast<Extended>(exponent - decimals));
      };
      for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
        const std::string highText = (*it)[2], lowText = (*it)[1].matched ? std::string((*it)[1]) : highText;
        const Extended low = std::stold(lowText) - half(lowText), high = std::stold(highText) + half(highText);
        nearDome = nearDome || (low <= psat && psat <= high);
        farUp = farUp || (low * (1 - 1e-4L) <= c.far && c.far <= high * (1 + 1e-4L));
      }
      EXPECT_TRUE(nearDome) << name << ": " << text;
      EXPECT_TRUE(farUp) << name << ": " << text;
    }
  }
}

// n-pentane's own equilibrium ends 32 mK below TCrit at 3335.13 kPa (where
// its vapour meets the isotherm's spinodal; the equation's isotherms stop
// looping near 469.659 K and 3335.2 kPa), and the ancillary's dome of the
// band above starts at 3362.49 kPa: no temperature has a saturation pressure
// between them. (P,x) there answered a mixture whose pressure was 0.3-1 %
// lower (3309.3 kPa for 3340).
TEST_F(HelmholtzRoundTripTest, NPentaneStatesBetweenTheTopOfItsOwnDomeAndTheBandsAreTold) {
  for (const Extended pressure : {3335.2L, 3340.0L, 3350.0L, 3362.0L}) {
    for (const PropertyIndicator wanted : {T, V}) {
      Clear();
      Of(kNPentane, wanted, P, pressure, X, 0.5L);
      EXPECT_EQ(ErrCode, kMsgNoSaturationAtPressure) << static_cast<double>(pressure) << ": " << Pending();
      EXPECT_NE(Pending().find("No saturated state of n-pentane has this pressure"), std::string::npos) << Pending();
    }
  }
  // Above the end the equation's only density at these T and P lies inside
  // the band's dome, whose saturation pressure is 3362.6 kPa at 469.66 K:
  // the band's mixture of that volume was given (h 526.422 kJ/kg, where the
  // equation's own state has 527.8232195936454) as a liquid of 3340 kPa.
  const struct {
    Extended T, P;
  } insideTheBand[] = {{469.66L, 3340}, {469.67L, 3355}};
  for (const auto& state : insideTheBand) {
    for (const PropertyIndicator wanted : {H, V, X}) {
      Clear();
      Of(kNPentane, wanted, T, state.T, P, state.P);
      EXPECT_EQ(ErrCode, kMsgInsideAncillaryDome) << static_cast<double>(state.T) << ": " << Pending();
    }
  }
  // Along 3340 kPa h rises to 527.6 kJ/kg at the end of the equation's
  // dome and goes on from 529.9 kJ/kg below TCrit: no state between.
  Clear();
  Of(kNPentane, T, P, 3340, H, 528.5L);
  EXPECT_EQ(ErrCode, kMsgNoStateWithValues) << Pending();
  // Just below the end of the equation's dome, within the millionth of TCrit
  // where its equilibrium is found at some temperatures and not at others,
  // the isobar's states are states: P with h, u or s gives T back (it was
  // "No state of n-pentane has these values").
  const struct {
    Extended T, P;
  } belowTheEnd[] = {{469.657L, 3336}, {469.6571L, 3336}, {469.657L, 3340}, {469.6571L, 3335.3L}};
  for (const auto& state : belowTheEnd) {
    for (const PropertyIndicator kind : {H, U, S}) {
      Clear();
      const Extended value = Of(kNPentane, kind, T, state.T, P, state.P);
      ASSERT_LE(ErrCode, 0) << Pending();
      Clear();
      EXPECT_NEAR(Of(kNPentane, T, P, state.P, kind, value), state.T, 1e-9L)
          << static_cast<double>(state.T) << " K, " << Letter(kind) << ": " << Pending();
      EXPECT_LE(ErrCode, 0) << Pending();
    }
  }
  // Either side of the jump the saturation temperatures stand, from the
  // equation's own equilibrium (3334.39074324 kPa at 469.644 K, mpmath) and
  // from the ancillary (3362.547528217863 kPa at 469.6587577 K).
  const struct {
    Extended P, T;
  } either[] = {{3334.39074323794L, 469.644L}, {3362.547528217863L, 469.6587577L}};
  for (const auto& side : either) {
    Clear();
    EXPECT_NEAR(Of(kNPentane, T, P, side.P, X, 0.5L), side.T, 1e-7L) << static_cast<double>(side.P);
    EXPECT_LE(ErrCode, 0) << Pending();
  }
  // The last half millikelvin below the end lies on the equation's own
  // saturation line, not 27 kPa up on the band's: its pressure goes on
  // rising by about 0.054 kPa/mK.
  Clear();
  const Extended below = Of(kNPentane, P, T, 469.657L, X, 0.5L);
  for (const Extended nearEnd : {469.65729L, 469.6575L, 469.6576L}) {
    Clear();
    const Extended rise = Of(kNPentane, P, T, nearEnd, X, 0.5L) - below;
    EXPECT_GT(rise, 0) << static_cast<double>(nearEnd);
    EXPECT_LT(rise, 0.06L * (nearEnd - 469.657L) * 1000) << static_cast<double>(nearEnd);
  }
  // Up to the end of the equation's dome its pressures give their
  // temperatures back: a step from the ancillary's temperature (0.6 K
  // lower) went past TCrit, and the ancillary's was answered.
  for (const Extended end : {469.65L, 469.6560039L, 469.657L}) {
    Clear();
    const Extended pressure = Of(kNPentane, P, T, end, X, 0.5L);
    for (const PropertyIndicator given : {X, H}) {
      Clear();
      const Extended value = given == X ? 0.86426778L : Of(kNPentane, H, T, end, X, 0.86426778L);
      Clear();
      EXPECT_NEAR(Of(kNPentane, T, P, pressure, given, value), end, 1e-7L) << static_cast<double>(end);
      EXPECT_LE(ErrCode, 0) << Pending();
    }
  }
}

// Some equations' own equilibrium closes below the critical pressure of
// their data: Helium's at 226.37 kPa for 227.46 (its saturated densities
// meet at the critical density a little below TCrit), R23's at 4811.7 for
// 4827.3, R32's at 5782.6 for 5784, CarbonDioxide's at 7377.16 for 7377.3.
// A pressure between has no saturation temperature: (P,x) answered one
// whose saturation pressure was another (Helium's 5.18906 K for 226.38 kPa,
// 225.27 kPa there). Just below the top the answer is a state of that
// pressure.
TEST_F(HelmholtzRoundTripTest, PressuresAboveTheTopOfAnEquationsOwnDomeHaveNoSaturatedState) {
  const struct {
    int32_t code;
    const char* name;
    std::array<Extended, 2> between, below;
  } fluids[] = {{kHelium, "Helium", {226.38L, 227.4L}, {226.0L, 226.37L}},
                {kR23, "R23", {4815.6L, 4823.4L}, {4800, 4811.6L}},
                {kR32, "R32", {5782.9L, 5783.6L}, {5780, 5782.5L}},
                {kCarbonDioxide, "CarbonDioxide", {7377.2L, 7377.27L}, {7370, 7377.1L}}};
  for (const auto& fluid : fluids) {
    for (const Extended pressure : fluid.between) {
      for (const PropertyIndicator wanted : {T, V, H}) {
        Clear();
        Of(fluid.code, wanted, P, pressure, X, 0.5L);
        EXPECT_EQ(ErrCode, kMsgNoSaturationAtPressure) << fluid.name << " " << static_cast<double>(pressure);
        EXPECT_NE(Pending().find(std::string("No saturated state of ") + fluid.name + " has this pressure"),
                  std::string::npos)
            << Pending();
      }
    }
    for (const Extended pressure : fluid.below) {
      Clear();
      const Extended saturation = Of(fluid.code, T, P, pressure, X, 0.5L);
      ASSERT_LE(ErrCode, 0) << fluid.name << ": " << Pending();
      Clear();
      EXPECT_NEAR(Of(fluid.code, P, T, saturation, X, 0.5L), pressure, 1e-9L * pressure) << fluid.name;
    }
  }
}

// Methanol's dome up to its top, against its equation's own phase equilibrium
// (equal pressures and Gibbs energies of both phases, with the residual's
// δ-derivative the same central difference the fluid takes, solved at 40
// digits apart from ZOL). The equilibrium rises above the data's PCrit of
// 8103.5 kPa and ends between 513.375506 and 513.375507 K, at 8215.2643 kPa,
// where its vapour meets the isotherm's spinodal: the difference quotient
// leaves pressure and Gibbs energy a hair apart, and above that no pair of
// phases agrees. ZOL's bisection of that end is ragged over a few nK
// (513.37550665 K), so no digit finer than the microkelvin is claimed.
TEST_F(HelmholtzRoundTripTest, MethanolSaturationFollowsItsEquationToTheTopOfItsDome) {
  const struct {
    Extended T, P, liquid, vapour;
  } equilibria[] = {
      {513.30L, 8204.235187356642115L, 301.05327539144701921L, 249.76075591136981746L},
      {513.34L, 8210.0515726973626371L, 296.19959580479827297L, 257.46562233639013776L},
      {513.36L, 8212.9782584890039376L, 292.39832656943960265L, 265.3869718758619341L},
      {513.37L, 8214.4507478227365042L, 289.61641407817907687L, 271.70646266577408576L},
      {513.375L, 8215.189576158351078L, 287.6985510028236L, 276.63746517614728598L},
      {513.3755L, 8215.2633203208350783L, 287.43727435135569724L, 277.80223170145656655L},
  };
  for (const auto& e : equilibria) {
    Clear();
    EXPECT_NEAR(Of(kMethanol, P, T, e.T, X, 0.5L), e.P, 1e-10L * e.P) << e.T;
    Clear();
    // Beside the spinodal the vapour's density carries the rounding of the
    // isotherm's slope of a ten-millionth.
    EXPECT_NEAR(Of(kMethanol, V, T, e.T, X, 0) * e.liquid, 1, 1e-8L) << e.T;
    Clear();
    EXPECT_NEAR(Of(kMethanol, V, T, e.T, X, 1) * e.vapour, 1, 1e-8L) << e.T;
    Clear();
    EXPECT_NEAR(Of(kMethanol, T, P, e.P, X, 0.5L), e.T, 1e-7L) << e.T;
    EXPECT_LE(ErrCode, 0) << e.T << ": " << Pending();
  }
  // Saturation temperatures of pressures near the top, from the same
  // equilibrium; above its end there is none.
  const struct {
    Extended P, T, liquid;
  } tops[] = {
      {8215.0L, 513.37371760605804577L, 288.253703036604L},
      {8215.26L, 513.37547739163293758L, 287.451641880154L},
  };
  for (const auto& top : tops) {
    Clear();
    EXPECT_NEAR(Of(kMethanol, T, P, top.P, X, 0), top.T, 1e-7L) << top.P;
    EXPECT_LE(ErrCode, 0) << top.P << ": " << Pending();
    Clear();
    EXPECT_NEAR(Of(kMethanol, V, P, top.P, X, 0) * top.liquid, 1, 1e-7L) << top.P;
  }
  Clear();
  Of(kMethanol, T, P, 8215.27L, X, 0.5L);
  EXPECT_EQ(ErrCode, kMsgAboveCritical) << Pending();
}

// RC318's, Propylene's and n-pentane's derivatives are differences of their
// Helmholtz energy, rounded thousands of times above the last digits: a
// dilute gas's h or u (which departs from the ideal gas's by millionths of a
// kJ/kg) and a cold liquid's pressure of a few pascals (a small difference of
// large terms) then fix the pressure only within millionths, and an answer
// came back that far off in silence. The message names a band that holds
// the state's own pressure, narrow as its shown digits allow. The gases' u
// and h are their equations' (mpmath, 40 digits, by the same differences).
// A cold liquid's u and s, whose evaluation rounds at some hundred times
// their last digit, fix a pressure of a kPa or so no better than within a
// band either.
TEST_F(HelmholtzRoundTripTest, ValuesRoundedBeyondTheirPressureNameTheBand) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, P;
    PropertyIndicator b;
    PropertyIndicator a = kPropTemperature;
    Extended value = 0;  // evaluated apart, where given
    Extended widest = 3e-3L;  // the width of the band that holds P, relative to P
  } cases[] = {
      // Temperatures given with more than twelve digits stand for values
      // worked out, not copied from a table, whose digits would widen the
      // band far beyond the scatter measured here.
      {"RC318 (T,u) of a gas above TCrit at 7.8e-5 kPa", kRC318, 440.70611370001L, 7.837611888e-05L, U,
       kPropTemperature, 443.1822761299348L},
      {"RC318 (T,u) of a gas at its highest T and 1.4e-4 kPa", kRC318, 622.9377L, 0.0001358879414L, U,
       kPropTemperature, 628.9651621577795L},
      {"Propylene (T,v) of a liquid at its lowest T and 6.2e-5 kPa", kPropylene, 100.01L, 6.224799645e-05L, V},
      {"n-pentane (T,h) of a gas above TCrit at 2.9e-5 kPa", kNPentane, 509.11856180001L, 2.901586652e-05L, H,
       kPropTemperature, 816.4991928766387L},
      {"Isobutane (u,s) of a liquid at its lowest T and 1.3 kPa", kIsobutane, 113.561355L, 1.30035693L, S, U},
      {"Isobutane (u,s) of a liquid at 114 K and 2.7 kPa", kIsobutane, 114, 2.70728039L, S, U},
      // R23's ideal part alone has its τ-derivative by differences, which
      // takes in the rounding of ln δ: u scatters along the isotherm by
      // 1e-12 kJ/kg, as much as 6e-6 of this pressure moves it, and a
      // pressure that far off came back while the band counted only the
      // scatter over temperatures.
      {"R23 (T,u) of a gas above TCrit at 1.7e-5 kPa", kR23, 374.246114695021566993L, 1.74554281564803925013e-05L, U},
      // A liquid a millionth above a vapour pressure of 0.02 Pa: its volume
      // is the saturated liquid's to 1e-17, and its pressure at a volume
      // scatters by half a millionth. T and v gave the vapour pressure.
      {"Isobutane (T,v) of a liquid 1.1e-6 above its vapour pressure at 114 K", kIsobutane,
       114.004844382264894961L, 2.18011236742281008132e-05L, V, kPropTemperature, 0.001349660304738502685872L},
      // Methanol's pressure is a difference quotient of its Helmholtz
      // energy, which puts the least u of a cold isentrope at a kPa or two:
      // a liquid's u and s there are also those of the liquid on the far
      // side of it, and the band holds both.
      {"Methanol (u,s) of a liquid at 176 K and 2 kPa", kMethanol, 176, 2, S, U, -4.6115670308313863641L, 0.5L},
      {"Methanol (u,s) of a liquid at 219.8 K and 0.5 kPa", kMethanol, 219.8L, 0.5L, S, U,
       -4.1190712323771572867L, 4},
      {"Methanol (u,s) of a liquid at 249 K and 1 kPa", kMethanol, 249, 1, S, U, -3.836015449683860316L, 1},
      // A cold liquid just above its vapour pressure: below that pressure
      // the isentrope's states are mixtures, whose u and s are far from the
      // liquid's, and a band reaching there named them (R23's, Ethane's,
      // n-Butane's); where the least u lies above it the liquid of the same
      // u and s on the far side is a band of its own, and the band of that
      // one alone missed the state given (n-pentane's, Methanol's,
      // Propylene's, Isopentane's). A saturated liquid is given by P = 0.
      {"R23 (u,s) of a liquid at 131.69 K and 0.50 kPa", kR23, 131.6900783L, 0.5004316204L, S, U, 0, 0.5L},
      {"Ethane (u,s) of the saturated liquid at 94.42 K", kEthane, 94.41784901L, 0, S, U, 0, 2},
      {"n-Butane (u,s) of a liquid at 142.63 K and 0.0027 kPa", kNButane, 142.6294287L, 0.002700981899L, S, U, 0, 2},
      {"n-pentane (u,s) of the saturated liquid at 187.35 K", kNPentane, 187.3459407L, 0, S, U, 0, 0.5L},
      {"Methanol (u,s) of a liquid at 225.49 K and 0.099 kPa", kMethanol, 225.4931757L, 0.09891533442L, S, U, 0, 0.5L},
      {"Propylene (u,s) of a liquid at 129.30 K and 0.025 kPa", kPropylene, 129.2952496L, 0.02477255733L, S, U, 0, 1},
      {"Isopentane (u,s) of a liquid at 207.99 K and 0.71 kPa", kIsopentane, 207.9871933L, 0.7133552089L, S, U, 0,
       0.01L},
      // So does the band of T and v of a liquid a hundred-thousandth above
      // its vapour pressure, whose pressure scatters by more.
      {"Propylene (T,v) of a liquid at 105.14 K and 1.9e-4 kPa", kPropylene, 105.14283000001L, 0.00018912825L, V},
  };
  const std::regex band(R"(from ([0-9.eE+-]+) to ([0-9.eE+-]+) kPa)");
  for (const auto& c : cases) {
    Clear();
    const PropertyIndicator second = c.P == 0 ? X : P;
    const Extended pressure = c.P == 0 ? Of(c.code, P, T, c.T, X, 0) : c.P;
    Clear();
    const Extended value = Of(c.code, c.b, T, c.T, second, c.P);
    ASSERT_LE(ErrCode, 0) << c.name;
    if (c.value != 0) {
      EXPECT_NEAR(value, c.value, 1e-9L * std::fabs(c.value)) << c.name;
    }
    Clear();
    const Extended first = c.a == kPropTemperature ? c.T : Of(c.code, c.a, T, c.T, second, c.P);
    ASSERT_LE(ErrCode, 0) << c.name;
    Clear();
    MessageText.clear();
    Of(c.code, P, c.a, first, c.b, value);
    EXPECT_EQ(ErrCode, 100) << c.name;
    const std::string text = MessageText;
    bool holds = false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), band); it != std::sregex_iterator(); ++it) {
      const Extended low = std::stold((*it)[1]), high = std::stold((*it)[2]);
      // Each end is shown rounded to its last digit.
      if (low - HalfOfLastDigit((*it)[1]) <= pressure && pressure <= high + HalfOfLastDigit((*it)[2])) {
        holds = true;
        EXPECT_LT(high - low, c.widest * pressure) << c.name << ": " << text;
      }
      // A tenth inside either end, the pressure with the second value gives
      // the first back (with T, T gives the second): the band holds states
      // of the values given, not mixtures, nor liquids whose values are
      // others.
      for (const Extended at : {low + (high - low) / 10, high - (high - low) / 10}) {
        Clear();
        const bool withT = c.a == kPropTemperature;
        const Extended back = withT ? Of(c.code, c.b, T, c.T, P, at) : Of(c.code, c.a, P, at, c.b, value);
        const Extended want = withT ? value : first;
        const Extended scale = c.b == V && withT ? std::fabs(want) : 1 + std::fabs(want);
        EXPECT_TRUE(ErrCode <= 0 && std::fabs(back - want) <= 1e-6L * scale)
            << c.name << ": at " << static_cast<double>(at) << " kPa " << static_cast<double>(back) << " for "
            << static_cast<double>(want) << ": " << text;
      }
    }
    EXPECT_TRUE(holds) << c.name << ": no band holds " << static_cast<double>(pressure) << " kPa: " << text;
  }
}

// Values copied from a table of results carry ten digits, which may leave
// a liquid's or a thin gas's pressure open far beyond its last binary
// digits: one state of the band came back in silence (R600's 4.81 kPa for
// the liquid at 0.0052 given). The refusal names a band whose shown ends
// hold the state; the same state's values worked out to their last digit
// are still answered where they fix it. The states are 1e-6 above their
// vapour pressure, or a thin gas.
TEST_F(HelmholtzRoundTripTest, ValuesTypedToTenDigitsNameTheBandThatHoldsTheState) {
  const TypedValuesRec cases[] = {
      {"R600 (u,s) of a liquid at 0.0052 kPa", kR600, U, S, "-66.0018224", "-0.2957755169", 0, 0.005241087424L, false},
      {"Argon (u,s) of a liquid at 179 kPa", kArgon, U, S, "-266.2693231", "-2.426891437", 93.07424292754858L,
       179.07001976984068L, true},
      {"Ethane (T,v) of a liquid at 0.0041 kPa", kEthane, T, V, "95.55469283", "0.00154791597", 95.55469283L,
       0.004123169144L, false},
      {"Ethane (T,u) of a liquid at 0.0073 kPa", kEthane, T, U, "98.07836272", "-477.5331312", 98.07836272L,
       0.007318979452L, false},
      {"Isobutane (u,v) of a liquid at 2 kPa", kIsobutane, U, V, "-34.27833046", "0.001433497318",
       158.91336107568114L, 1.9944399730520435L, true},
      {"Helium (T,u) of a gas at 664 K and 4.4 kPa", kHelium, T, U, "663.8052265", "520.0000135", 663.8052265L,
       4.365704904L, false},
      // Beside a vapour pressure of a few pascals the ten digits of a liquid
      // are those of a mixture of a quality below a millionth too, which was
      // answered: 0.148 kPa for 0.211, 0.073 for 1.99, 5.06e-5 for 1.01e-4.
      {"Oxygen (u,s) of a liquid at 0.21 kPa", kOxygen, U, S, "-4.648133833E+02", "-4.314557710E+00", 54.3978871L,
       0.21096L, false, 0.1479921L},
      {"Isobutane (u,s) of a liquid at 2 kPa", kIsobutane, U, S, "-34.27833046", "-0.09842942514",
       158.91336107568114L, 1.9944399730520435L, false, 0.0727515L},
      {"Propylene (T,s) of a liquid at 1.01e-4 kPa", kPropylene, T, S, "100.1830947", "-3.934267845", 100.1830947L,
       1.01e-4L, false, 5.05888e-5L},
      {"Propylene (T,u) of a liquid at 1.01e-4 kPa", kPropylene, T, U, "100.1830947", "-7.938698271E+02",
       100.1830947L, 1.01e-4L, false, 5.05888e-5L},
      {"Propylene (s,v) of a liquid at 1.01e-4 kPa", kPropylene, S, V, "-3.934267845", "1.325166779E-03",
       100.1830947L, 1.01e-4L, false},
      {"Propylene (u,v) of a liquid at 1.01e-4 kPa", kPropylene, U, V, "-7.938698271E+02", "1.325166779E-03",
       100.1830947L, 1.01e-4L, false},
      {"R32 (u,s) of a liquid at 0.079 kPa", kR32, U, S, "-1.406235986E+01", "-6.864188555E-02", 0, 0.07878874L,
       false, 0.077481L},
      {"n-pentane (u,s) of a liquid at 0.018 kPa", kNPentane, U, S, "-2.563097646E+02", "-1.089042779E+00", 0,
       0.01773886L, false, 0.017553L},
      {"Steam_IAPWS (u,s) of a liquid at 2.16 kPa", kSteamIAPWS, U, S, "7.815720406E+01", "2.768069344E-01", 0,
       2.161034L, false, 2.1473L},
      // Near its reference state a cold liquid's s is some 1e-3 kJ/kg-K, so
      // a state a ten-thousandth off in s passed for it (288 kPa for 0.62),
      // and the mixture of a quality of 1e-11 beside the saturated liquid
      // was answered for the liquid above it (0.650 kPa for water at 274 K and
      // 0.7 kPa, 0.207 for R32 at 146.5 K and 1 kPa).
      {"Steam_IAPWS (u,s) of a liquid at 273.2425 K and 0.6201 kPa", kSteamIAPWS, U, S, "3.481311111E-01",
       "1.274266499E-03", 273.2425L, 0.6201L, false, 0.6153313L},
      {"Steam_IAPWS (u,s) of a liquid at 273.6 K and 0.7 kPa", kSteamIAPWS, U, S, "1.856430147E+00",
       "6.790660281E-03", 273.6L, 0.7L, false, 0.6314906L},
      {"Steam_IAPWS (u,s) of a liquid at 274 K and 0.7 kPa", kSteamIAPWS, U, S, "3.543527510E+00", "1.295244886E-02",
       274, 0.7L, false, 0.6500156L},
      {"R32 (u,s) of a liquid at 146.5 K and 1 kPa", kR32, U, S, "-2.960603094E+00", "9.012813356E-03", 146.5L, 1,
       false, 0.2068203L},
      // A liquid's volume typed to ten digits is the saturated liquid's too:
      // that was answered, the vapour pressure for one 8e-4 above it.
      {"Steam_IAPWS (T,v) of a liquid at 0.649 kPa", kSteamIAPWS, T, V, "273.9766", "1.000158013E-03", 273.9766L,
       0.6494516L, false},
      {"Nitrogen (h,v) of a liquid at 26.9 kPa", kNitrogen, H, V, "-4.513084105E+02", "1.176189423E-03", 0,
       26.9296L, false},
      // The isentrope meets the dome colder than the liquid found: the band
      // was cut at that liquid's own vapour pressure, above the state's.
      {"R22_ha (u,s) of a liquid at 7.3e-4 kPa", kR22, U, S, "3.229933619E+01", "1.016787473E-01", 0, 0.00073245L,
       false},
      // A thin vapour whose h is that of a mixture of quality 0.99997 too:
      // rounded below the vapour's h at the lowest pressure, it found no
      // vapour, and the mixture was answered.
      {"Ethane (T,h) of a vapour at 1.05e-6 kPa", kEthane, T, H, "100.6104", "1.132729660E+02", 100.6104L, 1.05e-6L,
       false, 0.012612L},
      // Rounded below the isotherm's h at the lowest pressure, where no
      // state has it exactly: that was "no state".
      {"Steam_IAPWS (T,h) of a gas at 3397 K and 1.1e-3 kPa", kSteamIAPWS, T, H, "3397.114", "1.080787216E+04",
       3397.114L, 1.127235069e-3L, true},
      // T typed to ten digits moves h by more than h's own last digit (a
      // thin gas's cp, a liquid's along its dome): beyond h's rounding alone
      // these were "no state", and the mixture answered in silence.
      {"Helium (T,h) of a gas at 3.5e-6 kPa", kHelium, T, H, "3.218958359E+02", "1.233137464E+02", 321.8958359L,
       3.53e-6L, false},
      {"Steam_IAPWS (T,h) of a gas at 2776 K and 3.9e-3 kPa", kSteamIAPWS, T, H, "2.775639292E+03",
       "8.880877833E+03", 2775.639292L, 3.94e-3L, false},
      {"Isobutane (T,h) of a liquid at 2.94e-5 kPa", kIsobutane, T, H, "1.149668447E+02", "-1.119983152E+02",
       114.9668447L, 2.94e-5L, false},
      {"R152a (T,u) of a liquid at 15.7344 kPa", kR152a, T, U, "2.138902850E+02", "1.048000560E+02", 213.890285L,
       15.73443964L, false, 15.73438672L},
      // A mixture of little quality at a few kPa: ten digits of h and s fix
      // its pressure to some millionths only, and a mixture beside it was
      // answered in silence (Helium's 5e-6 of P away).
      {"Helium (h,s) of a mixture of quality 0.0095 at 2.3 K", kHelium, H, S, "-1.560095516E+03",
       "-2.973747223E+01", 0, 6.778713166L, false},
      {"Isobutane (h,s) of a mixture of quality 0.002 at 120 K", kIsobutane, H, S, "-1.024082257E+02",
       "-5.883815224E-01", 120, 9.537588487e-05L, false},
  };
  for (const auto& c : cases) {
    Clear();
    MessageText.clear();
    const Extended got = Of(c.code, P, c.a, std::strtold(c.first, nullptr), c.b, std::strtold(c.second, nullptr));
    // Refused (a band, or states of which one is a band), not answered.
    EXPECT_TRUE(ErrCode == 100 || ErrCode == 1151) << c.name << ": " << static_cast<double>(got) << " kPa";
    if (ErrCode == 1151) MessageText = GetMessageText(ErrCode);
    EXPECT_TRUE(NamesABandHolding(c.P)) << c.name;
    // A liquid's u along its isentrope rises as the square of P: the band
    // ends where u parts from the typed value, not where the straight line
    // from the vapour pressure would (a thousand kPa for Oxygen's 18).
    if (c.a == U && c.b == S) {
      static const std::regex top(R"(to ([0-9.eE+-]+) kPa)");
      std::smatch m;
      const std::string text = MessageText;
      ASSERT_TRUE(std::regex_search(text, m, top)) << c.name << ": " << text;
      Clear();
      const Extended u = Of(c.code, U, P, std::stold(m[1]), S, std::strtold(c.second, nullptr));
      const Extended typedU = std::strtold(c.first, nullptr);
      EXPECT_NEAR(u, typedU, 10 * HalfOfLastDigit(c.first)) << c.name << ": " << text;
    }
    if (c.wetP > 0) EXPECT_TRUE(NamesTwoPhaseAt(c.wetP, 1e-5L)) << c.name;
    if (!c.exactAnswered) continue;
    Clear();
    const Extended first = c.a == T ? c.T : Of(c.code, c.a, T, c.T, P, c.P);
    Clear();
    const Extended second = Of(c.code, c.b, T, c.T, P, c.P);
    ASSERT_LE(ErrCode, 0) << c.name;
    Clear();
    EXPECT_NEAR(Of(c.code, P, c.a, first, c.b, second), c.P, 1e-6L * c.P) << c.name << ": " << Pending();
  }
}

// s of a cold liquid near its reference state is a few 1e-4 kJ/kg-K: worked
// out, it is held to the searches' 1e-7 as any value is, not to a millionth
// of itself, which the search of s and v cannot reach ("Convergence not
// attained" for R23's liquid at 124.7 K, grid seed 4242424).
TEST_F(HelmholtzRoundTripTest, WorkedOutSOfAColdLiquidNearNoughtNamesItsBand) {
  const Extended T0 = 124.6694483L, P0 = 0.177649392L;
  Clear();
  const Extended s = Of(kR23, S, T, T0, P, P0);
  Clear();
  const Extended v = Of(kR23, V, T, T0, P, P0);
  ASSERT_LE(ErrCode, 0);
  Clear();
  MessageText.clear();
  const Extended got = Of(kR23, P, S, s, V, v);
  if (ErrCode <= 0) {
    EXPECT_NEAR(got, P0, 1e-6L * P0);
  } else {
    EXPECT_EQ(ErrCode, 100) << Pending();
    EXPECT_TRUE(NamesABandHolding(P0));
  }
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
  // Along this isobar the liquid's entropy at 116 K lies above the given
  // one: no state of the range has it.
  Outside(kR22, "liquid below 116 K", 110, 1520.85L);
}

// A saturated state's value given a rounding beyond the saturation line
// (3e-9, as a value read back from a table) is the single phase there, not
// a refusal.
TEST_F(HelmholtzRoundTripTest, ValuesARoundingBeyondSaturationGiveTheStateThere) {
  const struct {
    int32_t code;
    Extended T;
  } fluids[] = {{kNitrogen, 77.35L}, {kSteamIAPWS, 373.15L}, {kCarbonDioxide, 270}};
  struct PairRec {
    PropertyIndicator fixed, kind;
    Extended x;  // the side: 0 the liquid, 1 the vapour
  };
  const PairRec pairs[] = {{P, H, 0}, {P, U, 0}, {P, S, 0}, {P, V, 0}, {P, H, 1}, {P, U, 1},
                           {P, S, 1}, {P, V, 1}, {T, S, 0}, {T, V, 0}, {T, S, 1}, {T, V, 1}};
  for (const auto& fluid : fluids) {
    for (const PairRec& pair : pairs) {
      Clear();
      const Extended fixed = pair.fixed == T ? fluid.T : Of(fluid.code, P, T, fluid.T, X, pair.x);
      const Extended y = Of(fluid.code, pair.kind, T, fluid.T, X, pair.x);
      // Beyond the line: below the liquid's value, above the vapour's.
      const Extended beyond = y + (pair.x == 0 ? -3e-9L : 3e-9L) * (pair.kind == V ? y : 1);
      Clear();
      const Extended t = Of(fluid.code, pair.fixed == T ? P : T, pair.fixed, fixed, pair.kind, beyond);
      const std::string what = std::string(SubstanceTable[fluid.code].Name) + " (" + Letter(pair.fixed) +
                               Letter(pair.kind) + ") x " + (pair.x == 0 ? "0" : "1");
      ASSERT_LE(ErrCode, 0) << what << ": " << Pending();
      // s and v of a liquid barely change with pressure: a rounding below
      // the saturated liquid's is a liquid a little above the vapour pressure.
      if (pair.fixed == T && pair.x == 0) {
        EXPECT_GT(t, Of(fluid.code, P, T, fluid.T, X, 0)) << what;
        continue;
      }
      const Extended expected = pair.fixed == T ? Of(fluid.code, P, T, fluid.T, X, pair.x) : fluid.T;
      EXPECT_NEAR(t, expected, 1e-6L * expected) << what;
    }
  }
}

// Where two states have the given values, the message names both, so that the
// user can tell which to give. Values from IAPWS-95 (python3-iapws).
TEST_F(HelmholtzRoundTripTest, TwoStatesOfTheValuesAreNamed) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator a, b;
    Extended va, vb;
    std::vector<std::string> named;
    int32_t error = 100;
  } cases[] = {
      // Water is densest at 277.13 K: the volume at 275 K and 1 atm is that
      // at 279.3048 K.
      {"Steam_IAPWS beside the greatest density", kSteamIAPWS, P, V, 101.325L, 0.0010000620778195376L,
       {"275 K", "279.3 K"}},
      // A liquid 1.6e-5 kPa above its vapour pressure at 273.178 K: warmer
      // along its isochore the pressure falls to the dome and rises again
      // with the vapour pressure, which meets it at 273.1783596 K, where the
      // saturated liquid is 2.4e-11 m3/kg denser (a mixture of quality 1e-13).
      {"Steam_IAPWS (P,v) of a liquid a hair above its vapour pressure", kSteamIAPWS, P, V, 0.6124712675171738L,
       0.0010002063019365212L, {"273.178 K (liquid)", "273.1784 K (two-phase)"}},
      // Helium's u along the 3.592 K isotherm peaks at 255 kg/m3, short of the
      // isotherm's top: the liquid at 26894.296 kPa has the u of one at
      // 25210.579 kPa and of a wet state (from the equation's coefficients).
      {"Helium (T,u) near the top of a dense isotherm", kHelium, T, U, 3.592L, -1545.5541702061956672L,
       {"52.031 kPa (two-phase)", "25211 kPa (liquid)", "26894 kPa (liquid)"}, 1151},
  };
  for (const auto& c : cases) {
    Clear();
    MessageText.clear();
    Of(c.code, c.a == T ? P : T, c.a, c.va, c.b, c.vb);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    for (const std::string& part : c.named) {
      EXPECT_NE(Pending().find(part), std::string::npos) << c.name << ": " << Pending();
    }
  }
  // Saturated states whose values, made by forward calls, fit another state
  // as well.
  // Where given, the values of a and b at the state and the other state's
  // temperature are evaluated apart (mpmath, 40 digits, from the equations'
  // coefficients, the mixtures by equal pressure and Gibbs energy).
  const struct {
    const char* name;
    int32_t code;
    Extended T, x;
    PropertyIndicator a, b, wanted;
    const char* named;
    std::array<Extended, 2> values = {};
    Extended twin = 0;  // where the mixture of quality x has the same value of a
    int32_t error = 100;
  } saturated[] = {
      // The saturated vapour's h peaks near 346 K, between two points of the
      // saturation line's sweeps: the same h and x lie on either side.
      {"Propane_ha (h,x) of the saturated vapour", kPropane, 348.976647954L, 1, H, X, T,
       "These values of h and x fit two-phase Propane_ha states at two temperatures, 343.4 K and 349 K"},
      {"Propane_ha (h,x) of a wet state", kPropane, 348.976647954L, 0.998192488392L, H, X, T,
       "These values of h and x fit two-phase Propane_ha states at two temperatures, 343.7 K and 349 K"},
      // The saturated liquid is densest at 277.13 K, within the first cell of
      // the saturation line's sweep: IAPWS-95 gives its volume at 275.6926 K
      // again at 278.6301 K, at 275.5329 K again at 278.7951 K.
      {"Steam_IAPWS (v,x) of the saturated liquid", kSteamIAPWS, 275.6925855L, 0, V, X, T,
       "These values of v and x fit two-phase Steam_IAPWS states at two temperatures, 275.7 K and 278.6 K"},
      {"Steam_IAPWS (v,x) of the saturated liquid, colder", kSteamIAPWS, 275.5328549L, 0, V, X, P,
       "These values of v and x fit two-phase Steam_IAPWS states at two temperatures, 275.5 K and 278.8 K"},
      // The mixture's s at x = 0.368 turns near 275 K: IAPWS-95 gives its
      // value at 273.4790 K again at 276.6672 K.
      {"Steam_IAPWS (s,x) of a wet state beside the triple point", kSteamIAPWS, 273.4789662L, 0.3678289103L, S, X, T,
       "These values of s and x fit two-phase Steam_IAPWS states at two temperatures, 273.5 K and 276.7 K"},
      // Near the lowest temperature a mixture's s falls before it rises
      // (n-pentane's at x = 0.61 is least near 180 K), both within the first
      // cell of the sweep along the saturation line.
      {"n-pentane (s,x) of a wet state near the lowest temperature", kNPentane, 177.069132L, 0.6099523452L, S, X, T,
       "These values of s and x fit two-phase n-pentane states at two temperatures, 177.1 K and 183.4 K",
       {0.4625643069188715L},
       183.3577167054130L},
      {"R22_ha (s,x) of a wet state near the lowest temperature", kR22, 116.121488L, 0.3338567944L, S, X, T,
       "These values of s and x fit two-phase R22_ha states at two temperatures, 116.1 K and 120.2 K",
       {0.9504351208859716L},
       120.1866229118222L},
      // Within a few hundredths of a kelvin of TCrit the dome is the
      // ancillaries', whose mixtures share h, u or s and v with mixtures of
      // the equation's own dome below.
      {"n-pentane (h,v) of a wet state 0.23 K below TCrit", kNPentane, 469.4641788L, 0.2827096942L, H, V, T,
       "These values of h and v fit n-pentane states at two temperatures, 469.46 K and 469.67 K",
       {539.4133713332543L, 0.004121892820379583L}},
      {"n-pentane (s,v) of a wet state 0.23 K below TCrit", kNPentane, 469.4569L, 0.2252411775L, S, V, T,
       "These values of s and v fit n-pentane states at two temperatures, 469.46 K and 469.69 K",
       {1.362597396433811L, 0.004046862692264762L}},
      // 0.03 K below TCrit, above the end of n-pentane's own equilibrium
      // (469.6576 K), the band's mixtures share their values with mixtures
      // of the equation's dome 0.3-0.5 K below TCrit (the h and v twins
      // 469.34143255, 469.37041519 and 469.22479628 K), which an inverse
      // search from below answered in silence. h is u + P·v at the band's
      // ancillary pressure.
      {"n-pentane (h,v) of a wet state 31 mK below TCrit", kNPentane, 469.6587577L, 0.3491362247L, H, V, T,
       "These values of h and v fit n-pentane states at two temperatures, 469.34 K and 469.66 K",
       {532.1571531572215L, 0.003867436844054483L}},
      {"n-pentane (u,s) of a wet state 31 mK below TCrit", kNPentane, 469.6587577L, 0.3491362247L, U, S, T,
       "These values of u and s fit n-pentane states at two temperatures, 469.32 K and 469.66 K",
       {519.1527129567074L, 1.350946893343644L}},
      {"n-pentane (u,v) of a wet state 31 mK below TCrit", kNPentane, 469.6587577L, 0.3491362247L, U, V, P,
       "These values of u and v fit n-pentane states at two temperatures, 469.32 K and 469.66 K",
       {519.1527129567074L, 0.003867436844054483L}},
      {"n-pentane (s,v) of a wet state 31 mK below TCrit", kNPentane, 469.6587577L, 0.3491362247L, S, V, X,
       "These values of s and v fit n-pentane states at two temperatures, 469.32 K and 469.66 K",
       {1.350946893343644L, 0.003867436844054483L}},
      {"n-pentane (h,v) of a wet state of quality 0.4 31 mK below TCrit", kNPentane, 469.6584595L, 0.3998670385L, H,
       V, T, "These values of h and v fit n-pentane states at two temperatures, 469.37 K and 469.66 K",
       {534.056105806227L, 0.003935582602880509L}},
      {"n-pentane (h,v) of a wet state of quality 0.17 32 mK below TCrit", kNPentane, 469.6581595L, 0.1666404141L, H,
       V, T, "These values of h and v fit n-pentane states at two temperatures, 469.22 K and 469.66 K",
       {525.3506657018862L, 0.003623697427111857L}},
      {"RC318 (u,v) of a wet state 0.04 K below TCrit", kRC318, 388.3440068L, 0.4713570889L, U, V, T,
       "These values of u and v fit RC318 states at two temperatures, 388.34 K and 388.38 K",
       {353.9728092429294L, 0.001611393735928118L}},
      // Between the end of Methanol's own dome (513.3755 K) and TCrit the
      // dome is the ancillaries', 1.4 % lower in pressure: a mixture there
      // shares s and v with a mixture of the equation's dome below, and was
      // given in silence for it.
      {"Methanol (s,v) of a wet state 0.04 K below TCrit", kMethanol, 513.34L, 0.2L, S, V, T,
       "These values of s and v fit Methanol states at two temperatures, 513.34 K and 513.38 K"},
      // Methanol's mixture of quality 0.5 has the same s at three
      // temperatures; naming two of them left out the one given.
      {"Methanol (s,x) of a wet state 0.12 K below TCrit", kMethanol, 513.26L, 0.5L, S, X, T,
       "These values of s and x fit more than one state of Methanol: 211.8 K (two-phase), 481.2 K (two-phase) and "
       "513.3 K (two-phase)", {}, 0, kMsgTwoStates},
      // A mixture's h at quality 0.8 rises from the triple point and falls
      // again toward the top of the dome: Methanol's 0.06 K below TCrit was
      // answered with the twin at 320 K alone.
      {"Methanol (h,x) of a wet state 0.06 K below TCrit", kMethanol, 513.32L, 0.8L, H, X, T,
       "These values of h and x fit two-phase Methanol states at two temperatures, 320 K and 513.3 K"},
      // RC318's own equilibrium gives out 0.0105 K below TCrit at 2777.42
      // kPa, and the band's ancillary pressure starts again at 2776.95 kPa:
      // the saturation pressure 0.02 K below TCrit recurs 0.0095 K below it,
      // where the band's dome has mixtures of these h, u and s too.
      {"RC318 (P,x) of a wet state 0.02 K below TCrit", kRC318, 388.359662682191769389L, 0.606557484693135307019L, P, X,
       T, "These values of P and x fit RC318 states at two temperatures, 388.36 K and 388.37 K"},
      {"RC318 (P,h) of a wet state 0.02 K below TCrit", kRC318, 388.359662682191769389L, 0.606557484693135307019L, P, H,
       V, "These values of P and h fit RC318 states at two temperatures, 388.36 K and 388.37 K"},
      {"RC318 (P,s) of a wet state 0.02 K below TCrit", kRC318, 388.359662682191769389L, 0.606557484693135307019L, P, S,
       T, "These values of P and s fit RC318 states at two temperatures, 388.36 K and 388.37 K"},
      // Helium's mixture of quality 0.46 has its greatest s 30 mK above its
      // lowest temperature, inside the first cell of the line's sweep (the
      // twin from the equation's coefficients: 2.22361 K).
      {"Helium (s,x) near the lowest temperature", kHelium, 2.1929493919878282676L, 0.46L, S, X, T,
       "These values of s and x fit two-phase Helium states at two temperatures, 2.193 K and 2.224 K"},
      // Helium's saturated vapour's u peaks at 4.2315562 K, 1.3e-7 kJ/kg
      // above its value at 4.23125 K, which recurs at 4.2318624 K (below).
      {"Helium (u,x) of the saturated vapour beside its greatest u", kHelium, 4.23125L, 1, U, X, T,
       "These values of u and x fit two-phase Helium states at two temperatures, 4.231 K and 4.232 K"},
      // Methanol's mixture of quality 0.61 has its least u at 504.9 K and
      // its greatest at 506.4 K, within one cell of the line's sweep: the u
      // at 505.25 K recurs at 504.5 K and 507.1 K, and at 495.4 K below.
      {"Methanol (u,x) of a wet state 7.4 K below TCrit", kMethanol, 505.248854356967031898L,
       0.606331358135092979289L, U, X, T,
       "These values of u and x fit more than one state of Methanol: 495.4 K (two-phase), 504.5 K (two-phase), "
       "505.2 K (two-phase) and 507.1 K (two-phase)", {}, 0, kMsgTwoStates},
  };
  for (const auto& c : saturated) {
    Clear();
    const Extended va = c.a == X ? c.x : Of(c.code, c.a, T, c.T, X, c.x);
    const Extended vb = c.b == X ? c.x : Of(c.code, c.b, T, c.T, X, c.x);
    for (size_t n = 0; n < c.values.size(); ++n) {
      if (c.values[n] == 0) continue;
      const PropertyIndicator kind = n == 0 ? c.a : c.b;
      const Extended got = n == 0 ? va : vb;
      EXPECT_TRUE(Agree(kind, got, c.values[n], 1e-9L))
          << c.name << ": " << Letter(kind) << " = " << static_cast<double>(got);
    }
    if (c.twin != 0) {
      Clear();
      const Extended there = Of(c.code, c.a, T, c.twin, X, c.x);
      EXPECT_TRUE(Agree(c.a, there, va, 1e-9L)) << c.name << ": " << static_cast<double>(there) << " at the twin";
    }
    Clear();
    MessageText.clear();
    Of(c.code, c.wanted, c.a, va, c.b, vb);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    EXPECT_NE(Pending().find(c.named), std::string::npos) << c.name << ": " << Pending();
  }
  // The R23 fluid's values, from the equation itself at its T and v.
  Clear();
  const Extended hR23 = Of(kR23, H, T, 299.2595518L, X, 0.2659204999L);
  const Extended sR23 = Of(kR23, S, T, 299.2595518L, X, 0.2659204999L);
  Clear();
  EXPECT_NEAR(Of(kR23, H, T, 299.294510345961L, V, 0.00179876207676467L), hR23, 1e-9L);
  Clear();
  EXPECT_NEAR(Of(kR23, S, T, 299.294510345961L, V, 0.00179876207676467L), sR23, 1e-11L);
  // The equation's own equilibrium at 40 digits (mpmath): the saturated
  // vapour's u at 4.23125 K and its twin's temperature.
  Clear();
  const Extended uHelium = Of(kHelium, U, T, 4.23125L, X, 1);
  EXPECT_NEAR(uHelium, -1538.8185126751163L, 1e-9L);
  Clear();
  EXPECT_NEAR(Of(kHelium, U, T, 4.2318623833504L, X, 1), uHelium, 1e-10L);
  // h of the liquid at 10 MPa is that of a wet state at the vapour pressure,
  // 3.5368 kPa: the wet state is given, and the warning names the liquid.
  SetupForWarnings();
  Clear();
  EXPECT_NEAR(Of(kSteamIAPWS, P, T, 300, H, 121.7342812568628L), 3.5368L, 1e-4L);
  EXPECT_LE(ErrCode, 0);
  ASSERT_EQ(WarningsState.WarningLines.size(), 1u);
  EXPECT_NE(WarningsState.WarningLines.front().find("also fit the compressed liquid at P = 10000 kPa"), std::string::npos)
      << WarningsState.WarningLines.front();
  // Nitrogen at 300 K: h falls with pressure up to 30 MPa or so and rises
  // again, so the gas at 100 MPa has the h of a gas near 4.7 MPa.
  Clear();
  const Extended h = Of(kNitrogen, H, T, 300, P, 100000);
  Clear();
  Of(kNitrogen, P, T, 300, H, h);
  EXPECT_EQ(ErrCode, 100);
  EXPECT_NE(MessageText.find("at two pressures, 4726"), std::string::npos) << MessageText;
  EXPECT_NE(MessageText.find("and 100000 kPa"), std::string::npos) << MessageText;
  Clear();
  EXPECT_NEAR(Of(kNitrogen, H, T, 300, P, 4726.5L), h, 1e-3L);
  // The same liquid 0.011 K below TCrit: h falls with pressure near the
  // critical point and rises again far above it.
  Clear();
  const Extended nearCritical = Of(kNitrogen, H, T, 126.182276052560545611L, P, 3442.91591940610710187L);
  Clear();
  Of(kNitrogen, P, T, 126.182276052560545611L, H, nearCritical);
  EXPECT_EQ(ErrCode, 100) << Pending();
  EXPECT_NE(MessageText.find("at two pressures, 3442.9 kPa and 60773 kPa"), std::string::npos) << MessageText;
  Clear();
  EXPECT_NEAR(Of(kNitrogen, H, T, 126.182276052560545611L, P, 60773.42L), nearCritical, 1e-4L);
  // Helium at 5.85 K: h has its least value near 1 MPa and its greatest
  // just below the densest stable state, both between two points of the
  // isotherm's grid, so the gas at 4648 kPa has the h of one at 219.21 kPa.
  Clear();
  const Extended heliumH = Of(kHelium, H, T, 5.85L, P, 4648);
  Clear();
  Of(kHelium, P, T, 5.85L, H, heliumH);
  EXPECT_EQ(ErrCode, 100) << Pending();
  EXPECT_NE(MessageText.find("at two pressures, 219.21 kPa and 4648 kPa"), std::string::npos) << MessageText;
  Clear();
  EXPECT_NEAR(Of(kHelium, H, T, 5.85L, P, 219.21L), heliumH, 2e-4L);
}

}  // namespace

// Methanol compressed to 720 MPa near its lowest temperature: there its
// equation's heat capacity is negative, so h, u, s and P fall along the
// isochore and the isobar as T rises and rise again, and each pair without T
// fits a liquid about 40 K warmer as well. The state's values and the warmer
// states (on the isobar, the isochore, or at the volume given) are the
// equation's own, evaluated apart (mpmath, 40 digits, its derivatives by the
// same differences); forward calls there give the values back. The message
// names both, whichever call came before.
TEST_F(HelmholtzRoundTripTest, ColdDenseMethanolNamesBothStatesAfterAnyCall) {
  const Extended t = 176.67L, p = 720000;
  Extended ref[8] = {};
  ref[T] = t;
  ref[P] = p;
  ref[H] = -715.3390897496721L;
  ref[U] = -1393.916514632664L;
  ref[S] = -4.614344484538296L;
  ref[V] = 0.0009424686456708220L;
  for (const int32_t kind : {H, U, S, V}) {
    Clear();
    const Extended forward = Of(kMethanol, kind, T, t, P, p);
    ASSERT_LE(ErrCode, 0);
    EXPECT_TRUE(Agree(kind, forward, ref[kind], 1e-9L)) << Letter(kind) << " = " << static_cast<double>(forward);
  }
  const struct {
    PropertyIndicator a, b;
    Extended twin;   // the warmer state's temperature
    Extended twinV;  // and its volume where neither a nor b fixes it
    const char* named;
  } cases[] = {
      {H, S, 216.2921013248342789L, 0.0009439229313609867726L, "176.67 K and 216.29 K"},
      {H, V, 213.9627062954909612L, 0, "176.67 K and 213.96 K"},
      {U, S, 215.3890803306685105L, 0.000946081777916543014L, "176.67 K and 215.39 K"},
      {U, V, 215.0365481703808454L, 0, "176.67 K and 215.04 K"},
      {S, V, 216.9094415716717773L, 0, "176.67 K and 216.91 K"},
      {P, H, 214.8149819211388789L, 0, "176.67 K and 214.81 K"},
      {P, U, 215.1039490620514660L, 0, "176.67 K and 215.1 K"},
      {P, S, 216.4303092917226050L, 0, "176.67 K and 216.43 K"},
  };
  // A call far away (a thin vapour) and one close by before each inverse.
  const Extended before[][2] = {{541.5L, 405}, {180, 720000}};
  for (const auto& c : cases) {
    const std::string what = std::string("Methanol (") + Letter(c.a) + "," + Letter(c.b) + ")";
    for (const auto& call : before) {
      Clear();
      Of(kMethanol, H, T, call[0], P, call[1]);
      ASSERT_LE(ErrCode, 0) << what;
      MessageText.clear();
      const Extended got = Of(kMethanol, T, c.a, ref[c.a], c.b, ref[c.b]);
      EXPECT_EQ(ErrCode, 100) << what << " after T = " << static_cast<double>(call[0]) << ": T = "
                              << static_cast<double>(got) << " " << Pending();
      EXPECT_NE(MessageText.find(c.named), std::string::npos) << what << ": " << MessageText;
    }
    // The warmer state is one of the equation: its values are the given ones.
    const PropertyIndicator second = c.a == P ? P : V;
    const Extended at = c.a == P ? p : c.b == V ? ref[V] : c.twinV;
    for (const PropertyIndicator kind : {c.a, c.b}) {
      if (kind == second) continue;
      Clear();
      const Extended there = Of(kMethanol, kind, T, c.twin, second, at);
      EXPECT_LE(ErrCode, 0) << what;
      EXPECT_TRUE(Agree(kind, there, ref[kind], 1e-9L))
          << what << ": " << Letter(kind) << " = " << static_cast<double>(there) << " at the warmer state";
    }
  }
}

// Saturated states a few hundredths of a kelvin below TCrit, given by their
// h (or u) and s rounded to ten digits as SAVESOL writes them: the rounding
// puts them a hair off the exact mixture or outside the dome, where Newton's
// steps from either saturated side do not converge. They come back within
// what the rounding leaves of T, P and v.
TEST_F(HelmholtzRoundTripTest, SaturatedStatesNearTCritFromRoundedValuesComeBack) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, x;
    PropertyIndicator a;
    Extended valueA, s;
    Extended toleranceT = 1e-6L;  // K
  } cases[] = {
      {"R23 saturated liquid 30 mK below TCrit", kR23, 299.2493L, 0, U, 262.3155423L, 1.233827854L},
      {"Ammonia_ha saturated liquid at 405.3 K", kAmmonia, 405.3L, 0, U, 1031.936033L, 3.449278648L},
      {"CarbonDioxide saturated vapour at 304.0 K", kCarbonDioxide, 304.0L, 1, H, -158.8462118L, -1.253608056L},
      // The values rounded lie in the mixture of quality 1 - 1.2e-6, whose
      // volume is the saturated vapour's pressure to nine digits, while its
      // h is 2.2e-5 kJ/kg below the vapour's: the check of the answer took
      // its volume as the vapour's.
      {"CarbonDioxide saturated vapour at 304.1 K", kCarbonDioxide, 304.1L, 1, H, -165.3221761L, -1.275040505L},
      {"CarbonDioxide saturated vapour at 304.05 K", kCarbonDioxide, 304.05L, 1, H, -161.380546L, -1.262011789L},
      {"CarbonDioxide saturated vapour at 304.12 K by u", kCarbonDioxide, 304.12L, 1, U, -185.1534491L,
       -1.285539059L},
      // Newton's steps polishing the vapour ran a hair inside the dome,
      // where the saturated state of their volume misses h in the seventh
      // digit. Along the isenthalp s moves by 1e-8 kJ/kg-K over 14 µK here,
      // so the rounded values fix T no closer.
      {"Methanol saturated vapour 0.07 K below TCrit", kMethanol, 513.3133L, 1, H, -181.3567953L, -1.141609283L,
       2e-5L},
  };
  for (const auto& c : cases) {
    Clear();
    const Extended saturatedP = Of(c.code, P, T, c.T, X, c.x);
    Clear();
    const Extended saturatedV = Of(c.code, V, T, c.T, X, c.x);
    ASSERT_LE(ErrCode, 0) << c.name;
    const struct {
      PropertyIndicator wanted;
      Extended expected, tolerance;
    } rows[] = {{T, c.T, c.toleranceT}, {P, saturatedP, 1e-6L * saturatedP}, {V, saturatedV, 1e-5L * saturatedV}};
    for (const auto& row : rows) {
      Clear();
      const Extended got = Of(c.code, row.wanted, c.a, c.valueA, S, c.s);
      EXPECT_LE(ErrCode, 0) << c.name << ": " << Pending();
      EXPECT_NEAR(got, row.expected, row.tolerance) << c.name << ": " << Letter(row.wanted);
    }
  }
}

// Far above TCrit and at a few pascals a gas is ideal to the last digits: T
// with h or u hold it at any pressure of a band, while a dense state of the
// same T has them as well. The thin gas is named by a band that holds it,
// not by the pressure its root happened on.
TEST_F(HelmholtzRoundTripTest, AThinGasAmongSeveralStatesIsNamedByItsBand) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator kind;
    Extended T, P;
    std::vector<std::string> others;
  } cases[] = {
      {"Nitrogen (T,u)", kNitrogen, U, 1999.8L, 0.001978640755L, {"92466 kPa (supercritical)"}},
      {"CarbonDioxide (T,h)", kCarbonDioxide, H, 1099.89L, 1.618190623e-05L, {"88349 kPa (supercritical)"}},
      {"Argon (T,h)", kArgon, H, 699.93L, 1.537335591e-05L, {"26150 kPa (supercritical)"}},
      // At 5000 K u rises by 2e-10 kJ/kg up to 2.66 kPa and falls again,
      // all within a root's tolerance: one band from the lowest pressure,
      // not the roots met in it (the top of the rise was named as a state).
      {"Steam_IAPWS (T,u)", kSteamIAPWS, U, 4999.5L, 0.02427191344L, {"309554 kPa (supercritical)"}},
      {"Steam_IAPWS (T,u) beyond the top of the rise", kSteamIAPWS, U, 4999.5L, 3.57032872669292534063L,
       {"309554 kPa (supercritical)"}},
      {"Steam_IAPWS (T,u) at 7.3 kPa", kSteamIAPWS, U, 4999.5L, 7.30855336796395621893L,
       {"309554 kPa (supercritical)"}},
  };
  const std::regex band(R"(from ([0-9.eE+-]+) to ([0-9.eE+-]+) kPa \(supercritical\))");
  for (const auto& c : cases) {
    Clear();
    const Extended value = Of(c.code, c.kind, T, c.T, P, c.P);
    ASSERT_LE(ErrCode, 0) << c.name;
    Clear();
    Of(c.code, P, T, c.T, c.kind, value);
    EXPECT_EQ(ErrCode, kMsgTwoStates) << c.name << ": " << Pending();
    const std::string text = Pending();
    std::smatch ends;
    ASSERT_TRUE(std::regex_search(text, ends, band)) << c.name << ": " << text;
    EXPECT_LE(std::stold(ends[1]), c.P) << c.name << ": " << text;
    EXPECT_GE(std::stold(ends[2]), c.P) << c.name << ": " << text;
    for (const std::string& other : c.others) EXPECT_NE(text.find(other), std::string::npos) << c.name << ": " << text;
    // Nothing else is named: a point of the band is no state of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '('), static_cast<std::ptrdiff_t>(c.others.size() + 1))
        << c.name << ": " << text;
  }
}

// A liquid a millionth above its vapour pressure at a few pascals: T and h
// give a liquid root a hair below the mixture's pressure, where the search
// stops. That is the liquid beside the dome, not a second state: the wet
// state comes back with the warning that names the liquid, as the liquid
// found above the mixture's pressure does.
TEST_F(HelmholtzRoundTripTest, ALiquidRootAHairBelowTheVapourPressureIsTheLiquidBesideTheDome) {
  const struct {
    const char* name;
    int32_t code;
    Extended T, P;
  } cases[] = {
      // Temperatures of more than twelve digits stand for values worked out:
      // typed to ten, they leave the liquid's pressure open over a band.
      {"Methanol", kMethanol, 206.57649440001L, 0.01343103132L},
      {"Methanol, colder", kMethanol, 180.39069920001L, 0.0003997896274L},
      {"Propane_ha", kPropane, 96.733481340001L, 9.42954498e-06L},
      {"Isobutane", kIsobutane, 119.21373750001L, 7.932577453e-05L},
      {"Propylene", kPropylene, 120.34703710001L, 0.005213688574L},
  };
  for (const auto& c : cases) {
    Clear();
    const Extended psat = Of(c.code, P, T, c.T, X, 0);
    Clear();
    const Extended h = Of(c.code, H, T, c.T, P, c.P);
    ASSERT_LE(ErrCode, 0) << c.name << ": " << Pending();
    Clear();
    SetupForWarnings();
    const Extended got = Of(c.code, P, T, c.T, H, h);
    ASSERT_LE(ErrCode, 0) << c.name << ": " << Pending();
    EXPECT_NEAR(got, psat, 1e-6L * psat) << c.name;
    EXPECT_TRUE(std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(),
                            [](const std::string& line) { return line.find("also fit the compressed liquid") != std::string::npos; }))
        << c.name;
  }
}

// h of a liquid beside its vapour pressure, typed to ten digits: the wet
// state of that h is given, and the warning names the liquids those digits
// leave open, which hold the state, not the one liquid its root found.
TEST_F(HelmholtzRoundTripTest, TypedHOfALiquidBesideItsVapourPressureIsWarnedOfWithItsBand) {
  const struct {
    const char* name;
    int32_t code;
    Extended T;
    const char* h;
    Extended P;  // the liquid it was copied from
  } cases[] = {
      {"Methanol, 1.5 Psat", kMethanol, 178.771L, "-1.431084098E+03", 0.00045L},
      {"Methanol, 5 Psat", kMethanol, 178.771L, "-1.431084097E+03", 0.0015L},
      {"Methanol, 50 Psat", kMethanol, 178.771L, "-1.431084085E+03", 0.015L},
      {"Propylene, 2 Psat", kPropylene, 120.347L, "-7.580172904E+02", 0.0104L},
  };
  for (const auto& c : cases) {
    Clear();
    const Extended psat = Of(c.code, P, T, c.T, X, 0);
    Clear();
    SetupForWarnings();
    EXPECT_NEAR(Of(c.code, P, T, c.T, H, std::stold(c.h)), psat, 1e-6L * psat) << c.name;
    ASSERT_LE(ErrCode, 0) << c.name << ": " << Pending();
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u) << c.name;
    EXPECT_TRUE(NamesABandHolding(c.P, WarningsState.WarningLines.front())) << c.name;
  }
}

// T and u of a cold liquid at a fraction of a pascal, which a liquid at
// hundreds of MPa shares: the liquid is named by a band of pressures, which
// ends at its vapour pressure (below it the temperature's states are wet).
TEST_F(HelmholtzRoundTripTest, ALiquidsBandAmongSeveralStatesEndsAtItsVapourPressure) {
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator kind;
    Extended T, P;  // P 0: the saturated liquid
  } cases[] = {{"Methanol saturated liquid", kMethanol, U, 183.2277786L, 0},
               {"Methanol liquid", kMethanol, U, 180.3906992L, 0.0003997896274L},
               // Its band starts at the vapour pressure, where the mixture
               // named before it lies.
               {"Methanol liquid 1e-5 above its vapour pressure", kMethanol, U, 176.6547825L, 0.0002210075985L},
               // Its root lies a hair below the mixture's pressure: the band
               // reaches the mixture after it (grid seed 5318008).
               {"Propylene liquid 1.3e-6 above its vapour pressure", kPropylene, S, 112.986247506621985702L,
                0.00118102252873884897962L}};
  const std::regex band(R"(from ([0-9.]+) to ([0-9.]+) kPa \(liquid\))");
  for (const auto& c : cases) {
    Clear();
    const Extended q = c.P > 0 ? Of(c.code, c.kind, T, c.T, P, c.P) : Of(c.code, c.kind, T, c.T, X, 0);
    ASSERT_LE(ErrCode, 0) << c.name;
    Clear();
    Of(c.code, P, T, c.T, c.kind, q);
    ASSERT_EQ(ErrCode, kMsgTwoStates) << c.name << ": " << Pending();
    const std::string text = Pending();
    std::smatch ends;
    ASSERT_TRUE(std::regex_search(text, ends, band)) << c.name << ": " << text;
    if (c.P > 0) EXPECT_TRUE(NamesABandHolding(c.P, text)) << c.name;
    // Just inside the band's low end, as shown, the liquid has the value given.
    const std::string low = ends[1];
    const Extended half = 0.5L * std::pow(10.0L, -static_cast<Extended>(low.size() - low.find('.') - 1));
    Clear();
    EXPECT_NEAR(Of(c.code, c.kind, T, c.T, P, std::stold(low) + half), q, 1e-6L * std::fabs(q))
        << c.name << ": " << text;
  }
}

// A liquid's values rounded to their last digits hold it over a band of
// pressures, which ends at its vapour pressure: just below it the same
// temperature has a vapour (Propylene's h there is -237 for the liquid's
// -792). Just inside the band's low end, as shown, the state is the liquid
// with the values given.
TEST_F(HelmholtzRoundTripTest, ALiquidsBandFromItsRoundedValuesEndsAtItsVapourPressure) {
  const struct {
    const char* name;
    Extended T, P;  // P 0: the saturated liquid
    PropertyIndicator a, b;
  } cases[] = {
      {"saturated liquid at 101.39 K, (T,h)", 101.388166679657628327L, 0, T, H},
      {"saturated liquid at 101.39 K, (u,v)", 101.388166679657628327L, 0, U, V},
      {"liquid 3e-7 above its vapour pressure at 120.35 K, (T,s)", 120.347037137839097454L,
       0.00521368857432878285952L, T, S},
  };
  const std::regex band(R"(from ([0-9.]+) to ([0-9.]+) kPa)");
  for (const auto& c : cases) {
    const auto of = [&](PropertyIndicator kind) {
      Clear();
      if (kind == T) return c.T;
      return c.P > 0 ? Of(kPropylene, kind, T, c.T, P, c.P) : Of(kPropylene, kind, T, c.T, X, 0);
    };
    const Extended va = of(c.a), vb = of(c.b);
    ASSERT_LE(ErrCode, 0) << c.name;
    Clear();
    const Extended psat = Of(kPropylene, P, T, c.T, X, 0);
    Clear();
    MessageText.clear();
    Of(kPropylene, P, c.a, va, c.b, vb);
    ASSERT_EQ(ErrCode, 100) << c.name << ": " << Pending();
    const std::string text = Pending();
    std::smatch ends;
    ASSERT_TRUE(std::regex_search(text, ends, band)) << c.name << ": " << text;
    const std::string low = ends[1];
    const Extended half = 0.5L * std::pow(10.0L, -static_cast<Extended>(low.size() - low.find('.') - 1));
    const Extended inside = std::stold(low) + half;
    EXPECT_GT(inside, psat) << c.name << ": " << text;
    Clear();
    EXPECT_EQ(Of(kPropylene, X, T, c.T, P, inside), -100) << c.name << ": " << text;
    if (c.a == T) {
      Clear();
      EXPECT_NEAR(Of(kPropylene, c.b, T, c.T, P, inside), vb, 1e-6L * (1 + std::fabs(vb))) << c.name << ": " << text;
    }
  }
}

// An answer is the state's own whatever was asked before it: a call a hair
// away (values ten digits apart, one of them beside a saturated end), of the
// same pair or another, or one far off, is never served for it, and a
// saturated end's own P and v rounded to ten digits, a hair outside the
// dome, give its temperature. The values were built from the saturated
// states: a liquid 1e-6 above the vapour pressure, and each (P,v) from T
// and x = 0 or 1 with both rounded to ten digits.
TEST_F(HelmholtzRoundTripTest, AnAnswerDoesNotDependOnTheCallBeforeIt) {
  struct CallRec {
    int32_t code;
    PropertyIndicator want, a;
    Extended va;
    PropertyIndicator b;
    Extended vb;
  };
  const struct {
    const char* name;
    CallRec call;
    Extended expected;
    CallRec near;
  } cases[] = {
      {"Argon liquid 1e-6 above Psat, P", {kArgon, P, T, 129.1613758L, V, 0.0009286033583L}, 1945.637078L,
       {kArgon, X, T, 129.1613758L, V, 0.0009286033815L}},
      {"Helium saturated liquid, x", {kHelium, X, T, 2.240977711L, V, 0.006846004553L}, 0,
       {kHelium, P, T, 2.240977711L, V, 0.006846004547L}},
      {"Argon saturated liquid by P and v", {kArgon, T, P, 1084.923335L, V, 0.000847711007L}, 118.0110627L,
       {kArgon, T, P, 1084.923335L, V, 0.0008477110072L}},
      {"Argon liquid a rounding past Psat", {kArgon, T, P, 1084.923335L, V, 0.0008477110068L}, 118.0110627L,
       {kArgon, T, P, 1084.923335L, V, 0.000847711007L}},
      {"Methane saturated liquid by P and v", {kMethane, T, P, 293.1663608L, V, 0.002500265077L}, 126.3516144L,
       {kMethane, T, P, 293.1663608L, V, 0.002500265078L}},
      {"R32 saturated vapour by P and v", {kR32, T, P, 984.1953648L, V, 0.0373148036L}, 279.2522977L,
       {kR32, T, P, 984.1953648L, V, 0.03731480361L}},
  };
  const auto of = [&](const CallRec& c) { return Of(c.code, c.want, c.a, c.va, c.b, c.vb); };
  for (const auto& c : cases) {
    Clear();
    const Extended alone = of(c.call);
    ASSERT_LE(ErrCode, 0) << c.name << ": " << Pending();
    if (c.call.want == X) {
      EXPECT_EQ(alone, c.expected) << c.name;
    } else {
      EXPECT_NEAR(alone, c.expected, 1e-9L * c.expected) << c.name;
    }
    Clear();
    const Extended nearAlone = of(c.near);
    ASSERT_LE(ErrCode, 0) << c.name << " (the call beside it): " << Pending();
    const CallRec far{c.call.code, H, T, 300, P, 100};
    // Each call after the other and after a state far away.
    const struct {
      const CallRec &first, &second;
      Extended own;
    } orders[] = {{c.near, c.call, alone}, {c.call, c.near, nearAlone}, {far, c.call, alone}, {far, c.near, nearAlone}};
    for (const auto& order : orders) {
      Clear();
      of(order.first);
      const Extended got = of(order.second);
      EXPECT_LE(ErrCode, 0) << c.name << ": " << Pending();
      if (order.second.want == X) {
        EXPECT_EQ(got, order.own) << c.name << ", x after another call";
      } else {
        EXPECT_NEAR(got, order.own, 1e-12L * std::fabs(order.own)) << c.name << ", after another call";
      }
    }
  }
}
