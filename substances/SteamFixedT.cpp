// T with h, u, s or v: every density of the isotherm with the value, the
// mixture among them below the critical temperature; two states are refused
// rather than chosen between.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolvers.h"
#include "substances/SteamSolverParts.h"
#include "substances/SubstanceMessages.h"

namespace steampairs {

namespace {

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
    const Extended from = std::max(Low, kDiluteDensity), cell = (High - from) / 24;
    // Beside the saturated liquid h falls and rises again within the first
    // cell at some temperatures (Steam near 520 K): a value a little below
    // the saturated one is met twice there, with the same sign at both ends
    // of the cell.
    for (Extended rho : DipRootsNextToEnd(F, from, from + cell)) roots.push_back(rho);
    for (Extended rho : SweepRoots(F, from, High, 24, 0)) roots.push_back(rho);
    SortDroppingRepeats(roots, 1e-12L);
  }
}

// Cold water's u and s hardly change with the pressure beside the vapour
// pressure (they turn back near the greatest density), so T and u (or s)
// typed to their digits fit the liquid over a band of pressures there, and
// the root at the values as typed may lie anywhere in it, or be none (the
// value a rounding beyond the saturated liquid's). A liquid's h moves with
// the pressure little more, so T's last digit leaves its band as wide. Low
// to High (kPa): the first band of the liquid, from its vapour pressure up,
// whose states lie within RoundingT of T and RoundingY of y, where it is
// wider than a
// millionth of its pressure. The value grows with the temperature at any
// pressure, so a liquid fits where the isotherm of T - RoundingT lies at or
// below y + RoundingY and that of T + RoundingT at or above y - RoundingY;
// the band runs between the crossings of those two isotherms. Highest: the
// densest liquid searched.
bool LiquidBandBesideDome(Given k, Extended T, Extended RoundingT, Extended y, Extended RoundingY, Extended Highest,
                          Extended& Low, Extended& High) {
  if (k == Given::v || !(RoundingT > 0 || RoundingY > 0) || T - RoundingT < kIceBelowK ||
      !(T + RoundingT < kSteamTcK)) {
    return false;
  }
  const int32_t pending = ErrCode;
  struct EdgeRec {
    Extended T, reach, side;  // side: +1 where the isotherm must lie at or below reach
    Extended liquid = 0, P = 0;
    bool holds = false;
  };
  EdgeRec edges[] = {{T - RoundingT, y + RoundingY, 1}, {T + RoundingT, y - RoundingY, -1}};
  struct CrossingRec {
    Extended P;
    size_t edge;
  };
  std::vector<CrossingRec> crossings;
  for (size_t n = 0; n < 2; ++n) {
    EdgeRec& edge = edges[n];
    const NBSSaturationRec sat = NBSSaturationAtT(edge.T);
    if (ErrCode > 0) break;
    edge.liquid = 0.001L / sat.vf;
    edge.P = sat.P;
    const auto beyond = [&](Extended rho) {
      return edge.side * (PointField(NBSStateAtDensity(edge.T, rho), k) - edge.reach);
    };
    edge.holds = beyond(edge.liquid) <= 0;
    std::vector<Extended> roots;
    DensityRoots(beyond, edge.liquid, std::max(edge.liquid, Highest), roots);
    for (Extended rho : roots) crossings.push_back({NBSStateAtDensity(edge.T, rho).P, n});
  }
  const bool failed = ErrCode > 0;
  ErrCode = pending;
  if (failed) return false;
  std::sort(crossings.begin(), crossings.end(), [](const CrossingRec& a, const CrossingRec& b) { return a.P < b.P; });
  // Up the liquid from the vapour pressure, each crossing turns its
  // isotherm's condition over; the band is the first stretch where both
  // hold.
  Extended low = NAN, high = NAN;
  if (edges[0].holds && edges[1].holds) low = std::min(edges[0].P, edges[1].P);
  for (const CrossingRec& crossing : crossings) {
    edges[crossing.edge].holds = !edges[crossing.edge].holds;
    const bool both = edges[0].holds && edges[1].holds;
    if (both && std::isnan(low)) low = crossing.P;
    if (!both && !std::isnan(low)) {
      high = crossing.P;
      break;
    }
  }
  if (std::isnan(low)) return false;
  high = std::isnan(high) ? kSteamPmaxKPa : std::min(high, kSteamPmaxKPa);
  if (!(high - low > 1e-6L * low)) return false;
  Low = low;
  High = high;
  return true;
}

}  // namespace

// T with h, u, s or v: the mixture where the value lies between the
// saturated ones, and every single-phase density of the isotherm that has
// the value (a volume gives its density at once). Two states are refused
// with both named.
void SolveSteamTWith(Given k, SteamStateRec& st, Extended RoundingT, Extended RoundingY) {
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
  bool condensedSide = false, mixture = false, besideLiquid = false;
  NBSSaturationRec sat;
  if (T <= kSteamTcK) {
    sat = NBSSaturationAtT(T);
    if (ErrCode > 0) return;
    const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
    // A saturated value typed to ten digits may pass its own by the last
    // one; the saturated state still has it, and beside the dome no single
    // phase may (below a saturated liquid's h at moderate T, say).
    const Extended floor = k == Given::s ? 1e-3L : 1;
    const Extended slack = k == Given::v ? 0 : 1e-9L * std::max({std::fabs(f), std::fabs(g), floor});
    besideLiquid = std::fabs(y - f) <= slack;
    if (y >= std::min(f, g) - slack && y <= std::max(f, g) + slack) {
      st.P = sat.P;
      st.x = std::clamp((y - f) / (g - f), Extended{0}, Extended{1});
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
  // The liquid beside the vapour pressure, where the digits of u or s leave
  // its pressure open, is named by that band, which takes in the liquids
  // found in it; only a value beside the saturated liquid's can have it, and
  // a wet state of little quality has it as well. That wet state is given
  // where no other state fits, with the band named in a warning, as is done
  // for a liquid found at one pressure. The digits of T leave a liquid's
  // pressure as open by h there, where the root at the values as typed may
  // lie a rounding off or be missed beside the vapour pressure.
  TwoStatesRec beside{0, "liquid"};
  if (mixture && besideLiquid && stretches.back().marker == kLiquidMarker &&
      LiquidBandBesideDome(k, T, RoundingT, y, RoundingY, stretches.back().high, beside.low, beside.high)) {
    beside.value = beside.high;
    std::erase_if(found, [&](const Found& one) {
      return one.marker == kLiquidMarker && one.P >= beside.low && one.P <= beside.high;
    });
  }
  const bool besideBand = beside.low < beside.high;
  if (besideBand && found.empty()) {
    WarnAlsoCompressedLiquid("Steam", pair, 0, beside.low, beside.high);
    return SteamMixtureKeeping(sat, k, st);
  }
  if (mixture && !besideBand) {
    // The mixture's own ends, reached from the single phase, are that state.
    std::erase_if(found, [&](const Found& one) { return std::fabs(one.P - sat.P) <= 1e-6L * sat.P; });
    if (found.empty()) return SteamMixtureKeeping(sat, k, st);
    if (found.size() == 1 && found.front().marker == kLiquidMarker) {
      // Further up, the digits of T and h still leave the liquid's pressure
      // open by some ten-thousandths of a kPa: the band is named.
      SteamStateRec at;
      SetPoint(T, found.front().rho, kLiquidMarker, at);
      Extended low = 0, high = 0;
      if (k == Given::h) SteamPressureBand(kPropTemperature, T, RoundingT, kPropEnthalpy, y, RoundingY, at, low, high);
      WarnAlsoCompressedLiquid("Steam", pair, found.front().P, low, high);
      return SteamMixtureKeeping(sat, k, st);
    }
  }
  // Every state is named: beside the liquid's greatest density a cold
  // isotherm's u turns back, so a wet state of little quality and two
  // liquids thousands of kPa apart can share T and u.
  if (mixture || found.size() > 1) {
    std::vector<TwoStatesRec> states;
    if (mixture) states.push_back({sat.P, "two-phase"});
    if (besideBand) states.push_back(beside);
    const int32_t kind = k == Given::h ? kPropEnthalpy : k == Given::u ? kPropIntEnergy : kPropEntropy;
    for (const Found& one : found) {
      TwoStatesRec named{one.P, one.marker == kLiquidMarker ? "liquid" : "vapour"};
      // Where h or u hardly changes with the pressure (a hot thin vapour,
      // a liquid beside u's turn) the digits of the values leave a state's
      // pressure open across a band, which is named.
      SteamStateRec at;
      SetPoint(T, one.rho, one.marker, at);
      if (k != Given::v &&
          SteamPressureBand(kPropTemperature, T, RoundingT, kind, y, RoundingY, at, named.low, named.high)) {
        named.value = at.P;
      }
      states.push_back(named);
    }
    std::stable_sort(states.begin(), states.end(),
                     [](const TwoStatesRec& a, const TwoStatesRec& b) { return a.value < b.value; });
    // A band that reaches the next state is no band of one state: each keeps
    // its own pressure. The liquid's band beside the vapour pressure starts
    // at the mixture's pressure, a state of another phase.
    for (size_t n = 0; n < states.size(); ++n) {
      const bool besideMixture = besideBand && states[n].low == beside.low && states[n].high == beside.high;
      const bool reaches = (n > 0 && !besideMixture && states[n].low <= states[n - 1].value) ||
                           (n + 1 < states.size() && states[n].high >= states[n + 1].value);
      if (states[n].low < states[n].high && reaches) states[n].low = states[n].high = 0;
    }
    return RefuseStates("Steam", pair, kPropPressure, states);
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

}  // namespace steampairs
