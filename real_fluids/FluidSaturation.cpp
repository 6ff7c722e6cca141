// Saturated states of the Helmholtz fluids and the pairs that fix a state on
// the saturation line: T or P with the quality, and h, u, s or v with the
// quality, whose value can recur along the line and is found by a sweep of
// it. The other pair solvers take their saturated states from here.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"
#include "substances/TypedReadings.h"

namespace fluidpairs {

namespace {

// The saturated states of the temperatures the sweeps of the saturation line
// ask at, which are the same from call to call: each costs a search of the
// equation's saturated densities, and near TCrit many such searches fail
// slowly.
using SaturationKey = std::pair<int32_t, Extended>;
thread_local std::map<SaturationKey, SaturationRec> saturationMemo;

}  // namespace

void ForgetSaturatedStates() { saturationMemo.clear(); }

SaturationRec SaturatedStates(THelmholtzFluid& F, Extended T) {
  const SaturationKey key{F.FluidKey, T};
  if (const auto known = saturationMemo.find(key); known != saturationMemo.end()) return known->second;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  const Extended tau = F.TCrit / T, P = F.SatPressure(T);
  SaturationRec sat;
  sat.liq = SaturatedState(F, tau, F.LiquidEdgeDensity(T) * F.VCrit, P);
  sat.vap = SaturatedState(F, tau, F.VapourEdgeDensity(T) * F.VCrit, P);
  if (ErrCode == 0) {
    if (saturationMemo.size() >= 8192) saturationMemo.clear();
    saturationMemo.emplace(key, sat);
  }
  if (ErrCode <= 0) ErrCode = pending;
  return sat;
}

// A quality at the rounding of 0 or 1 is the saturated state of that side:
// the steps meet a saturated value only to its last digits.
Extended QualityAtItsEnds(Extended x) {
  if (x > 0 && x < 1e-12L) return 0;
  if (x < 1 && x > 1 - 1e-12L) return 1;
  return x;
}

Extended Property(const FluidStateRec& st, int32_t kind) {
  return StateField(st, kind);
}

// The mixture of quality q at the saturation pressure P: v, u and s by q,
// h closing the set.
FluidStateRec Mixture(const SaturationRec& sat, Extended q, Extended P) {
  FluidStateRec st;
  st.T = sat.liq.T;
  st.P = P;
  st.v = sat.liq.v + q * (sat.vap.v - sat.liq.v);
  st.u = sat.liq.u + q * (sat.vap.u - sat.liq.u);
  st.s = sat.liq.s + q * (sat.vap.s - sat.liq.s);
  st.h = st.u + P * st.v;
  st.x = q;
  return st;
}

// The quality of a solved single state by its volume at its temperature.
Extended QualityByVolume(THelmholtzFluid& F, Extended T, Extended v, bool criticalIsVapour) {
  if (T > F.TCrit || (criticalIsVapour && T >= F.TCrit)) return kSuperheated;
  bool vapour;
  if (FarFromDome(F, T, v, vapour)) return vapour ? kSuperheated : kSubcooled;
  const Extended vl = 1 / F.LiquidEdgeDensity(T), vv = 1 / F.VapourEdgeDensity(T);
  if (!(vv > vl)) return kSuperheated;
  if (OnSaturatedVolume(F, T, v, vl)) return 0;
  if (OnSaturatedVolume(F, T, v, vv)) return 1;
  if (v < vl) return kSubcooled;
  if (v > vv) return kSuperheated;
  return (v - vl) / (vv - vl);
}

Extended HighestSaturationPressure(THelmholtzFluid& F) {
  thread_local PerFluidMemo tops;
  return tops.Get(F, [&] {
    const int32_t pending = ErrCode;
    const Extended atTop = F.SatPressure(F.TCrit * (1 - 1e-9L));
    // A top within a millionth of PCrit is PCrit, as the isobars take it.
    const bool below = ErrCode <= 0 && atTop < F.PCrit * (1 - 1e-6L);
    ErrCode = pending;
    return below ? atTop : F.PCrit;
  });
}

namespace {

// Whether P lies in the jump near TCrit between the last saturation pressure
// of the equation's own equilibrium and the first of the ancillary's band,
// which no temperature of the dome has.
bool SaturationPressureGap(THelmholtzFluid& F, Extended P) {
  if (!(P < F.PCrit)) return false;
  // Where the equation's own dome closes below PCrit (Helium's at 226.37
  // kPa for 227.46), the pressures above its top up to PCrit have no
  // saturation temperature either: the steps ended on one 6 mK below TCrit
  // whose pressure was 1.1 kPa lower.
  if (P > HighestSaturationPressure(F)) return true;
  const Extended band = CriticalBand(F);
  if (!(band > 0)) return false;
  const int32_t pending = ErrCode;
  const Extended below = F.SatPressure(std::max(F.TMin, F.TCrit - 3 * band));
  bool gap = ErrCode <= 0 && P > below;
  // A root bracketed across the jump is the jump, not a temperature of P.
  for (const Extended T : gap ? SaturationTemperaturesNearTop(F, P) : std::vector<Extended>{}) {
    if (std::fabs(F.SatPressure(T) - P) <= 1e-7L * P) gap = false;
  }
  ErrCode = pending;
  return gap;
}

}  // namespace

// The saturation temperature at P, carried on by secant steps while they
// shrink the miss in pressure: the inverse ancillary may stop 0.001 K short,
// which moves a saturated vapour's volume in its fifth digit.
Extended SaturationTemperature(THelmholtzFluid& F, Extended P) {
  Extended T = F.SatTemperature(P);
  if (Failed()) return T;
  // Close to TCrit the inverse ancillary can land on or above it for a
  // pressure below PCrit that the saturation line reaches below it
  // (Ammonia_ha's 11330.67 kPa, 0.044 K below TCrit, at 405.4000043 K):
  // the temperature is then found on the line itself.
  if (!(T < F.TCrit) && P < F.PCrit) {
    const int32_t pending = ErrCode;
    const RootResidual miss = [&F, P](Extended x) { return F.SatPressure(x) - P; };
    const Extended top = F.TCrit * (1 - 1e-9L);
    Extended root = 0;
    for (const Extended below : {1e-3L, 1e-2L, 1e-1L}) {
      const Extended low = std::max(F.TMin, F.TCrit * (1 - below));
      if (FindBracketedRoot(miss, low, top, NAN, 1e-12L * P, root)) break;
      ErrCode = pending;
      root = 0;
    }
    ErrCode = pending;
    if (root > 0) T = root;
  }
  if (!(T < F.TCrit)) return T;
  Extended polished =
      PolishBySecant([&F, P](Extended x) { return P - F.SatPressure(x); }, T, T * (1 - 1e-7L), 0, F.TCrit, 10);
  if (ErrCode > 0) {
    ErrCode = 0;
    polished = T;
  }
  // Where the equation's own equilibrium ends below TCrit under the
  // ancillary's pressure there (n-pentane's at 3335.1 kPa, the ancillary's
  // going on from 3362.5 kPa), the pressures between are no saturation
  // pressure: the steps end on a temperature whose pressure is another.
  if (!(std::fabs(F.SatPressure(polished) - P) <= 1e-7L * P) && SaturationPressureGap(F, P)) {
    ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
    Fail(kMsgNoSaturationAtPressure);
  }
  return polished;
}

namespace {

bool QualityAccepted(Extended x) {
  if (x >= 0 && x <= 1) return true;
  ErrCode = kMsgQualityRange;
  return false;
}

// The saturated mixture of quality x at T with P = SatPressure(T): h, s and v
// by x and u = h − P·v.
void MixtureByEnthalpy(THelmholtzFluid& F, Extended T, Extended P, Extended x, FluidStateRec& st) {
  const SaturationRec sat = SaturatedStates(F, T);
  st.T = T;
  st.P = P;
  st.h = sat.liq.h + x * (sat.vap.h - sat.liq.h);
  st.s = sat.liq.s + x * (sat.vap.s - sat.liq.s);
  st.v = sat.liq.v + x * (sat.vap.v - sat.liq.v);
  st.u = st.h - P * st.v;
  st.x = x;
}

}  // namespace

void SolveTX(THelmholtzFluid& F, Extended T, Extended x, FluidStateRec& st) {
  if (T <= 0) {
    ErrCode = kMsgDivisionByZero;
    return;
  }
  if (T > F.TCrit) {
    ErrCode = kMsgAboveCritical;
    return;
  }
  if (!QualityAccepted(x)) return;
  MixtureByEnthalpy(F, T, F.SatPressure(T), x, st);
}

void SolvePX(THelmholtzFluid& F, Extended P, Extended x, FluidStateRec& st) {
  // An ancillary or the equation's own equilibrium may end above PCrit; its
  // saturated states up there are states of T and x all the same.
  if (P > F.PCrit && P > DomeTopPressure(F)) {
    ErrCode = kMsgAboveCritical;
    return;
  }
  if (!QualityAccepted(x)) return;
  if (F.SkipRangeCheck != 1) {
    const std::vector<Extended> both = SaturationTemperaturesNearTop(F, P);
    if (both.size() >= 2) {
      ErrParam = {};
      return RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, "P and x", kPropTemperature,
                             {both.front(), "two-phase"}, {both.back(), "two-phase"});
    }
  }
  const Extended T = SaturationTemperature(F, P);
  if (Failed()) return;
  MixtureByEnthalpy(F, T, P, x, st);
}

// The quality at which the mixture of Sat has Value of kind Kind.
Extended QualityOf(const SaturationRec& sat, int32_t kind, Extended value) {
  const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
  return (value - ql) / (qv - ql);
}

// How far below TCrit (K) the dome's edges of the fluid are not the
// equation's own: there the ancillary's saturation pressure lies beyond the
// loop of the equation's isotherm, so the equation's pressure at the edge
// falls short of the saturated one and jumps across it. 0 where the edges
// are the equation's up to TCrit.
Extended CriticalBand(THelmholtzFluid& F) {
  thread_local PerFluidMemo widths;
  return widths.Get(F, [&] {
    const int32_t pending = ErrCode;
    Extended width = 0;
    for (int32_t i = 0; i <= 48; ++i) {
      const Extended d = F.TCrit * std::pow(Extended{10}, -7 + 6 * Extended(i) / 48);
      const Extended T = F.TCrit - d;
      if (!(T > F.TMin)) break;
      const Extended P = F.SatPressure(T), tau = F.TCrit / T;
      const auto off = [&](Extended rho) {
        return !(std::fabs(SinglePhaseState(F, tau, rho * F.VCrit).P - P) <= 1e-7L * P);
      };
      if (off(F.LiquidEdgeDensity(T)) || off(F.VapourEdgeDensity(T))) width = d;
      ErrCode = 0;
    }
    ErrCode = pending;
    return width;
  });
}

std::vector<Extended> SaturationTemperaturesNearTop(THelmholtzFluid& F, Extended P) {
  const Extended band = CriticalBand(F);
  if (!(band > 0)) return {};
  const int32_t pending = ErrCode;
  const Extended lo = std::max(F.TMin, F.TCrit - 3 * band), top = F.TCrit * (1 - 1e-9L);
  // Where the equation's own equilibrium gives out below TCrit (RC318's
  // 0.0105 K below it) the band's ancillary pressure lies below the
  // equation's last one: a pressure there is a saturation pressure at a
  // temperature of the band and at one below it.
  const RootResidual psat = [&](Extended at) { return F.SatPressure(at) - P; };
  std::vector<Extended> candidates = SweepRootsBelow(psat, F.TCrit, F.TCrit - lo, F.TCrit - top, 48, 0);
  // Where the saturation pressure passes from the equation's own to the
  // band's it jumps, and a pressure just below the jump is met again just
  // above it, both in one cell of the sweep (Ethylene's 5037.3076 kPa at
  // 282.3202 K and 282.3206 K): the cell about each root is swept finer.
  for (const Extended T : std::vector<Extended>(candidates)) {
    const Extended reach = 0.3L * (F.TCrit - T);
    for (const Extended other : SweepRoots(psat, std::max(lo, T - reach), std::min(top, T + reach), 64, 0)) {
      candidates.push_back(other);
    }
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<Extended> found;
  for (const Extended T : candidates) {
    const bool again = !found.empty() && std::fabs(T - found.back()) <= 1e-9L * T;
    if (!again && std::fabs(psat(T)) <= 1e-9L * P) found.push_back(T);
  }
  Extended T = 0;
  if (found.empty() && FindBracketedRoot(psat, lo, top, NAN, 1e-9L * P, T)) found.push_back(T);
  ErrCode = pending;
  return found;
}

// The greatest saturation pressure of the fluid: PCrit, or above it where the
// equation's own equilibrium goes on rising past the critical pressure that
// the fluid's data state (Methanol's reaches 8215 kPa for 8103.5), so that a
// mixture's pressure there is still a saturation pressure.
Extended DomeTopPressure(THelmholtzFluid& F) {
  thread_local PerFluidMemo tops;
  return tops.Get(F, [&] {
    const int32_t pending = ErrCode;
    Extended top = F.PCrit;
    for (int32_t k = 3; k <= 40; ++k) {
      const Extended P = F.SatPressure(F.TCrit - std::ldexp(F.TCrit, -k));
      if (ErrCode <= 0 && std::isfinite(P)) top = std::max(top, P);
      ErrCode = 0;
    }
    const Extended nearTop = F.SatPressure(F.TCrit * (1 - 1e-9L));
    if (ErrCode <= 0 && std::isfinite(nearTop)) top = std::max(top, nearTop);
    if (const Extended end = F.OwnDomeEnd(); !std::isnan(end)) top = std::max(top, F.SatPressure(end));
    ErrCode = pending;
    return top;
  });
}

// The temperatures of the saturation line below TCrit at which Residual is
// zero (within Tolerance), from a sweep: evenly up to 0.95 TCrit, and above
// it evenly in the logarithm of TCrit − T, where the saturated values bend
// ever more sharply. Near TCrit the dome's edges may pass from the
// equation's own densities to the ancillaries', where the residual jumps: a
// root whose residual exceeds Accept is such a jump, not a state.
std::vector<Extended> SaturationLineRoots(THelmholtzFluid& F, const RootResidual& residual, Extended tolerance,
                                          Extended accept) {
  // Known, the end of the equation's own dome spares the searches above it
  // at the temperatures the sweeps ask.
  F.OwnDomeEnd();
  std::vector<Extended> roots;
  // A sweep passes over a zero at its first point (a saturated state of the
  // lowest temperature given back).
  const Extended atLowest = residual(F.TMin);
  if (ErrCode <= 0 && std::fabs(atLowest) <= accept) roots.push_back(F.TMin);
  ForgetFailure();
  // The log cells start inside the even ones, so that an extreme of the
  // residual at the point where they meet (propane's saturated vapour's h
  // peaks there, with a root on either side of it) lies between points of
  // one of them; a root both find is kept once.
  TopSweepRec how;
  how.Low = F.TMin;
  how.EvenTop = 0.95L * F.TCrit;
  how.EvenCells = 24;
  how.DropRepeats = true;
  how.Top = F.TCrit;
  how.FarGap = 0.1L * F.TCrit;
  how.NearGap = 1e-9L * F.TCrit;
  how.LogCells = 44;
  how.Tolerance = tolerance;
  how.SameRelative = 1e-7L;
  roots = SweepTowardTop(residual, how, std::move(roots));
  // Near TCrit a mixture's values may turn twice within one of those cells
  // (Methanol's u at a quality of 0.6 falls to a least value at 504.9 K and
  // rises to a greatest at 506.4 K, 1.5 K apart, with a root on each side of
  // both): about each root found there the line is swept again, finer.
  std::vector<Extended> closer;
  const RootResidual byGap = [&](Extended z) { return residual(F.TCrit - std::exp(z)); };
  for (const Extended T : roots) {
    const Extended gap = F.TCrit - T;
    if (!(T > how.EvenTop && gap > 0)) continue;
    const Extended from = std::log(gap) - 1, to = std::min(std::log(gap) + 1, std::log(F.TCrit - how.EvenTop));
    for (const Extended z : SweepRoots(byGap, from, to, 32, tolerance)) closer.push_back(F.TCrit - std::exp(z));
    ForgetFailure();
  }
  if (!closer.empty()) {
    roots.insert(roots.end(), closer.begin(), closer.end());
    SortDroppingRepeats(roots, how.SameRelative);
  }
  // Near the triple point a mixture's entropy (and other values) may fall
  // before it rises, so one value recurs within the first cell, which has no
  // point below it to show the dip (Helium's mixture of quality 0.46 has
  // its greatest s 30 mK above TMin, with a root on either side).
  const Extended firstCell = F.TMin + (how.EvenTop - F.TMin) / how.EvenCells;
  bool dipped = false;
  for (const Extended T : DipRootsNextToEnd(residual, F.TMin, firstCell)) {
    roots.push_back(T);
    dipped = true;
  }
  ForgetFailure();
  if (dipped) SortDroppingRepeats(roots, 1e-12L);
  // Where the dome's edges are not the equation's own, the saturated values
  // need not even be monotone: a denser sweep there.
  const Extended band = CriticalBand(F);
  if (band > 0) {
    const Extended from = std::min(3 * band, 0.05L * F.TCrit);
    for (Extended T : SweepRootsBelow(residual, F.TCrit, from, 1e-9L * F.TCrit, 96, tolerance)) roots.push_back(T);
    for (Extended T : SweepRoots(residual, F.TCrit - from, F.TCrit * (1 - 1e-9L), 64, tolerance)) roots.push_back(T);
    SortDroppingRepeats(roots, 1e-12L);
  }
  std::vector<Extended> kept;
  for (Extended T : roots) {
    const Extended r = residual(T);
    if (ErrCode <= 0 && std::fabs(r) <= accept) kept.push_back(T);
    ForgetFailure();
  }
  return kept;
}

// h, u, s or v with the quality: the saturation temperature whose mixture
// has the given value.
void SolveOnSaturation(THelmholtzFluid& F, int32_t kind, Extended given, Extended x, FluidStateRec& st) {
  if (!QualityAccepted(x)) return;
  const auto residual = [&](Extended T) -> Extended {
    const SaturationRec sat = SaturatedStates(F, T);
    if (!(sat.liq.v >= 0)) {
      ErrCode = kMsgStateNotConverged;
      return -999;
    }
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    return given - (ql + x * (qv - ql));
  };
  const auto guard = [&F](Extended& T, Extended TPrev, int32_t counter) {
    if (T < 0) T = TPrev / 2;
    if (T > F.TCrit) T = TPrev + (F.TCrit - TPrev) / (counter + 1);
    return true;
  };
  const Extended T0 = 0.7L * F.TCrit;
  Extended T = T0;
  const bool done = GuardedSecant(T0, 1.01L * T0, residual, guard, T);
  const bool searched = done && T < F.TCrit && ErrCode <= 0;
  ErrCode = 0;
  // The mixture's h, u and s, and the volume of a small quality, pass
  // through an extreme along the saturation line, so one value with one
  // quality can lie at two temperatures; a sweep of the line finds the
  // other one, and the state itself where the secant ran away from it.
  const Extended scale = kind == kPropVolume ? std::fabs(given) : 1 + std::fabs(given);
  std::vector<Extended> roots = SaturationLineRoots(F, residual, 1e-10L * scale, 1e-8L * scale);
  ErrCode = 0;
  // A liquid densest just above its lowest temperature (water at 277 K) has
  // one saturated volume at two temperatures there, and a mixture's entropy
  // (the liquid's rising, the vapour's falling) may turn there too: both
  // within the sweep's first cell. The secant's absolute tolerance lets it
  // stop degrees from either of them there.
  bool dipped = false;
  const Extended firstCellTop = F.TMin + (0.95L * F.TCrit - F.TMin) / 24;
  if (kind == kPropVolume || kind == kPropEntropy) {
    for (Extended root : DipRootsNextToEnd(residual, F.TMin, firstCellTop)) {
      dipped = true;
      if (std::none_of(roots.begin(), roots.end(), [&](Extended T) { return std::fabs(T - root) <= 1e-9L * T; }))
        roots.push_back(root);
    }
    ErrCode = 0;
  }
  // The secant stops at a residual of 1e-7, which leaves a small volume's
  // temperature far short of the sweep's root of the same state: the sweep's
  // is taken, and the secant's only where the sweep has none near it.
  const auto near = [&](Extended a, Extended b) { return std::fabs(a - b) <= 0.005L * a; };
  const bool sweptNear = std::any_of(roots.begin(), roots.end(), [&](Extended root) { return near(root, T); }) ||
                         (dipped && T <= firstCellTop);
  if (searched && !sweptNear) roots.insert(roots.begin(), T);
  // The ancillaries go on below the range, where a root is no state of it.
  if (F.SkipRangeCheck != 1) {
    roots.erase(std::remove_if(roots.begin(), roots.end(), [&](Extended root) { return root < F.TMin * (1 - 1e-12L); }),
                roots.end());
  }
  if (roots.empty()) return RefuseNoState(F, std::string(KindLetter(kind)) + " and x");
  if (searched && sweptNear) {
    T = *std::min_element(roots.begin(), roots.end(),
                          [&](Extended a, Extended b) { return std::fabs(a - T) < std::fabs(b - T); });
  } else {
    T = roots.front();
  }
  // Every temperature found is named: a mixture's s may rise, fall and rise
  // again along the line, and naming two of three may leave out the state
  // the values were made from.
  std::vector<Extended> named = {T};
  for (Extended other : roots) {
    if (std::none_of(named.begin(), named.end(), [&](Extended one) { return std::fabs(other - one) <= 1e-9L * one; }))
      named.push_back(other);
  }
  if (named.size() >= 2) {
    std::sort(named.begin(), named.end());
    const std::string pair = std::string(KindLetter(kind)) + " and x";
    if (named.size() == 2) {
      RefuseTwoMixtureTemperatures(SubstanceTable[F.SubstanceCode].Name, pair, named[0], named[1]);
      return;
    }
    // Digits enough to tell each from the next.
    int32_t digits = 4;
    const auto alike = [&] {
      for (size_t i = 1; i < named.size(); ++i) {
        if (FormatAutomatic(digits, named[i - 1]) == FormatAutomatic(digits, named[i])) return true;
      }
      return false;
    };
    while (digits < 12 && alike()) ++digits;
    // A temperature whose digits would claim more than the values typed fix
    // the state to is written as its span, and temperatures within one span
    // are one state.
    struct SpanRec {
      Extended value, low, high;
    };
    std::vector<SpanRec> spans;
    for (const Extended T : named) {
      Extended low = T, high = T;
      if (!SpanOfNamedValue(kPropTemperature, T, "two-phase", low, high)) low = high = T;
      if (!spans.empty() && low <= spans.back().high) {
        spans.back().high = std::max(spans.back().high, high);
        continue;
      }
      spans.push_back({T, low, high});
    }
    if (spans.size() == 2) {
      RefuseTwoMixtureTemperatures(SubstanceTable[F.SubstanceCode].Name, pair, spans[0].value, spans[1].value);
      return;
    }
    std::string list;
    for (size_t i = 0; i < spans.size(); ++i) {
      const SpanRec& one = spans[i];
      std::string text = FormatAutomatic(digits, one.value);
      if (HoldingText(one.value, one.low, one.high, digits) != text) {
        int32_t spanDigits = 3;
        while (spanDigits < 12 && FormatAutomatic(spanDigits, one.low) == FormatAutomatic(spanDigits, one.high)) {
          ++spanDigits;
        }
        text = "from " + FormatAutomatic(spanDigits, one.low) + " to " + FormatAutomatic(spanDigits, one.high);
      }
      list += std::string(i == 0 ? "" : i + 1 < spans.size() ? ", " : " and ") + text + " K (two-phase)";
    }
    ErrParam = {};
    ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
    ErrParam[2] = pair;
    ErrParam[3] = list;
    ErrCode = kMsgTwoStates;
    return;
  }
  // The tolerance of the residual is absolute: for a small volume it leaves T
  // well short of the rounding the forward call had. Secant steps on T itself
  // go on until T no longer moves.
  Extended Ta = T, ra = residual(Ta), Tb = T * (1 + 1e-9L), rb = residual(Tb);
  for (int32_t k = 0; k < 10 && ErrCode <= 0 && rb != ra; ++k) {
    const Extended Tn = Tb - rb * (Tb - Ta) / (rb - ra);
    if (!(Tn > 0 && Tn < F.TCrit)) break;
    Ta = Tb;
    ra = rb;
    Tb = Tn;
    rb = residual(Tb);
    if (std::fabs(Tb - Ta) <= 1e-14L * Tb) break;
  }
  if (ErrCode <= 0 && std::fabs(rb) <= std::fabs(residual(T))) T = Tb;
  ErrCode = 0;
  const SaturationRec sat = SaturatedStates(F, T);
  st = Mixture(sat, x, sat.vap.P);
  ErrCode = 0;
}

}  // namespace fluidpairs
