#include "substances/SteamSolvers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kLiquidMarker = -100, kVapourMarker = 100;
// The searches reach a little past the range, so that a state just beyond
// it is found and refused with its temperature or pressure.
constexpr Extended kSearchLowK = 250, kSearchHighK = 2600, kSearchHighKPa = 1.2L * kSteamPmaxKPa;
// Below this density (g/cm^3) the vapour is nearly ideal: h, u and s are
// monotone in the density there, and a search runs in its logarithm.
constexpr Extended kDiluteDensity = 0.01L;
constexpr Extended kLeastDensity = 1e-300L;

using Residual = std::function<Extended(Extended)>;
// Moves a new point back into range; n is the step count.
using Clamp = std::function<Extended(Extended X, Extended PrevX, int32_t n)>;

struct SearchRec {
  Extended X0 = 0, X1 = 0;
  Clamp clamp;
  int32_t maxHalvings = 19;
  bool halveWhileEqual = false;
};

// The zero of the residual; returns the step count, accepted below 20.
int32_t Search(const Residual& residual, const SearchRec& how, Extended& X) {
  SecantRec s;
  s.XPrev = how.X0;
  s.FPrev = residual(how.X0);
  s.X = how.X1;
  s.F = ErrCode == 0 ? residual(how.X1) : 0;
  int32_t n = 0;
  while (ErrCode == 0) {
    ++n;
    SecantStep(n, s);
    if (how.clamp) s.X = how.clamp(s.X, s.XPrev, n);
    s.F = residual(s.X);
    for (int32_t h = 0; h < how.maxHalvings && ErrCode == 0 &&
                        (how.halveWhileEqual ? std::fabs(s.F) >= std::fabs(s.FPrev) : std::fabs(s.F) > std::fabs(s.FPrev));
         ++h) {
      s.X = (s.X + s.XPrev) / 2;
      s.F = residual(s.X);
    }
    if (std::fabs(s.F) < 1e-7L || n > 20) break;
  }
  X = s.X;
  return n;
}

// The mixture of quality st.x at the saturation state sat.
void SteamMixtureAt(const NBSSaturationRec& sat, SteamStateRec& st) {
  st.h = Mix(sat.hf, sat.hg, st.x);
  st.s = Mix(sat.sf, sat.sg, st.x);
  st.v = Mix(sat.vf, sat.vg, st.x);
  st.u = Mix(sat.uf, sat.ug, st.x);
}

enum class Given { h, u, s, v };

const char* GivenLetter(Given k) { return k == Given::h ? "h" : k == Given::u ? "u" : k == Given::s ? "s" : "v"; }

Extended& SteamField(SteamStateRec& st, Given k) {
  return k == Given::h ? st.h : k == Given::u ? st.u : k == Given::s ? st.s : st.v;
}
Extended PointField(const NBSPointRec& p, Given k) {
  return k == Given::h ? p.h : k == Given::u ? p.u : k == Given::s ? p.s : p.v;
}
Extended SteamSatField(const NBSSaturationRec& r, Given k, bool vapour) {
  switch (k) {
    case Given::h:
      return vapour ? r.hg : r.hf;
    case Given::u:
      // The mixtures complete u as h - P v; so must the saturated phases,
      // which by the density correlations near the critical point differ
      // from the formulation's own u there.
      return vapour ? r.hg - r.P * r.vg : r.hf - r.P * r.vf;
    case Given::s:
      return vapour ? r.sg : r.sf;
    default:
      return vapour ? r.vg : r.vf;
  }
}

// The mixture at st.T, st.P with the given property kept and h or u
// completed from the other.
void SteamMixtureKeeping(const NBSSaturationRec& sat, Given k, SteamStateRec& st) {
  const Extended given = SteamField(st, k);
  SteamMixtureAt(sat, st);
  SteamField(st, k) = given;
  if (k == Given::u) {
    st.h = st.u + st.P * st.v;
  } else {
    st.u = st.h - st.P * st.v;
  }
}

// The single-phase state at T and density rho.
void SetPoint(Extended T, Extended rho, Extended marker, SteamStateRec& st) {
  const NBSPointRec p = NBSStateAtDensity(T, rho);
  st.T = T;
  st.P = p.P;
  st.v = p.v;
  st.u = p.u;
  st.h = p.h;
  st.s = p.s;
  st.x = marker;
}

// The zero of F between A and B, narrowed until the bracket is a few units
// of the last place wide: a saturated liquid's u and s differ from those of
// the compressed liquid a kPa above it in the 13th digit, so the inverse
// pairs need every digit of the trials. False where F keeps its sign, is no
// number, or raises an error.
bool RootBetween(const RootResidual& F, Extended A, Extended B, Extended& X) {
  return FindBracketedRoot(F, A, B, NAN, 0, X, 1e-18L);
}

void RefuseLiquidBelowRange() {
  RefuseTemperatureText(SteamTemperatureRangeText(true), "below " + SteamKelvinText(kSteamTminLiquidK), false);
}
void RefuseAboveRange() {
  RefuseTemperatureText(SteamTemperatureRangeText(false), "above " + SteamKelvinText(kSteamTmaxK), false);
}

// Of several values found, those inside [Low, High] if any.
std::vector<Extended> PreferInside(const std::vector<Extended>& values, Extended Low, Extended High) {
  std::vector<Extended> inside;
  for (Extended x : values) {
    if (x >= Low && x <= High) inside.push_back(x);
  }
  return inside.empty() ? values : inside;
}

void RefuseNoState(const std::string& pair) {
  ErrParam[1] = "Steam";
  ErrParam[2] = pair;
  ErrCode = kMsgNoStateWithValues;
}

// The saturation pressure at the formulation's critical temperature: above
// it no mixture is answered.
Extended CriticalSaturationPressure() {
  static const Extended P = [] {
    const int32_t saved = ErrCode;
    ErrCode = 0;
    const Extended p = NBSSaturationAtT(kSteamTcK).P;
    ErrCode = saved;
    return p;
  }();
  return P;
}

// The temperature at which the formulation's own saturation pressure (equal
// Gibbs energies of liquid and vapour, or the ice equation below 273.15 K) is
// P, with its saturation state. The vapour-pressure equation only starts the
// search: the formulation's temperatures are on the 1968 scale, so its
// saturation line lies up to 0.03 K from that equation's. Newton's steps on
// the Clapeyron slope are kept inside the bracket they build; where the
// line jumps (at 646.3 K, where the phase densities turn to correlations) the
// bracket closes on the jump.
Extended SaturationTemperature(Extended P, NBSSaturationRec& sat) {
  Extended T = NBSSatTemperature(P);
  if (ErrCode > 0) return T;
  Extended below = 0,
           above = INFINITY;  // temperatures of lower and higher saturation pressure
  Extended best = T, bestMiss = INFINITY;
  for (int32_t n = 0; n < 60; ++n) {
    T = std::min(T, kSteamTcK);
    sat = NBSSaturationAtT(T);
    if (ErrCode > 0) return T;
    const Extended miss = sat.P - P;
    if (std::fabs(miss) < bestMiss) {
      best = T;
      bestMiss = std::fabs(miss);
    }
    if (std::fabs(miss) <= 1e-13L * P) return T;
    (miss < 0 ? below : above) = T;
    if (above - below <= 1e-15L * T) break;
    Extended next = T - miss * (sat.vg - sat.vf) / (sat.sg - sat.sf);
    // Past a few steps, or where the step leaves the bracket, halve it.
    const bool bracketed = below > 0 && std::isfinite(above);
    if (!(next > below && next < above) || (bracketed && n >= 6)) {
      next = bracketed ? (below + above) / 2 : std::clamp(next, T * 0.99L, T * 1.01L);
    }
    if (next == T) break;
    T = next;
  }
  if (best != T) {
    T = best;
    sat = NBSSaturationAtT(T);
  }
  return T;
}

// Isobars above this pressure (kPa) may turn back in the cold liquid.
constexpr Extended kTurningIsobarsKPa = 100000;
// Isochores denser than the liquid at ordinary pressures (m^3/kg) turn back
// in the cold liquid below this temperature (K).
constexpr Extended kDenseIsochore = 0.001L, kColdIsochoresK = 400;

// The density at T and P on the liquid side or the vapour side.
Extended DensityAt(Extended T, Extended P, bool liquid) {
  const Extended guess = liquid ? std::max(1.11L - 0.0004L * T, 0.5L) : P / 1000 / (0.461522L * T);
  return NBSDensityAt(T, P, guess);
}

// A single phase at P: T between Low and High where y(T, P) is the given
// value, the density taken on the liquid side when Liquid (else the side its
// temperature says). Several temperatures can fit only a volume (the liquid
// is densest near 277 K), which is swept for; h, u and s rise with T.
void SolveSingleAtP(Given k, Extended y, bool liquid, Extended Low, Extended High, SteamStateRec& st) {
  const Extended P = st.P;
  auto sideAt = [&](Extended T) { return liquid || (P >= CriticalSaturationPressure() && T < kSteamTcK); };
  auto residual = [&](Extended T) {
    const Extended rho = DensityAt(T, P, sideAt(T));
    if (std::isnan(rho)) return static_cast<Extended>(NAN);
    return y - PointField(NBSStateAtDensity(T, rho), k);
  };
  std::vector<Extended> roots;
  // Above 100 MPa the formulation's cold liquid leaves its ground: h, u and
  // s turn back along the isobar there, so they are swept for like v.
  if (k == Given::v || P > kTurningIsobarsKPa) {
    roots = SweepRoots(residual, Low, High, k == Given::v ? 24 : 120, 0);
  } else {
    Extended T = 0;
    if (RootBetween(residual, Low, High, T)) roots.push_back(T);
  }
  if (ErrCode > 0) return;
  if (roots.empty()) {
    const Extended atLow = residual(Low), atHigh = residual(High);
    if (ErrCode > 0) return;
    if (atLow < 0 && Low <= kSteamTminLiquidK) return RefuseLiquidBelowRange();
    if (atHigh > 0 && High >= kSteamTmaxK) return RefuseAboveRange();
    if (std::isnan(atLow) || std::isnan(atHigh)) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    return RefuseNoState(std::string("P and ") + GivenLetter(k));
  }
  roots = PreferInside(roots, liquid ? kSteamTminLiquidK : kSteamTminK, kSteamTmaxK);
  if (roots.size() > 1)
    return RefuseTwoStates("Steam", std::string("P and ") + GivenLetter(k), kPropTemperature,
                           {roots[0], sideAt(roots[0]) ? "liquid" : "vapour"},
                           {roots[1], sideAt(roots[1]) ? "liquid" : "vapour"});
  const Extended T = roots.front();
  const Extended rho = DensityAt(T, P, sideAt(T));
  if (std::isnan(rho)) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  SetPoint(T, rho, sideAt(T) ? kLiquidMarker : kVapourMarker, st);
  st.P = P;
  SteamField(st, k) = y;
}

// P with h, u, s or v: the mixture where the value lies between the
// saturated ones, else a single phase found along the isobar.
void SolveSteamPWith(Given k, SteamStateRec& st) {
  const Extended y = SteamField(st, k);
  if (st.P >= CriticalSaturationPressure()) return SolveSingleAtP(k, y, false, kSearchLowK, kSearchHighK, st);
  NBSSaturationRec sat;
  const Extended Tsat = SaturationTemperature(st.P, sat);
  if (ErrCode > 0) return;
  const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
  // The saturation state is that of its own pressure, which meets P to the
  // last digits only; the single phase at Tsat can therefore lie a hair
  // beyond the saturated value, and a value in between is the saturated
  // state.
  const bool vapour = y > g;
  Extended edge = vapour ? g : f;
  if (y < f || y > g) {
    const Extended rho = DensityAt(Tsat, st.P, !vapour);
    if (!std::isnan(rho)) edge = PointField(NBSStateAtDensity(Tsat, rho), k);
  }
  const bool onEdge = std::fabs(y - (vapour ? g : f)) <= 1e-12L * (1 + std::fabs(y));
  if ((y >= f && y <= g) || onEdge || (vapour ? y <= edge : y >= edge)) {
    st.T = Tsat;
    st.x = std::clamp((y - f) / (g - f), 0.0L, 1.0L);
    SteamMixtureKeeping(sat, k, st);
    return;
  }
  if (vapour) return SolveSingleAtP(k, y, false, Tsat, kSearchHighK, st);
  // Below the triple point the condensed phase is ice, which the
  // formulation does not hold; the liquid is held down to 260 K.
  if (Tsat <= kSteamTminLiquidK) return RefuseLiquidBelowRange();
  SolveSingleAtP(k, y, true, kSearchLowK, Tsat, st);
}

// The zeros of F over the densities of one single-phase stretch [Low, High]
// at a fixed temperature: a bracket in the logarithm of the density where
// the vapour is dilute, a sweep where it is dense (there h and u pass
// through extremes along an isotherm).
void DensityRoots(const RootResidual& F, Extended Low, Extended High, std::vector<Extended>& roots) {
  if (Low < kDiluteDensity) {
    const Extended top = std::min(High, kDiluteDensity);
    Extended lnRho = 0;
    const RootResidual inLog = [&](Extended x) { return F(std::exp(x)); };
    if (RootBetween(inLog, std::log(Low), std::log(top), lnRho)) roots.push_back(std::exp(lnRho));
  }
  if (High > kDiluteDensity) {
    for (Extended rho : SweepRoots(F, std::max(Low, kDiluteDensity), High, 24, 0)) {
      if (roots.empty() || std::fabs(rho - roots.back()) > 1e-12L * rho) roots.push_back(rho);
    }
  }
}

// T with h, u, s or v: the mixture where the value lies between the
// saturated ones, and every single-phase density of the isotherm that has
// the value (a volume gives its density at once). Two states are refused
// with both named.
void SolveSteamTWith(Given k, SteamStateRec& st) {
  const Extended T = st.T, y = SteamField(st, k);
  struct Stretch {
    Extended low, high, marker;
  };
  std::vector<Stretch> stretches;
  // The densest liquid searched: that of a little above the highest pressure.
  auto densest = [&](Extended from) {
    if (k == Given::v) return static_cast<Extended>(INFINITY);
    const Extended rho = DensityAt(T, kSearchHighKPa, true);
    return std::isnan(rho) ? std::max(from, 1.9L) : std::max(from, rho);
  };
  bool condensedSide = false, mixture = false;
  NBSSaturationRec sat;
  if (T <= kSteamTcK) {
    sat = NBSSaturationAtT(T);
    if (ErrCode > 0) return;
    const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
    if (y >= std::min(f, g) && y <= std::max(f, g)) {
      st.P = sat.P;
      st.x = (y - f) / (g - f);
      // A compressed liquid may have the same h (or s, beside the greatest
      // density) as a wet state of little quality: the single phases are
      // searched all the same.
      mixture = true;
      if (k == Given::v) {
        SteamMixtureKeeping(sat, k, st);
        return;
      }
    }
    condensedSide = y < f;
    stretches.push_back({kLeastDensity, 0.001L / sat.vg, kVapourMarker});
    // Below 273.15 K the condensed phase of the saturation line is ice; the
    // liquid of the formulation starts at the vapour pressure over ice.
    const Extended liquid = T >= 273.15L ? 0.001L / sat.vf : DensityAt(T, sat.P, true);
    if (!std::isnan(liquid) && T >= kSteamTminLiquidK) stretches.push_back({liquid, densest(liquid), kLiquidMarker});
  } else {
    stretches.push_back({kLeastDensity, densest(kDiluteDensity), kVapourMarker});
  }
  struct Found {
    Extended rho, marker, P;
  };
  std::vector<Found> found;
  for (const Stretch& stretch : stretches) {
    std::vector<Extended> roots;
    if (k == Given::v) {
      const Extended rho = 0.001L / y;
      if (rho >= stretch.low && rho <= stretch.high) roots.push_back(rho);
    } else {
      DensityRoots([&](Extended rho) { return y - PointField(NBSStateAtDensity(T, rho), k); }, stretch.low,
                   stretch.high, roots);
    }
    if (ErrCode > 0) return;
    for (Extended rho : roots) {
      // A volume is its density; the range check refuses a pressure beyond
      // the range.
      const NBSPointRec p = NBSStateAtDensity(T, rho);
      if (p.P > 0 && p.dPdRho > 0 && (k == Given::v ? std::isfinite(p.P) : p.P <= kSearchHighKPa)) {
        found.push_back({rho, stretch.marker, p.P});
      }
    }
  }
  const std::string pair = std::string("T and ") + GivenLetter(k);
  // A state beyond the highest pressure counts only where no other fits; the
  // range check then refuses it.
  std::vector<Found> inside;
  for (const Found& one : found) {
    if (one.P <= kSteamPmaxKPa) inside.push_back(one);
  }
  if (!inside.empty() || mixture) found = inside;
  if (mixture) {
    // The mixture's own ends, reached from the single phase, are that state.
    std::erase_if(found, [&](const Found& one) { return std::fabs(one.P - sat.P) <= 1e-6L * sat.P; });
    if (found.empty()) return SteamMixtureKeeping(sat, k, st);
    if (found.size() == 1 && found.front().marker == kLiquidMarker) {
      WarnAlsoCompressedLiquid("Steam", pair, found.front().P);
      return SteamMixtureKeeping(sat, k, st);
    }
    return RefuseTwoStates("Steam", pair, kPropPressure, {sat.P, "two-phase"},
                           {found.front().P, found.front().marker == kLiquidMarker ? "liquid" : "vapour"});
  }
  if (found.size() > 1) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.P < b.P; });
    const auto phase = [](const Found& one) { return one.marker == kLiquidMarker ? "liquid" : "vapour"; };
    return RefuseTwoStates("Steam", pair, kPropPressure, {found[0].P, phase(found[0])}, {found[1].P, phase(found[1])});
  }
  if (found.empty()) {
    if (condensedSide && T < kSteamTminLiquidK) return RefuseTemperature(SteamTemperatureRangeText(true), T, true);
    if (k == Given::h && T <= kSteamTcK) {
      ErrCode = kMsgNoSuchState;
      return;
    }
    return RefuseNoState(pair);
  }
  SetPoint(T, found.front().rho, found.front().marker, st);
  SteamField(st, k) = y;
}

// The search's stop at a residual of 1e-7 leaves a liquid's volume (about
// 0.001 m^3/kg) its fourth digit only: secant steps from X carry on while
// they shrink the residual. X itself where a step fails.
Extended Refined(const Residual& residual, Extended X) {
  const int32_t pending = ErrCode;
  Extended x0 = X, f0 = residual(x0), x1 = X * (1 + 1e-9L), f1 = residual(x1);
  for (int32_t n = 0; n < 10 && ErrCode <= 0 && f1 != f0 && f1 != 0; ++n) {
    const Extended x2 = x1 - f1 * (x1 - x0) / (f1 - f0), f2 = residual(x2);
    if (!(std::fabs(f2) < std::fabs(f1))) break;
    x0 = x1, f0 = f1, x1 = x2, f1 = f2;
  }
  const bool better = ErrCode <= 0 && std::isfinite(f1) && std::fabs(f1) < std::fabs(f0);
  ErrCode = pending;
  return better ? x1 : X;
}

// (h, u, s or v) with x: T over saturated states.
void SolveSteamXWith(Given k, SteamStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = SteamField(st, k);
  const Extended x = st.x;
  NBSSaturationRec sat;
  auto residual = [&](Extended T) {
    if (k == Given::s) ErrCode = 0;
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? 0 : y - Mix(SteamSatField(sat, k, false), SteamSatField(sat, k, true), x);
  };
  SearchRec how;
  how.X0 = 500;
  how.X1 = 505;
  if (k == Given::v) {
    how.X0 = 350;
    if (x > 0) {
      // The vapour volume of an ideal gas gives the start.
      const Extended f = y / x;
      auto g = [&](Extended T) { return 1 - f * NBSSatPressure(T) / (0.0004618888888888889L * T); };
      Extended t0 = 350, t1 = 355, g0 = g(t0);
      for (int32_t i = 1; i <= 16; ++i) {
        const Extended g1 = g(t1);
        if (std::fabs(g1) < 1e-4L || g1 == g0) break;
        Extended t2 = t1 - g1 * (t1 - t0) / (g1 - g0);
        if (t2 < 273.15L) t2 = 273.15L + 0.1L * i;
        if (t2 > kSteamTcK) t2 = kSteamTcK - 0.1L * i;
        t0 = t1;
        g0 = g1;
        t1 = t2;
      }
      how.X0 = t1;
    }
    how.X1 = 1.01L * how.X0 > kSteamTcK ? 647.133L : 1.01L * how.X0;
    how.maxHalvings = 9;
    how.clamp = [](Extended X, Extended, int32_t n) { return X > kSteamTcK ? kSteamTcK - 0.001L / n : X; };
  } else if (k == Given::h) {
    how.clamp = [](Extended X, Extended PrevX, int32_t n) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? PrevX + (kSteamTcK - PrevX) / (n + 1) : X;
    };
  } else {
    how.clamp = [](Extended X, Extended PrevX, int32_t) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? kSteamTcK : X;
    };
  }
  if (k == Given::s) {
    how.halveWhileEqual = true;
    ErrCode = 0;
    const Extended r500 = residual(500), r505 = residual(505);
    if (ErrCode > 0) return;
    if (std::fabs(r505) > std::fabs(r500)) how.X1 = 495;
  }
  Extended T = 0;
  const int32_t n = Search(residual, how, T);
  const bool strictlyBelow = k == Given::h || k == Given::s;
  const bool searched = ErrCode <= 0 && n < 20 && (strictlyBelow ? T < kSteamTcK : T <= kSteamTcK);
  // The start from an ideal gas's volume can fail for a wet state of little
  // quality near the critical point; the sweep below finds that state.
  if (ErrCode > 0 && k != Given::v) return;
  ErrCode = 0;
  // The mixture's h, u and s pass through a maximum or minimum along the
  // saturation line, and so does the volume of a wet state of little quality
  // (its liquid's volume grows with T while its vapour's falls), so one value
  // with one quality may lie at two temperatures. A sweep on each side of the
  // switch from ice to liquid finds the other temperature, if there is one,
  // and the state itself where the search ran away from it (near the triple
  // point the mixture's s changes slope).
  // Close to the critical point the saturated states change ever faster,
  // and a value recurs within a few kelvin (the volume of a wet state passes
  // a minimum there): cells that shrink toward the critical point tell such
  // temperatures apart. A root must be one: at 646.3 K the saturation line
  // jumps where the phase densities turn to correlations.
  constexpr Extended kIceK = 273.15L, kNearCriticalK = 30;
  const Extended scale = k == Given::v ? std::fabs(y) : 1 + std::fabs(y);
  const Extended tolerance = 1e-10L * scale;
  std::vector<Extended> roots = SweepRoots(residual, 173.15L, kIceK - 1e-9L, 4, tolerance);
  const std::vector<Extended> liquid = SweepRoots(residual, kIceK, kSteamTcK - kNearCriticalK, 12, tolerance);
  roots.insert(roots.end(), liquid.begin(), liquid.end());
  const std::vector<Extended> nearCritical =
      SweepRootsBelow(residual, kSteamTcK, 1e-3L, kNearCriticalK, 24, tolerance);
  roots.insert(roots.end(), nearCritical.begin(), nearCritical.end());
  if (ErrCode > 0) return;
  std::erase_if(roots, [&](Extended T) {
    const Extended miss = residual(T);
    const bool jump = ErrCode > 0 || !(std::fabs(miss) <= 1e-9L * scale);
    ErrCode = 0;
    return jump;
  });
  if (!searched) {
    if (roots.empty()) return RefuseNoState(std::string(GivenLetter(k)) + " and x");
    T = roots.front();
  }
  for (Extended other : roots) {
    if (std::fabs(other - T) <= 0.005L * T) continue;
    RefuseWithText(std::string("These values of ") + GivenLetter(k) +
                   " and x fit two-phase Steam states at two temperatures, so they do not fix the state.  Give T "
                   "or P with the quality instead.");
    return;
  }
  if (k == Given::v) T = Refined(residual, T);
  sat = NBSSaturationAtT(T);
  if (ErrCode > 0) return;
  st.T = T;
  st.P = sat.P;
  SteamMixtureKeeping(sat, k, st);
}

// The zero of F(X) for X over the points of Grid (rising), F monotone: from
// the point Start the walk goes the way |F| falls until F changes sign, and
// a bracket between those neighbours narrows it. Points where F fails are
// passed over; Failure keeps the first such error, which tells why no state
// was found when none is.
bool RootOverGrid(const RootResidual& F, const std::vector<Extended>& Grid, size_t Start, Extended& X,
                  int32_t& Failure) {
  Failure = 0;
  const RootResidual quiet = [&](Extended x) {
    const Extended f = F(x);
    if (ErrCode <= 0) return f;
    if (Failure == 0) Failure = ErrCode;
    ErrCode = 0;
    return static_cast<Extended>(NAN);
  };
  std::vector<Extended> values(Grid.size(), NAN);
  std::vector<bool> known(Grid.size(), false);
  auto at = [&](size_t i) {
    if (!known[i]) values[i] = quiet(Grid[i]), known[i] = true;
    return values[i];
  };
  // Walks from Start by Step (+1 or -1) to the first sign change.
  auto walk = [&](size_t from, int step) {
    size_t last = Grid.size();
    for (size_t i = from; i < Grid.size(); i += step) {
      const Extended f = at(i);
      if (std::isnan(f) && last < Grid.size()) {
        // The trials fail from somewhere between here and the last point
        // (a range ends there); the root may lie just before that edge.
        Extended good = Grid[last], bad = Grid[i], fGood = values[last];
        for (int n = 0; n < 60; ++n) {
          const Extended mid = (good + bad) / 2, fMid = quiet(mid);
          if (std::isnan(fMid)) {
            bad = mid;
          } else if ((fMid > 0) != (fGood > 0)) {
            return RootBetween(quiet, std::min(good, mid), std::max(good, mid), X);
          } else {
            good = mid, fGood = fMid;
          }
        }
      }
      if (std::isnan(f)) continue;
      if (f == 0) {
        X = Grid[i];
        return true;
      }
      if (last < Grid.size() && (values[last] > 0) != (f > 0)) {
        return RootBetween(quiet, Grid[std::min(last, i)], Grid[std::max(last, i)], X);
      }
      last = i;
      if (i == 0 && step < 0) break;
    }
    return false;
  };
  Start = std::min(Start, Grid.size() - 1);
  const bool up = Start + 1 < Grid.size() && !std::isnan(at(Start)) && !std::isnan(at(Start + 1)) &&
                  std::fabs(at(Start + 1)) < std::fabs(at(Start));
  return up ? walk(Start, 1) || walk(Start, -1) : walk(Start, -1) || walk(Start, 1);
}

// Between 646.3 K and the critical point the saturation line comes from
// correlations of the phase densities, whose saturated states no single
// phase of the formulation joins: a mixture there is found from the lever
// rule, as the temperature at which both values give one quality.
bool MixtureNearCritical(Given first, Extended a, Given second, Extended b, SteamStateRec& st) {
  constexpr Extended kCorrelationsK = 646.3L;
  NBSSaturationRec sat;
  auto quality = [&](Given k, Extended y) {
    const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
    return (y - f) / (g - f);
  };
  const RootResidual residual = [&](Extended T) {
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? static_cast<Extended>(NAN) : quality(first, a) - quality(second, b);
  };
  std::vector<Extended> found;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  for (Extended T : SweepRoots(residual, kCorrelationsK, kSteamTcK, 16, 0)) {
    // A root that is a step of the correlations is none.
    const Extended miss = residual(T);
    const Extended x = quality(second, b);
    if (ErrCode <= 0 && std::fabs(miss) <= 1e-9L && x >= -1e-9L && x <= 1 + 1e-9L) found.push_back(T);
  }
  ErrCode = pending;
  if (found.size() != 1) return false;
  ErrCode = 0;
  sat = NBSSaturationAtT(found.front());
  if (ErrCode > 0) return false;
  st = SteamStateRec{};
  st.T = found.front();
  st.P = sat.P;
  st.x = std::clamp(quality(second, b), 0.0L, 1.0L);
  SteamField(st, second) = b;
  SteamMixtureKeeping(sat, second, st);
  SteamField(st, first) = a;
  return true;
}

// A liquid's pressure hangs on the last digits of its density (a millionth
// of its pressure is a few trillionths of the density near its vapour
// pressure), which the search over the pressure, each trial a search of its
// own, leaves short. Newton's steps in T and the density on the two given
// values, evaluated directly, settle it; they are kept only where they bring
// both values closer without moving the state beyond its last digits. False
// where the steps, once at the formulation's last digits, still move the
// pressure by more than a millionth: near its vapour pressure a liquid's u
// and s change by less than those digits over many kPa.
bool SettleLiquid(Given first, Extended a, Given second, Extended b, SteamStateRec& st) {
  const int32_t pending = ErrCode;
  Extended T = st.T, rho = 0.001L / st.v;
  const auto misses = [&](Extended t, Extended r, Extended& m1, Extended& m2) {
    const NBSPointRec p = NBSStateAtDensity(t, r);
    m1 = PointField(p, first) - a;
    m2 = PointField(p, second) - b;
    return p.P;
  };
  Extended m1 = 0, m2 = 0;
  misses(T, rho, m1, m2);
  const Extended start1 = std::fabs(m1), start2 = std::fabs(m2);
  // The pressures of the later steps, where the earlier have converged.
  Extended lowP = INFINITY, highP = -INFINITY;
  for (int32_t n = 0; n < 6 && ErrCode <= 0 && (m1 != 0 || m2 != 0); ++n) {
    const Extended dT = 1e-7L * T, dRho = 1e-7L * rho;
    Extended t1 = 0, t2 = 0, r1 = 0, r2 = 0;
    misses(T + dT, rho, t1, t2);
    misses(T, rho + dRho, r1, r2);
    const Extended j11 = (t1 - m1) / dT, j12 = (r1 - m1) / dRho, j21 = (t2 - m2) / dT, j22 = (r2 - m2) / dRho;
    const Extended det = j11 * j22 - j12 * j21;
    if (!(std::fabs(det) > 0)) break;
    T -= (m1 * j22 - m2 * j12) / det;
    rho -= (j11 * m2 - j21 * m1) / det;
    const Extended P = misses(T, rho, m1, m2);
    if (n >= 2) lowP = std::min(lowP, P), highP = std::max(highP, P);
  }
  const bool closer = ErrCode <= 0 && std::fabs(m1) <= start1 && std::fabs(m2) <= start2;
  const bool near = std::fabs(T - st.T) <= 1e-7L * st.T && std::fabs(rho * st.v - 0.001L) <= 1e-7L * 0.001L;
  const bool fixed = ErrCode > 0 || !(highP - lowP > 1e-6L * st.P);
  ErrCode = pending;
  if (closer && near) SetPoint(T, rho, kLiquidMarker, st);
  return fixed;
}

// Two of h, u, s and v. With v the temperature is searched, each trial
// solving T and v (h, u and s rise with T along every isochore); with s the
// pressure, each trial solving P and h or u (s falls with P at constant h
// or u).
void SolveTwoOf(Given first, Given second, SteamStateRec& st) {
  const Extended a = SteamField(st, first), b = SteamField(st, second);
  const bool overT = second == Given::v;
  SteamStateRec trial;
  auto solveAt = [&](Extended X) {
    trial = SteamStateRec{};
    SteamField(trial, overT ? second : first) = overT ? b : a;
    if (overT) {
      trial.T = X;
      SolveSteamTWith(second, trial);
    } else {
      trial.P = std::exp(X);
      SolveSteamPWith(first, trial);
    }
  };
  auto residual = [&](Extended X) {
    solveAt(X);
    if (ErrCode > 0) return static_cast<Extended>(0);
    return overT ? a - SteamField(trial, first) : SteamField(trial, second) - b;
  };
  std::vector<Extended> grid;
  size_t start = 0;
  if (overT) {
    grid = {kSteamTminK, kSteamTminLiquidK, 273.16L, 300, 350,  400,  450,  500,  550,         600,
            640,         kSteamTcK,         700,     800, 1000, 1300, 1700, 2100, kSearchHighK};
    start = 5;  // 400 K
  } else {
    for (Extended P = 1e-9L; P < kSearchHighKPa; P *= 10) grid.push_back(std::log(P));
    grid.push_back(std::log(kSearchHighKPa));
    start = 11;  // 100 kPa
  }
  Extended X = 0;
  int32_t failure = 0;
  const bool rooted = RootOverGrid(residual, grid, start, X, failure);
  if (rooted) solveAt(X);
  if ((!rooted || ErrCode > 0 || std::fabs(trial.T - kSteamTcK) < 1) && MixtureNearCritical(first, a, second, b, st)) {
    return;
  }
  if (!rooted) {
    if (failure == kMsgTemperatureOutOfRange || failure == kMsgPressureOutOfRange) {
      // The nearest states lie outside the range; say so with the range.
      return RefuseNoState(std::string(GivenLetter(first)) + " and " + GivenLetter(second));
    }
    if (ErrCode <= 0) RefuseNoState(std::string(GivenLetter(first)) + " and " + GivenLetter(second));
    return;
  }
  // Between 646.3 K and the critical point the saturated states come from
  // correlations of the phase densities and do not join the single phases
  // of the formulation; a bracket that closed on such a step found none.
  const Extended miss = residual(X);
  if (ErrCode > 0) return;
  const Extended tolerance = 1e-6L * (1 + std::fabs(overT ? a : b));
  if (!(std::fabs(miss) <= tolerance)) {
    return RefuseWithText(std::string("Near the critical point the saturated states of Steam come from correlations "
                                      "of the phase densities, and these values of ") +
                          GivenLetter(first) + " and " + GivenLetter(second) +
                          " lead to none of its states.  Give T or P with one of them instead.");
  }
  const SteamStateRec answer = trial;
  // Denser than the liquid at ordinary pressures, an isochore reaches
  // hundreds of MPa in the cold liquid, where the formulation's pressure, h,
  // u and s fall again as T rises: one value may fit two temperatures there,
  // which a sweep of the cold liquid finds.
  if (overT && b < kDenseIsochore) {
    for (const Extended T : SweepRoots(residual, kSteamTminLiquidK, kColdIsochoresK, 28, 0)) {
      if (std::fabs(T - X) <= 1e-9L * X) continue;
      const Extended other = residual(T);
      if (ErrCode > 0 || !(std::fabs(other) <= tolerance) || !(trial.P <= kSteamPmaxKPa)) {
        ErrCode = 0;
        continue;
      }
      return RefuseTwoStates("Steam", std::string(GivenLetter(first)) + " and " + GivenLetter(second),
                             kPropTemperature, {std::min(T, X), "liquid"}, {std::max(T, X), "liquid"});
    }
    ErrCode = 0;
  }
  st = answer;
  if (!overT && st.x == kLiquidMarker && !SettleLiquid(first, a, second, b, st)) {
    return RefuseWithText(std::string("These values of ") + GivenLetter(first) + " and " + GivenLetter(second) +
                          " hardly fix the pressure of this compressed liquid of Steam: near its vapour pressure "
                          "they change only in their last digits over more than a millionth of the pressure.  Give T "
                          "or P with one of them instead.");
  }
  SteamField(st, first) = a;
  SteamField(st, second) = b;
}

}  // namespace

std::string SteamKelvinText(Extended Kelvin) {
  // Six significant digits write every bound exactly and with no trailing zeros.
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg K", Kelvin);
  return text;
}

std::string SteamTemperatureRangeText(bool Liquid) {
  const std::string range = SteamKelvinText(Liquid ? kSteamTminLiquidK : kSteamTminK) + " to " + SteamKelvinText(kSteamTmaxK);
  return Liquid ? range + " for liquid water" : range;
}

bool SteamStateInRange(Extended T, Extended P, bool Given) {
  if (!std::isnan(T) && !(T >= kSteamTminK && T <= kSteamTmaxK)) {
    RefuseTemperature(SteamTemperatureRangeText(false), T, Given);
    return false;
  }
  if (!std::isnan(P) && !(P <= kSteamPmaxKPa)) {
    ErrCode = kMsgPressureOutOfRange;
    ErrParam[1] = "0 to 3,000,000 kPa";
    return false;
  }
  return true;
}

void SolveSteamPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, SteamStateRec& State) {
  SteamStateRec& st = State;
  StateField(st, Kind1) = Value1;
  StateField(st, Kind2) = Value2;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy ? Given::h : kind == kPropIntEnergy ? Given::u : kind == kPropEntropy ? Given::s : Given::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) {
      const NBSStateRec r = NBSStateTP(st.T, st.P);
      if (ErrCode > 0) return;
      // At the saturation pressure of its temperature a state may be liquid,
      // vapour or any mixture between.
      if (r.Psat > 0 && std::fabs(st.P - r.Psat) <= 1e-7L + 1e-12L * r.Psat) {
        ErrCode = kMsgSaturationAmbiguous;
        return;
      }
      // The damped density search can end short of the pressure near the
      // critical point; such a state is refused rather than answered.
      if (!(std::fabs(NBSPressure(st.T, r.v) - st.P) <= 1e-4L * st.P)) {
        ErrCode = kMsgStateNotConverged;
        return;
      }
      st.h = r.h;
      st.u = r.u;
      st.s = r.s;
      st.v = r.v;
      st.x = r.Marker;
      return;
    }
    if (Kind2 != kPropQuality) return SolveSteamTWith(given(Kind2), st);
    if (st.T > 647.134001L) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    const NBSSaturationRec sat = NBSSaturationAtT(st.T);
    if (ErrCode > 0) return;
    st.P = sat.P;
    SteamMixtureAt(sat, st);
    st.u = st.h - st.P * st.v;
    return;
  }
  if (Kind1 == kPropPressure) {
    if (Kind2 != kPropQuality) return SolveSteamPWith(given(Kind2), st);
    if (st.P > 22064) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    // P with x keeps the vapour-pressure equation's temperature (373.12 K at
    // one atmosphere); the other pairs of P follow the formulation's own
    // saturation line, which lies up to 0.03 K from it.
    st.T = NBSSatTemperature(st.P);
    if (ErrCode > 0) return;
    const NBSSaturationRec sat = NBSSaturationAtT(st.T);
    if (ErrCode > 0) return;
    SteamMixtureAt(sat, st);
    st.u = st.h - st.P * st.v;
    return;
  }
  if (Kind2 == kPropQuality) return SolveSteamXWith(given(Kind1), st);
  if (Kind1 == kPropEnthalpy && Kind2 == kPropIntEnergy) {
    ErrCode = kMsgEnthalpyAndEnergy;
    return;
  }
  if (Kind2 == kPropEntropy) return SolveTwoOf(given(Kind1), Given::s, st);
  return SolveTwoOf(given(Kind1), Given::v, st);
}
