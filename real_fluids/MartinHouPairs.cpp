// One routine per unordered pair of T, P, h, u, s, v and x fills MHStateT ..
// MHStateX in the core's units. x = 100 marks a vapour (or a state above
// TCrit), x = −100 a compressed liquid taken as incompressible.
//
// (T, P), (T, x) and (P, x) are the forward calls. Every other pair is solved
// in each of the three regions the equations describe (the compressed liquid,
// the wet states and the fluid: vapour or above TCrit) and the states found
// are compared: one is the answer, none or two are refused with a message
// that says so. An iteration from a fixed start may settle in one region while
// the values belong to another, or on one of two states, and answer there in
// silence.
#include <algorithm>
#include <cstdio>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/BracketedRoot.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

int32_t substanceCode = 0;
bool glide = false;

Extended Pc() { return MHCoef(kMHPCrit); }
Extended LowestT() { return kMHLowestReduced * MHTc(); }
Extended HighestT() { return kMHHighestReduced * MHTc(); }
Extended LiquidVolume(Extended T) { return 1 / MHSatLiquidDensity(T); }
Extended DewPressure(Extended T) { return glide ? MHSatPressure2(T) : MHSatPressure(T); }

void SetState(Extended T, Extended P, Extended h, Extended s, Extended v, Extended x) {
  MHStateT = T;
  MHStateP = P;
  MHStateH = h;
  MHStateS = s;
  MHStateV = v;
  MHStateX = x;
  MHStateU = MHEnergyFromEnthalpy();
}

void SetVapour(Extended T, Extended P, Extended v) {
  SetState(T, P, MHEnthalpy(T, v, P), MHEntropy(T, v), v, kMHVapour);
}

// The liquid and vapour at T and pressure P_x, the residuals' "saturated pair".
struct SatPairRec {
  Extended P, vf, vg, hfg, hg, sg;
};

SatPairRec SatPairAt(Extended T, Extended P) {
  SatPairRec sat;
  sat.P = P;
  sat.vf = LiquidVolume(T);
  // The vapour's volume, also a little above the bubble pressure, where the
  // searches extend a blend's wet states beyond quality 0 and MHVolumeTP
  // would turn to the liquid's.
  sat.vg = MHVapourVolume(T, P);
  sat.hfg = MHLatentHeat(P, sat.vf, sat.vg, T);
  sat.hg = MHEnthalpy(T, sat.vg, P);
  sat.sg = MHEntropy(T, sat.vg);
  return sat;
}

// The pressure of quality x of a blend at T, Pb being its bubble pressure:
// the lines are joined straight.
Extended BetweenLines(Extended Pb, Extended T, Extended x) { return Pb + x * (MHSatPressure2(T) - Pb); }

// The residuals test the glide by the working block, as they may run inside
// another routine's iteration.
Extended PressureAtQuality(Extended T, Extended x) {
  const Extended Pb = MHSatPressure(T);
  return MHBlockHasGlide() ? BetweenLines(Pb, T, x) : Pb;
}

SatPairRec SatPairAtQuality(Extended T, Extended x) { return SatPairAt(T, PressureAtQuality(T, x)); }

Extended ResidualTvx(Extended T, Extended v, Extended x) {
  const SatPairRec sat = SatPairAtQuality(T, x);
  return sat.vg - (1 - x) * (sat.vg - sat.vf) - v;
}
Extended ResidualTsx(Extended T, Extended s, Extended x) {
  const SatPairRec sat = SatPairAtQuality(T, x);
  return sat.sg - (1 - x) * sat.hfg / T - s;
}
Extended ResidualThx(Extended T, Extended h, Extended x) {
  const SatPairRec sat = SatPairAtQuality(T, x);
  return sat.hg - (1 - x) * sat.hfg - h;
}
Extended ResidualTux(Extended T, Extended u, Extended x) {
  const SatPairRec sat = SatPairAtQuality(T, x);
  const Extended vx = (1 - x) * sat.vf + x * sat.vg;
  return sat.hg - (1 - x) * sat.hfg - (u + kMHJEnergy * sat.P * vx);
}

// No two phases above the critical point (209, with the substance's topic).
void RefuseAboveCritical() {
  ErrCode = kMsgAboveCritical;
  HelpContextId = SubstanceTable[substanceCode].HelpContext;
}

void TwoPhaseTx(Extended T, Extended x) {
  if (QualityOutOfRange(x)) return;
  if (T > MHTc()) {
    return RefuseAboveCritical();
  }
  const Extended Pb = MHSatPressure(T);
  const Extended P = glide ? BetweenLines(Pb, T, x) : Pb;
  const SatPairRec sat = SatPairAt(T, P);
  SetState(T, P, sat.hg - (1 - x) * sat.hfg, sat.sg - (1 - x) * sat.hfg / T, sat.vf + x * (sat.vg - sat.vf), x);
}

// The compressed liquid at T and P: the saturated liquid of T, its u kept.
void SetCompressedLiquid(Extended T, Extended P) {
  TwoPhaseTx(T, 0);
  if (Failed()) return;
  MHStateP = P;
  MHStateH = MHStateU + kMHJEnergy * P * MHStateV;
  MHStateX = kMHLiquid;
}

// ---- the forward calls ----

void PairTP(Extended T, Extended P) {
  if (!glide) {
    const Extended Ps = T >= MHTc() ? kMHFailed : MHSatPressure(T);
    if (std::fabs(P - Ps) < 1e-7L) {
      ErrCode = kMsgSaturationAmbiguous;
      return;
    }
    if (P > Ps && T <= MHTc()) return SetCompressedLiquid(T, P);
  } else if (T <= MHTc()) {
    const Extended Pb = MHSatPressure(T), Pd = MHSatPressure2(T);
    if (P > Pb) return SetCompressedLiquid(T, P);
    if (P >= Pd) return TwoPhaseTx(T, 1 - (P - Pd) / (Pb - Pd));
  }
  SetVapour(T, P, MHVolumeTP(T, P));
}

void PairPx(Extended P, Extended x) {
  if (QualityOutOfRange(x)) return;
  // A blend's bubble line may end above PCrit: its wet states there reach
  // up to the bubble pressure at TCrit, as long as their temperature lies
  // below TCrit.
  const Extended top = glide ? MaxValue(Pc(), MHSatPressure(MHTc())) : Pc();
  if (P > top) {
    return RefuseAboveCritical();
  }
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed()) return;
  const Extended T = Tb + x * (Td - Tb);
  if (P > Pc() && !(T <= MHTc())) return RefuseAboveCritical();
  const Extended vf = LiquidVolume(Tb);
  const Extended vg = MHVolumeTP(T, P);
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, MHEntropy(T, vg) - (1 - x) * hfg / T,
           vg - (1 - x) * (vg - vf), x);
}

// ---- the states a pair fits ----

struct StateRec {
  Extended T, P, h, u, s, v, x;
};

StateRec CurrentState() { return {MHStateT, MHStateP, MHStateH, MHStateU, MHStateS, MHStateV, MHStateX}; }

void RestoreState(const StateRec& st) {
  MHStateT = st.T, MHStateP = st.P, MHStateH = st.h, MHStateU = st.u;
  MHStateS = st.s, MHStateV = st.v, MHStateX = st.x;
}

Extended PropertyOf(const StateRec& st, int32_t kind) {
  switch (kind) {
    case kPropTemperature: return st.T;
    case kPropPressure: return st.P;
    case kPropEnthalpy: return st.h;
    case kPropIntEnergy: return st.u;
    case kPropEntropy: return st.s;
    case kPropVolume: return st.v;
    default: return st.x;
  }
}

// The states the given values fit, region by region.
struct FoundRec {
  std::vector<StateRec> states;
  // The values are those of the liquid of one temperature, which the
  // incompressible liquid keeps at every pressure.
  bool incompressible = false;
  // A fluid state was found beyond the pressures or densities the equation
  // holds: the refusal to give when no other state fits.
  int32_t outOfRange = 0;
};

FoundRec found;

// Remembers why a state outside the equation's range was passed over.
void NoteOutOfRange(int32_t message) {
  if (found.outOfRange == 0) found.outOfRange = message;
}

// Quality within rounding of the saturation lines counts as on them.
constexpr Extended kQualitySlack = 1e-9L;

Extended PMax() { return kMHHighestReducedPressure * Pc(); }

void KeepCurrent() {
  ErrCode = 0;
  found.states.push_back(CurrentState());
}

// F with any error it raises cleared: no number where it is undefined.
Extended Quietly(const RootResidual& F, Extended x) {
  const Extended f = F(x);
  const bool ok = ErrCode <= 0 && std::isfinite(f);
  ErrCode = 0;
  return ok ? f : static_cast<Extended>(NAN);
}

// The edge between a point Out where F is undefined and a point In where it
// is defined, narrowed to a trillionth of their distance: the defined side.
Extended DefinedEdge(const RootResidual& F, Extended out, Extended in) {
  for (int32_t n = 0; n < 40; ++n) {
    const Extended mid = (out + in) / 2;
    (std::isfinite(Quietly(F, mid)) ? in : out) = mid;
  }
  return in;
}

// The zeros of F on [A, B] where F is defined: each stretch of points where
// it is (the equation holds no state elsewhere, or the second value has none
// there) is swept on its own, its ends first moved out to where F stops being
// defined, so that no zero near such an end is missed.
std::vector<Extended> SweepDefined(const RootResidual& F, Extended A, Extended B, int32_t N) {
  // The stretches of consecutive defined points among N + 1; the sweep of a
  // single stretch meets the same points again, which are kept.
  const auto at = [&](int32_t i) { return i == N ? B : A + (B - A) * i / N; };
  std::vector<std::pair<Extended, Extended>> known;
  const RootResidual remembered = [&](Extended x) {
    for (const auto& [kx, kf] : known) {
      if (kx == x) return kf;
    }
    return F(x);
  };
  std::vector<std::pair<int32_t, int32_t>> stretches;
  for (int32_t i = 0; i <= N; ++i) {
    const Extended f = Quietly(F, at(i));
    known.emplace_back(at(i), f);
    if (!std::isfinite(f)) continue;
    if (!stretches.empty() && stretches.back().second == i - 1) {
      stretches.back().second = i;
    } else {
      stretches.emplace_back(i, i);
    }
  }
  std::vector<Extended> roots;
  for (const auto& [first, last] : stretches) {
    const Extended a = first > 0 ? DefinedEdge(F, at(first - 1), at(first)) : A;
    const Extended b = last < N ? DefinedEdge(F, at(last + 1), at(last)) : B;
    if (!(b > a)) continue;
    const int32_t cells = stretches.size() == 1 ? N : std::max<int32_t>(4, last - first + 2);
    const std::vector<Extended> more = SweepRoots(remembered, a, b, cells, 0);
    roots.insert(roots.end(), more.begin(), more.end());
  }
  return roots;
}

// The zero of a monotone residual on [A, B]; NaN where there is none. Close
// to TCrit the saturated states may be undefined in places (the equation
// has no vapour at the vapour pressure there, and the liquid's values come
// through the vapour's), so the search runs where the residual is defined.
Extended MonotoneRoot(const RootResidual& residual, Extended A, Extended B) {
  const RootResidual quiet = [&](Extended x) { return Quietly(residual, x); };
  Extended a = A, b = B, fa = quiet(a), fb = quiet(b);
  if (!std::isfinite(fa) || !std::isfinite(fb)) {
    // An undefined end moves in to where the residual is defined: toward
    // the other end where that one is, else toward the first (last) of a few
    // points between that is.
    Extended first = std::isfinite(fa) ? a : NAN, last = std::isfinite(fb) ? b : NAN;
    for (int32_t i = 1; i < 8 && std::isnan(first) && std::isnan(last); ++i) {
      const Extended x = A + (B - A) * i / 8;
      if (std::isfinite(quiet(x))) first = last = x;
    }
    if (std::isnan(first) && std::isnan(last)) return NAN;
    if (std::isnan(first)) first = last;
    if (std::isnan(last)) last = first;
    if (!std::isfinite(fa)) a = DefinedEdge(residual, A, first);
    if (!std::isfinite(fb)) b = DefinedEdge(residual, B, last);
    fa = quiet(a), fb = quiet(b);
  }
  if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0) == (fb > 0)) return fa == 0 ? a : fb == 0 ? b : NAN;
  Extended x = 0;
  if (FindBracketedRoot(quiet, a, b, NAN, 0, x)) return x;
  // Undefined inside the bracket: halves, and where the middle is undefined
  // the side whose defined edge still brackets the zero.
  for (int32_t n = 0; n < 200 && b - a > 1e-18L * std::fabs(b); ++n) {
    const Extended mid = (a + b) / 2, fm = quiet(mid);
    if (std::isfinite(fm)) {
      if ((fm > 0) == (fa > 0)) {
        a = mid, fa = fm;
      } else {
        b = mid, fb = fm;
      }
      continue;
    }
    const Extended left = DefinedEdge(residual, mid, a), right = DefinedEdge(residual, mid, b);
    const Extended fl = quiet(left), fr = quiet(right);
    if ((fl > 0) != (fa > 0)) {
      b = left, fb = fl;
    } else if ((fr > 0) != (fb > 0)) {
      a = right, fa = fr;
    } else {
      return NAN;
    }
  }
  return (a + b) / 2;
}

// The pair being solved, in the core's units.
struct GivenRec {
  int32_t lo = 0, hi = 0;
  Extended a = 0, b = 0;
};
GivenRec given;

// Whether a value of Kind is the wanted one to the last digits (h, u and s
// near their zeros against a small absolute amount).
bool Close(int32_t kind, Extended value, Extended want) {
  const Extended floor = kind == kPropEnthalpy || kind == kPropIntEnergy ? 1
                         : kind == kPropEntropy                         ? 1e-3L
                                                                         : 0;
  return std::fabs(value - want) <= 1e-9L * MaxValue(std::fabs(want), floor);
}

// Whether the state has the given values to the last digits.
bool MatchesGiven(const StateRec& st) {
  return Close(given.lo, PropertyOf(st, given.lo), given.a) && Close(given.hi, PropertyOf(st, given.hi), given.b);
}

// A wet state of quality x at T when x lies in 0..1. A quality a rounding
// beyond 0 or 1 counts as the saturated state when that state itself has the
// given values: at low temperatures a quality of 1e-9 is a volume far off
// the saturated liquid's.
bool WetQuality(Extended T, Extended& x) {
  if (x >= 0 && x <= 1) return true;
  if (!(x >= -kQualitySlack && x <= 1 + kQualitySlack)) return false;
  x = MinValue(MaxValue(x, 0), 1);
  const StateRec before = CurrentState();
  TwoPhaseTx(T, x);
  const bool holds = !Failed() && MatchesGiven(CurrentState());
  ErrCode = 0;
  RestoreState(before);
  return holds;
}

// Calls F and clears any error it raises: a region in which the values fit
// no state adds nothing.
template <typename Fn>
void InRegion(Fn fn) {
  const StateRec before = CurrentState();
  fn();
  ErrCode = 0;
  RestoreState(before);
}

// ---- the compressed liquid ----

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

// ---- the wet states ----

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

// The wet state at T with the value of Kind.
void WetAtT(Extended T, int32_t kind, Extended value) {
  if (T > MHTc()) return;
  Extended x = WetQualityAt(T, kind, value);
  // u, s and v at or below the saturated liquid's are those of the liquid of
  // this T at any pressure (or of none).
  if (kind != kPropEnthalpy && x <= kQualitySlack) {
    found.incompressible = true;
    return;
  }
  if (!WetQuality(T, x)) return;
  KeepWet(WetStateAt(T, x), kind, value);
}

// The bubble (or dew) temperature at P, narrowed from an estimate T0.
Extended SaturationTemperatureAt(Extended P, Extended T0, bool dew) {
  const auto residual = [&](Extended T) { return (dew ? MHSatPressure2(T) : MHSatPressure(T)) - P; };
  Extended T = T0;
  if (!FindBracketedRoot(residual, 0.999L * T0, MinValue(1.001L * T0, MHTc()), T0, 0, T)) return T0;
  return T;
}

// The wet state at P as the (P, x) call defines it, with the bubble and dew
// temperatures Tb and Td of P.
StateRec WetStateAtP(Extended P, Extended x, Extended Tb, Extended Td) {
  const Extended T = Tb + x * (Td - Tb);
  const Extended vf = LiquidVolume(Tb);
  const Extended vg = glide ? MHVolumeTP(T, P) : MHVapourVolume(T, P);
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  const Extended h = MHEnthalpy(T, vg, P) - (1 - x) * hfg, v = vg - (1 - x) * (vg - vf);
  return {T, P, h, h - kMHJEnergy * P * v, MHEntropy(T, vg) - (1 - x) * hfg / T, v, x};
}

// The wet state at P with the value of Kind: the quality at which the (P, x)
// state has it.
void WetAtP(Extended P, int32_t kind, Extended value) {
  if (!(P > 0 && P < DewPressure(MHTc()) && P < MHSatPressure(MHTc()))) return;
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed() || !(Tb >= LowestT() && Td <= MHTc())) return;
  // The secant stops within 1e-5 of T; the quality of a saturated state needs
  // the saturation temperature to the last digits.
  Tb = SaturationTemperatureAt(P, Tb, false);
  Td = glide ? SaturationTemperatureAt(P, Td, true) : Tb;
  const auto residual = [&](Extended x) { return PropertyOf(WetStateAtP(P, x, Tb, Td), kind) - value; };
  Extended x = 0;
  if (!glide) {
    // At one temperature and pressure h, u, s and v are linear in x.
    const Extended r0 = residual(0), r1 = residual(1);
    x = -r0 / (r1 - r0);
  } else if (!FindBracketedRoot(residual, -kQualitySlack, 1 + kQualitySlack, NAN, 0, x)) {
    return;
  }
  if (!WetQuality(x < 0.5L ? Tb : Td, x)) return;
  KeepWet(WetStateAtP(P, x, Tb, Td), kind, value);
}

// The zeros of F below TCrit: even cells up to 0.95 TCrit, swept by Sweep
// (SweepRoots or SweepDefined), then cells that shrink geometrically toward
// TCrit, where the saturated states change ever faster and a value can recur
// within a fraction of a kelvin. Close to TCrit the equation may have no
// vapour at the vapour pressure: the cells there are swept where F is
// defined. The two sweeps overlap, so that two zeros either side of an
// extremum at their seam are told apart.
template <typename SweepFn>
std::vector<Extended> SweepBelowCritical(const RootResidual& F, Extended closest, int32_t cells, SweepFn sweep) {
  const Extended Tc = MHTc();
  std::vector<Extended> roots = sweep(F, LowestT(), 0.95L * Tc, 24);
  const RootResidual below = [&](Extended lnGap) { return F(Tc - std::exp(lnGap)); };
  for (const Extended gap : SweepDefined(below, std::log(closest * Tc), std::log(0.1L * Tc), cells)) {
    const Extended T = Tc - std::exp(gap);
    if (std::none_of(roots.begin(), roots.end(), [&](Extended r) { return std::fabs(T - r) <= 1e-9L * Tc; })) {
      roots.push_back(T);
    }
  }
  std::sort(roots.begin(), roots.end());
  return roots;
}

std::vector<Extended> WetSweep(const RootResidual& F) {
  return SweepBelowCritical(F, 1e-9L, 72, [](const RootResidual& f, Extended a, Extended b, int32_t n) {
    return SweepRoots(f, a, b, n, 0);
  });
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
    RestoreState(st);
    if (lo == kPropIntEnergy) {
      MHStateU = a;
      MHStateH = a + kMHJEnergy * MHStateP * MHStateV;
    }
    KeepCurrent();
  }
}

void WetStates(int32_t lo, Extended a, int32_t hi, Extended b) {
  if (lo == kPropTemperature) return WetAtT(a, hi, b);
  if (lo == kPropPressure) return WetAtP(a, hi, b);
  if (hi == kPropQuality) return WetWithQuality(lo, a, b);
  WetOfTwo(lo, a, hi, b);
}

// ---- the fluid: vapour, or above TCrit ----

// Whether the fluid state (T, v) lies where the equation holds.
bool FluidStateHolds(Extended T, Extended v, Extended P) {
  if (!(T >= LowestT() && T <= HighestT())) return false;
  if (!(P > 0 && P <= PMax())) {
    if (P > PMax()) NoteOutOfRange(kMsgPressureRange);
    return false;
  }
  if (!MHFluidSound(T, v)) {
    NoteOutOfRange(kMsgBeyondSoundDensity);
    return false;
  }
  return true;
}

// The densest fluid state at T: the saturated vapour below TCrit; above it,
// the last volume down from four critical volumes at which the isotherm still
// rises and the pressure is in range.
Extended FluidVolumeFloor(Extended T) {
  if (T < MHTc()) return MHVapourVolume(T, DewPressure(T));
  Extended v = 4 * MHCoef(kMHVCrit);
  for (int32_t n = 0; n < 200; ++n) {
    const Extended next = 0.97L * v;
    if (!(next > MHCoef(kMHCovolB)) || !(MHdPdv(T, next) < 0)) break;
    if (!(MHPressure(T, next) <= PMax())) {
      // The step crossed the highest pressure: the volume of that pressure.
      const auto residual = [&](Extended w) { return MHPressure(T, w) - PMax(); };
      Extended w = v;
      if (FindBracketedRoot(residual, next, v, NAN, 0, w)) v = w;
      break;
    }
    v = next;
  }
  return v;
}

// The thinnest fluid state the sweeps reach: a millionth of a millionth of
// the critical pressure.
Extended FluidVolumeCeiling(Extended T) { return MHCoef(kMHGasConstR) * T / (1e-12L * Pc()); }

// The fluid state (T, v); a given pressure (P > 0) stands for the one the
// equation gives back, which the volume iteration met to its tolerance.
void KeepFluid(Extended T, Extended v, Extended givenP = 0) {
  const Extended P = givenP > 0 ? givenP : MHPressure(T, v);
  if (!FluidStateHolds(T, v, P)) return;
  SetVapour(T, P, v);
  if (!Failed() && MatchesGiven(CurrentState())) KeepCurrent();
}

Extended FluidProperty(Extended T, Extended v, int32_t kind) {
  const Extended P = MHPressure(T, v);
  switch (kind) {
    case kPropPressure: return P;
    case kPropEnthalpy: return MHEnthalpy(T, v, P);
    case kPropIntEnergy: return MHEnthalpy(T, v, P) - kMHJEnergy * P * v;
    case kPropEntropy: return MHEntropy(T, v);
    default: return v;
  }
}

// The fluid at T with the value of Kind: every volume of the isotherm whose
// property has it (h may have two, either side of the inversion).
void FluidAtT(Extended T, int32_t kind, Extended value) {
  if (!(T >= LowestT() && T <= HighestT())) return;
  if (kind == kPropVolume) {
    if (T < MHTc() && !(value > FluidVolumeFloor(T))) return;
    return KeepFluid(T, value);
  }
  const Extended floor = FluidVolumeFloor(T);
  if (Failed()) return;
  const RootResidual f = [&](Extended lnV) { return FluidProperty(T, std::exp(lnV), kind) - value; };
  // The dense states get cells of their own: h may pass a minimum there and
  // fit two of them close together.
  const Extended dense = MaxValue(std::log(8 * MHCoef(kMHVCrit)), std::log(floor));
  std::vector<Extended> roots = SweepRoots(f, std::log(floor), dense, 40, 0);
  const std::vector<Extended> thin = SweepRoots(f, dense, std::log(FluidVolumeCeiling(T)), 24, 0);
  roots.insert(roots.end(), thin.begin(), thin.end());
  for (const Extended lnV : roots) {
    ErrCode = 0;
    KeepFluid(T, std::exp(lnV));
  }
}

// The fluid at P with the value of Kind: above the dew temperature (above
// TCrit from the vapour pressure there on), where h, u, s and v all rise with T.
void FluidAtP(Extended P, int32_t kind, Extended value) {
  if (!(P > 0 && P <= PMax())) {
    if (P > PMax()) NoteOutOfRange(kMsgPressureRange);
    return;
  }
  const Extended Tc = MHTc();
  Extended lo = Tc;
  if (P < DewPressure(Tc)) {
    const auto dew = [&](Extended T) { return DewPressure(T) - P; };
    if (!FindBracketedRoot(dew, LowestT(), Tc, NAN, 0, lo)) lo = LowestT();
  }
  const auto property = [&](Extended T) {
    const Extended v = MHVapourVolume(T, P);
    if (!MHFluidSound(T, v)) return static_cast<Extended>(NAN);
    return FluidProperty(T, v, kind) - value;
  };
  // One zero at most: a single bracket over the temperatures where the
  // fluid is defined.
  for (const Extended T : SweepDefined(property, lo * (1 + 1e-12L), HighestT(), 1)) {
    ErrCode = 0;
    KeepFluid(T, MHVapourVolume(T, P), P);
  }
}

// The fluid with two of h, u, s and v given. At fixed v a sweep over T; with
// s given each trial T takes the volume of that entropy (s rises with v).
void FluidOfTwo(int32_t lo, Extended a, int32_t hi, Extended b) {
  const Extended Tc = MHTc();
  // Below TCrit a trial T at which no vapour has the second value takes the
  // saturated vapour instead (for s, the end of the isotherm it lies beyond),
  // which keeps the residual continuous across the edge of the vapour; a zero
  // found there fits only the first value and is passed over below.
  const auto volumeAt = [&](Extended T) -> Extended {
    const Extended floor = FluidVolumeFloor(T);
    if (hi == kPropVolume) return T < Tc ? MaxValue(b, floor) : b;
    const Extended ceiling = FluidVolumeCeiling(T);
    const RootResidual sOf = [&](Extended lnV) { return MHEntropy(T, std::exp(lnV)) - b; };
    if (!(sOf(std::log(floor)) < 0)) return T < Tc ? floor : static_cast<Extended>(NAN);
    if (!(sOf(std::log(ceiling)) > 0)) return ceiling;
    Extended lnV = 0;
    if (!FindBracketedRoot(sOf, std::log(floor), std::log(ceiling), NAN, 0, lnV)) {
      ErrCode = 0;
      return NAN;
    }
    return std::exp(lnV);
  };
  const auto residual = [&](Extended T) {
    const Extended v = volumeAt(T);
    if (!std::isfinite(v) || !MHFluidSound(T, v)) return static_cast<Extended>(NAN);
    return FluidProperty(T, v, lo) - a;
  };
  // The vapour below TCrit and the fluid above it meet at TCrit only on the
  // saturated vapour, so each side is swept on its own, the one above
  // closely near TCrit, where dense states change fast with T.
  std::vector<Extended> roots = SweepBelowCritical(residual, 1e-12L, 36, SweepDefined);
  for (const auto& [from, to] : {std::pair{Tc * (1 + 1e-12L), 1.1L * Tc}, std::pair{1.1L * Tc, HighestT()}}) {
    const std::vector<Extended> more = SweepDefined(residual, from, to, 16);
    roots.insert(roots.end(), more.begin(), more.end());
  }
  for (const Extended T : roots) {
    ErrCode = 0;
    const Extended v = volumeAt(T);
    if (!std::isfinite(v)) continue;
    const Extended second = FluidProperty(T, v, hi);
    if (std::fabs(second - b) <= 1e-9L * (1 + std::fabs(b))) KeepFluid(T, v);
  }
}

void FluidStates(int32_t lo, Extended a, int32_t hi, Extended b) {
  if (hi == kPropQuality) return;
  if (lo == kPropTemperature) return FluidAtT(a, hi, b);
  if (lo == kPropPressure) return FluidAtP(a, hi, b);
  FluidOfTwo(lo, a, hi, b);
}

// ---- the answer ----

bool SameState(const StateRec& a, const StateRec& b) {
  const auto near = [](Extended x, Extended y) { return std::fabs(x - y) <= 1e-6L * std::fabs(y); };
  return near(a.T, b.T) && near(a.P, b.P) && near(a.v, b.v);
}

std::string PairText(int32_t lo, int32_t hi) {
  static constexpr const char* kLetters[] = {"?", "T", "P", "h", "u", "s", "v", "x"};
  return std::string(kLetters[lo]) + " and " + kLetters[hi];
}

// "T = 300.15 K, P = 101.325 kPa" in the user's units, to six digits, enough
// to tell two states apart.
std::string StateText(const StateRec& st) {
  Extended T = st.T, P = st.P;
  EnglishToUserUnits(kPropTemperature, T, 1);
  EnglishToUserUnits(kPropPressure, P, 1);
  char text[120];
  std::snprintf(text, sizeof text, "T = %.6Lg %s, P = %.6Lg %s", T, UnitTextForKind(kPropTemperature).c_str(), P,
                UnitTextForKind(kPropPressure).c_str());
  return text;
}

void Answer(int32_t lo, int32_t hi) {
  const bool tAndH = lo == kPropTemperature && hi == kPropEnthalpy;
  const auto isWet = [](const StateRec& st) { return st.x >= 0 && st.x <= 1; };
  // A liquid a rounding above its vapour pressure is also a wet state of a
  // rounding's quality: one state, kept as the liquid, which has the given
  // values exactly; T and h keep the wet state, as below.
  const auto preferred = [&](const StateRec& st) { return tAndH ? isWet(st) : st.x == kMHLiquid; };
  std::vector<StateRec> states;
  for (const StateRec& st : found.states) {
    const auto same = std::find_if(states.begin(), states.end(), [&](const StateRec& k) { return SameState(k, st); });
    if (same == states.end()) {
      states.push_back(st);
    } else if (preferred(st) && !preferred(*same)) {
      *same = st;
    }
  }
  const std::string& name = SubstanceTable[substanceCode].Name;
  if (found.incompressible) {
    ErrParam[1] = name;
    ErrParam[2] = PairText(lo, hi);
    ErrCode = kMsgIncompressibleLiquid;
    return;
  }
  if (states.empty()) {
    if (found.outOfRange == kMsgPressureRange) {
      MHPressureInRange(2 * PMax());
    } else if (found.outOfRange != 0) {
      ErrParam[1] = name;
      ErrCode = found.outOfRange;
    } else {
      ErrParam[1] = name;
      ErrParam[2] = PairText(lo, hi);
      ErrCode = kMsgNoStateWithValues;
    }
    return;
  }
  if (states.size() <= 2 && tAndH) {
    // T and h of a wet state of little quality also fit a liquid compressed
    // far above its vapour pressure (or, at a rounding's quality, a rounding
    // above it); the wet state is the one meant nearly always, so it is
    // given, and the warning names the other.
    const auto wet = std::find_if(states.begin(), states.end(), isWet);
    const auto liquid = std::find_if(found.states.begin(), found.states.end(),
                                     [](const StateRec& st) { return st.x == kMHLiquid; });
    if (wet != states.end() && liquid != found.states.end()) {
      ErrParam[1] = name;
      ErrParam[2] = StateText(*liquid);
      ErrParam[3] = PairText(lo, hi);
      AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
      RestoreState(*wet);
      ErrCode = 0;
      return;
    }
  }
  // Two states a user cannot tell apart in the digits shown (a liquid a
  // millionth above its vapour pressure and the saturated liquid) are one.
  std::vector<StateRec> shown;
  for (const StateRec& st : states) {
    const auto same = std::find_if(shown.begin(), shown.end(),
                                   [&](const StateRec& k) { return StateText(k) == StateText(st); });
    if (same == shown.end()) {
      shown.push_back(st);
    } else if (preferred(st) && !preferred(*same)) {
      *same = st;
    }
  }
  if (shown.size() > 1) {
    ErrParam[1] = name;
    ErrParam[2] = PairText(lo, hi);
    // The message holds 255 characters: the states that fit are named whole.
    ErrParam[3].clear();
    const size_t room = 255 - GetMessageText(kMsgTwoStates).size() - std::string(" and 99 more").size();
    std::string list = StateText(shown[0]);
    size_t named = 1;
    for (; named < shown.size(); ++named) {
      const std::string more = (named + 1 < shown.size() ? ", " : " and ") + StateText(shown[named]);
      if (list.size() + more.size() > room) break;
      list += more;
    }
    if (named < shown.size()) list += " and " + std::to_string(shown.size() - named) + " more";
    ErrParam[3] = list;
    ErrCode = kMsgTwoStates;
    return;
  }
  states = shown;
  RestoreState(states.front());
  ErrCode = 0;
}

void SolveByRegions(int32_t lo, Extended a, int32_t hi, Extended b) {
  found = FoundRec{};
  given = {lo, hi, a, b};
  InRegion([&] { WetStates(lo, a, hi, b); });
  if (hi != kPropQuality) {
    InRegion([&] { LiquidStates(lo, a, hi, b); });
    InRegion([&] { FluidStates(lo, a, hi, b); });
  }
  if (CancelFlag) {
    // The regions cleared the abort's error; the poll raises it again.
    CheckUserAbort();
    return;
  }
  Answer(lo, hi);
}

}  // namespace

void SolveMHPair(int32_t SubstanceCode, bool GlideFlag, int32_t Lo, Extended a, int32_t Hi, Extended b) {
  substanceCode = SubstanceCode;
  glide = GlideFlag;
  switch (Lo * 10 + Hi) {
    case 12: return PairTP(a, b);
    case 17: return TwoPhaseTx(a, b);
    case 27: return PairPx(a, b);
    case 34:
      // (h, u) fix no state.
      ErrCode = kMsgNoCorrelation;
      return;
    default:
      if ((Lo == kPropPressure && (Hi == kPropEnthalpy || Hi == kPropEntropy)) && a < 0) {
        ErrCode = kMsgNegativePressureGiven;
        return;
      }
      if (Hi == kPropQuality && QualityOutOfRange(b)) return;
      return SolveByRegions(Lo, a, Hi, b);
  }
}
