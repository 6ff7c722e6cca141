#include "substances/WaterSolvers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"

namespace {

constexpr Extended c = kWaterPV;
constexpr Extended kLiquid = -100;
constexpr Extended kVapour = 100;
// Pressures of the iterations never go below this, psia.
constexpr Extended kLowestPressure = 0.001L;
// Just below 105 psia: the second start of the two-stage searches.
constexpr Extended kSecondStart = 104.99999999999999999L;

using Residual = RootResidual;

// The ends of the searches that fall back on a bracket: pressures from far
// below any saturation pressure to the top of the vapour equation's domain,
// temperatures from the coldest ice to the vapour equation's limit.
constexpr Extended kBracketLowP = 1e-10L;
constexpr Extended kBracketHighP = 14000;
constexpr Extended kColdestF = kWaterTminF + 1e-6L;
// How closely a state reproduces the values it was solved from.
constexpr Extended kResidualTolerance = 1e-7L;
// The highest pressure of a state the correlations answer: 350 atm.
constexpr Extended kLiquidTopPsia = 350 * 14.7L;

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

// The saturated liquid (or ice) and vapour values of k at the saturation
// temperature T; only these two are evaluated.
std::pair<Extended, Extended> SaturatedValues(Extended T, GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return {WaterHf(T), WaterHg(T)};
    case GivenKind::u:
      return {WaterUf(T), WaterUg(T)};
    case GivenKind::s:
      return {WaterSf(T), WaterSg(T)};
    default:
      return {WaterVf(T), SteamVolumeTP(WaterPsat(T), T)};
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
// pressure, so a pair of them (or one with T) leaves its pressure open.
void RefuseIncompressibleLiquid(int32_t Kind1, int32_t Kind2) {
  RefuseWithText(std::string("Water takes its liquid as incompressible, so ") + KindLetter(Kind1) + " and " +
                 KindLetter(Kind2) +
                 " do not fix the pressure of a liquid state.  Use the Steam substance for compressed liquid.");
}

// No vapour state at the given temperature holds the value of k.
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
  const Extended atLow = residual(std::log(Low)), atHigh = residual(std::log(High));
  if (ErrCode > 0) return false;
  // The enthalpy and energy of cooler vapour fall with pressure, those of
  // the hottest rise, and in between they pass through an extremum: there a
  // value may be met at two pressures, or at none although the ends agree.
  if ((atLow > 0) == (atHigh > 0) && atLow != 0 && atHigh != 0) {
    const std::vector<Extended> roots =
        SweepRoots(residual, std::log(Low), std::log(High), 32, 1e-13L * (1 + std::fabs(y)));
    if (roots.size() == 1 || (roots.size() > 1 && roots.back() - roots.front() < 0.05L)) {
      P = std::exp(roots.front());
      return true;
    }
    if (!roots.empty()) {
      RefuseWithText(std::string("These values of T and ") + KindLetter(KindOf(k)) +
                     " fit the Water vapour at two pressures, so they do not fix the state.");
      return false;
    }
    if (std::fabs(atHigh) < std::fabs(atLow)) {
      if (High >= kBracketHighP) {
        ErrCode = kMsgWaterAbovePressureRange;
      } else {
        RefuseNoVapourState(k);
      }
    } else if (k == GivenKind::h || k == GivenKind::u) {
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
    if (ErrCode <= 0) ErrCode = kMsgStateNotConverged;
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

// The vapour equation takes the vapour over ice below this temperature, F.
constexpr Extended kVapourOverIceF = (273.15L - 255.38L) * 1.8L;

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
      RefuseIncompressibleLiquid(kPropTemperature, KindOf(k));
      return;
    }
    LiquidAt(st.T, st);
    Field(st, k) = y;
    return;
  }
  // Below 32 F the vapour equation gives every vapour the enthalpy of the
  // saturated vapour, whatever its pressure.
  if ((k == GivenKind::h || k == GivenKind::u) && st.T < kVapourOverIceF &&
      std::fabs(y - SatField(r, k, true)) <= kResidualTolerance) {
    RefuseWithText(std::string("Below 0 C (32 F) the Water correlations give the vapour one value of ") +
                   KindLetter(KindOf(k)) + " at every pressure, so T and " + KindLetter(KindOf(k)) +
                   " do not fix the pressure of the vapour.");
    return;
  }
  if (y <= SatField(r, k, true)) {
    // The work of compression raises a liquid's enthalpy above the saturated
    // liquid's, so a wet state of little quality has the enthalpy of a
    // liquid at a higher pressure too.
    const Extended liquidP = Psat + (y - r.hf) / (c * r.vf);
    if (k == GivenKind::h && y > r.hf + kResidualTolerance && liquidP <= kLiquidTopPsia) {
      const auto kPa = [](Extended psia) {
        EnglishToUserUnits(-kPropPressure, psia, kWaterMolarMass);
        UserToSIUnits(kPropPressure, psia);
        return psia;
      };
      WarnAlsoCompressedLiquid("Water", "T and h", kPa(liquidP));
    }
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

// The temperatures of the correlations, from the coldest ice to the top of
// the vapour equation.
constexpr const char* kTemperatureRange = "100 K to 5810.9 K";

// An inverse whose state would lie outside the correlations' temperatures.
void RefuseTemperatureBeyondRange(bool above) {
  RefuseTemperatureText(kTemperatureRange, above ? "above 5810.9 K" : "below 100 K", false);
}

void RefuseNoState(int32_t Kind1, int32_t Kind2) {
  ErrParam[1] = "Water";
  ErrParam[2] = std::string(KindLetter(Kind1)) + " and " + KindLetter(Kind2);
  ErrCode = kMsgNoStateWithValues;
}

// States that the liquid fits and the vapour equation leave uncovered around
// the critical point at high pressure.
void RefuseNearCritical() {
  RefuseWithText(
      "The Water correlations do not describe states this close to the critical point at this pressure.  Use "
      "the Steam substance.");
}

// The vapour temperature in [Low, High] at which Rising, a residual that
// grows with temperature, vanishes. Start seeds the search. False with the
// refusal when the value lies beyond an end.
bool TemperatureBetween(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T,
                        int32_t Kind1, int32_t Kind2) {
  const Extended atLow = rising(Low);
  if (ErrCode > 0) return false;
  if (atLow > kResidualTolerance) {
    RefuseNoState(Kind1, Kind2);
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

// The fits switch from ice to liquid at 32 F, where every property jumps:
// up for h, u and s, down for the volume, since ice is bulkier.
constexpr Extended kMeltingF = 32;
constexpr Extended kIceTopF = kMeltingF - 1e-9L;

// The refusals name temperatures in kelvin, the fits work in F.
Extended KelvinOfF(Extended F) { return (F - 32) / 1.8L + 273.15L; }

enum class LiquidSearch { kFound, kBelow, kAbove, kBetween };

// The liquid (or ice) temperature in [Low, High] at which Rising, a residual
// that grows with temperature on the liquid and on the ice alike, vanishes.
// The liquid comes first; ice only where no liquid fits, since a volume of
// ice is also that of a warmer liquid. kBetween: the value lies in the jump
// at 32 F.
LiquidSearch LiquidRoot(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T) {
  // The liquid's volume changes by parts in a million per degree, so the
  // root is taken to the last digits.
  const Extended tolerance = 1e-13L;
  if (rising(High) < -tolerance) return LiquidSearch::kAbove;
  Extended iceTop = High;
  if (High > kMeltingF) {
    const Extended liquidLow = std::max(Low, kMeltingF);
    if (rising(liquidLow) <= tolerance) {
      return FindBracketedRoot(rising, liquidLow, High, start, tolerance, T) ? LiquidSearch::kFound
                                                                            : LiquidSearch::kBetween;
    }
    if (Low >= kMeltingF) return LiquidSearch::kBelow;
    if (rising(kIceTopF) < -tolerance) return LiquidSearch::kBetween;
    iceTop = kIceTopF;
  }
  if (rising(Low) > tolerance) return LiquidSearch::kBelow;
  return FindBracketedRoot(rising, Low, iceTop, start, tolerance, T) ? LiquidSearch::kFound : LiquidSearch::kBetween;
}

// LiquidRoot, refusing what it does not find: below the range, near the
// critical point, or no state of Kind1 and Kind2 between ice and liquid.
bool LiquidTemperature(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T,
                       int32_t Kind1, int32_t Kind2) {
  switch (LiquidRoot(rising, Low, High, start, T)) {
    case LiquidSearch::kFound:
      return true;
    case LiquidSearch::kBelow:
      if (Low <= kColdestF + 1e-6L) {
        RefuseTemperatureBeyondRange(false);
      } else {
        RefuseNoState(Kind1, Kind2);
      }
      return false;
    case LiquidSearch::kAbove:
      RefuseNearCritical();
      return false;
    default:
      RefuseNoState(Kind1, Kind2);
      return false;
  }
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
    // The work of compression above the saturation pressure, whichever of
    // s and v fixed the temperature.
    st.h = WaterHf(st.T) + c * (P - WaterPsat(st.T)) * st.v;
    st.u = st.h - c * P * st.v;
  }
}

// The ice at pressure P whose volume is y: its temperature, F, or NaN. Ice is
// bulkier than the liquid, so its volume is also that of a warm liquid or of
// a wet state of little quality at the same pressure.
Extended IceWithVolume(Extended y, Extended P) {
  Extended T = NAN;
  const auto rising = [&](Extended t) { return WaterVf(t) - y; };
  if (!(rising(kColdestF) <= 0 && rising(kIceTopF) >= 0)) return NAN;
  if (!FindBracketedRoot(rising, kColdestF, kIceTopF, NAN, 1e-16L, T)) return NAN;
  // Below its vapour pressure the ice has sublimed.
  return P >= WaterPsat(T) ? T : NAN;
}

// A volume that a state St and an ice of the same pressure share fixes
// neither: true, with the refusal naming both.
bool RefusedBesideIce(const WaterStateRec& st, Extended y) {
  const Extended ice = IceWithVolume(y, st.P);
  if (ErrCode > 0 || std::isnan(ice) || std::fabs(ice - st.T) < 1e-9L) return false;
  RefuseTwoStates("Water", "P and v", kPropTemperature, {KelvinOfF(ice), "ice"},
                  {KelvinOfF(st.T), st.x == kLiquid ? "liquid" : st.x == kVapour ? "vapour" : "two-phase"});
  return true;
}

// Above the critical pressure: the liquid fits up to the critical
// temperature, the vapour equation above it.
void SolvePAboveCritical(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended P = st.P;
  if (y <= LiquidField(k, kWaterTcF, P)) {
    if (!LiquidTemperature([&](Extended T) { return LiquidField(k, T, P) - y; }, kColdestF, kWaterTcF, 0, st.T,
                           kPropPressure, KindOf(k)))
      return;
    LiquidKeeping(k, y, st);
    if (k == GivenKind::v) RefusedBesideIce(st, y);
    return;
  }
  if (!TemperatureBetween([&](Extended T) { return VapourField(k, P, T) - y; }, kWaterTcF, kWaterTmaxF, 0, st.T,
                          kPropPressure, KindOf(k)))
    return;
  VapourKeeping(k, st);
}

// How closely a solved state must give back a value it was solved from.
bool Reproduces(Extended found, Extended given) {
  return std::fabs(found - given) <= 2e-7L + 1e-6L * std::fabs(given);
}

// Two states that a pair of values fits, told apart beyond what the fits'
// own disagreement at the saturation line amounts to: half a per cent in
// absolute temperature, or five per cent in pressure where neither is a
// liquid (whose pressure the incompressible fits hardly fix).
bool Distinct(const WaterStateRec& a, const WaterStateRec& b) {
  if (std::fabs(a.T - b.T) > 0.005L * (std::max(a.T, b.T) + 459.67L)) return true;
  return a.x != kLiquid && b.x != kLiquid && std::fabs(a.P - b.P) > 0.05L * std::max(a.P, b.P);
}

const char* RegionName(const WaterStateRec& st) {
  return st.x == kLiquid ? "compressed liquid" : st.x == kVapour ? "vapour" : "two-phase mixture";
}

// Below this temperature the regions' overlaps stay within Distinct.
constexpr Extended kOverlapsAboveF = 450;

// Where the regions may overlap beyond Distinct: a liquid or mixture above
// kOverlapsAboveF, a vapour at or above the saturation pressure there.
bool InOverlapZone(const WaterStateRec& st) {
  static const Extended kZonePressure = WaterPsat(kOverlapsAboveF);
  return st.x == kVapour ? st.P >= kZonePressure : st.T > kOverlapsAboveF;
}

void RefuseOverlap(int32_t Kind1, int32_t Kind2, const WaterStateRec& a, const WaterStateRec& b) {
  RefuseWithText(std::string("These values of ") + KindLetter(Kind1) + " and " + KindLetter(Kind2) +
                 " fit both a " + RegionName(a) + " and a " + RegionName(b) +
                 " of the Water correlations, which disagree near the critical point.  Use the Steam substance.");
}

bool VapourEquationHolds(Extended P, Extended T);
bool VapourTemperatureAt(GivenKind a, Extended y, Extended P, Extended& T);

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
  if (y <= liquidEnd && k == GivenKind::v) {
    // The liquid is densest at 39 F, so a volume there fits two liquids;
    // the fits' volume changes by parts in a million per degree, so each
    // root is taken to the last digits.
    const std::vector<Extended> roots =
        SweepRoots([&](Extended T) { return WaterVf(T) - y; }, kMeltingF, Tsat, 48, 1e-16L);
    if (roots.size() > 1 && roots.back() - roots.front() > 1e-6L) {
      RefuseTwoStates("Water", "P and v", kPropTemperature, {KelvinOfF(roots.front()), "liquid"},
                      {KelvinOfF(roots.back()), "liquid"});
      return;
    }
    if (!roots.empty()) {
      st.T = roots.front();
      LiquidKeeping(k, y, st);
      RefusedBesideIce(st, y);
      return;
    }
  }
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
      if (!LiquidTemperature([&](Extended t) { return -residual(t); }, kColdestF, Tsat, X0, st.T, kPropPressure,
                             KindOf(k)))
        return;
    }
    LiquidKeeping(k, y, st);
    return;
  }
  // A saturated vapour given by its own values may lie beyond the end by
  // rounding.
  if (y <= vapourEnd + kResidualTolerance) {
    st.T = Tsat;
    st.x = std::min((y - liquidEnd) / (vapourEnd - liquidEnd), Extended{1});
    MixtureKeeping(r, k, st);
    if (k == GivenKind::v && RefusedBesideIce(st, y)) return;
    // Near the critical point the vapour equation lies below the saturation
    // fits: a vapour a few kelvin above saturation may have the value of a
    // mixture, and the two disagree.
    if (InOverlapZone(st) && VapourField(k, P, Tsat) < y) {
      WaterStateRec vapour = st;
      const int32_t pending = ErrCode;
      if (VapourTemperatureAt(k, y, P, vapour.T) && VapourEquationHolds(P, vapour.T)) {
        VapourAt(vapour);
        if (Distinct(st, vapour)) return RefuseOverlap(kPropPressure, KindOf(k), st, vapour);
      }
      ErrCode = pending;
    }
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
    if (!TemperatureBetween(residual, Tsat, kWaterTmaxF, T, st.T, kPropPressure, KindOf(k))) return;
  }
  VapourKeeping(k, st);
}

// The zeros of a residual along the saturation line from the coldest ice to
// Top, swept on each side of the jump at 32 F.
std::vector<Extended> SaturationRoots(const Residual& residual, Extended Top, Extended Tolerance) {
  std::vector<Extended> roots = SweepRoots(residual, kColdestF, kIceTopF, 24, Tolerance);
  const std::vector<Extended> liquid = SweepRoots(residual, kMeltingF, Top, 48, Tolerance);
  roots.insert(roots.end(), liquid.begin(), liquid.end());
  return roots;
}

// The mixture of quality x at T whose property k is y.
void SolveXWith(GivenKind k, WaterStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = Field(st, k);
  const Extended x = st.x;
  auto residual = [&](Extended T) {
    const auto [f, g] = SaturatedValues(T, k);
    return y - Mix(f, g, x);
  };
  Extended T = 0;
  const bool converged = Converge(residual, 100, 101, false, T) && T >= kColdestF && T <= kWaterTcF;
  ErrCode = 0;
  // The mixture's h, u and s pass through a maximum or minimum along the
  // saturation line at many qualities, so one value may fit two temperatures;
  // the secant from 100 F finds one of them, the sweep all.
  std::vector<Extended> roots = SaturationRoots(residual, kWaterTcF, 1e-12L * (1 + std::fabs(y)));
  // The secant stops at a residual of 1e-7, which leaves a volume's
  // temperature a thousandth of a degree short: the sweep's root of the same
  // state is taken where there is one.
  const bool swept = converged && std::any_of(roots.begin(), roots.end(), [&](Extended root) {
    return !Distinct({.T = root, .P = WaterPsat(root)}, {.T = T, .P = WaterPsat(T)});
  });
  if (converged && !swept) roots.insert(roots.begin(), T);
  if (roots.empty()) {
    RefuseNoState(KindOf(k), kPropQuality);
    return;
  }
  for (Extended other : roots) {
    if (Distinct({.T = roots[0], .P = WaterPsat(roots[0])}, {.T = other, .P = WaterPsat(other)})) {
      const auto [low, high] = std::minmax(roots[0], other);
      RefuseTwoStates("two-phase Water", std::string(KindLetter(KindOf(k))) + " and x", kPropTemperature,
                      {KelvinOfF(low), "two-phase"}, {KelvinOfF(high), "two-phase"});
      return;
    }
  }
  st.T = roots[0];
  st.P = WaterPsat(st.T);
  MixtureKeeping(Saturation(st.T, st.P), k, st);
}

// Fills the state around the given properties a and b once the region's own
// values are in place; h and u follow each other.
void KeepGiven(GivenKind a, Extended ya, GivenKind b, Extended yb, WaterStateRec& st) {
  Field(st, a) = ya;
  Field(st, b) = yb;
  if (a == GivenKind::u || b == GivenKind::u) {
    st.h = st.u + c * st.P * st.v;
  } else {
    st.u = st.h - c * st.P * st.v;
  }
}

// The liquid whose enthalpy is h and whose entropy or volume (functions of
// temperature alone) is y: temperature from y, pressure from the work of
// compression in h. False when no such liquid lies at or above saturation.
bool LiquidFromEnthalpy(GivenKind k, Extended h, Extended y, WaterStateRec& st) {
  auto rising = [&](Extended t) { return LiquidField(k, t, 0) - y; };
  // A volume of ice is also that of a warmer liquid, which the enthalpy may
  // not fit: each is tried.
  for (const auto& [low, high] : {std::pair{kMeltingF, kWaterTcF}, std::pair{kColdestF, kIceTopF}}) {
    Extended T = 0;
    if (LiquidRoot(rising, low, high, 0, T) != LiquidSearch::kFound) continue;
    const Extended Psat = WaterPsat(T);
    const Extended P = Psat + (h - WaterHf(T)) / (c * WaterVf(T));
    if (ErrCode > 0) return false;
    if (!(P >= Psat * (1 - 1e-9L))) continue;
    st.T = T;
    st.P = P;
    LiquidKeeping(GivenKind::h, h, st);
    Field(st, k) = y;
    return true;
  }
  return false;
}

// Whether u, s and v given in pairs are those of a liquid at one
// temperature: the temperature from s (or from u with v), the other checked.
bool LiquidHolds(GivenKind a, Extended ya, GivenKind b, Extended yb) {
  const bool byA = a == GivenKind::s || (a == GivenKind::u && b == GivenKind::v);
  const GivenKind driver = byA ? a : b, other = byA ? b : a;
  const Extended yd = byA ? ya : yb, yo = byA ? yb : ya;
  Extended T = 0;
  return LiquidRoot([&](Extended t) { return LiquidField(driver, t, 0) - yd; }, kColdestF, kWaterTcF, 0, T) ==
             LiquidSearch::kFound &&
         Reproduces(LiquidField(other, T, 0), yo);
}

// The quality at which the mixture at the saturation temperature T has the
// value y of k.
Extended QualityAt(Extended T, GivenKind k, Extended y) {
  const auto [f, g] = SaturatedValues(T, k);
  return (y - f) / (g - f);
}

// The mixtures whose properties a and b have the values ya and yb: the
// saturation temperatures where the qualities that a and b give agree.
class MixtureSearch {
 public:
  MixtureSearch(GivenKind a, Extended ya, GivenKind b, Extended yb) : a_(a), b_(b), ya_(ya), yb_(yb) {}

  // The secant in pressure from 100 psia; its root is narrowed in
  // temperature, where the qualities agree to the last digits.
  bool BySecant(WaterStateRec& st) {
    auto byPressure = [&](Extended P) { return Difference(WaterSaturationTemperature(P)); };
    Extended P = 0;
    const int32_t steps = Iterate(byPressure, 100, kSecondStart, true, P);
    bool found = false;
    if (ErrCode <= 0 && steps <= 25 && P < WaterCriticalPressure()) {
      const Extended T0 = WaterSaturationTemperature(P);
      Extended T = 0;
      found = ErrCode <= 0 &&
              FindBracketedRoot([&](Extended t) { return Difference(t); }, std::max(T0 - 1, kColdestF),
                                std::min(T0 + 1, kTop), T0, kTolerance, T) &&
              Fill(T, st);
    }
    ErrCode = 0;
    return found;
  }

  // Every mixture a sweep of the saturation line finds, added to Found.
  void BySweep(const WaterStateRec& given, std::vector<WaterStateRec>& found) {
    std::vector<Extended> roots = SaturationRoots([&](Extended t) { return Difference(t); }, kTop, kTolerance);
    // Within half a degree of the critical point the saturated states change
    // ever faster: cells that shrink toward it find the mixtures there, which
    // a vapour of the vapour equation far above may share.
    const Residual difference = [&](Extended t) { return Difference(t); };
    for (Extended T : SweepRootsBelow(difference, kWaterTcF, 1e-5L, kWaterTcF - kTop, 16, kTolerance)) roots.push_back(T);
    for (Extended T : roots) {
      WaterStateRec st = given;
      if (Fill(T, st)) found.push_back(st);
    }
    ErrCode = 0;
  }

 private:
  static constexpr Extended kTop = kWaterTcF - 0.5L;
  static constexpr Extended kTolerance = 1e-13L;

  Extended Difference(Extended T) {
    const Extended xa = QualityAt(T, a_, ya_), xb = QualityAt(T, b_, yb_);
    quality_ = (xa + xb) / 2;
    return xa - xb;
  }

  // The mixture at T, when the qualities there lie between 0 and 1.
  bool Fill(Extended T, WaterStateRec& st) {
    Difference(T);
    if (ErrCode > 0 || !(quality_ >= -1e-9L && quality_ <= 1 + 1e-9L)) return false;
    st.T = T;
    st.P = WaterPsat(T);
    st.x = std::clamp(quality_, Extended{0}, Extended{1});
    MixtureAt(Saturation(st.T, st.P), st);
    KeepGiven(a_, ya_, b_, yb_, st);
    return true;
  }

  GivenKind a_, b_;
  Extended ya_, yb_;
  Extended quality_ = 0;
};

// The vapour equation describes gas-like densities only: below the critical
// volume, or where the volume grows under pressure, it has left its ground.
bool VapourEquationHolds(Extended P, Extended T) {
  const Extended dP = P * 1e-5L;
  return SteamVolumeTP(P, T) >= kWaterVcFt3PerLbm && SteamVolumeTP(P + dP, T) < SteamVolumeTP(P - dP, T);
}

// The lowest temperature of the vapour at P: saturation, or the critical
// temperature above the critical pressure.
Extended VapourFloor(Extended P) {
  return P < WaterCriticalPressure() ? WaterSaturationTemperature(P) : kWaterTcF;
}

// The vapour-equation temperature at P where property a equals y, between
// the vapour's floor and the top of the range.
bool VapourTemperatureAt(GivenKind a, Extended y, Extended P, Extended& T) {
  const Extended low = VapourFloor(P);
  if (ErrCode > 0) return false;
  auto rising = [&](Extended t) { return VapourField(a, P, t) - y; };
  // The ends of the pressures searched are where y is met at either end of
  // the temperatures, so a value there within rounding counts.
  const Extended slack = 1e-10L * (1 + std::fabs(y));
  const Extended atLow = rising(low), atHigh = rising(kWaterTmaxF);
  if (atLow > slack || atHigh < -slack) return false;
  if (atLow >= 0) {
    T = low;
    return true;
  }
  if (atHigh <= 0) {
    T = kWaterTmaxF;
    return true;
  }
  return FindBracketedRoot(rising, low, kWaterTmaxF, 0, kResidualTolerance * 1e-2L, T);
}

// The vapour whose entropy or volume a is ya and whose property b is yb. At a
// fixed entropy or volume, b changes one way with pressure, and the vapour
// exists between the pressure where a is reached at the vapour's floor and
// where it is reached at the top temperature; inside, the temperature follows
// from a.
bool FindVapour(GivenKind a, Extended ya, GivenKind b, Extended yb, WaterStateRec& st) {
  const Extended lowest = std::log(kBracketLowP), highest = std::log(kBracketHighP);
  // a at the floor and at the top temperature falls as the pressure rises.
  auto atFloor = [&](Extended lnP) {
    const Extended P = std::exp(lnP);
    return VapourField(a, P, VapourFloor(P)) - ya;
  };
  auto atTop = [&](Extended lnP) { return VapourField(a, std::exp(lnP), kWaterTmaxF) - ya; };
  const Extended edgeTolerance = 1e-12L * (1 + std::fabs(ya));
  Extended lnLow = lowest, lnHigh = highest;
  if (!(atFloor(lowest) <= 0) && !FindBracketedRoot(atFloor, lowest, highest, 0, edgeTolerance, lnLow))
    return false;
  if (!(atTop(highest) >= 0) && !FindBracketedRoot(atTop, lnLow, highest, 0, edgeTolerance, lnHigh)) return false;
  ErrCode = 0;
  if (!(lnLow < lnHigh)) return false;
  Extended T = 0;
  auto residual = [&](Extended lnP) -> Extended {
    if (!VapourTemperatureAt(a, ya, std::exp(lnP), T)) return NAN;
    return VapourField(b, std::exp(lnP), T) - yb;
  };
  // b changes one way with pressure, so the ends bracket the one vapour;
  // the sweep is for where the vapour equation strays near its limits.
  const Extended tolerance = kResidualTolerance * 1e-2L;
  std::vector<Extended> roots;
  const Extended atLow = residual(lnLow), atHigh = residual(lnHigh);
  Extended lnP = 0;
  if (std::isfinite(atLow) && std::isfinite(atHigh) && (atLow > 0) != (atHigh > 0) &&
      FindBracketedRoot(residual, lnLow, lnHigh, 0, tolerance, lnP)) {
    roots.push_back(lnP);
  } else {
    ErrCode = 0;
    roots = SweepRoots(residual, lnLow, lnHigh, 16, tolerance);
  }
  for (Extended lnP : roots) {
    const Extended P = std::exp(lnP);
    if (!std::isfinite(residual(lnP)) || !VapourEquationHolds(P, T)) continue;
    st.P = P;
    st.T = T;
    VapourAt(st);
    KeepGiven(a, ya, b, yb, st);
    return true;
  }
  ErrCode = 0;
  return false;
}

// A pair of h, u, s and v: a compressed liquid, a mixture or a vapour. Far
// from the critical point the regions do not overlap; closer to it the
// saturation fits and the vapour equation disagree, so one pair of values
// may fit states in two regions, and then no answer is right.
void SolveWithoutTP(GivenKind first, GivenKind second, WaterStateRec& st) {
  const Extended y1 = Field(st, first), y2 = Field(st, second);
  if (first != GivenKind::h && LiquidHolds(first, y1, second, y2)) {
    RefuseIncompressibleLiquid(KindOf(first), KindOf(second));
    return;
  }
  // The vapour is searched along its entropy, or its volume without one.
  const GivenKind a = first == GivenKind::s || second == GivenKind::s ? GivenKind::s : GivenKind::v;
  const GivenKind b = a == first ? second : first;
  const Extended ya = Field(st, a), yb = Field(st, b);
  std::vector<WaterStateRec> found;
  WaterStateRec candidate = st;
  if (first == GivenKind::h && LiquidFromEnthalpy(second, y1, y2, candidate)) found.push_back(candidate);
  ErrCode = 0;
  MixtureSearch mixtures(first, y1, second, y2);
  if (found.empty() && mixtures.BySecant(candidate)) found.push_back(candidate);
  bool vapourSought = false;
  if (found.empty()) {
    vapourSought = true;
    if (FindVapour(a, ya, b, yb, candidate)) found.push_back(candidate);
  }
  if (found.empty() || InOverlapZone(found[0])) {
    mixtures.BySweep(st, found);
    if (!vapourSought && FindVapour(a, ya, b, yb, candidate)) found.push_back(candidate);
  }
  if (found.empty()) {
    RefuseNoState(KindOf(first), KindOf(second));
    return;
  }
  for (const WaterStateRec& other : found) {
    if (!Distinct(found[0], other)) continue;
    RefuseOverlap(KindOf(first), KindOf(second), found[0], other);
    return;
  }
  st = found[0];
}

// The given values of the correlations' range: temperatures from the
// coldest ice to the vapour equation's top, positive pressures and volumes.
bool GivenInRange(int32_t kind, Extended value) {
  if (kind == kPropTemperature && !(value >= kWaterTminF && value <= kWaterTmaxF)) {
    // Measured from absolute zero, so that 0 K is named 0 K, not a speck.
    RefuseTemperature(kTemperatureRange, (value + 459.67L) / 1.8L, true);
    return false;
  }
  return !RefuseNonPositivePressure(kind, value) && !RefuseNonPositiveVolume(kind, value);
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
  if (st.x == kVapour && !VapourEquationHolds(st.P, st.T)) {
    ErrCode = 0;
    RefuseNearCritical();
    return;
  }
  // T, P and x enter a state as given; the others are met by a search.
  auto searched = [](int32_t kind) { return kind >= kPropEnthalpy && kind <= kPropVolume; };
  if (!searched(Kind1) && !searched(Kind2)) return;
  const WaterStateRec again = Recomputed(st);
  if (ErrCode > 0) return;
  for (int32_t kind : {Kind1, Kind2}) {
    if (!searched(kind)) continue;
    if (!Reproduces(StateField(again, kind), StateField(st, kind))) {
      RefuseWithText(std::string("No Water state was found with these values of ") + KindLetter(Kind1) + " and " +
                     KindLetter(Kind2) + ".");
      return;
    }
  }
}

// A liquid found at its own saturation pressure is the saturated liquid: the
// liquid and wet branches meet there, and its quality is 0, not -100. The
// closeness is that of the (T, P) pair, which calls such a state saturated.
void MarkSaturatedLiquid(WaterStateRec& st) {
  if (st.x != kLiquid || st.T < kMeltingF || st.T >= kWaterTcF || st.P >= WaterCriticalPressure()) return;
  const int32_t pending = ErrCode;
  const Extended Tsat = WaterSaturationTemperature(st.P);
  if (ErrCode <= 0 && std::fabs(st.T - Tsat) <= 1e-7L) st.x = 0;
  ErrCode = pending;
}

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
  return SolveWithoutTP(given(Kind1), given(Kind2), st);
}

}  // namespace

void SolveWaterPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, WaterStateRec& State) {
  if (!GivenInRange(Kind1, Value1) || !GivenInRange(Kind2, Value2)) return;
  State.T = State.P = State.h = State.s = State.v = State.u = State.x = 0;
  StateField(State, Kind1) = Value1;
  StateField(State, Kind2) = Value2;
  SolvePair(Kind1, Kind2, State);
  if (ErrCode <= 0) CheckSolvedState(State, Kind1, Kind2);
  if (ErrCode <= 0) MarkSaturatedLiquid(State);
}

