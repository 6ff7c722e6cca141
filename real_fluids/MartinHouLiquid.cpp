// The compressed liquid of the Martin-Hou fluids, taken as incompressible: a
// pair's liquid states from the saturated liquid of the temperature found.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/UnitConversion.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "substances/BracketedRoot.h"

namespace mhpairs {

namespace {

// The saturated liquid of T, whose u, s and v the compressed liquid of T keeps
// at every pressure; P holds its saturation (bubble) pressure.
StateRec SaturatedLiquid(Extended T) {
  TwoPhaseTx(T, 0);
  return CurrentState();
}

// Whether T typed with h (or u) of its saturated liquid, the state now
// current, has that value within the digits of both: T's last digit moves
// the saturated liquid's value by its slope along the dome, which a cold
// liquid's h feels more than its own last digit.
bool SaturatedWithinTypedT(Extended T) {
  if (given.lo != kPropTemperature || !(typedRounding[0] > 0) || CurrentState().x != 0) return false;
  const StateRec kept = CurrentState();
  const Extended value = PropertyOf(kept, given.hi), step = 1e-6L * T;
  const Extended slope = (PropertyOf(SaturatedLiquid(T + step), given.hi) -
                          PropertyOf(SaturatedLiquid(T - step), given.hi)) / (2 * step);
  const bool evaluated = !Failed();
  ErrCode = 0;
  RestoreState(kept);
  return evaluated && std::fabs(value - given.b) <= typedRounding[1] + std::fabs(slope) * typedRounding[0];
}

void KeepLiquid(Extended T, Extended P) {
  if (!(T >= LowestT() && T <= MHTc() && P <= PMax())) return;
  const Extended Psat = MHSatPressure(T);
  if (!(P > Psat * (1 + 1e-12L))) {
    // At its saturation pressure the liquid is the wet state of quality 0,
    // taken where its values are the given ones (a pressure derived from an
    // enthalpy at a low pressure has few digits). The wet states' search may
    // miss that one: near the liquid line the map from (T, x) to two
    // properties folds, since the dome's pressure is the vapour-pressure
    // line's, not the equation's own, and a wet state of small quality at a
    // lower temperature has the same values.
    TwoPhaseTx(T, 0);
  } else {
    SetCompressedLiquid(T, P);
  }
  if (Failed()) return NoteSaturationRefusal();
  if (MatchesGiven(CurrentState()) || SaturatedWithinTypedT(T)) KeepCurrent();
}

// The highest temperature of the liquid at P: its bubble temperature, or
// TCrit when P lies above the vapour pressure there. NaN below the range.
Extended LiquidTop(Extended P) {
  const Extended Tc = MHTc();
  if (P >= MHSatPressure(Tc)) return Tc;
  Extended T = 0;
  const auto residual = [&](Extended t) { return MHSatPressure(t) - P; };
  if (!FindBracketedRoot(residual, LowestT(), Tc, NAN, 0, T)) return NAN;
  return T;
}

// The zeros of a liquid's Residual from 0.9 TCrit up to Top. Toward TCrit,
// where the saturated liquid's vapour is about to fail (R407C's some kelvin
// below TCrit), its h at a pressure, u and s may pass a maximum and dive:
// a value recurs within a fraction of a kelvin of where the liquid ends, so
// the cells shrink toward that end.
std::vector<Extended> WarmLiquidRoots(const RootResidual& residual, Extended top) {
  const Extended warm = MaxValue(LowestT(), 0.9L * MHTc());
  if (!(top > warm)) return {};
  // The end of the stretch of defined liquids that starts at 0.9 TCrit (the
  // residual may be defined again at TCrit itself).
  if (!std::isfinite(Quietly(residual, warm))) return {};
  Extended end = top;
  for (int32_t i = 1; i <= 32; ++i) {
    const Extended T = warm + (top - warm) * i / 32;
    if (!std::isfinite(Quietly(residual, T))) {
      end = DefinedEdge(residual, T, warm + (top - warm) * (i - 1) / 32);
      break;
    }
  }
  std::vector<Extended> roots = SweepRootsBelow(residual, end, end - warm, 1e-9L * end, 48, 0);
  ErrCode = 0;
  return roots;
}

// The temperatures at which the liquid's property Kind (u, s or v, which
// depend on T alone) has Value; none when no liquid of the range has it.
// Toward TCrit, where the saturated liquid's vapour is about to fail, its u
// and s may pass a maximum, so that a second liquid has the value there.
std::vector<Extended> LiquidTemperatures(int32_t kind, Extended value, Extended top) {
  const RootResidual residual = [&](Extended T) {
    if (kind == kPropVolume) return LiquidVolume(T) - value;
    return PropertyOf(SaturatedLiquid(T), kind) - value;
  };
  std::vector<Extended> temps;
  const Extended T = MonotoneRoot(residual, LowestT(), top);
  if (T >= LowestT()) temps.push_back(T);
  if (kind != kPropVolume) {
    for (const Extended other : WarmLiquidRoots(residual, top)) temps.push_back(other);
  }
  return temps;
}

// The pressure at which the liquid of T has enthalpy h.
Extended LiquidPressure(Extended T, Extended h) {
  const StateRec f = SaturatedLiquid(T);
  return (h - f.u) / (kMHJEnergy * f.v);
}

}  // namespace

void LiquidStates(int32_t lo, Extended a, int32_t hi, Extended b) {
  const Extended Tc = MHTc();
  if (lo == kPropTemperature) {
    // u, s and v of the liquid at T are those of its saturated liquid; the
    // wet states tell those apart from the two-phase ones.
    if (hi == kPropEnthalpy && a <= Tc) KeepLiquid(a, LiquidPressure(a, b));
    return;
  }
  if (lo == kPropPressure) {
    const Extended top = LiquidTop(a);
    if (!(top >= LowestT())) return;
    const RootResidual residual = [&](Extended T) {
      if (hi == kPropVolume) return LiquidVolume(T) - b;
      const StateRec f = SaturatedLiquid(T);
      return (hi == kPropEnthalpy ? f.u + kMHJEnergy * a * f.v : PropertyOf(f, hi)) - b;
    };
    const Extended T = MonotoneRoot(residual, LowestT(), top);
    if (T >= LowestT()) KeepLiquid(T, a);
    if (hi == kPropVolume) return;
    for (const Extended other : WarmLiquidRoots(residual, top)) {
      ErrCode = 0;
      KeepLiquid(other, a);
    }
    return;
  }
  if (hi == kPropQuality) return;
  // (h, s), (h, v): the second gives T, the enthalpy the pressure. (u, s),
  // (u, v), (s, v) name the liquid of one T and no pressure.
  for (const Extended T : LiquidTemperatures(hi, b, Tc)) {
    ErrCode = 0;
    if (lo == kPropEnthalpy) {
      KeepLiquid(T, LiquidPressure(T, a));
      continue;
    }
    const Extended first = PropertyOf(SaturatedLiquid(T), lo);
    if (Failed()) continue;
    // The second value's digits leave T open by their rounding over its
    // change with T, which moves the first by its own change: typed values
    // of a cold liquid's v fix T to some 1e-5 K, which moves u by more than
    // its last digit.
    Extended reach = 1e-9L * (1 + std::fabs(a));
    if (typedRounding[0] > 0 || typedRounding[1] > 0) {
      const Extended step = 1e-6L * T;
      const StateRec colder = SaturatedLiquid(T - step), warmer = SaturatedLiquid(T + step);
      const auto slope = [&](int32_t kind) {
        const Extended y = kind == kPropVolume ? LiquidVolume(T + step) - LiquidVolume(T - step)
                                               : PropertyOf(warmer, kind) - PropertyOf(colder, kind);
        return std::fabs(y / (2 * step));
      };
      const Extended byA = slope(lo), byB = slope(hi);
      if (!Failed() && byB > 0) reach = std::max(reach, typedRounding[0] + byA * typedRounding[1] / byB);
      ErrCode = 0;
    }
    if (std::fabs(first - a) <= reach) found.incompressible = true;
  }
}

}  // namespace mhpairs
