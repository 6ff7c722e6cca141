#include "substances/WaterSolvers.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/NumberFormat.h"
#include "foundation/SecantStep.h"
#include "language/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/WaterCorrelations.h"

namespace {

constexpr Extended c = kWaterPV;
constexpr Extended kLiquid = -100;
constexpr Extended kVapour = 100;
// Pressures of the iterations never go below this, psia.
constexpr Extended kLowestPressure = 0.001L;
// Just below 105 psia: the second start of the two-stage searches.
constexpr Extended kSecondStart = 104.99999999999999999L;

using Residual = std::function<Extended(Extended)>;

// The ends of the searches that fall back on a bracket: pressures from far
// below any saturation pressure to the top of the vapour equation's domain,
// temperatures from the coldest ice to the vapour equation's limit.
constexpr Extended kBracketLowP = 1e-10L;
constexpr Extended kBracketHighP = 14000;
constexpr Extended kColdestF = kWaterTminF + 1e-6L;
// How closely a state reproduces the values it was solved from.
constexpr Extended kResidualTolerance = 1e-7L;

// The zero of Residual from X0 and X1; returns the step count (accepted when
// at most 24) and leaves the point in X.
int32_t Iterate(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X) {
  SecantRec s;
  s.XPrev = X0;
  s.FPrev = residual(X0);
  s.X = X1;
  s.F = residual(X1);
  int32_t steps = 0;
  while (ErrCode <= 0) {
    ++steps;
    SecantStep(steps, s);
    if (clamped && s.X < kLowestPressure) s.X = kLowestPressure;
    s.F = residual(s.X);
    for (int halvings = 0; halvings < 19 && std::fabs(s.F) > std::fabs(s.FPrev); ++halvings) {
      s.X = (s.X + s.XPrev) / 2;
      s.F = residual(s.X);
    }
    if (std::fabs(s.F) < 1e-7L || steps > 25) break;
  }
  X = s.X;
  return steps;
}

// Iterate, with 210 when the count is not accepted.
bool Converge(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X) {
  const int32_t steps = Iterate(residual, X0, X1, clamped, X);
  if (ErrCode > 0) return false;
  if (steps > 24) {
    ErrCode = kMsgStateNotConverged;
    return false;
  }
  return true;
}

// The saturated-liquid and saturated-vapour values at a saturation
// temperature Ts, the vapour volume at the pressure P.
struct SaturationRec {
  Extended hf, sf, vf, uf, hg, sg, vg, ug;
};

SaturationRec Saturation(Extended Ts, Extended P) {
  SaturationRec r;
  r.hf = WaterHf(Ts);
  r.sf = WaterSf(Ts);
  r.vf = WaterVf(Ts);
  r.uf = WaterUf(Ts);
  r.hg = WaterHg(Ts);
  r.sg = WaterSg(Ts);
  r.vg = SteamVolumeTP(P, Ts);
  r.ug = WaterUg(Ts);
  return r;
}

// The liquid state at T from the saturated-liquid fits.
void LiquidAt(Extended T, WaterStateRec& st) {
  st.P = WaterPsat(T);
  st.s = WaterSf(T);
  st.v = WaterVf(T);
  st.h = WaterHf(T);
  st.u = WaterUf(T);
  st.x = kLiquid;
}

// The superheated state at (P, T): h, s, v and u.
void VapourAt(WaterStateRec& st) {
  st.h = SteamEnthalpyTP(st.P, st.T);
  st.s = SteamEntropyTP(st.P, st.T);
  st.v = SteamVolumeTP(st.P, st.T);
  st.u = st.h - c * st.P * st.v;
  st.x = kVapour;
}

// The mixture of quality st.x at st.T and st.P from saturation values.
void MixtureAt(const SaturationRec& r, WaterStateRec& st) {
  st.h = Mix(r.hf, r.hg, st.x);
  st.s = Mix(r.sf, r.sg, st.x);
  st.v = Mix(r.vf, r.vg, st.x);
  st.u = st.h - c * st.P * st.v;
}

// The liquid at (st.T, st.P): incompressible, its enthalpy raised by the
// work of compression above the saturation pressure.
void CompressedLiquidAt(WaterStateRec& st) {
  const Extended Psat = WaterPsat(st.T);
  st.s = WaterSf(st.T);
  st.v = WaterVf(st.T);
  st.u = WaterHf(st.T) - c * Psat * st.v;
  st.h = st.u + c * st.P * st.v;
  st.x = kLiquid;
}

void SolveTP(WaterStateRec& st) {
  // Above the critical pressure there is no saturation: the liquid fits end
  // at the critical temperature, the vapour equation takes over there.
  if (st.P >= WaterCriticalPressure()) {
    if (st.T < kWaterTcF) {
      CompressedLiquidAt(st);
    } else {
      VapourAt(st);
    }
    return;
  }
  const Extended Tsat = WaterSaturationTemperature(st.P);
  if (ErrCode > 0) return;
  if (st.T < Tsat - 1e-7L) {
    CompressedLiquidAt(st);
  } else if (st.T > Tsat + 1e-7L) {
    VapourAt(st);
  } else {
    ErrCode = kMsgSaturationAmbiguous;
  }
}

// T with one of h, u, s, v (which names the property given in Given).
enum class GivenKind { h, u, s, v };

Extended& Field(WaterStateRec& st, GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return st.h;
    case GivenKind::u:
      return st.u;
    case GivenKind::s:
      return st.s;
    default:
      return st.v;
  }
}

Extended SatField(const SaturationRec& r, GivenKind k, bool vapour) {
  switch (k) {
    case GivenKind::h:
      return vapour ? r.hg : r.hf;
    case GivenKind::u:
      return vapour ? r.ug : r.uf;
    case GivenKind::s:
      return vapour ? r.sg : r.sf;
    default:
      return vapour ? r.vg : r.vf;
  }
}

Extended VapourField(GivenKind k, Extended P, Extended T) {
  switch (k) {
    case GivenKind::h:
      return SteamEnthalpyTP(P, T);
    case GivenKind::u:
      return SteamEnergyTP(P, T);
    case GivenKind::s:
      return SteamEntropyTP(P, T);
    default:
      return SteamVolumeTP(P, T);
  }
}

// Fills the mixture of quality st.x from the given property k kept as given.
void MixtureKeeping(const SaturationRec& r, GivenKind k, WaterStateRec& st) {
  const Extended given = Field(st, k);
  MixtureAt(r, st);
  Field(st, k) = given;
  if (k == GivenKind::u) {
    st.h = st.u + c * st.P * st.v;
  } else {
    st.u = st.h - c * st.P * st.v;
  }
}

// Completes h or u of a vapour state from the other, keeping the given one.
void VapourKeeping(GivenKind k, WaterStateRec& st) {
  const Extended given = Field(st, k);
  VapourAt(st);
  Field(st, k) = given;
  if (k == GivenKind::u) st.h = st.u + c * st.P * st.v;
  if (k == GivenKind::h) st.u = st.h - c * st.P * st.v;
}

// The kind number of a given property.
int32_t KindOf(GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return kPropEnthalpy;
    case GivenKind::u:
      return kPropIntEnergy;
    case GivenKind::s:
      return kPropEntropy;
    default:
      return kPropVolume;
  }
}

// The liquid's property k at (T, P): only its enthalpy depends on pressure.
Extended LiquidField(GivenKind k, Extended T, Extended P) {
  switch (k) {
    case GivenKind::h:
      return WaterHf(T) + c * (P - WaterPsat(T)) * WaterVf(T);
    case GivenKind::u:
      return WaterUf(T);
    case GivenKind::s:
      return WaterSf(T);
    default:
      return WaterVf(T);
  }
}

// The liquid of this model keeps its volume, entropy and energy under
// pressure, so T with one of them leaves the pressure of a liquid open.
void RefuseIncompressibleLiquid(GivenKind k) {
  RefuseWithText(std::string("Water takes its liquid as incompressible, so T and ") + KindLetter(KindOf(k)) +
                 " do not fix the pressure of a liquid state.  Use the Steam substance for compressed liquid.");
}

// No state of the vapour equation at temperature T holds the value of k:
// its enthalpy and energy have a ceiling, the ideal gas.
void RefuseNoVapourState(GivenKind k) {
  if (k == GivenKind::h) {
    ErrCode = kMsgNoSuchState;
    return;
  }
  RefuseWithText(std::string("A thermodynamic state with these values of T and ") + KindLetter(KindOf(k)) +
                 " does not exist");
}

// The pressure at which the vapour at T has the value y of k, searched in
// ln P between Low and High. Refuses a value beyond either end.
bool VapourPressureAt(GivenKind k, Extended y, Extended T, Extended Low, Extended High, Extended start,
                      Extended& P) {
  auto residual = [&](Extended lnP) { return VapourField(k, std::exp(lnP), T) - y; };
  const Extended atLow = residual(std::log(Low));
  if (ErrCode > 0) return false;
  // Every vapour property falls as the pressure rises.
  if (atLow < 0) {
    if (k == GivenKind::h || k == GivenKind::u) {
      RefuseNoVapourState(k);
    } else {
      ErrCode = kMsgPressureOutOfRange;
      ErrParam[1] = "above 1E-10 psia";
    }
    return false;
  }
  Extended lnP = 0;
  const Extended lnStart = start > Low && start < High ? std::log(start) : 0;
  if (!FindBracketedRoot(residual, std::log(Low), std::log(High), lnStart, kResidualTolerance, lnP)) {
    if (ErrCode <= 0) ErrCode = residual(std::log(High)) > 0 ? kMsgWaterAbovePressureRange : kMsgStateNotConverged;
    return false;
  }
  P = std::exp(lnP);
  return true;
}

// Above the critical temperature there is no saturation: one vapour state
// for each pressure.
void SolveTAboveCritical(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended start = k == GivenKind::v ? 0.596L * (st.T + 460) / y : 0;
  if (!VapourPressureAt(k, y, st.T, kBracketLowP, kBracketHighP, start, st.P)) return;
  VapourKeeping(k, st);
}

void SolveTWith(GivenKind k, WaterStateRec& st) {
  if (st.T > kWaterTcF) return SolveTAboveCritical(k, st);
  const Extended y = Field(st, k);
  const Extended Psat = WaterPsat(st.T);
  const SaturationRec r = Saturation(st.T, Psat);
  if (ErrCode > 0) return;
  if (y <= SatField(r, k, false)) {
    // A compressed liquid's enthalpy lies above the saturated liquid's, and
    // its other properties equal them whatever the pressure.
    if (k == GivenKind::h) {
      if (y < r.hf - kResidualTolerance) {
        ErrCode = kMsgNoSuchState;
        return;
      }
    } else {
      RefuseIncompressibleLiquid(k);
      return;
    }
    LiquidAt(st.T, st);
    Field(st, k) = y;
    return;
  }
  if (y <= SatField(r, k, true)) {
    st.P = Psat;
    st.x = (y - SatField(r, k, false)) / (SatField(r, k, true) - SatField(r, k, false));
    MixtureKeeping(r, k, st);
    return;
  }
  Extended X0 = 100, X1 = 101;
  if (k == GivenKind::s) {
    X0 = Psat * std::exp(-(y - r.sg) / 0.110388L);
    X1 = 1.01L * X0;
  } else if (k == GivenKind::v) {
    X0 = 0.596L * (st.T + 460) / y;
    X1 = 1.01L * X0;
  }
  const Extended T = st.T;
  auto residual = [&](Extended P) { return y - VapourField(k, P, T); };
  Extended P = 0;
  const bool converged = Converge(residual, X0, X1, false, P);
  // The secant from its starts may run off the vapour's pressures or stop
  // short; the pressures up to saturation bracket the answer.
  if (converged && P > 0 && P <= Psat && std::fabs(residual(P)) < kResidualTolerance) {
    st.P = P;
  } else {
    ErrCode = 0;
    if (!VapourPressureAt(k, y, T, kBracketLowP, Psat, X0, st.P)) return;
  }
  VapourKeeping(k, st);
}

// An inverse whose state would lie outside the correlations' temperatures.
void RefuseTemperatureBeyondRange(bool above) {
  RefuseWithText(std::string("The state with these values lies ") +
                 (above ? "above 5810.9 K (10000 F)" : "below 100 K (-279.67 F)") +
                 ", outside the range of the Water correlations.");
}

// States that the liquid fits and the vapour equation leave uncovered around
// the critical point at high pressure.
void RefuseNearCritical() {
  RefuseWithText(
      "The Water correlations do not describe states this close to the critical point at this pressure.  Use "
      "the Steam substance.");
}

// The temperature in [Low, High] at which Rising, a residual that grows with
// temperature, vanishes. Start seeds the search. False with the refusal when
// the value lies beyond an end.
bool TemperatureBetween(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T) {
  const Extended atLow = rising(Low);
  if (ErrCode > 0) return false;
  if (atLow > kResidualTolerance) {
    if (Low <= kColdestF + 1e-6L) {
      RefuseTemperatureBeyondRange(false);
    } else {
      RefuseNearCritical();
    }
    return false;
  }
  const Extended atHigh = rising(High);
  if (ErrCode > 0) return false;
  if (atHigh < -kResidualTolerance) {
    if (High >= kWaterTmaxF) {
      RefuseTemperatureBeyondRange(true);
    } else {
      RefuseNearCritical();
    }
    return false;
  }
  if (!FindBracketedRoot(rising, Low, High, start, kResidualTolerance, T)) {
    if (ErrCode <= 0) ErrCode = kMsgStateNotConverged;
    return false;
  }
  return true;
}

// Fills the liquid at st.T and st.P around the given property k.
void LiquidKeeping(GivenKind k, Extended y, WaterStateRec& st) {
  const Extended P = st.P;
  st.x = kLiquid;
  st.s = k == GivenKind::s ? y : WaterSf(st.T);
  st.v = k == GivenKind::v ? y : WaterVf(st.T);
  if (k == GivenKind::h) {
    st.u = y - c * P * st.v;
  } else if (k == GivenKind::u) {
    st.h = y + c * P * st.v;
  } else {
    st.h = WaterHf(st.T);
    if (k == GivenKind::s) st.h += c * (P - WaterPsat(st.T)) * st.v;
    st.u = st.h - c * P * st.v;
  }
}

// Above the critical pressure: the liquid fits up to the critical
// temperature, the vapour equation above it.
void SolvePAboveCritical(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended P = st.P;
  if (y <= LiquidField(k, kWaterTcF, P)) {
    if (!TemperatureBetween([&](Extended T) { return LiquidField(k, T, P) - y; }, kColdestF, kWaterTcF, 0, st.T))
      return;
    LiquidKeeping(k, y, st);
    return;
  }
  if (!TemperatureBetween([&](Extended T) { return VapourField(k, P, T) - y; }, kWaterTcF, kWaterTmaxF, 0, st.T))
    return;
  VapourKeeping(k, st);
}

void SolvePWith(GivenKind k, WaterStateRec& st) {
  if (st.P >= WaterCriticalPressure()) return SolvePAboveCritical(k, st);
  const Extended y = Field(st, k);
  const Extended P = st.P;
  const Extended Tsat = WaterSaturationTemperature(P);
  if (ErrCode > 0) return;
  const SaturationRec r = Saturation(Tsat, P);
  // The vapour's u at the state's own pressure.
  const Extended ug = r.hg - c * P * r.vg;
  const Extended liquidEnd = k == GivenKind::u ? r.uf : SatField(r, k, false);
  const Extended vapourEnd = k == GivenKind::u ? ug : SatField(r, k, true);
  if (y <= liquidEnd) {
    Residual residual;
    Extended X0 = Tsat, X1 = 0.99L * Tsat;
    switch (k) {
      case GivenKind::h:
        residual = [&](Extended T) { return (y - c * P * WaterVf(T)) - WaterUf(T); };
        X0 = y + 32;
        X1 = Tsat;
        break;
      case GivenKind::u:
        residual = [&](Extended T) { return y - WaterUf(T); };
        break;
      case GivenKind::s:
        residual = [&](Extended T) { return y - WaterSf(T); };
        break;
      default:
        residual = [&](Extended T) { return y - WaterVf(T); };
        break;
    }
    Extended T = 0;
    const bool converged = Converge(residual, X0, X1, false, T);
    // The secant from its starts may leave the liquid's temperatures; they
    // bracket the answer where the liquid's property rises with temperature.
    if (converged && T >= kColdestF && T <= Tsat && std::fabs(residual(T)) < kResidualTolerance) {
      st.T = T;
    } else {
      ErrCode = 0;
      if (!TemperatureBetween([&](Extended t) { return -residual(t); }, kColdestF, Tsat, X0, st.T)) return;
    }
    LiquidKeeping(k, y, st);
    return;
  }
  if (y <= vapourEnd) {
    st.T = Tsat;
    st.x = (y - liquidEnd) / (vapourEnd - liquidEnd);
    MixtureKeeping(r, k, st);
    return;
  }
  auto residual = [&](Extended T) { return VapourField(k, P, T) - y; };
  Extended T = 0;
  bool converged = false;
  if (k == GivenKind::h) {
    T = SteamTemperatureHP(P, y);
    converged = ErrCode <= 0;
  } else {
    const Extended X1 = k == GivenKind::u ? 1500.0L : 1.01L * Tsat;
    converged = Converge([&](Extended t) { return -residual(t); }, Tsat, X1, false, T);
  }
  // The fitted start of the enthalpy search and the secant of the others
  // must end on the vapour equation itself, above saturation.
  if (converged && T >= Tsat && T <= kWaterTmaxF && std::fabs(residual(T)) < 1e-6L) {
    st.T = T;
  } else {
    ErrCode = 0;
    if (!TemperatureBetween(residual, Tsat, kWaterTmaxF, T, st.T)) return;
  }
  VapourKeeping(k, st);
}

void SolveXWith(GivenKind k, WaterStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = Field(st, k);
  const Extended x = st.x;
  Extended Psat = 0;
  auto residual = [&](Extended T) {
    Psat = WaterPsat(T);
    Extended f, g;
    switch (k) {
      case GivenKind::h:
        f = WaterHf(T), g = WaterHg(T);
        break;
      case GivenKind::u:
        f = WaterUf(T), g = WaterUg(T);
        break;
      case GivenKind::s:
        f = WaterSf(T), g = WaterSg(T);
        break;
      default:
        f = WaterVf(T), g = SteamVolumeTP(Psat, T);
        break;
    }
    return y - Mix(f, g, x);
  };
  if (!Converge(residual, 100, 101, false, st.T)) return;
  st.P = k == GivenKind::v ? Psat : WaterPsat(st.T);
  MixtureKeeping(Saturation(st.T, st.P), k, st);
}

// The liquid whose enthalpy is h and whose entropy or volume (functions of
// temperature alone) is y: temperature from y, pressure from the work of
// compression in h. False when no such liquid lies at or above saturation.
bool LiquidFromEnthalpy(GivenKind k, Extended h, Extended y, WaterStateRec& st) {
  auto rising = [&](Extended T) { return LiquidField(k, T, 0) - y; };
  // The volume passes its minimum near 39 F; the warmer branch is the one
  // above it.
  const Extended low = k == GivenKind::v ? 39.2L : 32;
  if (rising(low) > 0 || rising(kWaterTcF) < 0) return false;
  Extended T = 0;
  if (!FindBracketedRoot(rising, low, kWaterTcF, 0, 1e-12L, T)) return false;
  const Extended Psat = WaterPsat(T);
  const Extended P = Psat + (h - WaterHf(T)) / (c * WaterVf(T));
  if (ErrCode > 0 || !(P >= Psat * (1 - 1e-9L))) return false;
  st.T = T;
  st.P = P;
  LiquidKeeping(GivenKind::h, h, st);
  Field(st, k) = y;
  return true;
}

// The vapour equation describes gas-like densities only: below the critical
// volume, or where the volume grows under pressure, it has left its ground.
bool VapourEquationHolds(Extended P, Extended T) {
  const Extended dP = P * 1e-5L;
  return SteamVolumeTP(P, T) >= kWaterVcFt3PerLbm && SteamVolumeTP(P + dP, T) < SteamVolumeTP(P - dP, T);
}

// The vapour-equation temperature at P where property a equals y, between
// saturation (the critical temperature above the critical pressure) and the
// top of the range.
bool VapourTemperatureAt(GivenKind a, Extended y, Extended P, Extended& T) {
  const Extended low = P < WaterCriticalPressure() ? WaterSaturationTemperature(P) : kWaterTcF;
  if (ErrCode > 0) return false;
  auto rising = [&](Extended t) { return VapourField(a, P, t) - y; };
  if (rising(low) > 0 || rising(kWaterTmaxF) < 0) return false;
  return FindBracketedRoot(rising, low, kWaterTmaxF, 0, kResidualTolerance * 1e-2L, T);
}

// The vapour state with property a equal to ya and b equal to yb: at each
// trial pressure the temperature follows from a, and b falls as the pressure
// rises. Start, when positive, is a pressure near the answer; without Sweep
// only its neighbourhood is searched, and a miss is no refusal.
bool SolveVapourPair(GivenKind a, GivenKind b, WaterStateRec& st, Extended start, bool sweep) {
  const Extended ya = Field(st, a), yb = Field(st, b);
  Extended T = 0;
  auto residual = [&](Extended lnP) -> Extended {
    if (!VapourTemperatureAt(a, ya, std::exp(lnP), T)) return NAN;
    return VapourField(b, std::exp(lnP), T) - yb;
  };
  auto valid = [](Extended r) { return std::isfinite(r); };
  Extended lo = 0, hi = 0;
  bool bracketed = false;
  if (start > 0) {
    lo = std::log(start) - 0.05L;
    hi = std::log(start) + 0.05L;
    const Extended rlo = residual(lo), rhi = residual(hi);
    bracketed = valid(rlo) && valid(rhi) && rlo >= 0 && rhi <= 0;
  }
  // Otherwise a sweep over the pressures of the range finds the interval
  // where b crosses its value.
  if (bracketed && !sweep) {
    Extended lnP = 0;
    bracketed = FindBracketedRoot(residual, lo, hi, std::log(start), kResidualTolerance, lnP) &&
                valid(residual(lnP)) && VapourEquationHolds(std::exp(lnP), T);
  }
  if (!bracketed && !sweep) {
    ErrCode = 0;
    return false;
  }
  if (!bracketed) {
    constexpr int kPoints = 64;
    const Extended first = std::log(kBracketLowP), last = std::log(kBracketHighP);
    Extended prevLn = 0, prevR = NAN;
    for (int i = 0; i <= kPoints && !bracketed; ++i) {
      ErrCode = 0;
      const Extended ln = first + (last - first) * i / kPoints;
      const Extended r = residual(ln);
      if (valid(prevR) && valid(r) && prevR >= 0 && r <= 0) {
        lo = prevLn;
        hi = ln;
        bracketed = true;
      }
      prevLn = ln;
      prevR = r;
    }
  }
  ErrCode = 0;
  Extended lnP = 0;
  if (!bracketed || !FindBracketedRoot(residual, lo, hi, (lo + hi) / 2, kResidualTolerance, lnP) ||
      !valid(residual(lnP))) {
    if (ErrCode <= 0) {
      RefuseWithText(std::string("No Water state has these values of ") + KindLetter(KindOf(a)) + " and " +
                     KindLetter(KindOf(b)) + ".");
    }
    return false;
  }
  st.P = std::exp(lnP);
  st.T = T;
  VapourAt(st);
  Field(st, a) = ya;
  Field(st, b) = yb;
  if (a == GivenKind::u || b == GivenKind::u) st.h = st.u + c * st.P * st.v;
  if (a == GivenKind::h) st.u = st.h - c * st.P * st.v;
  return true;
}

// The mixture whose properties a and b are those of the state, found on the
// saturation line where the qualities that a and b give agree: a sweep of
// saturation temperatures brackets the crossing where the Part's secant from
// 100 psia did not reach it.
bool MixtureBySweep(GivenKind a, GivenKind b, WaterStateRec& st) {
  const Extended ya = Field(st, a), yb = Field(st, b);
  Extended quality = 0;
  auto residual = [&](Extended T) -> Extended {
    const Extended P = WaterPsat(T);
    const SaturationRec r = Saturation(T, P);
    const Extended xa = (ya - SatField(r, a, false)) / (SatField(r, a, true) - SatField(r, a, false));
    const Extended xb = (yb - SatField(r, b, false)) / (SatField(r, b, true) - SatField(r, b, false));
    quality = (xa + xb) / 2;
    return xa - xb;
  };
  constexpr int kPoints = 48;
  const Extended top = kWaterTcF - 0.5L;
  Extended prevT = 0, prevR = NAN;
  for (int i = 0; i <= kPoints; ++i) {
    const Extended T = 32 + (top - 32) * i / kPoints;
    const Extended r = residual(T);
    if (ErrCode > 0) return false;
    Extended root = 0;
    if (std::isfinite(prevR) && (prevR > 0) != (r > 0) &&
        FindBracketedRoot(residual, prevT, T, 0, 1e-10L, root) && std::isfinite(residual(root)) &&
        quality >= -1e-9L && quality <= 1 + 1e-9L) {
      st.T = root;
      st.P = WaterPsat(root);
      st.x = std::clamp(quality, Extended{0}, Extended{1});
      MixtureAt(Saturation(st.T, st.P), st);
      Field(st, a) = ya;
      Field(st, b) = yb;
      if (a == GivenKind::u) st.h = st.u + c * st.P * st.v;
      if (a == GivenKind::h) st.u = st.h - c * st.P * st.v;
      return true;
    }
    ErrCode = 0;
    prevT = T;
    prevR = r;
  }
  return false;
}

// The two-stage search of (h or u) with s or v: first on the saturation line,
// then in the vapour. An enthalpy with entropy or volume may also be a
// compressed liquid, which comes first.
void SolveEnergyWith(GivenKind energy, GivenKind other, WaterStateRec& st) {
  const bool holdsU = energy == GivenKind::u;
  const Extended e = Field(st, energy);
  const Extended y = Field(st, other);
  if (!holdsU && LiquidFromEnthalpy(other, e, y, st)) return;
  if (ErrCode > 0) return;
  Extended P = 0;
  Extended work = holdsU ? e + 60 : e;
  Extended estimate = 0;
  SaturationRec r{};
  auto mixture = [&](Extended P) {
    st.T = WaterSaturationTemperature(P);
    r = Saturation(st.T, P);
    const Extended xo = (y - SatField(r, other, false)) / (SatField(r, other, true) - SatField(r, other, false));
    if (holdsU) work = other == GivenKind::s ? e + c * P * Mix(r.vf, r.vg, xo) : e + c * P * y;
    const Extended xh = (work - r.hf) / (r.hg - r.hf);
    estimate = (xh + xo) / 2;
    return xh - xo;
  };
  const int32_t steps = Iterate(mixture, 100, kSecondStart, true, P);
  const bool mixtureOk = other == GivenKind::s ? steps <= 25 : steps <= 24;
  // A mixture exists only below the critical pressure, with a quality
  // between its ends.
  if (mixtureOk && ErrCode <= 0 && estimate <= 1 && estimate >= 0 && P < WaterCriticalPressure()) {
    st.P = P;
    st.T = WaterSaturationTemperature(P);
    r = Saturation(st.T, P);
    st.x = estimate;
    if (other == GivenKind::s) {
      st.v = Mix(r.vf, r.vg, st.x);
    } else {
      st.s = Mix(r.sf, r.sg, st.x);
    }
    if (holdsU) {
      st.h = e + c * P * st.v;
    } else {
      st.u = e - c * P * st.v;
    }
    return;
  }
  ErrCode = 0;
  if (MixtureBySweep(energy, other, st)) return;
  // The fitted enthalpy of the entropy pairs gives the vapour search its
  // start, never its answer.
  Extended start = 0;
  if (other == GivenKind::s) {
    Extended T = 0;
    work = holdsU ? e + 60 : e;
    auto fitted = [&](Extended P) {
      if (holdsU) {
        T = SteamTemperatureHP(P, work);
        work = e + c * P * SteamVolumeTP(P, T);
      }
      return work - SteamEnthalpyEstimate(y, P);
    };
    const int32_t fitSteps = Iterate(fitted, 100, 105, true, P);
    if (ErrCode <= 0 && fitSteps < 25) start = P;
    ErrCode = 0;
  }
  SolveVapourPair(energy, other, st, start, true);
}

void SolveSV(WaterStateRec& st) {
  const Extended s = st.s, v = st.v;
  Extended estimate = 0;
  auto mixture = [&](Extended P) {
    const Extended T = WaterSaturationTemperature(P);
    const SaturationRec r = Saturation(T, P);
    const Extended xv = (v - r.vf) / (r.vg - r.vf);
    const Extended xs = (s - r.sf) / (r.sg - r.sf);
    estimate = (xv + xs) / 2;
    return xv - xs;
  };
  Extended P = 0;
  const int32_t steps = Iterate(mixture, 100, kSecondStart, true, P);
  if (ErrCode > 0) return;
  if (steps < 25 && estimate <= 1 && estimate >= 0 && P < WaterCriticalPressure()) {
    st.P = P;
    st.T = WaterSaturationTemperature(P);
    const SaturationRec r = Saturation(st.T, P);
    st.x = estimate;
    st.h = Mix(r.hf, r.hg, st.x);
    st.u = st.h - c * P * v;
    return;
  }
  ErrCode = 0;
  if (MixtureBySweep(GivenKind::s, GivenKind::v, st)) return;
  SolveVapourPair(GivenKind::s, GivenKind::v, st, 0, true);
}

// The given values of the correlations' range: temperatures from the
// coldest ice to the vapour equation's top, positive pressures and volumes.
bool GivenInRange(int32_t kind, Extended value) {
  if (kind == kPropTemperature && !(value >= kWaterTminF && value <= kWaterTmaxF)) {
    ErrCode = kMsgTemperatureOutOfRange;
    ErrParam[1] = "100 K to 5810.9 K";
    ErrParam[2] = FormatValue(PackDisplayFormat(kStyleAutomatic, 4), (value - 32) / 1.8L + 273.15L) + " K";
    return false;
  }
  if (kind == kPropPressure && !(value > 0)) {
    ErrCode = kMsgNegativePressure;
    return false;
  }
  return !RefuseNonPositiveVolume(kind, value);
}

// The values of the state's own phase at its temperature and pressure (a
// mixture at its quality).
WaterStateRec Recomputed(const WaterStateRec& st) {
  WaterStateRec r = st;
  if (st.x == kLiquid) {
    CompressedLiquidAt(r);
  } else if (st.x == kVapour) {
    VapourAt(r);
  } else {
    MixtureAt(Saturation(st.T, st.P), r);
  }
  return r;
}

// A solved state must lie in the range, be one the vapour equation can hold
// (a positive volume that shrinks under pressure), and give back the values
// it was solved from: a search that stopped on a fitted estimate or on the
// wrong branch is refused rather than answered.
void CheckSolvedState(const WaterStateRec& st, int32_t Kind1, int32_t Kind2) {
  if (!(st.T >= kWaterTminF - 1e-9L && st.T <= kWaterTmaxF + 1e-9L)) {
    RefuseTemperatureBeyondRange(st.T > kWaterTmaxF);
    return;
  }
  if (st.x == kVapour) {
    if (!VapourEquationHolds(st.P, st.T)) {
      ErrCode = 0;
      RefuseNearCritical();
      return;
    }
  }
  const WaterStateRec again = Recomputed(st);
  if (ErrCode > 0) return;
  for (int32_t kind : {Kind1, Kind2}) {
    if (kind < kPropEnthalpy || kind > kPropVolume) continue;
    const Extended given = StateField(const_cast<WaterStateRec&>(st), kind);
    const Extended found = StateField(const_cast<WaterStateRec&>(again), kind);
    if (!(std::fabs(found - given) <= 2e-7L + 1e-6L * std::fabs(given))) {
      RefuseWithText(std::string("No Water state was found with these values of ") + KindLetter(Kind1) + " and " +
                     KindLetter(Kind2) + ".");
      return;
    }
  }
}

void SolvePair(int32_t Kind1, int32_t Kind2, WaterStateRec& st);

}  // namespace

void SolveWaterPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, WaterStateRec& State) {
  if (!GivenInRange(Kind1, Value1) || !GivenInRange(Kind2, Value2)) return;
  State.T = State.P = State.h = State.s = State.v = State.u = State.x = 0;
  StateField(State, Kind1) = Value1;
  StateField(State, Kind2) = Value2;
  SolvePair(Kind1, Kind2, State);
  if (ErrCode <= 0) CheckSolvedState(State, Kind1, Kind2);
}

namespace {

void SolvePair(int32_t Kind1, int32_t Kind2, WaterStateRec& State) {
  WaterStateRec& st = State;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy   ? GivenKind::h
           : kind == kPropIntEnergy ? GivenKind::u
           : kind == kPropEntropy   ? GivenKind::s
                                    : GivenKind::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) return SolveTP(st);
    if (Kind2 != kPropQuality) return SolveTWith(given(Kind2), st);
    if (st.T > kWaterTcF) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    st.P = WaterPsat(st.T);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind1 == kPropPressure) {
    if (Kind2 != kPropQuality) return SolvePWith(given(Kind2), st);
    if (QualityOutOfRange(st.x)) return;
    // The saturation fits extrapolated past the critical point describe no
    // mixture.
    if (st.P >= WaterCriticalPressure()) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    st.T = WaterSaturationTemperature(st.P);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind2 == kPropQuality) return SolveXWith(given(Kind1), st);
  if (Kind1 == kPropEnthalpy && Kind2 == kPropIntEnergy) {
    ErrCode = kMsgEnthalpyAndEnergy;
    return;
  }
  if (Kind1 == kPropEntropy) return SolveSV(st);
  return SolveEnergyWith(given(Kind1), given(Kind2), st);
}

}  // namespace
