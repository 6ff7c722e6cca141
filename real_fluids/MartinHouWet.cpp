// The wet states of the Martin-Hou fluids: a pair's mixtures at a given T or
// P, with the quality, or of two caloric values, from sweeps of the
// saturation line toward TCrit, where the saturated values change fastest.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/BracketedRoot.h"
#include "substances/StateField.h"

namespace mhpairs {

namespace {

// The wet state of quality x at T as the (T, x) call defines it; x may lie a
// little beyond 0..1 while a search runs.
StateRec WetStateAt(Extended T, Extended x) {
  const Extended Pb = MHSatPressure(T);
  const Extended P = glide ? BetweenLines(Pb, T, x) : Pb;
  const SatPairRec sat = SatPairAt(T, P);
  const Extended h = sat.hg - (1 - x) * sat.hfg, v = sat.vf + x * (sat.vg - sat.vf);
  return {T, P, h, h - kMHJEnergy * P * v, sat.sg - (1 - x) * sat.hfg / T, v, x};
}

// The quality at which the wet state of T has the value of Kind (h, u, s or
// v): linear in x at the pair of one pressure. A blend's pressure moves with
// x, so its quality is found between the lines (a value beyond them gives
// the quality of the straight extension, outside 0..1).
Extended WetQualityAt(Extended T, int32_t kind, Extended value) {
  if (glide) {
    const auto residual = [&](Extended x) { return PropertyOf(WetStateAt(T, x), kind) - value; };
    const Extended r0 = residual(0), r1 = residual(1);
    if (Failed()) {
      // Near TCrit one end of the glide may have no vapour of the equation.
      ErrCode = 0;
      return MonotoneRoot(residual, 0, 1);
    }
    Extended x = -r0 / (r1 - r0);
    if ((r0 > 0) != (r1 > 0) && !FindBracketedRoot(residual, 0, 1, x, 0, x)) return NAN;
    return x;
  }
  const SatPairRec sat = SatPairAt(T, MHSatPressure(T));
  const Extended hf = sat.hg - sat.hfg, sf = sat.sg - sat.hfg / T;
  switch (kind) {
    case kPropEnthalpy: return (value - hf) / sat.hfg;
    case kPropIntEnergy: {
      const Extended uf = hf - kMHJEnergy * sat.P * sat.vf;
      return (value - uf) / (sat.hfg - kMHJEnergy * sat.P * (sat.vg - sat.vf));
    }
    case kPropEntropy: return (value - sf) / (sat.hfg / T);
    default: return (value - sat.vf) / (sat.vg - sat.vf);
  }
}

void KeepWet(const StateRec& st, int32_t kind, Extended value) {
  RestoreState(st);
  // The given value stands; the others follow the quality.
  switch (kind) {
    case kPropEnthalpy:
      MHStateH = value;
      MHStateU = MHEnergyFromEnthalpy();
      break;
    case kPropIntEnergy:
      MHStateU = value;
      MHStateH = value + kMHJEnergy * MHStateP * MHStateV;
      break;
    case kPropEntropy: MHStateS = value; break;
    case kPropVolume:
      MHStateV = value;
      MHStateU = MHEnergyFromEnthalpy();
      break;
    default: break;
  }
  KeepCurrent();
}

// Whether the saturated liquid of T has the given values to the last digits.
bool SaturatedLiquidHolds(Extended T) {
  const StateRec before = CurrentState();
  TwoPhaseTx(T, 0);
  const bool holds = !Failed() && MatchesGiven(CurrentState());
  ErrCode = 0;
  RestoreState(before);
  return holds;
}

// The wet state at T with the value of Kind.
void WetAtT(Extended T, int32_t kind, Extended value) {
  if (T > MHTc()) return;
  Extended x = WetQualityAt(T, kind, value);
  if (Failed()) return NoteSaturationRefusal();
  // u, s and v at or below the saturated liquid's are those of the liquid of
  // this T at any pressure (or of none). Near TCrit the saturated states
  // close in, so a value rounded to ten digits may lie at a quality of some
  // millionths: still the liquid's within its last digit.
  if (kind != kPropEnthalpy && (x <= kQualitySlack || SaturatedLiquidHolds(T))) {
    found.incompressible = true;
    return;
  }
  // So are values copied from a table whose digits reach the saturated
  // liquid's: R22's liquid at 9 MPa, 0.6 K below TCrit, by T and s to ten
  // digits lay at a quality of 1.3e-8 and was answered at the vapour
  // pressure. Beside TCrit the liquid's value moves fast with T, so T's
  // digits count too; the values are linear in the quality.
  if (kind != kPropEnthalpy && x > 0 && (typedRounding[0] > 0 || typedRounding[1] > 0)) {
    const Extended step = 1e-7L * T;
    const Extended liquid = PropertyOf(WetStateAt(T, 0), kind), vapour = PropertyOf(WetStateAt(T, 1), kind);
    const Extended colder = PropertyOf(WetStateAt(T - step, 0), kind);
    const bool evaluated = !Failed();
    ErrCode = 0;
    const Extended reach = typedRounding[1] + std::fabs(liquid - colder) / step * typedRounding[0];
    if (evaluated && x * std::fabs(vapour - liquid) <= reach) {
      found.incompressible = true;
      return;
    }
  }
  if (!WetQuality(T, x)) return;
  KeepWet(WetStateAt(T, x), kind, value);
}

// The bubble (or dew) temperature at P, narrowed from an estimate T0.
Extended SaturationTemperatureAt(Extended P, Extended T0, bool dew) {
  const auto residual = [&](Extended T) { return (dew ? MHSatPressure2(T) : MHSatPressure(T)) - P; };
  Extended T = T0;
  // A blend's dew temperature may lie above TCrit, where its line goes on.
  const Extended top = T0 < MHTc() ? MinValue(1.001L * T0, MHTc()) : 1.001L * T0;
  if (!FindBracketedRoot(residual, 0.999L * T0, top, T0, 0, T)) return T0;
  return T;
}

// The wet state at P as the (P, x) call defines it, with the bubble and dew
// temperatures Tb and Td of P.
StateRec WetStateAtP(Extended P, Extended x, Extended Tb, Extended Td) {
  const Extended T = Tb + x * (Td - Tb);
  const Extended vf = LiquidVolume(Tb);
  const Extended vg = glide ? MHVolumeTP(T, P) : MHVapourVolume(T, P);
  if (!SaturatedVolumesHold(vf, vg)) return {T, P, NAN, NAN, NAN, NAN, x};
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  const Extended h = MHEnthalpy(T, vg, P) - (1 - x) * hfg, v = vg - (1 - x) * (vg - vf);
  return {T, P, h, h - kMHJEnergy * P * v, MHEntropy(T, vg) - (1 - x) * hfg / T, v, x};
}

// Near TCrit the saturated volume (and h, u, s) change so fast that the
// rounding of P to ten digits leaves the saturation temperature open by
// enough to move them a ten-millionth: the quality found at P's own
// saturation temperature then lies beyond the end although a saturated
// state whose P rounds to the given one has the value. That state is
// searched within the rounding of P and kept only where it has both given
// values to the last digits.
bool SaturatedEndWithinRounding(Extended P, Extended T0, int32_t kind, Extended value, bool dew) {
  const Extended x = dew ? 1 : 0;
  const auto line = [&](Extended T) { return dew && glide ? MHSatPressure2(T) : MHSatPressure(T); };
  const Extended d = 1e-4L * T0;
  const Extended slope = (line(T0 + d) - line(T0 - d)) / (2 * d);
  if (Failed() || !(std::fabs(slope) > 0)) {
    ErrCode = 0;
    return false;
  }
  const Extended w = 1e-9L * P / std::fabs(slope);
  const RootResidual residual = [&](Extended T) { return PropertyOf(WetStateAt(T, x), kind) - value; };
  Extended T = T0;
  if (T0 + w > MHTc() || !FindBracketedRoot(residual, T0 - w, T0 + w, T0, 0, T)) {
    ErrCode = 0;
    return false;
  }
  const StateRec st = WetStateAt(T, x);
  if (Failed() || !MatchesGiven(st)) {
    ErrCode = 0;
    return false;
  }
  KeepWet(st, kind, value);
  return true;
}

// The wet state at P with the value of Kind: the quality at which the (P, x)
// state has it. Tb and Td are left at the bubble and dew temperatures of P
// when the wet states reach P (else 0).
void WetOnIsobar(Extended P, int32_t kind, Extended value, Extended& Tb, Extended& Td) {
  // A blend's bubble line may end above PCrit, and its dew line above TCrit:
  // the wet states reach as far as P with x reaches them.
  const Extended top = glide ? MaxValue(Pc(), MHSatPressure(MHTc())) : MHSatPressure(MHTc());
  if (!(P > 0 && (glide ? P <= top : P < top))) return;
  MHSatTemperatures(P, Tb, Td, glide);
  // A blend's bubble temperature may lie below the range while the wet
  // states toward its dew line lie inside it: the state's own temperature
  // is what the range bounds.
  if (Failed() || !(Td >= LowestT() && Tb <= MHTc())) {
    Tb = Td = 0;
    return;
  }
  // The secant stops within 1e-5 of T; the quality of a saturated state needs
  // the saturation temperature to the last digits.
  Tb = SaturationTemperatureAt(P, Tb, false);
  Td = glide ? SaturationTemperatureAt(P, Td, true) : Tb;
  const auto residual = [&](Extended x) { return PropertyOf(WetStateAtP(P, x, Tb, Td), kind) - value; };
  Extended x = 0;
  if (!glide) {
    // At one temperature and pressure h, u, s and v are linear in x.
    const Extended r0 = residual(0), r1 = residual(1);
    if (Failed()) return NoteSaturationRefusal();
    x = -r0 / (r1 - r0);
  } else if (!FindBracketedRoot(residual, -kQualitySlack, 1 + kQualitySlack, NAN, 0, x)) {
    // Near TCrit the equation may have no vapour at P toward the bubble
    // temperature: the quality is searched where the states are defined.
    if (!Failed()) {
      if (!SaturatedEndWithinRounding(P, Td, kind, value, true)) {
        SaturatedEndWithinRounding(P, Tb, kind, value, false);
      }
      return;
    }
    ErrCode = 0;
    x = MonotoneRoot(residual, -kQualitySlack, 1 + kQualitySlack);
    if (!std::isfinite(x)) return;
  }
  if (!(x >= -kQualitySlack && x <= 1 + kQualitySlack) && SaturatedEndWithinRounding(P, x > 0.5L ? Td : Tb, kind, value, x > 0.5L)) {
    return;
  }
  if (!WetQuality(x < 0.5L ? Tb : Td, x)) return;
  const StateRec st = WetStateAtP(P, x, Tb, Td);
  if (Failed()) return NoteSaturationRefusal();
  if (st.T >= LowestT() && st.T <= MHTc()) KeepWet(st, kind, value);
}

void WetAtP(Extended P, int32_t kind, Extended value) {
  const size_t before = found.states.size();
  Extended Tb = 0, Td = 0;
  WetOnIsobar(P, kind, value, Tb, Td);
  if (!glide || found.states.size() > before || !(Td > Tb)) return;
  // Close to TCrit a blend's (T, x) states at P may have values that no
  // (P, x) state has: the (T, x) state is the one given, found along the
  // temperatures between the bubble and dew lines of P, each with the
  // quality whose pressure is P.
  ErrCode = 0;
  const auto qualityAt = [&](Extended T) {
    const Extended Pb = MHSatPressure(T);
    return (P - Pb) / (MHSatPressure2(T) - Pb);
  };
  const RootResidual residual = [&](Extended T) { return PropertyOf(WetStateAt(T, qualityAt(T)), kind) - value; };
  for (const Extended T : SweepDefined(residual, MaxValue(Tb, LowestT()), MinValue(Td, MHTc()), 16)) {
    ErrCode = 0;
    Extended x = qualityAt(T);
    if (!WetQuality(T, x)) continue;
    const StateRec st = WetStateAt(T, x);
    if (!Failed() && Close(kind, PropertyOf(st, kind), value)) KeepWet(st, kind, value);
  }
}

}  // namespace

// The zeros of F below TCrit: even cells up to 0.95 TCrit (where F is
// defined, EvenWhereDefined), then cells that shrink geometrically toward
// TCrit, down to Closest times it, where the saturated states change ever
// faster and a value can recur within a fraction of a kelvin. Close to TCrit
// the equation may have no vapour at the vapour pressure: the cells there are
// swept where F is defined.
std::vector<Extended> SweepBelowCritical(const RootResidual& F, Extended closest, int32_t cells, bool evenWhereDefined,
                                         bool dipsAtEdges) {
  const Extended Tc = MHTc();
  TopSweepRec how;
  how.Low = LowestT();
  how.EvenTop = 0.95L * Tc;
  how.EvenCells = 24;
  how.EvenWhereDefined = evenWhereDefined;
  how.Top = Tc;
  how.NearGap = closest * Tc;
  how.FarGap = 0.1L * Tc;
  how.LogCells = cells;
  how.Outward = true;
  how.LogWhereDefined = true;
  how.DipsAtEdges = dipsAtEdges;
  how.SameAbsolute = 1e-9L * Tc;
  return SweepTowardTop(F, how);
}

namespace {

std::vector<Extended> WetSweep(const RootResidual& F) {
  // Near TCrit a blend's wet states may be undefined over some kelvin (the
  // equation has no vapour at the bubble pressure), and a pair's value may
  // recur twice within the first cell next to that band (R407C's h and s
  // 2.6 K below TCrit, where the quality falls through zero).
  std::vector<Extended> roots = SweepBelowCritical(F, 1e-9L, 72, false, true);
  // Near the lowest temperature a mixture's entropy may fall before it
  // rises (R141b's up to 194 K), so one value recurs within the first cell,
  // which has no point below it to show the dip.
  const Extended low = LowestT();
  const std::vector<Extended> dip = DipRootsNextToEnd(F, low, low + (0.95L * MHTc() - low) / 24);
  if (dip.empty()) return roots;
  for (const Extended T : dip) {
    if (std::none_of(roots.begin(), roots.end(), [&](Extended root) { return std::fabs(root - T) <= 1e-9L * T; })) {
      roots.push_back(T);
    }
  }
  std::sort(roots.begin(), roots.end());
  return roots;
}

// The temperatures at which quality x has the given value: a sweep over the
// wet temperatures, since the saturated vapour's h and u pass a maximum.
std::vector<Extended> WetTemperatures(MHResidualFn residual, Extended value, Extended x) {
  const RootResidual f = [&](Extended T) { return residual(T, value, x); };
  return WetSweep(f);
}

void WetWithQuality(int32_t kind, Extended value, Extended x) {
  if (QualityOutOfRange(x)) return;
  MHResidualFn residual = kind == kPropEnthalpy    ? ResidualThx
                          : kind == kPropIntEnergy ? ResidualTux
                          : kind == kPropEntropy   ? ResidualTsx
                                                   : ResidualTvx;
  for (const Extended T : WetTemperatures(residual, value, x)) {
    ErrCode = 0;
    // A blend's pressure lies between its lines at quality x, as (T, x)
    // gives it, for every property given with x.
    const StateRec st = WetStateAt(T, x);
    if (!Failed() && Close(kind, PropertyOf(st, kind), value)) KeepWet(st, kind, value);
  }
}

// The wet states of two caloric or volumetric properties: the temperatures at
// which the quality of the first value gives the second.
void WetOfTwo(int32_t lo, Extended a, int32_t hi, Extended b) {
  const RootResidual f = [&](Extended T) {
    return PropertyOf(WetStateAt(T, WetQualityAt(T, lo, a)), hi) - b;
  };
  for (const Extended T : WetSweep(f)) {
    ErrCode = 0;
    Extended x = WetQualityAt(T, lo, a);
    if (Failed() || !WetQuality(T, x)) continue;
    const StateRec st = WetStateAt(T, x);
    if (Failed() || !Close(hi, PropertyOf(st, hi), b)) continue;
    if (lo != kPropEnthalpy && x <= kQualitySlack && SaturatedLiquidHolds(T)) {
      // Values rounded to the last digit may fall a hair on the wet side of
      // the saturated liquid, where the liquid's own check just misses them:
      // they are still every compressed liquid's of this T, at no one
      // pressure.
      found.incompressible = true;
      continue;
    }
    RestoreState(st);
    if (lo == kPropIntEnergy) {
      MHStateU = a;
      MHStateH = a + kMHJEnergy * MHStateP * MHStateV;
    }
    KeepCurrent();
  }
}

}  // namespace

void WetStates(int32_t lo, Extended a, int32_t hi, Extended b) {
  if (lo == kPropTemperature) return WetAtT(a, hi, b);
  if (lo == kPropPressure) return WetAtP(a, hi, b);
  if (hi == kPropQuality) return WetWithQuality(lo, a, b);
  WetOfTwo(lo, a, hi, b);
}

}  // namespace mhpairs
