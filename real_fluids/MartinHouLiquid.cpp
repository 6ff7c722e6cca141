// The compressed liquid of the Martin-Hou fluids, taken as incompressible: a
// pair's liquid states from the saturated liquid of the temperature found.
#include <cmath>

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
  if (!Failed() && MatchesGiven(CurrentState())) KeepCurrent();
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

// The temperature at which the liquid's property Kind (u, s or v, which
// depend on T alone) has Value; NaN when no liquid of the range has it.
Extended LiquidTemperature(int32_t kind, Extended value, Extended top) {
  return MonotoneRoot(
      [&](Extended T) {
        if (kind == kPropVolume) return LiquidVolume(T) - value;
        return PropertyOf(SaturatedLiquid(T), kind) - value;
      },
      LowestT(), top);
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
    const auto residual = [&](Extended T) {
      if (hi == kPropVolume) return LiquidVolume(T) - b;
      const StateRec f = SaturatedLiquid(T);
      return (hi == kPropEnthalpy ? f.u + kMHJEnergy * a * f.v : PropertyOf(f, hi)) - b;
    };
    const Extended T = MonotoneRoot(residual, LowestT(), top);
    if (T >= LowestT()) KeepLiquid(T, a);
    return;
  }
  if (hi == kPropQuality) return;
  // (h, s), (h, v): the second gives T, the enthalpy the pressure. (u, s),
  // (u, v), (s, v) name the liquid of one T and no pressure.
  const Extended T = LiquidTemperature(hi, b, Tc);
  if (!(T >= LowestT())) return;
  if (lo == kPropEnthalpy) return KeepLiquid(T, LiquidPressure(T, a));
  const Extended first = PropertyOf(SaturatedLiquid(T), lo);
  if (std::fabs(first - a) <= 1e-9L * (1 + std::fabs(a))) found.incompressible = true;
}

}  // namespace mhpairs
