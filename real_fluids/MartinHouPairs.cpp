// One routine per unordered pair of T, P, h, u, s, v and x: each decides the
// phase and fills MHStateT .. MHStateX in the core's units. x = 100 marks a
// vapour, x = −100 a compressed liquid taken as incompressible.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/MathGuards.h"
#include "foundation/UserAbort.h"
#include "substances/SubstanceTable.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/BracketedRoot.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

namespace {

int32_t substanceCode = 0;
bool glide = false;

Extended Pc() { return MHCoef(kMHPCrit); }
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
  sat.vg = MHVolumeTP(T, P);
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
Extended ResidualTsv(Extended T, Extended s, Extended v) { return MHEntropy(T, v) - s; }
Extended ResidualTsP(Extended T, Extended s, Extended P) {
  const Extended Ps = MHSatPressure(T);
  if (P <= Ps || P > Pc()) return MHEntropy(T, MHVolumeTP(T, P)) - s;
  const SatPairRec sat = SatPairAt(T, Ps);
  return sat.sg - sat.hfg / T - s;
}
Extended ResidualThP(Extended T, Extended h, Extended P) {
  const Extended Ps = MHSatPressure(T);
  if (P <= Ps) return MHEnthalpy(T, MHVolumeTP(T, P), P) - h;
  const SatPairRec sat = SatPairAt(T, Ps);
  return sat.hg - sat.hfg - h;
}
// The vapour formula also below the dew line: the result serves only as a
// vapour state.
Extended ResidualVapourU(Extended unknown, Extended u, Extended known, bool unknownIsP) {
  const Extended T = unknownIsP ? known : unknown, P = unknownIsP ? unknown : known;
  MHStateP = P;
  MHStateV = MHVolumeTP(T, P);
  MHStateH = MHEnthalpy(T, MHStateV, P);
  return u - MHEnergyFromEnthalpy();
}
Extended ResidualTuP(Extended T, Extended u, Extended P) { return ResidualVapourU(T, u, P, false); }

// Steps from T while |residual| keeps falling; the last T before it rose.
Extended ScanTemperature(MHResidualFn f, Extended p1, Extended p2, Extended step, int32_t most) {
  Extended T = 0.95L * MHTc(), r = std::fabs(f(T, p1, p2));
  for (int32_t i = 0; i < most; ++i) {
    const Extended next = T + step * MHTc();
    const Extended rNext = std::fabs(f(next, p1, p2));
    if (!(rNext < r)) break;
    T = next;
    r = rNext;
  }
  ErrCode = 0;
  return T;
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

// ---- pairs with T ----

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

// ---- single-phase states by a bracket on the forward (T, P) call ----

// The property Kind (h, u or s) of the (T, P) state as PairTP gives it.
Extended ForwardProperty(Extended T, Extended P, int32_t kind) {
  PairTP(T, P);
  if (Failed()) return kMHFailed;
  return kind == kPropEnthalpy ? MHStateH : kind == kPropIntEnergy ? MHStateU : MHStateS;
}

// The given pair has no state of the fluid (%%2 names the pair).
void RefuseNoState(const char* pair) {
  ErrParam[1] = SubstanceTable[substanceCode].Name;
  ErrParam[2] = pair;
  ErrCode = kMsgNoStateWithValues;
}

// The vapour (or supercritical state) at T with h, u or s: the forward call
// on the pressures below the dew line (below 5 PCrit above TCrit), solved in
// ln P. The iterations of the pair routines from a fixed start could end on
// the liquid side of the loop of the equation and answer with a wrong state.
// Above TCrit: the highest pressure, from PCrit up by steps of a quarter,
// along which the forward call at T succeeds and its entropy falls, as it
// must; dense states there may fail the call or give a spurious root.
Extended HighestSoundPressure(Extended T) {
  Extended top = Pc();
  Extended s = ForwardProperty(T, top, kPropEntropy);
  for (int32_t n = 0; n < 16 && !Failed(); ++n) {
    const Extended next = ForwardProperty(T, 1.25L * top, kPropEntropy);
    if (Failed() || !(next < s)) break;
    top *= 1.25L;
    s = next;
  }
  ErrCode = 0;
  return top;
}

void VapourAtT(Extended T, int32_t kind, Extended given) {
  ErrCode = 0;
  const Extended top = T < MHTc() ? DewPressure(T) * (1 - 1e-9L) : HighestSoundPressure(T);
  const auto residual = [&](Extended lnP) { return ForwardProperty(T, std::exp(lnP), kind) - given; };
  Extended lnP = 0;
  if (!FindBracketedRoot(residual, std::log(top * 1e-12L), std::log(top), NAN, 0, lnP)) {
    if (ErrCode <= 0) RefuseNoState(kind == kPropEnthalpy ? "T and h" : kind == kPropIntEnergy ? "T and u" : "T and s");
    return;
  }
  PairTP(T, std::exp(lnP));
}

// h, u or s at a pressure above the critical one: the forward call on the
// fluid's temperature range (the compressed liquid below TCrit, the fluid
// above), solved in T.
void StateAboveCriticalPressure(Extended P, int32_t kind, Extended given) {
  const auto residual = [&](Extended T) { return ForwardProperty(T, P, kind) - given; };
  const Extended lo = kMHLowestReduced * MHTc(), hi = kMHHighestReduced * MHTc();
  // The compressed liquid up to TCrit, then the fluid above it. Dense states
  // just above TCrit may fail the forward call or give a spurious root, so
  // that side reaches down from the top only as far as the entropy keeps
  // falling with T, as it must.
  Extended fluidLo = hi;
  Extended sLo = ForwardProperty(fluidLo, P, kPropEntropy);
  for (int32_t n = 0; n < 60 && !Failed(); ++n) {
    const Extended next = std::max(fluidLo - 0.01L * MHTc(), MHTc() * (1 + 1e-9L));
    if (next >= fluidLo) break;
    const Extended s = ForwardProperty(next, P, kPropEntropy);
    if (Failed() || !(s < sLo)) break;
    fluidLo = next;
    sLo = s;
  }
  Extended T = 0;
  for (const auto& [a, b] : {std::pair{lo, MHTc()}, std::pair{fluidLo, hi}}) {
    ErrCode = 0;
    if (FindBracketedRoot(residual, a, b, NAN, 0, T)) {
      PairTP(T, P);
      return;
    }
  }
  ErrCode = 0;
  if (residual(hi) < 0) {
    MHTemperatureInRange(2 * hi);
  } else if (residual(lo) > 0) {
    MHTemperatureInRange(lo / 2);
  } else {
    RefuseNoState(kind == kPropEnthalpy ? "P and h" : kind == kPropIntEnergy ? "P and u" : "P and s");
  }
}

void VapourFromTh(Extended T, Extended h) { VapourAtT(T, kPropEnthalpy, h); }

// The pressure of quality x at T and the vapour volume at it: P* and v_g of
// P*, or for a blend its pressure of quality x.
struct QualityPointRec {
  Extended P, vg;
};

QualityPointRec QualityPointAt(Extended T, Extended x, const SatPairRec& sat) {
  if (!glide) return {sat.P, sat.vg};
  const Extended P = BetweenLines(MHSatPressure(T), T, x);
  return {P, MHVolumeTP(T, P)};
}

// The entropy of quality x at T; a compressed liquid (x < 0) takes the
// saturated liquid's.
Extended TwoPhaseEntropy(Extended T, Extended x, const SatPairRec& sat, const QualityPointRec& at) {
  return x < 0 ? sat.sg - sat.hfg / T : MHEntropy(T, at.vg) - (1 - x) * sat.hfg / T;
}

// The two-phase side of (T, h), (T, u), (T, s): quality x at the point At.
void TwoPhaseAtT(Extended T, Extended x, const SatPairRec& sat, const QualityPointRec& at, Extended h, Extended s) {
  Extended v = at.vg - (1 - x) * (at.vg - sat.vf);
  if (x < 0) {
    x = kMHLiquid;
    v = sat.vf;
  }
  SetState(T, at.P, h, s, v, x);
}

void PairTh(Extended T, Extended h) {
  if (T > MHTc()) return VapourFromTh(T, h);
  const SatPairRec sat = SatPairAt(T, DewPressure(T));
  if (h > sat.hg) return VapourFromTh(T, h);
  const Extended x = 1 - (sat.hg - h) / sat.hfg;
  const QualityPointRec at = QualityPointAt(T, x, sat);
  TwoPhaseAtT(T, x, sat, at, h, TwoPhaseEntropy(T, x, sat, at));
}

void PairTu(Extended T, Extended u) {
  if (T > MHTc()) return VapourAtT(T, kPropIntEnergy, u);
  const Extended Pb = MHSatPressure(T);
  MHStateP = Pb;
  const SatPairRec sat = SatPairAt(T, DewPressure(T));
  const Extended ug = sat.hg - kMHJEnergy * sat.P * sat.vg;
  if (u > ug || T > MHTc()) return VapourAtT(T, kPropIntEnergy, u);
  const Extended ufg = sat.hfg - kMHJEnergy * (sat.vg - sat.vf) * sat.P;
  const Extended x = 1 - (ug - u) / ufg;
  const QualityPointRec at = QualityPointAt(T, x, sat);
  TwoPhaseAtT(T, x, sat, at, 0, TwoPhaseEntropy(T, x, sat, at));
  MHStateU = u;
  MHStateH = u + kMHJEnergy * MHStateP * MHStateV;
}

void PairTs(Extended T, Extended s) {
  if (T > MHTc()) return VapourAtT(T, kPropEntropy, s);
  const SatPairRec sat = SatPairAt(T, DewPressure(T));
  if (s > sat.sg || T > MHTc()) return VapourAtT(T, kPropEntropy, s);
  const Extended x = 1 - (sat.sg - s) / (sat.hfg / T);
  const Extended h = x < 0 ? sat.hg - sat.hfg : sat.hg - (1 - x) * sat.hfg;
  TwoPhaseAtT(T, x, sat, QualityPointAt(T, x, sat), h, s);
}

void PairTv(Extended T, Extended v) {
  if (T > MHTc()) return SetVapour(T, MHPressure(T, v), v);
  const Extended Pb = MHSatPressure(T), Pstar = DewPressure(T);
  const Extended vg = MHVolumeTP(T, Pstar);
  if (v > vg) return SetVapour(T, MHPressure(T, v), v);
  const Extended vf = LiquidVolume(T);
  const Extended q = (v - vf) / (vg - vf);
  const Extended x = q < 0 ? 0 : q;
  const Extended P = glide ? BetweenLines(Pb, T, x) : Pstar;
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, MHEntropy(T, vg) - (1 - x) * hfg / T, v,
           q < 0 ? kMHLiquid : x);
}

// ---- pairs with P ----

bool NegativePressure(Extended P) {
  if (P >= 0) return false;
  ErrCode = kMsgNegativePressureGiven;
  return true;
}

void VapourFromPh(Extended P, Extended h, Extended T) {
  MHSecantSolve(T, ResidualThP, kMHRelTol, h, P);
  if (Failed()) return;
  SetVapour(T, P, MHVolumeTP(T, P));
}

void PairHx(Extended h, Extended x);
void PairUx(Extended u, Extended x);
void PairSx(Extended s, Extended x);
void PairVx(Extended v, Extended x);

// A liquid below its saturation line at P, given by h: the saturated liquid of
// the same h at the given pressure.
void LiquidFromPh(Extended P, Extended h) {
  PairHx(h, 0);
  if (Failed()) return;
  if (glide) {
    const Extended T1 = MHStateT, Ps1 = MHSatPressure(T1);
    PairHx(h - kMHJEnergy * (P - Ps1) * LiquidVolume(T1), 0);
    if (Failed()) return;
  }
  MHStateV = LiquidVolume(MHStateT);
  MHStateX = kMHLiquid;
  MHStateH = h;
  MHStateP = P;
}

void PairPh(Extended P, Extended h) {
  if (NegativePressure(P)) return;
  if (P >= Pc()) return StateAboveCriticalPressure(P, kPropEnthalpy, h);
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed()) return;
  const Extended vgDew = MHVolumeTP(Td, P);
  const Extended hg = MHEnthalpy(Td, vgDew, P);
  if (h > hg) return VapourFromPh(P, h, Td);
  Extended x = 1, T = Tb, vf = 0, vg = vgDew, hfg = 0;
  for (int32_t pass = 0; pass < (glide ? 3 : 1); ++pass) {
    T = MinValue(glide ? Tb + MaxValue(x, 0) * (Td - Tb) : Tb, 0.99L * MHTc());
    vf = LiquidVolume(T);
    if (glide) {
      vg = MHVolumeTP(T, P);
      if (Failed()) return;
      hfg = MHLatentHeat(P, vf, vg, T);
    } else {
      hfg = MHLatentHeat(MHSatPressure(T), vf, vg, T);
    }
    x = 1 - (hg - h) / hfg;
  }
  if (x < 0) return LiquidFromPh(P, h);
  SetState(T, P, h, MHEntropy(T, vg) - (1 - x) * hfg / T, vf + x * (vg - vf), x);
}

// The wet state of (P, u): that of (P, h) with h = u + P·v, v being the wet
// state's own volume, found by repeating (P, h) until h stands still. False
// when the state is not wet.
bool TwoPhasePu(Extended P, Extended u) {
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed()) return false;
  Extended h = u + kMHJEnergy * P * MHVolumeTP(Td, P);
  for (int32_t n = 0; n < 50 && !Failed(); ++n) {
    PairPh(P, h);
    if (Failed() || !(MHStateX >= 0 && MHStateX <= 1)) return false;
    const Extended next = u + kMHJEnergy * P * MHStateV;
    if (std::fabs(next - h) <= 1e-14L * (1 + std::fabs(h))) {
      MHStateU = u;
      return true;
    }
    h = next;
  }
  return false;
}

void PairPu(Extended P, Extended u) {
  if (P >= Pc()) return StateAboveCriticalPressure(P, kPropIntEnergy, u);
  if (TwoPhasePu(P, u)) return;
  ErrCode = 0;
  PairUx(u, 0);
  if (!Failed() && MHSatPressure(MHStateT) < P) {
    MHStateX = kMHLiquid;
    MHStateP = P;
    MHStateU = u;
    MHStateH = u + kMHJEnergy * P * MHStateV;
    return;
  }
  // No saturated liquid holds this u: the state is a vapour.
  ErrCode = 0;
  Extended T = MHTc() + 1;
  if (P < Pc()) {
    Extended Tb = 0, Td = 0;
    MHSatTemperatures(P, Tb, Td, glide);
    if (Failed()) return;
    T = Td + 1;
  }
  MHSecantSolve(T, ResidualTuP, kMHRelTol, u, P);
  if (Failed()) return;
  const Extended v = MHVolumeTP(T, P);
  SetState(T, P, u + kMHJEnergy * P * v, MHEntropy(T, v), v, kMHVapour);
  MHStateU = u;
}

void PairPs(Extended P, Extended s) {
  if (NegativePressure(P)) return;
  if (P >= Pc()) return StateAboveCriticalPressure(P, kPropEntropy, s);
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  const Extended vg = MHVolumeTP(Td, P);
  const Extended sg = MHEntropy(Td, vg);
  if (s > sg || P > Pc()) {
    ErrCode = 0;
    Extended T = MHTc() + 10;
    MHSecantSolve(T, ResidualTsP, kMHRelTol, s, P);
    if (Failed()) return;
    return SetVapour(T, P, MHVolumeTP(T, P));
  }
  if (Failed()) return;
  const Extended vf = LiquidVolume(Tb);
  const Extended hfg = MHLatentHeat(P, vf, vg, Tb);
  const Extended x = 1 - (sg - s) / (hfg / Tb);
  const Extended T = Tb + x * (Td - Tb);
  if (x >= 0 && vf <= vg) {
    return SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, s, vf + x * (vg - vf), x);
  }
  PairSx(s, 0);
  if (Failed()) return;
  MHStateX = kMHLiquid;
  MHStateV = LiquidVolume(Tb);
  MHStateP = P;
  MHStateH = MHStateU + kMHJEnergy * P * MHStateV;
}

// Newton on T along the isochore v for a single-phase (P, v).
void NewtonTemperature(Extended P, Extended v) {
  const Extended tolerance = glide ? 1e-4L : 1e-5L;
  Extended T = MHTc() + 10, dT = 0, rPrevious = 0;
  int32_t pass = 0;
  for (;;) {
    ++pass;
    Extended r = MHPressure(T, v) - P;
    for (int32_t back = 0; pass > 1 && back < 10 && std::fabs(r) > std::fabs(rPrevious); ++back) {
      T -= dT / 1.7L;
      r = MHPressure(T, v) - P;
    }
    CheckUserAbort();
    const Extended next = T - r / MHdPdT(T, v);
    dT = next - T;
    T = next;
    rPrevious = r;
    if (!std::isfinite(T)) ErrCode = kMsgStateNotConverged;
    if (!(std::fabs(dT) >= tolerance) || pass > kMHMostPasses || ErrCode > 0) break;
  }
  if (Failed()) return;
  if (pass > kMHMostPasses) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  SetVapour(T, P, v);
}

void PairPv(Extended P, Extended v) {
  if (v > MHCoef(kMHVCrit) && P > Pc()) return NewtonTemperature(P, v);
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed()) return;
  const Extended vg = MHVolumeTP(Td, P);
  if (v > vg) return NewtonTemperature(P, v);
  const Extended vf = LiquidVolume(Tb);
  const Extended x = (v - vf) / (vg - vf);
  const Extended T = Tb + x * (Td - Tb);
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  if (x >= 0 && vf <= vg) {
    return SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, MHEntropy(T, vg) - (1 - x) * hfg / T, v, x);
  }
  PairVx(v, 0);
  if (Failed()) return;
  if (MHSatPressure(MHStateT) < P) {
    MHStateX = kMHLiquid;
    MHStateP = P;
    MHStateH = MHStateU + kMHJEnergy * P * MHStateV;
  }
}

void PairPx(Extended P, Extended x) {
  if (QualityOutOfRange(x)) return;
  if (P > Pc()) {
    return RefuseAboveCritical();
  }
  Extended Tb = 0, Td = 0;
  MHSatTemperatures(P, Tb, Td, glide);
  if (Failed()) return;
  const Extended T = Tb + x * (Td - Tb);
  const Extended vf = LiquidVolume(Tb);
  const Extended vg = MHVolumeTP(T, P);
  const Extended hfg = MHLatentHeat(P, vf, vg, T);
  SetState(T, P, MHEnthalpy(T, vg, P) - (1 - x) * hfg, MHEntropy(T, vg) - (1 - x) * hfg / T,
           vg - (1 - x) * (vg - vf), x);
}

// ---- pairs with x ----

// The state of quality x at T on the bubble line (the pressure reported by
// (h, x) and (u, x)) or between the lines.
void SaturatedAt(Extended T, Extended x, bool bubblePressure) {
  const Extended P = bubblePressure ? MHSatPressure(T) : PressureAtQuality(T, x);
  const SatPairRec sat = SatPairAt(T, P);
  SetState(T, P, sat.hg - (1 - x) * sat.hfg, sat.sg - (1 - x) * sat.hfg / T, sat.vg - (1 - x) * (sat.vg - sat.vf),
           x);
}

// The temperature of quality x with the given property: a scan for the start,
// then the secant; false on a refusal or failure.
bool SaturatedTemperature(MHResidualFn residual, Extended value, Extended x, Extended step, int32_t most,
                          Extended& T) {
  if (QualityOutOfRange(x)) return false;
  T = ScanTemperature(residual, value, x, step, most);
  MHSecantSolve(T, residual, kMHRelTol, value, x);
  return !Failed();
}

void PairHx(Extended h, Extended x) {
  Extended T = 0;
  if (!SaturatedTemperature(ResidualThx, h, x, -0.1L, 9, T)) return;
  SaturatedAt(T, x, true);
  MHStateH = h;
  MHStateU = MHEnergyFromEnthalpy();
}

void PairUx(Extended u, Extended x) {
  if (QualityOutOfRange(x)) return;
  Extended T = 0.8L * MHTc();
  MHSecantSolve(T, ResidualTux, kMHRelTol, u, x);
  if (Failed()) return;
  SaturatedAt(T, x, true);
  MHStateU = u;
  MHStateH = u + kMHJEnergy * MHStateP * MHStateV;
}

void PairSx(Extended s, Extended x) {
  Extended T = 0;
  if (!SaturatedTemperature(ResidualTsx, s, x, -0.05L, 16, T)) return;
  if (T > MHTc()) return RefuseAboveCritical();
  SaturatedAt(T, x, false);
  MHStateS = s;
}

void PairVx(Extended v, Extended x) {
  Extended T = 0;
  if (!SaturatedTemperature(ResidualTvx, v, x, -0.05L, 16, T)) return;
  SaturatedAt(T, x, false);
  MHStateV = v;
  MHStateU = MHEnergyFromEnthalpy();
}

// ---- pairs of two caloric or volumetric properties ----

// Which two properties the quality mismatch compares.
enum MismatchKind : int32_t { kHv, kUv, kSv, kHs, kUs };
MismatchKind mismatch = kHv;

// The two qualities the given pair implies at T on the bubble line: their
// difference is the residual, their average the state's quality.
Extended QualityMismatch(Extended T, Extended a, Extended b) {
  const Extended P = MHSatPressure(T);
  MHStateP = P;
  MHStateT = T;
  const SatPairRec sat = SatPairAt(T, P);
  const Extended sf = sat.sg - sat.hfg / T;
  const auto quality = [&](Extended vv) { return (vv - sat.vf) / (sat.vg - sat.vf); };
  const auto qualityS = [&](Extended s) { return (s - sf) / (sat.hfg / T); };
  const auto qualityH = [&](Extended h) { return (h - (sat.hg - sat.hfg)) / sat.hfg; };
  Extended x1 = 0, x2 = 0;
  switch (mismatch) {
    case kHv:
      x1 = qualityH(a), x2 = quality(b);
      break;
    case kUv:
      x1 = qualityH(a + kMHJEnergy * P * b), x2 = quality(b);
      break;
    case kSv:
      x1 = qualityS(a), x2 = quality(b);
      break;
    case kHs:
    case kUs: {
      x2 = qualityS(b);
      Extended h = a;
      if (mismatch == kUs) h = a + kMHJEnergy * P * (x2 > 1 ? sat.vg : sat.vf + x2 * (sat.vg - sat.vf));
      x1 = qualityH(h);
      break;
    }
  }
  MHStateX = (x1 + x2) / 2;
  MHStateV = sat.vf + MHStateX * (sat.vg - sat.vf);
  if (mismatch == kHv || mismatch == kUv || mismatch == kSv) MHStateV = b;
  const Extended r = x1 - x2;
  if (!std::isfinite(r)) ErrCode = kMsgStateNotConverged;
  return r;
}

// Secant on the mismatch from T0 and T1; true when it met 1e-5.
bool MismatchSecant(Extended T0, Extended T1, Extended a, Extended b, Extended damping) {
  Extended r0 = QualityMismatch(T0, a, b);
  Extended r1 = QualityMismatch(T1, a, b);
  for (int32_t pass = 0; pass < kMHMostPasses && !Failed(); ++pass) {
    if (std::fabs(r1) < 1e-5L) {
      // Within 1e-5 the quality is still off by as much; undamped steps on to
      // where T stands still give the state as exactly as the pair allows.
      Extended bestT = T1, bestR = r1;
      for (int32_t k = 0; k < 10 && r1 != r0 && !Failed(); ++k) {
        const Extended T2 = T1 - r1 * (T1 - T0) / (r1 - r0);
        if (!(std::fabs(T2 - T1) > 1e-14L * T1)) break;
        T0 = T1;
        r0 = r1;
        T1 = T2;
        r1 = QualityMismatch(T1, a, b);
        if (std::fabs(r1) < std::fabs(bestR)) bestT = T1, bestR = r1;
      }
      ErrCode = 0;
      // The state variables are those of the last evaluation: that of the best T.
      if (T1 != bestT) QualityMismatch(bestT, a, b);
      return !Failed();
    }
    const Extended T2 = T1 - damping * r1 * (T1 - T0) / (r1 - r0);
    T0 = T1;
    r0 = r1;
    T1 = T2;
    r1 = QualityMismatch(T1, a, b);
  }
  return !Failed() && std::fabs(r1) < 1e-5L;
}

// The state at the end of the mismatch search, completed at its quality.
void CompleteTwoPhase(Extended a, bool aIsU, Extended s) {
  MHStateS = s;
  if (aIsU) {
    MHStateU = a;
    MHStateH = a + kMHJEnergy * MHStateP * MHStateV;
  } else {
    MHStateH = a;
    MHStateU = MHEnergyFromEnthalpy();
  }
}

// Newton in (T, P) for a single-phase vapour given by two properties; Steps
// are the minimal difference steps, Limit the caps on twice the step (0: none).
template <typename Residuals>
void NewtonTP(Extended& T, Extended& P, Residuals residuals, Extended minStepT, Extended relStep, Extended minStepP,
              bool limited, bool strict) {
  for (int32_t iteration = 1;; ++iteration) {
    if (iteration > kMHMostPasses) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    CheckUserAbort();
    if (ErrCode == 58) return;
    Extended R1 = 0, R2 = 0;
    residuals(T, P, R1, R2);
    const Extended hT = MaxValue(relStep * T, minStepT), hP = MaxValue(relStep * P, minStepP);
    Extended a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    residuals(T + hT, P, a1, a2);
    residuals(T, P + hP, b1, b2);
    const Extended j11 = (a1 - R1) / hT, j21 = (a2 - R2) / hT, j12 = (b1 - R1) / hP, j22 = (b2 - R2) / hP;
    const Extended det = j11 * j22 - j12 * j21;
    Extended dT2 = 2 * -(R1 * j22 - R2 * j12) / det, dP2 = 2 * -(j11 * R2 - j21 * R1) / det;
    if (!std::isfinite(dT2) || !std::isfinite(dP2)) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    if (limited) {
      dT2 = MaxValue(MinValue(dT2, 100), -100);
      dP2 = MaxValue(MinValue(dP2, 20), -20);
    }
    const Extended before = R1 * R1 + R2 * R2;
    Extended dT = 0, dP = 0;
    for (int32_t trial = 0; trial < 2; ++trial) {
      dT2 /= 2;
      dP2 /= 2;
      dT = dT2;
      dP = dP2;
      Extended Ptrial = P + dP;
      if (limited && Ptrial < 0.01L) Ptrial = 0.01L;
      Extended n1 = 0, n2 = 0;
      residuals(T + dT, Ptrial, n1, n2);
      if (n1 * n1 + n2 * n2 < before) break;
      if (strict && (ErrCode > 0 || CancelFlag)) break;
    }
    T += dT;
    P += dP;
    if (limited && P < 0.01L) P = 0.01L;
    if ((std::fabs(dT) < 1e-5L && std::fabs(dP) < 1e-5L) || CancelFlag) return;
  }
}

void PairCaloricWithSFromSaturation(Extended a, Extended s, bool aIsU);

// (h, s) or (u, s) of a state above TCrit: the isentrope's pressure at each
// trial T (VapourAtT), the temperature by a bracket on h or u.
bool CaloricWithSAboveCritical(Extended a, Extended s, bool aIsU) {
  const auto residual = [&](Extended T) {
    VapourAtT(T, kPropEntropy, s);
    if (Failed()) return Extended{kMHFailed};
    return (aIsU ? MHStateU : MHStateH) - a;
  };
  // Up from TCrit by steps of 2 % as long as the isentrope is within reach,
  // to the first step across which h (or u) passes the given value.
  Extended lo = MHTc() * (1 + 1e-6L), rLo = residual(lo);
  for (int32_t k = 1; k <= 30 && !Failed(); ++k) {
    const Extended hi = MHTc() * (1 + 0.02L * k), rHi = residual(hi);
    if (Failed()) break;
    if ((rLo < 0) != (rHi < 0)) {
      Extended T = 0;
      if (!FindBracketedRoot(residual, lo, hi, NAN, 0, T)) break;
      VapourAtT(T, kPropEntropy, s);
      return !Failed();
    }
    lo = hi;
    rLo = rHi;
  }
  ErrCode = 0;
  return false;
}

void PairCaloricWithS(Extended a, Extended s, bool aIsU) {
  PairCaloricWithSFromSaturation(a, s, aIsU);
  if (!Failed() && MHStateT <= kMHHighestReduced * MHTc() && MHStateT >= kMHLowestReduced * MHTc()) return;
  const int32_t error = ErrCode;
  const std::array<Extended, 7> state = {MHStateT, MHStateP, MHStateH, MHStateU, MHStateS, MHStateV, MHStateX};
  if (CaloricWithSAboveCritical(a, s, aIsU)) return;
  ErrCode = error;
  MHStateT = state[0], MHStateP = state[1], MHStateH = state[2], MHStateU = state[3];
  MHStateS = state[4], MHStateV = state[5], MHStateX = state[6];
}

void PairCaloricWithSFromSaturation(Extended a, Extended s, bool aIsU) {
  if (!aIsU) {
    PairSx(s, 0);
    if (!Failed()) {
      const Extended Pcand = (a - MHStateU) / (kMHJEnergy * MHStateV);
      if (Pcand > MHSatPressure(MHStateT)) {
        MHStateP = Pcand;
        MHStateH = a;
        MHStateX = 0;
        return;
      }
    }
  }
  ErrCode = 0;
  mismatch = aIsU ? kUs : kHs;
  Extended T0 = 0.95L * MHTc(), best = -1;
  // 0.95 Tc down to 0.1 Tc by 0.05 Tc.
  for (int32_t step = 0; step <= 17; ++step) {
    const Extended T = (0.95L - 0.05L * step) * MHTc();
    const Extended r = std::fabs(QualityMismatch(T, a, s));
    if (MHStateX >= 0 && (best < 0 || r < best)) {
      best = r;
      T0 = T;
    }
  }
  ErrCode = 0;
  QualityMismatch(1.05L * T0, a, s);
  const Extended T1 = MHStateX < 0 ? 0.96L * T0 : 1.05L * T0;
  const bool converged = MismatchSecant(T0, T1, a, s, 0.8L);
  const Extended x = MHStateX;
  if (converged && x >= 0 && x <= 1) return CompleteTwoPhase(a, aIsU, s);
  if (x < 1) return CompleteTwoPhase(a, aIsU, s);
  ErrCode = 0;
  Extended T = MHStateT, P = MHStateP;
  NewtonTP(
      T, P,
      [&](Extended t, Extended p, Extended& R1, Extended& R2) {
        MHStateV = MHVolumeTP(t, p);
        R1 = MHEntropy(t, MHStateV) - s;
        const Extended h = aIsU ? a + kMHJEnergy * p * MHStateV : a;
        R2 = MHEnthalpy(t, MHStateV, p) - h;
      },
      0.05L, 0.005L, 0.05L, true, false);
  if (Failed()) return;
  const Extended v = MHVolumeTP(T, P);
  SetState(T, P, aIsU ? a + kMHJEnergy * P * v : a, s, v, kMHVapour);
  if (aIsU) MHStateU = a;
}

void PairCaloricWithV(Extended a, Extended v, bool aIsU) {
  mismatch = aIsU ? kUv : kHv;
  const Extended T0 = ScanTemperature(QualityMismatch, a, v, -0.05L, 16);
  const bool converged = MismatchSecant(T0, 1.05L * T0, a, v, 1);
  if (converged && MHStateT <= MHTc() && MHStateX <= 1) {
    const Extended T = MHStateT, x = MHStateX;
    const SatPairRec sat = SatPairAt(T, MHStateP);
    CompleteTwoPhase(a, aIsU, (1 - x) * (sat.sg - sat.hfg / T) + x * sat.sg);
    MHStateV = v;
    return;
  }
  ErrCode = 0;
  Extended T = 460, P = 20;
  NewtonTP(
      T, P,
      [&](Extended t, Extended p, Extended& R1, Extended& R2) {
        R1 = MHVolumeTP(t, p) - v;
        const Extended h = aIsU ? a + kMHJEnergy * p * v : a;
        R2 = MHEnthalpy(t, v, p) - h;
        if (!std::isfinite(R1) || !std::isfinite(R2)) {
          ErrCode = kMsgStateNotConverged;
          R1 = R2 = kMHFailed;
        }
      },
      1e-5L, 1e-5L, 1e-5L, false, true);
  if (Failed() || !(P > 0)) {
    // A dilute vapour (several cubic metres a kilogram) lies too far from the
    // start for Newton's steps, which fail or end at no pressure; along an
    // isochore h and u rise with T, so a bracket over the temperatures holds
    // it.
    const int32_t failure = Failed() ? ErrCode : kMsgStateNotConverged;
    ErrCode = 0;
    const auto residual = [&](Extended t) {
      const Extended p = MHPressure(t, v), h = MHEnthalpy(t, v, p);
      return (aIsU ? h - kMHJEnergy * p * v : h) - a;
    };
    if (!FindBracketedRoot(residual, 0.5L * MHTc(), 4 * MHTc(), NAN, 0, T)) {
      ErrCode = failure;
      return;
    }
    P = MHPressure(T, v);
  }
  SetState(T, P, aIsU ? a + kMHJEnergy * P * v : a, MHEntropy(T, v), v, kMHVapour);
  if (aIsU) MHStateU = a;
}

void PairSv(Extended s, Extended v) {
  mismatch = kSv;
  const Extended T0 = ScanTemperature(QualityMismatch, s, v, -0.05L, 16);
  const bool converged = MismatchSecant(T0, 1.05L * T0, s, v, 1);
  if (!converged || MHStateX > 1) {
    ErrCode = 0;
    Extended T = 0.8L * MHTc();
    MHSecantSolve(T, ResidualTsv, kMHRelTol, s, v);
    if (Failed()) return;
    return SetVapour(T, MHPressure(T, v), v);
  }
  const Extended T = MHStateT, x = MHStateX;
  const SatPairRec sat = SatPairAt(T, MHStateP);
  MHStateS = s;
  MHStateV = v;
  MHStateH = sat.hg - (1 - x) * sat.hfg;
  MHStateU = MHEnergyFromEnthalpy();
}

}  // namespace

void SolveMHPair(int32_t SubstanceCode, bool GlideFlag, int32_t Lo, Extended a, int32_t Hi, Extended b) {
  substanceCode = SubstanceCode;
  glide = GlideFlag;
  switch (Lo * 10 + Hi) {
    case 12: return PairTP(a, b);
    case 13: return PairTh(a, b);
    case 14: return PairTu(a, b);
    case 15: return PairTs(a, b);
    case 16: return PairTv(a, b);
    case 17: return TwoPhaseTx(a, b);
    case 23: return PairPh(a, b);
    case 24: return PairPu(a, b);
    case 25: return PairPs(a, b);
    case 26: return PairPv(a, b);
    case 27: return PairPx(a, b);
    case 35: return PairCaloricWithS(a, b, false);
    case 36: return PairCaloricWithV(a, b, false);
    case 37: return PairHx(a, b);
    case 45: return PairCaloricWithS(a, b, true);
    case 46: return PairCaloricWithV(a, b, true);
    case 47: return PairUx(a, b);
    case 56: return PairSv(a, b);
    case 57: return PairSx(a, b);
    case 67: return PairVx(a, b);
    default:
      // (h, u) among them.
      ErrCode = kMsgNoCorrelation;
      return;
  }
}
