// The forward calls of the Martin-Hou fluids ((T, P), (T, x), (P, x)), the
// saturated pairs the residuals of the wet states use, and the record of the
// states a pair fits, which the region solvers fill and the answer reads.
#include <cmath>
#include <string>

#include "foundation/Messages.h"
#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace mhpairs {

namespace {

void SetState(Extended T, Extended P, Extended h, Extended s, Extended v, Extended x) {
  MHStateT = T;
  MHStateP = P;
  MHStateH = h;
  MHStateS = s;
  MHStateV = v;
  MHStateX = x;
  MHStateU = MHEnergyFromEnthalpy();
}

}  // namespace

void SetVapour(Extended T, Extended P, Extended v) {
  SetState(T, P, MHEnthalpy(T, v, P), MHEntropy(T, v), v, kMHVapour);
}

// Whether the saturated liquid's volume Vf and the vapour's Vg, found by the
// equation at the vapour pressure, are the two phases of a saturated state:
// the liquid the denser. Within some hundredths of a kelvin of TCrit the
// vapour branch of some fluids' isotherms (Ammonia's, R12's, R13's, R500's,
// R502's) reaches the vapour pressure again, at a volume below the liquid
// fit's, where the latent heat (Clapeyron's, with vg − vf) would be
// negative; false then, with the refusal. A blend's ends lie at its bubble
// and dew pressures and its latent heat is a fit of T: its saturated liquid
// and vapour are not the pair of one pressure that this compares.
bool SaturatedVolumesHold(Extended vf, Extended vg) {
  if (Failed() || vg > vf || MHBlockHasGlide()) return true;
  ErrCode = kMsgVapourDenserThanLiquid;
  return false;
}

// Where a search at the given temperature or pressure met a saturated state
// that its equation refuses near TCrit, that refusal is the answer when no
// other state has the values.
void NoteSaturationRefusal() {
  if ((ErrCode == kMsgVapourDenserThanLiquid || ErrCode == kMsgNoVapourNearCritical) &&
      (given.lo == kPropTemperature || given.lo == kPropPressure)) {
    NoteOutOfRange(ErrCode);
  }
}

SatPairRec SatPairAt(Extended T, Extended P) {
  SatPairRec sat;
  sat.P = P;
  sat.vf = LiquidVolume(T);
  // The vapour's volume, also a little above the bubble pressure, where the
  // searches extend a blend's wet states beyond quality 0 and MHVolumeTP
  // would turn to the liquid's.
  sat.vg = MHVapourVolume(T, P);
  if (!SaturatedVolumesHold(sat.vf, sat.vg)) return sat;
  sat.hfg = MHLatentHeat(P, sat.vf, sat.vg, T);
  sat.hg = MHEnthalpy(T, sat.vg, P);
  sat.sg = MHEntropy(T, sat.vg);
  return sat;
}

// The pressure of quality x of a blend at T, Pb being its bubble pressure:
// the lines are joined straight.
Extended BetweenLines(Extended Pb, Extended T, Extended x) { return Pb + x * (MHSatPressure2(T) - Pb); }

namespace {

// The residuals test the glide by the working block, as they may run inside
// another routine's iteration.
Extended PressureAtQuality(Extended T, Extended x) {
  const Extended Pb = MHSatPressure(T);
  return MHBlockHasGlide() ? BetweenLines(Pb, T, x) : Pb;
}

SatPairRec SatPairAtQuality(Extended T, Extended x) { return SatPairAt(T, PressureAtQuality(T, x)); }

}  // namespace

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

namespace {

// No two phases above the critical point (209, with the substance's topic).
void RefuseAboveCritical() {
  ErrCode = kMsgAboveCritical;
  HelpContextId = SubstanceTable[substanceCode].HelpContext;
}

}  // namespace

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

namespace {

// The vapour volume at T and P to the last digits of P. Newton's stop leaves
// v a little short of P, while the state's h takes P itself; in a thin gas h
// hardly changes with P, so T and h given back would find a pressure
// millionths away from the one given.
Extended VapourVolumeAtPressure(Extended T, Extended P) {
  Extended v = MHVolumeTP(T, P);
  for (int32_t n = 0; n < 4 && !Failed(); ++n) {
    const Extended miss = MHPressure(T, v) - P, D = MHdPdv(T, v);
    if (!(D < 0) || miss == 0) break;
    const Extended next = v - miss / D;
    if (!(std::fabs(MHPressure(T, next) - P) < std::fabs(miss))) break;
    v = next;
  }
  return v;
}

}  // namespace

void PairTP(Extended T, Extended P) {
  if (!glide) {
    const Extended Ps = T >= MHTc() ? kMHFailed : MHSatPressure(T);
    // Relative to the vapour pressure too, as for the other fluids: at a
    // vapour pressure of a hundredth of a psi, 1e-7 psi is a vapour or a
    // liquid a millionth off the saturation line.
    if (std::fabs(P - Ps) < MinValue(1e-7L, 1e-9L * Ps)) {
      ErrCode = kMsgSaturationAmbiguous;
      return;
    }
    if (P > Ps && T <= MHTc()) return SetCompressedLiquid(T, P);
  } else if (T <= MHTc()) {
    const Extended Pb = MHSatPressure(T), Pd = MHSatPressure2(T);
    if (P > Pb) return SetCompressedLiquid(T, P);
    if (P >= Pd) return TwoPhaseTx(T, 1 - (P - Pd) / (Pb - Pd));
  }
  SetVapour(T, P, VapourVolumeAtPressure(T, P));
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
  if (!SaturatedVolumesHold(vf, vg)) return;
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, MHEntropy(T, vg) - (1 - x) * hfg / T,
           vg - (1 - x) * (vg - vf), x);
}

StateRec CurrentState() { return {MHStateT, MHStateP, MHStateH, MHStateU, MHStateS, MHStateV, MHStateX}; }

void RestoreState(const StateRec& st) {
  MHStateT = st.T, MHStateP = st.P, MHStateH = st.h, MHStateU = st.u;
  MHStateS = st.s, MHStateV = st.v, MHStateX = st.x;
}

Extended PropertyOf(const StateRec& st, int32_t kind) {
  return StateField(st, kind);
}

// Remembers why a state outside the equation's range was passed over.
void NoteOutOfRange(int32_t message) {
  if (found.outOfRange == 0) found.outOfRange = message;
}

Extended PMax() { return kMHHighestReducedPressure * Pc(); }

void KeepCurrent() {
  ErrCode = 0;
  found.states.push_back(CurrentState());
}

// Whether a value of Kind is the wanted one to the last digits (h, u and s
// near their zeros against a small absolute amount). A given value typed
// with few digits is met within its rounding, and as much again for the
// other value's digits carried into it through the state (T's moves a
// liquid's u by about its own last digit).
bool Close(int32_t kind, Extended value, Extended want) {
  const Extended floor = kind == kPropEnthalpy || kind == kPropIntEnergy ? 1
                         : kind == kPropEntropy                         ? 1e-3L
                                                                         : 0;
  const Extended typed = kind == given.lo ? typedRounding[0] : kind == given.hi ? typedRounding[1] : 0;
  return std::fabs(value - want) <= MaxValue(1e-9L * MaxValue(std::fabs(want), floor), 2 * typed);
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

namespace {

constexpr Extended kKPaPerPsia = 6.894757293168L, kRankinePerKelvin = 1.8L;
// Where a gas is as thin as the other fluids' ranges go, its values are
// those of any thinner one to every digit.
constexpr Extended kLowestKPa = 1e-6L;

// A forward call, the state being solved and the error pending kept.
template <typename Fn>
bool Forward(ReadingStateRec& st, Fn fn) {
  const int32_t pending = ErrCode;
  const StateRec before = CurrentState();
  ErrCode = 0;
  fn();
  const StateRec at = CurrentState();
  const bool ok = ErrCode <= 0 && std::isfinite(at.T) && std::isfinite(at.P);
  st = {at.T, at.P, at.h, at.u, at.s, at.v, at.x};
  RestoreState(before);
  ErrCode = pending;
  return ok;
}

}  // namespace

std::string MHReadings::Name() { return SubstanceTable[code_].Name; }
Extended MHReadings::LowestPressure() { return kLowestKPa / kKPaPerPsia; }
bool MHReadings::SinglePhase(Extended T, Extended P, ReadingStateRec& st) {
  return Forward(st, [&] { PairTP(T, P); });
}
bool MHReadings::Mixture(Extended T, Extended x, ReadingStateRec& st) {
  return Forward(st, [&] { TwoPhaseTx(T, x); });
}
bool MHReadings::MixtureAtP(Extended P, Extended x, ReadingStateRec& st) {
  return Forward(st, [&] { PairPx(P, x); });
}
Extended MHReadings::SaturationEstimate(Extended T) {
  const int32_t pending = ErrCode;
  const Extended P = glide ? MHSatPressure2(T) : MHSatPressure(T);
  ErrCode = pending;
  return P > 0 ? P : NAN;
}
Extended MHReadings::KelvinOf(Extended T) { return T / kRankinePerKelvin; }
Extended MHReadings::KPaOf(Extended P) { return P * kKPaPerPsia; }
Extended MHReadings::FromKelvin(Extended K) { return K * kRankinePerKelvin; }
Extended MHReadings::FromKPa(Extended KPa) { return KPa / kKPaPerPsia; }
bool MHReadings::RefusedAsIncompressible(int32_t Kind1, int32_t Kind2) {
  ErrParam[1] = Name();
  static constexpr const char* kLetters[] = {"?", "T", "P", "h", "u", "s", "v", "x"};
  ErrParam[2] = std::string(kLetters[Kind1]) + " and " + kLetters[Kind2];
  ErrCode = kMsgIncompressibleLiquid;
  return true;
}

}  // namespace mhpairs
