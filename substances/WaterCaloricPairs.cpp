// Two of h, u, s and v, without T or P: a liquid, a mixture and a vapour are
// each sought in their own way, and the one that gives back both values is
// the state.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolverParts.h"

namespace waterpairs {

namespace {

// How far above 32 F a mixture may have a twin of ice beside it, F.
constexpr Extended kNearMeltingF = 1;

// How far apart the saturation fits of h and s (with the liquid's
// compression work) may put a wet state and a liquid of the same values,
// Btu/lbm, below this temperature (F).
constexpr Extended kFitsPartBtu = 0.03L, kPartnersBelowF = 450;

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
  // not fit: each is tried. The liquid beyond the critical temperature is
  // searched apart, since the fits steepen there and slow the search below.
  for (const auto& [low, high] : {std::pair{kMeltingF, kWaterTcF}, std::pair{kWaterTcF, HighestLiquidTemperature()},
                                  std::pair{kColdestF, kIceTopF}}) {
    Extended T = 0;
    if (LiquidRoot(rising, low, high, 0, T) != LiquidSearch::kFound) continue;
    // The pressure comes from a compression work of parts in a billion of h,
    // which moves by some kPa per millionth of a degree: T to its last digit.
    Extended polished = T;
    if (FindBracketedRoot(rising, std::max(T - 1e-6L, low), std::min(T + 1e-6L, high), T, 0, polished)) T = polished;
    ErrCode = 0;
    const Extended Psat = WaterPsat(T);
    Extended P = Psat + (h - WaterHf(T)) / (c * WaterVf(T));
    if (ErrCode > 0) return false;
    // Near its vapour pressure a liquid's h lies parts in a billion above the
    // saturated one, which values typed to eight to twelve digits do not carry: an h
    // short of the saturated value by no more than the rounding of h and of
    // s or v (through the temperature they give) is the liquid at its vapour
    // pressure.
    if ((k == GivenKind::s || T >= kMeltingF) && T < kWaterTcF && P < Psat) {
      const Extended d = 1e-4L;
      const Extended slope = (WaterHf(T + d) - WaterHf(T - d)) / (LiquidField(k, T + d, 0) - LiquidField(k, T - d, 0));
      if (WaterHf(T) - h <= TypedRelativeRounding() * (std::fabs(h) + std::fabs(slope * y))) P = Psat;
    }
    if (ErrCode > 0) return false;
    // Beyond the critical temperature there is no saturation to lie above
    // (the extrapolated vapour-pressure curve may pass P there).
    if (T >= kWaterTcF ? !(P >= WaterCriticalPressure() && P <= kLiquidTopPsia && T < LiquidTopAbove(P))
                       : !(P >= Psat * (1 - 1e-9L))) {
      continue;
    }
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
  const Residual rising = [&](Extended t) { return LiquidField(driver, t, 0) - yd; };
  Extended T = 0;
  LiquidSearch found = LiquidRoot(rising, kColdestF, kWaterTcF, 0, T);
  if (found == LiquidSearch::kAbove) found = LiquidRoot(rising, kWaterTcF, HighestLiquidTemperature(), 0, T);
  return found == LiquidSearch::kFound && Reproduces(LiquidField(other, T, 0), yo);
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
    const int32_t steps = SecantSearch(byPressure, WaterSecant(100, kSecondStart, true), P).Steps;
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

  // The mixtures beside the jump at 32 F, added to Found: along the three
  // phases' common line h and s change alike, so a mixture of liquid a
  // hundredth of a degree above it may share h and s (or u and s) with a
  // mixture of ice just below it.
  void NearMelting(const WaterStateRec& given, std::vector<WaterStateRec>& found) {
    const Residual difference = [&](Extended t) { return Difference(t); };
    std::vector<Extended> roots = SweepRoots(difference, kColdestF, kIceTopF, 24, kTolerance);
    const std::vector<Extended> liquid = SweepRoots(difference, kMeltingF, kMeltingF + kNearMeltingF, 10, kTolerance);
    roots.insert(roots.end(), liquid.begin(), liquid.end());
    for (Extended T : roots) {
      WaterStateRec st = given;
      if (Fill(T, st)) found.push_back(st);
    }
    ErrCode = 0;
  }

  // Every mixture between Bottom and Top (both on one side of the melting
  // line), where the qualities that a and b give agree: the fits' small
  // waves may give more than one, each named once, warmest first.
  std::vector<WaterStateRec> Below(Extended Bottom, Extended Top, const WaterStateRec& given) {
    const Residual difference = [&](Extended t) { return Difference(t); };
    // The less the quality, the nearer the liquid's temperature: cells that
    // shrink toward Top as well as even ones.
    std::vector<Extended> roots = SweepRoots(difference, Bottom, Top, 24, kTolerance);
    if (Top - Bottom > 1e-7L) {
      for (Extended T : SweepRootsBelow(difference, Top, Top - Bottom, 1e-7L, 48, kTolerance)) roots.push_back(T);
    }
    std::sort(roots.begin(), roots.end());
    std::vector<WaterStateRec> found;
    for (auto T = roots.rbegin(); T != roots.rend(); ++T) {
      WaterStateRec st = given;
      if ((found.empty() || found.back().T - *T > kSameMixtureF) && Fill(*T, st)) found.push_back(st);
    }
    ErrCode = 0;
    return found;
  }

  // Every mixture a sweep of the saturation line finds, added to Found.
  void BySweep(const WaterStateRec& given, std::vector<WaterStateRec>& found) {
    // The ice and the liquid on either side of the jump at 32 F, then within
    // half a degree of the critical point, where the saturated states change
    // ever faster, cells that shrink toward it: they find the mixtures there,
    // which a vapour of the vapour equation far above may share.
    const Residual difference = [&](Extended t) { return Difference(t); };
    std::vector<Extended> roots = SweepRoots(difference, kColdestF, kIceTopF, 24, kTolerance);
    // Ice with a trace of vapour just above the coldest ice, or just below
    // the melting line, has both its qualities' crossings within the end
    // cell, where no point beyond the sweep's end shows the dip. The
    // crossings lie some 2 x hfg / cp apart, within a cell only for a
    // quality below a few thousandths, which the qualities at that end then
    // hardly exceed.
    constexpr Extended kTraceOfVapour = 0.01L;
    const Extended cell = (kIceTopF - kColdestF) / 24;
    for (const auto& [end, inner] : {std::pair{kColdestF, kColdestF + cell}, std::pair{kIceTopF, kIceTopF - cell}}) {
      if (!(std::max(QualityAt(end, a_, ya_), QualityAt(end, b_, yb_)) < kTraceOfVapour)) continue;
      for (Extended T : DipRootsNextToEnd(difference, end, inner)) {
        if (std::none_of(roots.begin(), roots.end(), [&](Extended R) { return std::fabs(R - T) <= kSameMixtureF; }))
          roots.push_back(T);
      }
    }
    ErrCode = 0;
    TopSweepRec how;
    how.Low = kMeltingF;
    how.EvenTop = kTop;
    how.EvenCells = 48;
    how.Top = kWaterTcF;
    how.NearGap = 1e-5L;
    how.FarGap = kWaterTcF - kTop;
    how.LogCells = 16;
    how.Outward = true;
    how.Tolerance = kTolerance;
    how.Merge = false;
    roots = SweepTowardTop(difference, how, std::move(roots));
    // The last even cell may hold a pair of mixtures its ends miss: it is
    // split again, in cells that shrink toward the critical point.
    const Extended lastCell = (kTop - kMeltingF) / how.EvenCells;
    for (Extended root : SweepRootsBelow(difference, kWaterTcF, how.FarGap + lastCell, how.FarGap, 8, kTolerance)) {
      roots.push_back(root);
    }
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

}  // namespace

// The vapour equation describes gas-like densities only: below the critical
// volume, or where the volume grows under pressure, it has left its ground.
bool VapourEquationHolds(Extended P, Extended T) {
  const Extended dP = P * 1e-5L;
  return SteamVolumeTP(P, T) >= kWaterVcFt3PerLbm && SteamVolumeTP(P + dP, T) < SteamVolumeTP(P - dP, T);
}

// Above the critical pressure the pair of T and P calls a state liquid below
// the temperature that WaterTsat gives there; the liquid fits stop at the
// critical temperature where the vapour equation holds beyond it, and reach
// on to that temperature where the equation has left its ground (a dense
// gas beyond 27 MPa), up to the first temperature where it holds again.
Extended LiquidTopAbove(Extended P) {
  const int32_t pending = ErrCode;
  const Extended top = WaterTsat(P);
  Extended result = kWaterTcF;
  if (ErrCode <= 0 && top > kWaterTcF && !VapourEquationHolds(P, kWaterTcF)) {
    Extended low = kWaterTcF, high = top;
    if (VapourEquationHolds(P, high)) {
      for (int32_t n = 0; n < 60 && high - low > 1e-12L * high; ++n) {
        const Extended mid = (low + high) / 2;
        (VapourEquationHolds(P, mid) ? high : low) = mid;
      }
    }
    result = high;
  }
  ErrCode = pending;
  return result;
}

Extended HighestLiquidTemperature() {
  static const Extended top = LiquidTopAbove(kLiquidTopPsia);
  return top;
}

namespace {

// The lowest temperature of the vapour at P: saturation, or the critical
// temperature above the critical pressure.
Extended VapourFloor(Extended P) {
  return P < WaterCriticalPressure() ? WaterSaturationTemperature(P) : kWaterTcF;
}

}  // namespace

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

namespace {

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
  // Values typed to their last digits of a vapour at its floor may pass it by
  // their rounding: the vapour there is the state.
  if (roots.empty() && std::isfinite(atLow) && std::fabs(atLow) <= TypedRelativeRounding() * std::fabs(yb)) {
    roots.push_back(lnLow);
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

}  // namespace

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
  // A liquid beyond the critical temperature (where the vapour equation has
  // left its ground) is weighed after the mixtures and vapours of the values.
  std::vector<WaterStateRec> beyondCritical;
  if (first == GivenKind::h && LiquidFromEnthalpy(second, y1, y2, candidate)) {
    (candidate.T >= kWaterTcF ? beyondCritical : found).push_back(candidate);
  }
  ErrCode = 0;
  MixtureSearch mixtures(first, y1, second, y2);
  if (found.empty() && mixtures.BySecant(candidate)) found.push_back(candidate);
  // The saturation fits and the liquid's compression work do not quite
  // agree: a wet state of little quality (up to a percent near 0 C) shares
  // h and s with a liquid a few kelvin warmer at some kPa. Both are states
  // of the correlations, so neither is chosen. Such a mixture's entropy lies
  // above its liquid's, so it is colder than the liquid found. Up to 450 F
  // the fits part by at most 0.022 Btu/lbm (a liquid near 37 F), so a liquid
  // compressed by more work than that has no such mixture and is spared the
  // search; above 450 F the regions' overlaps are searched anyway.
  // A mixture at the liquid's own temperature is that liquid. Ice and its
  // mixtures with vapour part alike.
  const bool partnerPossible = second == GivenKind::s && !found.empty() && found[0].x == kLiquid &&
                               found[0].T < kPartnersBelowF && y1 - WaterHf(found[0].T) <= kFitsPartBtu;
  if (partnerPossible) {
    const bool ice = found[0].T < kMeltingF;
    std::vector<TwoStatesRec> named;
    for (const WaterStateRec& wet : mixtures.Below(ice ? kColdestF : kMeltingF, found[0].T, st)) {
      if (std::fabs(wet.T - found[0].T) > kSameMixtureF) named.insert(named.begin(), {KelvinOfF(wet.T), "two-phase"});
    }
    if (!named.empty()) {
      named.push_back({KelvinOfF(found[0].T), ice ? "ice" : "liquid"});
      const std::string pair = std::string(KindLetter(KindOf(first))) + " and " + KindLetter(KindOf(second));
      return RefuseStates("Water", pair, kPropTemperature, named);
    }
  }
  bool vapourSought = false;
  if (found.empty()) {
    vapourSought = true;
    if (FindVapour(a, ya, b, yb, candidate)) found.push_back(candidate);
  }
  const auto isMixture = [](const WaterStateRec& one) { return one.x >= 0 && one.x <= 1; };
  if (!found.empty() && isMixture(found[0]) && found[0].T < kMeltingF + kNearMeltingF) {
    mixtures.NearMelting(st, found);
  }
  if (found.empty() || InOverlapZone(found[0])) {
    mixtures.BySweep(st, found);
    if (!vapourSought && FindVapour(a, ya, b, yb, candidate)) found.push_back(candidate);
  } else if (!vapourSought && isMixture(found[0]) && found[0].x > 0.9L) {
    // Beside the dome the vapour equation may lie below the saturation fits:
    // a vapour just off the saturation line may share the values of a
    // mixture of high quality.
    if (FindVapour(a, ya, b, yb, candidate)) found.push_back(candidate);
  }
  found.insert(found.end(), beyondCritical.begin(), beyondCritical.end());
  if (found.empty()) {
    RefuseNoState(KindOf(first), KindOf(second));
    return;
  }
  // Three mixtures or more are all named: two alone may leave out the one
  // the values came from.
  std::vector<Extended> mixtureTs;
  for (const WaterStateRec& one : found) {
    if (isMixture(found[0]) && isMixture(one) && std::none_of(mixtureTs.begin(), mixtureTs.end(), [&](Extended T) {
          return std::fabs(one.T - T) <= kSameMixtureF;
        }))
      mixtureTs.push_back(one.T);
  }
  if (mixtureTs.size() > 2) {
    std::sort(mixtureTs.begin(), mixtureTs.end());
    for (Extended& T : mixtureTs) T = KelvinOfF(T);
    RefuseMixtureTemperatures("Water", std::string(KindLetter(KindOf(first))) + " and " + KindLetter(KindOf(second)),
                              mixtureTs);
    return;
  }
  for (const WaterStateRec& other : found) {
    // Two mixtures are both states of the saturation fits, however close:
    // named by their temperatures.
    if (!isMixture(found[0]) || !isMixture(other) || std::fabs(other.T - found[0].T) <= kSameMixtureF) {
      continue;
    }
    const auto [low, high] = std::minmax(found[0].T, other.T);
    RefuseTwoStates("two-phase Water", std::string(KindLetter(KindOf(first))) + " and " + KindLetter(KindOf(second)),
                    kPropTemperature, {KelvinOfF(low), "two-phase"}, {KelvinOfF(high), "two-phase"});
    return;
  }
  for (const WaterStateRec& other : found) {
    if (!Distinct(found[0], other)) continue;
    RefuseOverlap(KindOf(first), KindOf(second), found[0], other);
    return;
  }
  const auto mixture = std::find_if(found.begin(), found.end(), isMixture);
  const auto vapour =
      std::find_if(found.begin(), found.end(), [](const WaterStateRec& one) { return one.x == kVapour; });
  if (mixture != found.end() && vapour != found.end() &&
      (std::fabs(vapour->T - mixture->T) > 1e-9L * (mixture->T + 459.67L) ||
       std::fabs(vapour->P - mixture->P) > 1e-9L * mixture->P)) {
    return RefuseMixtureAndVapour(KindOf(first), KindOf(second), *mixture, *vapour, false);
  }
  st = found[0];
}

}  // namespace waterpairs
