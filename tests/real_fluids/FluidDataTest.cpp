// The fluids' data: the residual tables against the published rows, the
// derivative functions against differences of the functions, and the
// equations at their critical and triple points.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "real_fluids/Fluids.h"
#include "real_fluids/RealFluidsState.h"
#include "real_fluids/SteamIAPWS.h"
#include "tests/real_fluids/FluidFixture.h"

namespace {

// The rows of one section ("[polynomial]" ...) of a published table, each
// without its term number.
std::vector<std::vector<Extended>> Rows(const std::string& file, const std::string& section) {
  std::ifstream in(std::string(ZOL_TEST_DATA_DIR) + "/fluids/" + file);
  std::vector<std::vector<Extended>> rows;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    if (!inside || line.empty()) continue;
    std::istringstream fields(line);
    std::string text;
    std::vector<Extended> row;
    fields >> text;  // the term number
    while (fields >> text) row.push_back(std::strtold(text.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

// FirstDigits: the first coefficient is a printed one with more digits,
// equal to the published row within this relative difference.
void ExpectTable(const ResidualTableRec& table, const std::string& file, Extended firstDigits = 0) {
  auto poly = Rows(file, "polynomial");
  ASSERT_EQ(poly.size(), table.poly.size()) << file;
  if (firstDigits > 0) {
    EXPECT_NEAR(table.poly[0].N / poly[0][0], 1, firstDigits) << file;
    poly[0][0] = table.poly[0].N;
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    const PolyTermRec& t = table.poly[i];
    EXPECT_EQ(poly[i], (std::vector<Extended>{t.N, t.t, Extended(t.d)})) << file << " polynomial " << i;
  }
  const auto expo = Rows(file, "exponential");
  ASSERT_EQ(expo.size(), table.expo.size()) << file;
  for (size_t i = 0; i < expo.size(); ++i) {
    const ExpTermRec& t = table.expo[i];
    EXPECT_EQ(expo[i], (std::vector<Extended>{t.N, t.t, Extended(t.d), Extended(t.l)})) << file << " exp " << i;
  }
  const auto gauss = Rows(file, "gaussian");
  ASSERT_EQ(gauss.size(), table.gauss.size()) << file;
  for (size_t i = 0; i < gauss.size(); ++i) {
    const GaussTermRec& t = table.gauss[i];
    EXPECT_EQ(gauss[i], (std::vector<Extended>{t.N, t.t, Extended(t.d), t.alpha, t.beta, t.gamma, t.epsilon}))
        << file << " gaussian " << i;
  }
  const auto na = Rows(file, "nonanalytic");
  ASSERT_EQ(na.size(), table.nonAnalytic.size()) << file;
  for (size_t i = 0; i < na.size(); ++i) {
    const NonAnalyticTermRec& t = table.nonAnalytic[i];
    EXPECT_EQ(na[i], (std::vector<Extended>{t.N, t.a, t.b, t.beta, t.A, t.B, t.C, t.D})) << file << " nonanalytic " << i;
  }
  const auto scaled = Rows(file, "scaled_exponential");
  ASSERT_EQ(scaled.size(), table.scaledExpo.size()) << file;
  for (size_t i = 0; i < scaled.size(); ++i) {
    const ScaledExpTermRec& t = table.scaledExpo[i];
    EXPECT_EQ(scaled[i], (std::vector<Extended>{t.N, t.t, Extended(t.d), Extended(t.l), t.gamma})) << file << " " << i;
  }
  const auto shifted = Rows(file, "shifted");
  ASSERT_EQ(shifted.size(), table.shifted.size()) << file;
  for (size_t i = 0; i < shifted.size(); ++i) {
    EXPECT_EQ(shifted[i], (std::vector<Extended>{table.shifted[i].N, table.shifted[i].t})) << file << " shifted " << i;
  }
}

// Terms with real δ exponents: the polynomial rows, then the exponential.
void ExpectRealDTable(const ResidualTableRec& table, const std::string& file) {
  auto rows = Rows(file, "polynomial");
  for (auto& row : rows) row.push_back(0);
  const auto expo = Rows(file, "exponential");
  rows.insert(rows.end(), expo.begin(), expo.end());
  ASSERT_EQ(rows.size(), table.realD.size()) << file;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RealDTermRec& t = table.realD[i];
    EXPECT_EQ(rows[i], (std::vector<Extended>{t.N, t.t, t.d, Extended(t.l)})) << file << " " << i;
  }
}

}  // namespace

TEST(FluidTables, ResidualRowsAreThePublishedOnes) {
  struct Case {
    int32_t code;
    const char* file;
  };
  for (const Case c : {Case{50, "ammonia_ha_tillner-roth_1993.txt"}, Case{59, "argon_tegeler-span-wagner_1999.txt"},
                       Case{29, "carbon_dioxide_span-wagner_1996.txt"}, Case{51, "methane_setzmann-wagner_1991.txt"},
                       Case{31, "oxygen_schmidt-wagner_1985.txt"}, Case{48, "ethane_friend-ingham-ely_1991.txt"},
                       Case{47, "r134a_ha_tillner-roth-baehr_1994.txt"}, Case{57, "r22_ha_wagner-marx-pruss_1993.txt"},
                       Case{37, "r32_tillner-roth-yokozeki_1997.txt"}, Case{55, "neon_katti_1986.txt"},
                       Case{60, "isopentane_polt-platzer-maurer_1992.txt"},
                       Case{61, "propylene_angus-armstrong-dereuck_1980.txt"},
                       Case{62, "rc318_platzer-polt-maurer_1990.txt"}, Case{64, "methanol_dereuck-craven_1993.txt"},
                       Case{49, "r23_penoncello-shan-jacobsen_2000.txt"}}) {
    ExpectTable(FindFluidDef(c.code)->residual, c.file);
  }
  ExpectRealDTable(FindFluidDef(58)->residual, "r152a_kim-borgnakke-sonntag_1997.txt");
  // The array fluids' terms derived from their published equations; the
  // first coefficient is the printed one.
  for (const Case c : {Case{54, "n_butane_younglove-ely_1987.txt"}, Case{53, "isobutane_younglove-ely_1987.txt"},
                       Case{52, "propane_ha_younglove-ely_1987.txt"}}) {
    const ResidualTableRec& table = FindFluidDef(c.code)->residual;
    auto shifted = Rows(c.file, "derived_residual_shifted");
    const auto poly = Rows(c.file, "derived_residual_polynomial");
    const auto expo = Rows(c.file, "derived_residual_exponential");
    ASSERT_EQ(shifted.size() + poly.size() + expo.size(), 37u) << c.file;
    EXPECT_NEAR(table.shifted[0].N / shifted[0][0], 1, 5e-10L) << c.file;
    shifted[0][0] = table.shifted[0].N;
    for (size_t i = 0; i < shifted.size(); ++i) {
      EXPECT_EQ(shifted[i], (std::vector<Extended>{table.shifted[i].N, table.shifted[i].t})) << c.file << i;
    }
    for (size_t i = 0; i < poly.size(); ++i) {
      const PolyTermRec& t = table.poly[i];
      EXPECT_EQ(poly[i], (std::vector<Extended>{t.N, t.t, Extended(t.d)})) << c.file << i;
    }
    for (size_t i = 0; i < expo.size(); ++i) {
      const ExpTermRec& t = table.expo[i];
      EXPECT_EQ(expo[i], (std::vector<Extended>{t.N, t.t, Extended(t.d), Extended(t.l)})) << c.file << i;
    }
  }
  // Ethylene's first coefficient has two more digits than the published row.
  EXPECT_EQ(FindFluidDef(34)->residual.poly[0].N, 3.24893703388L);
  ExpectTable(FindFluidDef(34)->residual, "ethylene_jahangiri_1986.txt", 1e-10L);
  ExpectTable(SteamResidualTable(), "steam_iapws95_residual.txt");
}

// Every fluid's derivative functions against central differences of its own
// functions, in the liquid, near-critical and gas regions.
TEST_F(FluidTest, DerivativesAgreeWithDifferencesOfTheFunctions) {
  for (int32_t code : {kNitrogen, kHelium, kOxygen, kArgon, kMethane, kAmmonia, kCarbonDioxide, kSteamIAPWS, kEthane,
                       kR134a, kR22, kR32, kR152a, kNeon, kEthylene, kIsopentane, kPropylene, kRC318, kMethanol,
                       kNPentane, kR23, kNButane, kIsobutane, kPropane}) {
    THelmholtzFluid* f = Fluid(code);
    for (const auto& [tau, delta] : {std::pair<Extended, Extended>{2.2L, 2.6L}, {1.05L, 1.1L}, {0.5L, 0.05L}}) {
      const Extended h = 1e-8L;
      const Extended dDelta = (f->AlphaR(tau, delta + h) - f->AlphaR(tau, delta - h)) / (2 * h);
      const Extended dTau = (f->AlphaR(tau + h, delta) - f->AlphaR(tau - h, delta)) / (2 * h);
      const Extended d0Tau = (f->Alpha0(tau + h, delta) - f->Alpha0(tau - h, delta)) / (2 * h);
      // Argon's own derivatives and the numeric ones are differences with a
      // wider step.
      const FluidDefRec* def = FindFluidDef(code);
      const bool numericResidual = code == kArgon || (def != nullptr && def->numericResidualDerivs);
      const bool numericIdeal = def != nullptr && def->numericIdealDeriv;
      const Extended tolerance = numericResidual ? 1e-4L : 1e-8L;
      EXPECT_NEAR(f->DAlphaRDDelta(tau, delta), dDelta, tolerance * (1 + std::fabs(dDelta))) << code << " " << tau;
      EXPECT_NEAR(f->DAlphaRDTau(tau, delta), dTau, tolerance * (1 + std::fabs(dTau))) << code << " " << tau;
      EXPECT_NEAR(f->DAlpha0DTau(tau, delta), d0Tau, (numericIdeal ? 1e-6L : 1e-8L) * (1 + std::fabs(d0Tau)))
          << code << " " << tau;
    }
  }
}

TEST_F(FluidTest, CriticalPressuresOfTheEquations) {
  struct Case {
    int32_t code;
    Extended P, tolerance;
  };
  const Case cases[] = {{kNitrogen, 3397.80L, 0.005L}, {kOxygen, 5042.79L, 0.005L},   {kArgon, 4863.00L, 0.005L},
                        {kMethane, 4599.08L, 0.005L},  {kCarbonDioxide, 7377.16L, 0.005L}, {kAmmonia, 11339.4L, 0.05L},
                        {kHelium, 226.37L, 0.005L}, {kEthane, 4871.960L, 0.0005L}, {kR134a, 4056.580L, 0.0005L},
                        {kR22, 4988.570L, 0.0005L}, {kR32, 5782.596L, 0.0005L}, {kR152a, 4518.649L, 0.0005L},
                        {kNeon, 2678.332L, 0.0005L}, {kEthylene, 5040.170L, 0.0005L}, {kR23, 4810.322L, 0.0005L},
                        // through central differences of the residual part
                        {kIsopentane, 3369.669L, 0.0005L}, {kPropylene, 4664.598L, 0.0005L},
                        {kRC318, 2778.031L, 0.0005L}, {kMethanol, 8215.926L, 0.0005L}, {kNPentane, 3336.854L, 0.0005L},
                        {kNButane, 3796.000L, 0.0005L}, {kIsobutane, 3640.000L, 0.0005L},
                        {kPropane, 4247.660L, 0.0005L}};
  for (const Case& c : cases) {
    THelmholtzFluid* f = Fluid(c.code);
    const Extended P = (1 / f->VCrit) * f->GasR() * f->TCrit * (1 + f->DAlphaRDDelta(1, 1));
    EXPECT_NEAR(P, c.P, c.tolerance) << c.code;
  }
}

namespace {

// The pressure and the Gibbs energy at T and ρ through the fluid's slots.
struct PressureGibbsRec {
  Extended P, g;
};

PressureGibbsRec PressureGibbs(THelmholtzFluid& f, Extended T, Extended rho) {
  const Extended tau = f.TCrit / T, delta = rho * f.VCrit, R = f.GasR();
  const Extended z = 1 + delta * f.DAlphaRDDelta(tau, delta);
  return {rho * R * T * z, R * T * (f.Alpha0(tau, delta) + f.AlphaR(tau, delta) + z)};
}

Extended PressureSlope(THelmholtzFluid& f, Extended T, Extended rho) {
  const Extended h = rho * 1e-7L;
  return (PressureGibbs(f, T, rho + h).P - PressureGibbs(f, T, rho - h).P) / (2 * h);
}

// Both phases at T with equal pressure and Gibbs energy, by Newton's method
// from the ancillaries.
void CoexistingDensities(THelmholtzFluid& f, Extended T, Extended& rhoL, Extended& rhoV) {
  rhoL = f.SatLiquidDensity(T);
  rhoV = f.SatVaporDensity(T);
  for (int i = 0; i < 50; ++i) {
    const PressureGibbsRec l = PressureGibbs(f, T, rhoL), v = PressureGibbs(f, T, rhoV);
    const Extended r1 = l.P - v.P, r2 = l.g - v.g;
    const Extended a = PressureSlope(f, T, rhoL), b = -PressureSlope(f, T, rhoV);
    const Extended c = a / rhoL, d = b / rhoV;
    const Extended det = a * d - b * c;
    rhoL -= (r1 * d - b * r2) / det;
    rhoV -= (a * r2 - c * r1) / det;
  }
}

}  // namespace

// The published triple points as the entered equations give them.
TEST_F(FluidTest, TriplePointsOfTheEnteredEquations) {
  struct Case {
    int32_t code;
    Extended T, P, rhoL, rhoV;  // 0: not checked
  };
  const Case cases[] = {{kCarbonDioxide, 216.592L, 517.958L, 1178.462L, 13.76097L},
                        {kMethane, 90.6941L, 11.69576L, 0, 0},
                        {kArgon, 83.8058L, 68.89089L, 1416.767L, 0}};
  for (const Case& c : cases) {
    THelmholtzFluid* f = Fluid(c.code);
    Extended rhoL, rhoV;
    CoexistingDensities(*f, c.T, rhoL, rhoV);
    EXPECT_NEAR(PressureGibbs(*f, c.T, rhoL).P / c.P, 1, 2e-5L) << c.code;
    if (c.rhoL != 0) { EXPECT_NEAR(rhoL / c.rhoL, 1, 2e-5L) << c.code; }
    if (c.rhoV != 0) { EXPECT_NEAR(rhoV / c.rhoV, 1, 2e-5L) << c.code; }
  }
}

// The saturation of a fluid is its equation's own phase equilibrium, not its
// vapour-pressure ancillary: R22_ha's lies 26 % above it at the triple point,
// R32's 2.1 % below, R134a_ha's 1.8 % above, Neon's 0.3 to 0.6 % below, and
// Helium's densities meet at the critical one 10 mK below TCrit, where the
// equation's phases still differ by a fifth. The references solve equal
// pressure and Gibbs energy in mpmath at 40 digits from the fluids' own
// coefficient tables; Steam_IAPWS's densities are python3-iapws's (its
// pressure there takes another gas constant, 3.4e-6 apart).
TEST_F(FluidTest, SaturationIsTheEquationsOwnPhaseEquilibrium) {
  const struct {
    int32_t code;
    Extended T, P, rhoL, rhoV;  // K, kPa, kg/m^3
  } cases[] = {
      {kHelium, 4.222L, 100.533239807792L, 124.897991886448L, 16.6231990007225L},
      {kHelium, 5.17L, 221.948311423281L, 84.2480032182908L, 54.7047160162292L},
      {kHelium, 5.185L, 224.556252341595L, 80.5439903153247L, 58.5137442990789L},
      {kHelium, 5.19L, 225.43483068137L, 78.8503287249597L, 60.2593921016389L},
      {kR22, 117.16L, 0.000513344868132543L, 1717.53271435132L, 4.55693832819699e-5L},
      {kR22, 200, 16.6000379288451L, 1499.6979309198L, 0.872661438093494L},
      {kR32, 136.34L, 0.0479994836387832L, 1429.27329561229L, 0.00220334876117763L},
      {kR32, 351.2L, 5775.79098487194L, 472.527383600333L, 378.762458917155L},
      {kR134a, 169.85L, 0.389562341714076L, 1591.10733344353L, 0.0281724241804252L},
      {kR134a, 374.1L, 4049.90671887452L, 570.449201518564L, 451.734816045215L},
      {kNeon, 24.56L, 43.4428877199346L, 1252.20660580813L, 4.44268661346908L},
      {kNeon, 44.4L, 2647.96064426548L, 552.725797097713L, 411.444805991789L},
      {kSteamIAPWS, 373.15L, 101.41799665987346L, 958.3490516049192L, 0.5981697919251227L},
      {kSteamIAPWS, 647, 22038.40572691429L, 357.3408920047165L, 286.5083957922326L},
      {kSteamIAPWS, 647.09L, 22062.396613061633L, 333.9585383184952L, 309.904312971965L},
  };
  // A fresh fluid and one whose last equilibrium lay at the far end of its
  // dome answer alike.
  for (const bool afterAFarOne : {false, true}) {
    for (const auto& c : cases) {
      THelmholtzFluid* f = Fluid(c.code);
      if (afterAFarOne) {
        const bool nearTop = f->TCrit - c.T < c.T - f->TMin;
        const Extended far = nearTop ? f->TMin + 0.05L * (f->TCrit - f->TMin) : f->TCrit - 1e-3L * (f->TCrit - f->TMin);
        f->SatPressure(far);
        f->LiquidEdgeDensity(far);
        f->VapourEdgeDensity(far);
      }
      SCOPED_TRACE(afterAFarOne ? "after a far equilibrium" : "fresh");
      const Extended pressureTolerance = c.code == kSteamIAPWS ? 5e-6L : 1e-11L;
      EXPECT_NEAR(f->SatPressure(c.T) / c.P, 1, pressureTolerance) << c.code << " " << c.T;
      // python3-iapws solves its equilibrium to nine digits near TCrit.
      const Extended densityTolerance = c.code == kSteamIAPWS ? 3e-9L : 1e-10L;
      EXPECT_NEAR(f->LiquidEdgeDensity(c.T) / c.rhoL, 1, densityTolerance) << c.code << " " << c.T;
      EXPECT_NEAR(f->VapourEdgeDensity(c.T) / c.rhoV, 1, densityTolerance) << c.code << " " << c.T;
      // The saturation temperature inverts the same curve.
      EXPECT_NEAR(f->SatTemperature(f->SatPressure(c.T)), c.T, 1e-9L * c.T) << c.code << " " << c.T;
    }
  }
}

// The saturation at a temperature is the same to the last bit whatever was
// solved before it: fresh, and after other fluids, temperatures far down the
// same dome and a few kelvin away (from which a search could have started).
// A state made at the saturation pressure of the lowest temperature is then
// told as saturated by the inverse calls too, not as a single phase at the
// very pressure where the phase is not told.
TEST_F(FluidTest, SaturationDoesNotDependOnTheCallsBefore) {
  struct SaturationRec {
    Extended P, liquid, vapour, pressureByCall, liquidVolume, vapourVolume;
  };
  const auto saturation = [&](THelmholtzFluid& f, int32_t code, Extended at) {
    SaturationRec sat{f.SatPressure(at), f.LiquidEdgeDensity(at), f.VapourEdgeDensity(at), 0, 0, 0};
    sat.pressureByCall = Value(code, &TSubstanceObj::Pressure, {T, X}, {at, 0});
    sat.liquidVolume = Value(code, &TSubstanceObj::Volume, {T, X}, {at, 0});
    sat.vapourVolume = Value(code, &TSubstanceObj::Volume, {T, X}, {at, 1});
    return sat;
  };
  const struct {
    int32_t code;
    Extended T;  // 0: the lowest temperature
  } cases[] = {{kR134a, 0}, {kCarbonDioxide, 0}, {kArgon, 0},     {kArgon, 120},     {kNitrogen, 100},
               {kR32, 0},     {kSteamIAPWS, 450}, {kMethanol, 400}, {kR134a, 373.5L}, {kHelium, 5.17L}};
  for (const auto& c : cases) {
    ResetRealFluidsState();
    THelmholtzFluid& fresh = *Fluid(c.code);
    const Extended at = c.T > 0 ? c.T : fresh.TMin;
    SCOPED_TRACE(SubstanceTable[c.code].Name + " at " + std::to_string(static_cast<double>(at)) + " K");
    const SaturationRec first = saturation(fresh, c.code, at);
    ASSERT_LE(ErrCode, 0);
    ResetRealFluidsState();
    THelmholtzFluid& f = *Fluid(c.code);
    for (const int32_t other : {kNitrogen, kR22, kSteamIAPWS}) {
      if (other == c.code) continue;
      THelmholtzFluid& o = *Fluid(other);
      o.SatPressure(0.5L * (o.TMin + o.TCrit));
      o.LiquidEdgeDensity(o.TCrit - 1);
    }
    const Extended away = 0.01L * (f.TCrit - at);
    for (const Extended before : {0.5L * (at + f.TCrit), at + away, at - away, at * (1 + 1e-6L)}) {
      if (!(before >= f.TMin && before < f.TCrit)) continue;
      f.SatPressure(before);
      f.LiquidEdgeDensity(before);
      f.VapourEdgeDensity(before);
    }
    const SaturationRec again = saturation(f, c.code, at);
    ASSERT_LE(ErrCode, 0);
    EXPECT_EQ(again.P, first.P);
    EXPECT_EQ(again.liquid, first.liquid);
    EXPECT_EQ(again.vapour, first.vapour);
    EXPECT_EQ(again.pressureByCall, first.pressureByCall);
    EXPECT_EQ(again.liquidVolume, first.liquidVolume);
    EXPECT_EQ(again.vapourVolume, first.vapourVolume);
    if (c.T > 0) continue;
    // The saturated states of the lowest temperature by the pressure (as
    // made, and rounded on either side of it) with h, u or s: the
    // temperature comes back, with no message.
    for (const Extended offset : {Extended{0}, -1e-15L, 1e-15L, -1e-10L, 1e-10L}) {
      const Extended pressure = first.pressureByCall * (1 + offset);
      SCOPED_TRACE(FormatAutomatic(3, offset));
      for (const Extended x : {Extended{0}, Extended{1}}) {
        for (const auto& [kind, slot] : {std::pair{H, &TSubstanceObj::Enthalpy},
                                        std::pair{U, &TSubstanceObj::IntEnergy},
                                        std::pair{S, &TSubstanceObj::Entropy}}) {
          const Extended value = Value(c.code, slot, {T, X}, {at, x});
          const Extended back = Value(c.code, &TSubstanceObj::Temperature, {P, kind}, {pressure, value});
          SCOPED_TRACE("x = " + std::to_string(static_cast<double>(x)) + ", kind " + std::to_string(kind));
          EXPECT_LE(ErrCode, 0) << GetMessageText(ErrCode);
          EXPECT_NEAR(back / at, 1, 1e-9L);
        }
      }
    }
  }
}


// An inverse call gives the same answer right after the forward call whose
// values it takes as after a call at another state: the state just solved
// is served again only to the pair that solved it. Argon's h at 637 K is met
// again at 51 MPa, Methanol's h at 521.9 MPa again at 178.9 K, and a blend's
// state by P and x is not the state of its T and x.
TEST_F(FluidTest, AnInverseDoesNotDependOnTheCallBefore) {
  constexpr int32_t kR407C = 44;
  const struct {
    const char* name;
    int32_t code;
    Slot forward;
    PropertyIndicator kind1, kind2;
    Extended value1, value2;
    Slot inverse;
    PropertyIndicator given;  // the kind the inverse keeps besides the forward value
  } cases[] = {
      {"Argon (T,h)", kArgon, &TSubstanceObj::Enthalpy, T, P, 637.08L, 233.49L, &TSubstanceObj::Pressure, T},
      {"Methanol (P,h)", kMethanol, &TSubstanceObj::Enthalpy, T, P, 186.5738L, 521897, &TSubstanceObj::Temperature,
       P},
      {"R407C (P,x)", kR407C, &TSubstanceObj::Pressure, T, X, 300, 0.5L, &TSubstanceObj::Temperature, X},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto inverse = [&](bool callElsewhereFirst) {
      ResetRealFluidsState();
      const Extended made = Value(c.code, c.forward, {c.kind1, c.kind2}, {c.value1, c.value2});
      EXPECT_LE(ErrCode, 0);
      if (callElsewhereFirst) Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {400, 1});
      // The forward call's value stands for the kind it returned (h, or P
      // of the blend); the other kind is the one the inverse keeps.
      const PropertyIndicator madeKind = c.forward == &TSubstanceObj::Enthalpy ? H : P;
      const Extended kept = c.given == c.kind1 ? c.value1 : c.value2;
      const Extended answer = Value(c.code, c.inverse, {c.given, madeKind}, {kept, made});
      return std::pair{answer, ErrCode};
    };
    const auto [next, nextError] = inverse(false);
    const auto [later, laterError] = inverse(true);
    EXPECT_EQ(nextError, laterError) << GetMessageText(nextError) << " / " << GetMessageText(laterError);
    if (nextError <= 0 && laterError <= 0) EXPECT_EQ(next, later);
  }
}

// Steam_IAPWS's saturated liquid and vapour within 0.2 K of TCrit, against
// python3-iapws: the vapour's enthalpy on the ancillary's dome was 2.4 kJ/kg
// high there. (ZOL's gas constant, 8.3144/18.015268, puts h 3.4e-6 above.)
TEST_F(FluidTest, SteamIAPWSSaturatedStatesNearTCrit) {
  const struct {
    Extended T, hLiquid, hVapour, rhoVapour;  // K, kJ/kg, kg/m^3
  } cases[] = {{646.9L, 2015.8420695991647L, 2166.9191190107786L, 277.22005498477637L},
               {647, 2029.4382271673298L, 2148.5595946593326L, 286.5083957922326L},
               {647.09L, 2064.843561907441L, 2105.023504223504L, 309.904312971965L}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Enthalpy, {T, X}, {c.T, 0}), c.hLiquid, 0.01L) << c.T;
    EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Enthalpy, {T, X}, {c.T, 1}), c.hVapour, 0.01L) << c.T;
    EXPECT_NEAR(1 / Value(kSteamIAPWS, &TSubstanceObj::Volume, {T, X}, {c.T, 1}) / c.rhoVapour, 1, 3e-9L) << c.T;
  }
}

TEST_F(FluidTest, AncillariesAtTheNormalBoilingPoints) {
  struct Case {
    int32_t code;
    Extended T, P;
  };
  const Case cases[] = {{kNitrogen, 77.35L, 101.35L}, {kArgon, 87.3L, 101.30L},       {kOxygen, 90.19L, 101.35L},
                        {kMethane, 111.67L, 101.35L}, {kCarbonDioxide, 273.15L, 3485.04L}, {kAmmonia, 239.82L, 101.28L},
                        {kHelium, 4.222L, 101.32L}};
  for (const Case& c : cases) EXPECT_NEAR(Fluid(c.code)->AncillaryPressure(c.T), c.P, 0.005L) << c.code;
  THelmholtzFluid* n2 = Fluid(kNitrogen);
  EXPECT_NEAR(n2->SatLiquidDensity(77.35L), 806.48L, 0.005L);
  EXPECT_NEAR(n2->SatVaporDensity(77.35L), 4.623L, 0.0005L);
  // The ancillaries meet at the critical point.
  EXPECT_EQ(n2->AncillaryPressure(n2->TCrit), n2->PCrit);
  EXPECT_EQ(n2->SatLiquidDensity(n2->TCrit), 1 / n2->VCrit);
  EXPECT_NEAR(Fluid(kAmmonia)->AncillaryPressure(405.4L), 11320.45L, 0.005L);
  EXPECT_NEAR(Fluid(kHelium)->AncillaryPressure(5.1953L), 227.46L, 0.005L);
}

// Equal pressure and Gibbs energy of both phases, solved through the slots,
// against an independent solution of the published equations.
TEST_F(FluidTest, CoexistingPhasesOfTheEquations) {
  struct Case {
    int32_t code;
    Extended T, P, rhoL, rhoV;
  };
  const Case cases[] = {{kR134a, 300, 702.8161139L, 1199.666129L, 34.19291839L},
                        {kEthane, 250, 1301.516613L, 447.8794283L, 23.67900501L},
                        {kR32, 250, 359.6700162L, 1130.274432L, 9.932996613L},
                        {kR22, 250, 216.9433309L, 1356.095502L, 9.61100637L},
                        {kR152a, 300, 630.398841L, 894.2322802L, 19.55645873L},
                        {kNeon, 30, 223.1132433L, 1153.838179L, 19.8318295L},
                        {kEthylene, 200, 455.958188L, 521.4862374L, 8.499511164L},
                        {kMethanol, 300, 18.68241033L, 784.5074491L, 0.2462296241L},
                        {kIsopentane, 350, 422.9677546L, 557.9066212L, 11.94906615L},
                        {kPropylene, 250, 274.008577L, 577.3766201L, 5.973550206L},
                        {kRC318, 300, 331.4076232L, 1490.83506L, 29.69838999L},
                        {kNPentane, 350, 336.1370088L, 559.8615458L, 9.282642346L},
                        {kR23, 250, 1266.91754L, 1178.334387L, 55.0752936L},
                        {kPropane, 300, 997.4202L, 0, 0},
                        {kNButane, 300, 258.1293L, 0, 0},
                        {kIsobutane, 300, 369.5968499289304L, 548.3660290673339L, 9.590685447795218L}};
  for (const Case& c : cases) {
    THelmholtzFluid* f = Fluid(c.code);
    Extended rhoL, rhoV;
    CoexistingDensities(*f, c.T, rhoL, rhoV);
    EXPECT_NEAR(PressureGibbs(*f, c.T, rhoL).P / c.P, 1, 2e-6L) << c.code;
    if (c.rhoL != 0) { EXPECT_NEAR(rhoL / c.rhoL, 1, 2e-6L) << c.code; }
    if (c.rhoV != 0) { EXPECT_NEAR(rhoV / c.rhoV, 1, 2e-6L) << c.code; }
  }
}

// The values the fluids' definitions quote for their ancillary equations.
TEST_F(FluidTest, AncillariesOfTheFurtherFluids) {
  struct Case {
    int32_t code;
    Extended T, P, rhoL, rhoV;  // 0: not checked
  };
  const Case cases[] = {{kEthane, 184.57L, 101.42L, 543.88L, 2.057L}, {kR134a, 247.08L, 101.41L, 1376.89L, 5.262L},
                        {kR22, 232.34L, 101.33L, 0, 0},               {kR32, 221.5L, 101.33L, 1212.83L, 2.992L},
                        {kR152a, 249.13L, 101.45L, 1010.93L, 3.383L}, {kNeon, 27.1L, 100.90L, 1205.26L, 0},
                        {kEthylene, 169.38L, 101.51L, 0, 0},          {kR152a, 300, 630.58L, 0, 0},
                        {kIsopentane, 300.98L, 101.22L, 611.60L, 0},  {kPropylene, 225.53L, 101.75L, 0, 0},
                        {kRC318, 267.18L, 101.31L, 0, 0},             {kMethanol, 337.85L, 100.11L, 0, 0},
                        {kNPentane, 309.21L, 101.96L, 0, 0},          {kR23, 191.13L, 101.19L, 0, 0}};
  for (const Case& c : cases) {
    THelmholtzFluid* f = Fluid(c.code);
    EXPECT_NEAR(f->AncillaryPressure(c.T), c.P, 0.005L) << c.code;
    if (c.rhoL != 0) { EXPECT_NEAR(f->SatLiquidDensity(c.T), c.rhoL, 0.005L) << c.code; }
    if (c.rhoV != 0) { EXPECT_NEAR(f->SatVaporDensity(c.T), c.rhoV, 0.0005L) << c.code; }
  }
  THelmholtzFluid* ethane = Fluid(kEthane);
  EXPECT_NEAR(ethane->AncillaryPressure(ethane->TCrit), ethane->PCrit, 1e-9L);
  EXPECT_NEAR(ethane->SatLiquidDensity(ethane->TCrit), 206.5904L, 1e-9L);
  EXPECT_NEAR(ethane->SatVaporDensity(ethane->TCrit), 206.581L, 0.0005L);
  // Their own critical temperatures, pressures and densities.
  THelmholtzFluid* r134a = Fluid(kR134a);
  EXPECT_NEAR(r134a->AncillaryPressure(r134a->TCrit), 4058.99L, 0.005L);
  EXPECT_EQ(r134a->SatLiquidDensity(380), 518.2L);
  EXPECT_NEAR(r134a->SatVaporDensity(380), 272.08L, 0.005L);
  THelmholtzFluid* r32 = Fluid(kR32);
  EXPECT_NEAR(r32->AncillaryPressure(351.255L), 5781.16L, 1e-9L);
  EXPECT_NEAR(r32->SatVaporDensity(220), 2.668L, 0.0005L);
  EXPECT_NEAR(r32->SatVaporDensity(220.000001L), 2.785L, 0.0005L);
  THelmholtzFluid* neon = Fluid(kNeon);
  EXPECT_NEAR(neon->AncillaryPressure(neon->TCrit), 2670.37L, 0.005L);
  EXPECT_TRUE(std::isfinite(neon->Alpha0(1, 0)));
  THelmholtzFluid* ethylene = Fluid(kEthylene);
  EXPECT_EQ(ethylene->SatLiquidDensity(ethylene->TCrit), 1 / ethylene->VCrit);
}

// The array fluids' ancillaries are fitted to their own equations of state:
// exact at the triple point, close to the coexisting phases elsewhere.
TEST_F(FluidTest, FittedAncillariesFollowTheEquationOfState) {
  for (int32_t code : {kNButane, kIsobutane, kPropane}) {
    THelmholtzFluid* f = Fluid(code);
    const FamilyCRec& c = *FindFluidDef(code)->familyC;
    EXPECT_EQ(f->AncillaryPressure(c.tripleT), 1000 * c.tripleP) << code;
    EXPECT_EQ(f->SatLiquidDensity(c.tripleT), c.tripleLiquidDensity * f->FluidMolarMass) << code;
    EXPECT_EQ(f->SatVaporDensity(f->TCrit), 1 / f->VCrit) << code;
    const Extended low = c.tripleT + 10, high = 0.98L * f->TCrit;
    for (int i = 0; i <= 10; ++i) {
      const Extended T = low + i * (high - low) / 10;
      Extended rhoL, rhoV;
      CoexistingDensities(*f, T, rhoL, rhoV);
      EXPECT_NEAR(f->AncillaryPressure(T) / PressureGibbs(*f, T, rhoL).P, 1, 0.005L) << code << " " << T;
      EXPECT_NEAR(f->SatVaporDensity(T) / rhoV, 1, 0.005L) << code << " " << T;
      EXPECT_NEAR(f->SatLiquidDensity(T) / rhoL, 1, 0.001L) << code << " " << T;
    }
  }
  THelmholtzFluid* butane = Fluid(kNButane);
  EXPECT_EQ(butane->SatLiquidDensity(butane->TCrit), 1 / butane->VCrit);
  EXPECT_EQ(butane->AncillaryPressure(0), -999);
  EXPECT_EQ(ErrCode, 4);
}
