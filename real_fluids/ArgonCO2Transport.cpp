// The transport correlations of argon and of carbon dioxide.
#include <cmath>
#include <numbers>

#include "foundation/MathGuards.h"
#include "foundation/RangeText.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/Fluids.h"

namespace {

// value = (G(T) + Σ ρ^i E_i(T) / (1 + F(T) ρ)) / D with ρ in kmol/m^3.
// F is negative at every temperature, so the fit has a pole at ρ = −1/F
// (37.0 kmol/m^3 for the viscosity and 41.1 for the conductivity at the
// triple point); beyond it the values turn negative, and come back further
// on as if nothing had happened. PoleShare is the share of the pole's
// density up to which the fit is taken.
struct ArgonFitRec {
  Extended g[9];
  Extended e1[2], e2[3], e3[3], e4[3];
  Extended f[2];
  Extended divisor;
  Extended poleShare;
};

constexpr ArgonFitRec kArgonViscosity = {
    {-89731.88257L, 82591.1347L, -27664.75915L, 3068.539784L, 455.3103615L, -179.3443839L, 22.72225106L,
     -1.350672796L, 0.03183693239L},
    {0.5927733783L, -42.51221169L},
    {-0.02698477165L, 37.27762288L, -3958.50872L},
    {0.003636730841L, -2.633471347L, 293.6563322L},
    {-3.811869019E-05L, 0.04451947464L, -5.385874487L},
    {-0.01115054926L, -1.328893444L},
    1E+06L,
    // The viscosity rises smoothly with density up to 98 % of the pole
    // (there it grows 8 % per % of density at the triple point), which
    // holds the liquid at the triple point (95.8 %).
    0.98L};

constexpr ArgonFitRec kArgonConductivity = {
    {-67009.76192L, 61522.55283L, -20492.18286L, 2216.966254L, 357.9189325L, -136.4658914L, 17.18671649L,
     -1.018933154L, 0.02397996932L},
    {1.53630019L, -233.32533199L},
    {-0.03027085824L, 18.962791996L, 10.54230664L},
    {2.588139028E-05L, -0.4546798772L, 4.320206998L},
    {1.593643304E-05L, 0.0001262253904L, -0.002937213042L},
    {-0.02262773007L, -0.1445619495L},
    1000,
    // At the lowest temperatures the conductivity passes a maximum at 95 %
    // of the pole and falls through nought before it: up to 94 % it rises
    // with density at every temperature.
    0.94L};

Extended ArgonFit(const ArgonFitRec& c, Extended T, Extended rho) {
  const Extended t3 = std::cbrt(T);
  const Extended G = c.g[0] / T + c.g[1] / (t3 * t3) + c.g[2] / t3 + c.g[3] + c.g[4] * t3 + c.g[5] * t3 * t3 +
                     c.g[6] * T + c.g[7] * T * t3 + c.g[8] * T * t3 * t3;
  const Extended E[4] = {c.e1[0] + c.e1[1] / T, c.e2[0] + c.e2[1] / T + c.e2[2] / (T * T),
                         c.e3[0] + c.e3[1] / T + c.e3[2] / (T * T), c.e4[0] + c.e4[1] / T + c.e4[2] / (T * T)};
  const Extended Fv = c.f[0] + c.f[1] / T;
  Extended sum = 0, power = 1;
  for (const Extended e : E) {
    power *= rho;
    sum += power * e;
  }
  return (G + sum / (1 + Fv * rho)) / c.divisor;
}

// The densest state at T (kmol/m^3) at which the fit is taken.
Extended ArgonDensityLimit(const ArgonFitRec& fit, Extended T) { return -fit.poleShare / (fit.f[0] + fit.f[1] / T); }

Extended Argon(THelmholtzFluid& F, const ArgonFitRec& fit, const char* name, int32_t help, int32_t kind,
               const TPropArgs& Args) {
  Extended T, v, x;
  if (!TransportFrame(F, name, help, Args, T, v, x)) return kFailedProperty;
  const Extended rho = 1 / (v * F.FluidMolarMass), limit = ArgonDensityLimit(fit, T);
  if (!(rho <= limit)) {
    // Said as the pressure of that density on the state's isotherm, which
    // rises with the density there, far above the saturated liquid's.
    const Extended P = SinglePhaseState(F, F.TCrit / T, limit * F.FluidMolarMass * F.VCrit).P;
    ErrParam[1] = "P < " + RangeBoundText(P, false) + " kPa at " + RangeLimitText(T) + " K";
    if (F.HelpContext > 0) HelpContextId = F.HelpContext;
    ErrCode = kMsgPressureRange;
    return kFailedProperty;
  }
  Extended value = ArgonFit(fit, T, rho);
  SIToUserUnits(kind, value);
  return value;
}

// CO2's switching between the dilute gas with its excess and the liquid's
// free-volume value.
constexpr Extended kSwitchT = 302.0L, kSwitchRho = 467.689L;

Extended Switch(Extended z) { return 1 + std::exp(z); }

// μPa·s; T checked by the caller.
Extended CO2ViscosityCore(Extended T, Extended rho) {
  static constexpr Extended a[5] = {0.235156L, -0.491266L, 0.05211155L, 0.05347906L, -0.01537102L};
  static constexpr Extended d[7] = {0.0036350734L, 7.209997E-05L, 0, 0, 0, 0, 3.00306E-20L};
  const Extended lnT = std::log(T / 251.196L);
  Extended sum = 0, power = 1;
  for (const Extended c : a) {
    sum += c * power;
    power *= lnT;
  }
  const Extended eta0 = 1.00697L * std::sqrt(T) / std::exp(sum);
  Extended excess = 0;
  power = 1;
  for (const Extended c : d) {
    power *= rho;
    excess += c * power;
  }
  const Extended b = 0.000741L - 3.3E-07L * T, c = 18.56L + 0.014L * T;
  const Extended etaL = 1 / (c * (1 / rho - b));
  return eta0 + excess / Switch(-(T - kSwitchT)) + excess / (Switch(rho - kSwitchRho) * Switch(T - kSwitchT)) +
         (etaL - eta0) / (Switch(-(rho - kSwitchRho)) * Switch(T - kSwitchT));
}

bool PressureAccepted(const THelmholtzFluid& F, Extended P) {
  if (P <= 100000) return true;
  ErrParam[1] = "P <= 100 MPa";
  if (F.HelpContext > 0) HelpContextId = F.HelpContext;
  ErrCode = kMsgPressureRange;
  return false;
}

// The state of T and P in SI (no cache, no range test).
FluidStateRec StateAt(THelmholtzFluid& F, Extended T, Extended P) {
  FluidStateRec st;
  SolveTP(F, T, P, st);
  return st;
}

}  // namespace

Extended ArgonViscosity(THelmholtzFluid& F, const TPropArgs& Args) {
  return Argon(F, kArgonViscosity, "Viscosity", kViscosityHelp, kPropViscosity, Args);
}

Extended ArgonConductivity(THelmholtzFluid& F, const TPropArgs& Args) {
  return Argon(F, kArgonConductivity, "Conductivity", kConductivityHelp, kPropConductivity, Args);
}

Extended CO2Viscosity(THelmholtzFluid& F, const TPropArgs& Args) {
  Extended T, v, x;
  if (!TransportFrame(F, "Viscosity", kViscosityHelp, Args, T, v, x)) return kFailedProperty;
  Extended P = PropResults[1];
  UserToSIUnits(kPropPressure, P);
  if (!PressureAccepted(F, P)) return kFailedProperty;
  if (T < 200 || T > 1500) {
    RefuseTemperature(F, {"200 K <= T <= 1500 K", RefusedValueText(T, T < 200 ? 200 : 1500)});
    return kFailedProperty;
  }
  Extended eta = CO2ViscosityCore(T, 1 / v) * 1E-06L;
  SIToUserUnits(kPropViscosity, eta);
  return eta;
}

Extended CO2Conductivity(THelmholtzFluid& F, const TPropArgs& Args) {
  Extended T, v, x;
  if (!TransportFrame(F, "Conductivity", kConductivityHelp, Args, T, v, x)) return kFailedProperty;
  Extended P = PropResults[1];
  // A saturated end state moves just into its own phase.
  if (x >= 0 && x <= 0.001L) P += 0.001L;
  if (x >= 0.999L && x <= 1) P -= 0.001L;
  UserToSIUnits(kPropPressure, P);
  if (T < 200 || T > 1000) {
    RefuseTemperature(F, {"200 K <= T <= 1000 K", RefusedValueText(T, T < 200 ? 200 : 1000)});
    return kFailedProperty;
  }
  if (!PressureAccepted(F, P)) return kFailedProperty;
  const Extended rho = 1 / v;
  static constexpr Extended c[5] = {0.02387869L, 4.350794L, -10.33404L, 7.98159L, -1.940558L};
  Extended cint = 0;
  for (int32_t i = 1; i <= 5; ++i) cint += c[i - 1] * IntPower(2 - i, T / 100);
  cint = 1 + std::exp(-183.5L / T) * cint;
  const Extended r2 = 0.4L * cint;
  static constexpr Extended b[8] = {0.4226159L, 0.6280115L, -0.5387661L, 0.6735941L, 0, 0, -0.4362677L, 0.2255388L};
  const Extended Ts = T / 251.196L;
  Extended Z = 0;
  for (int32_t k = 0; k < 8; ++k) Z += b[k] / IntPower(k, Ts);
  const Extended lambda0 = 0.475598L * std::sqrt(T) * (1 + r2) / Z;
  static constexpr Extended d[4] = {0.02447164L, 8.705605E-05L, -6.54795E-08L, 6.594919E-11L};
  Extended excess = 0, power = 1;
  for (const Extended di : d) {
    power *= rho;
    excess += di * power;
  }
  // Critical enhancement from the compressibility and the heat capacities of
  // fresh states around this one.
  constexpr Extended pc = 7.3721L, rhoc = 467.69L, Gamma = 0.052L, nu = 0.63L, gamma = 1.2415L, xi0 = 1.5E-10L,
                     qD = 2.5E+09L, Tref = 450;
  const auto chi = [&](Extended Tp) {
    const Extended hi = 1 / StateAt(F, Tp, 1.0001L * P).v, lo = 1 / StateAt(F, Tp, 0.9999L * P).v;
    return (hi - lo) / (0.0002L * P) * 1000;
  };
  // Above 445 K the compressibility difference is held at its 445 K value
  // (the correlation length is damped instead). Held means the same
  // expression at 445 K, reduced temperatures included: without the factors
  // T/TCrit the conductivity would jump by a few tenths of a per cent there.
  const Extended Th = T < 445 ? T : 445;
  const Extended dchi =
      pc * rho * Th / (rhoc * rhoc * F.TCrit) * chi(Th) - pc * rho * Tref / (rhoc * rhoc * F.TCrit) * chi(Tref) * Tref / Th;
  Extended critical = 0;
  if (dchi > 0 && !Failed()) {
    Extended xi = xi0 * RaisePower(dchi / Gamma, nu / gamma);
    if (T >= 445) xi *= std::exp(-(T - 445) / 10);
    FluidStateRec up = StateAt(F, T + 0.0001L, P), down = StateAt(F, T - 0.0001L, P);
    Extended cp = (up.h - down.h) / 0.0002L;
    if (up.x != down.x) {
      // One side lies across the phase boundary: a one-sided difference on
      // the side of this state.
      if (std::fabs(1 / up.v - rho) < std::fabs(1 / down.v - rho)) {
        cp = (StateAt(F, T + 0.0002L, P).h - up.h) / 0.0001L;
      } else {
        cp = (down.h - StateAt(F, T - 0.0002L, P).h) / 0.0001L;
      }
    }
    FluidStateRec at = StateFromTV(F, F.TCrit / T, F.VCrit / v);
    FluidStateRec below = StateFromTV(F, F.TCrit / (T - 1E-05L), F.VCrit / v);
    Extended cv = (at.u - below.u) / 1E-05L;
    const auto inDome = [&](Extended t) {
      return t < F.TCrit && 1 / F.LiquidEdgeDensity(t) <= v && v <= 1 / F.VapourEdgeDensity(t);
    };
    if (inDome(T - 1E-05L) != inDome(T)) {
      const FluidStateRec above = StateFromTV(F, F.TCrit / (T + 1E-05L), F.VCrit / v);
      cv = (above.u - at.u) / 1E-05L;
    }
    const Extended qx = qD * xi;
    const Extended omega0 =
        (2 / std::numbers::pi_v<Extended>) * (1 - std::exp(-1 / (1 / qx + (qx * rhoc / rho) * (qx * rhoc / rho) / 3)));
    const Extended omega = (2 / std::numbers::pi_v<Extended>) * (((cp - cv) / cp) * std::atan(qx) + (cv / cp) * qx);
    const Extended eta = CO2ViscosityCore(T, rho);
    critical = rho * cp * 1.39446862E-23L * T * 1E+12L / (6 * std::numbers::pi_v<Extended> * eta * xi) * (omega - omega0);
  }
  if (Failed()) return kFailedProperty;
  Extended lambda = (lambda0 + excess + critical) / 1000;
  SIToUserUnits(kPropConductivity, lambda);
  return lambda;
}
