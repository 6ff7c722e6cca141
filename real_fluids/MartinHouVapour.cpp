// The fluid region of the Martin-Hou fluids (vapour, or above TCrit): a pair's
// states along the isotherm or the isobar, or of two values, where the
// equation holds a state.
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "substances/BracketedRoot.h"
#include "substances/SubstanceMessages.h"

namespace mhpairs {

namespace {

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

// The volume at which the isotherm T, followed down from the dilute gas,
// stops rising in pressure.
Extended VapourBranchTop(Extended T) {
  Extended v = 4 * MHCoef(kMHVCrit), next = v;
  for (int32_t n = 0; n < 200; ++n) {
    next = 0.97L * v;
    if (!(next > MHCoef(kMHCovolB)) || !(MHdPdv(T, next) < 0)) break;
    v = next;
  }
  // Narrowed between the last rising volume and the first that is not.
  Extended low = next, high = v;
  for (int32_t n = 0; n < 60 && low > MHCoef(kMHCovolB); ++n) {
    const Extended mid = (low + high) / 2;
    (MHdPdv(T, mid) < 0 ? high : low) = mid;
  }
  return high;
}

// The densest fluid state at T: the saturated vapour below TCrit; above it,
// the last volume down from four critical volumes at which the isotherm still
// rises and the pressure is in range.
Extended ComputeFluidVolumeFloor(Extended T) {
  if (T < MHTc()) {
    const Extended saturated = MHVapourVolume(T, DewPressure(T));
    if (ErrCode != kMsgNoVapourNearCritical) return saturated;
    // Close to TCrit the dew pressure may lie above the vapour branch of the
    // isotherm while the vapours below the branch's top are states all the
    // same (the forward call gives them): the densest is where the branch
    // turns.
    ErrCode = 0;
    return VapourBranchTop(T);
  }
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

// The sweeps ask for the floor at the same temperatures again and again:
// the residual and the edge search of one call sweep the same points, and
// the next call's sweeps take them again. Floors are kept by T with the
// error code they were asked with, for the coefficients they were computed
// from and the glide (the key's lowest bit).
struct FloorMemo {
  uint64_t key = 0;
  int32_t errIn = 0, errOut = 0;
  Extended T = 0, v = 0;
};
constexpr size_t kFloorMemoBits = 10;
// Filled when the program starts, as the vapour volumes' table is.
std::vector<FloorMemo> floorMemos(size_t{1} << kFloorMemoBits);

Extended FluidVolumeFloor(Extended T) {
  FloorMemo& memo = floorMemos[MHKeptSlot(T, 0, kFloorMemoBits)];
  const int32_t errIn = ErrCode;
  const uint64_t key = 2 * MHCoefficientGeneration() + (glide ? 1 : 0);
  if (memo.key == key && memo.T == T && memo.errIn == errIn) {
    ErrCode = memo.errOut;
    return memo.v;
  }
  const Extended v = ComputeFluidVolumeFloor(T);
  // A floor cut short by the user is no floor to keep.
  if (CancelFlag) return v;
  memo = {key, errIn, ErrCode, T, v};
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
  // Close to the highest pressure h may pass its minimum inside the first
  // cell, fitting two states there.
  const Extended lnFloor = std::log(floor);
  for (const Extended lnV : DipRootsNextToEnd(f, lnFloor, lnFloor + (dense - lnFloor) / 40)) roots.push_back(lnV);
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
  // fluid is defined. Near and above PCrit an isotherm's loop may cut the
  // isobar into stretches (R410A's vapour just above TCrit, then none over
  // some kelvin, then the fluid again), each of which needs points of its
  // own, and two of them may hold the value.
  std::vector<Extended> roots;
  if (P > 0.9L * Pc()) {
    const Extended near = MaxValue(1.1L * Tc, lo * (1 + 1e-3L));
    roots = SweepDefined(property, lo * (1 + 1e-12L), near, 64);
    const std::vector<Extended> far = SweepDefined(property, near, HighestT(), 16);
    roots.insert(roots.end(), far.begin(), far.end());
  } else {
    roots = SweepDefined(property, lo * (1 + 1e-12L), HighestT(), 1);
  }
  for (const Extended T : roots) {
    ErrCode = 0;
    KeepFluid(T, MHVapourVolume(T, P), P);
  }
}

// The fluid with an entropy S and a value A of Kind close to TCrit, where
// the isotherms of a set that turns back on them (R410A's) no longer rise in
// s all along: one s may fit two or three volumes of an isotherm, and their
// number changes within tenths of a kelvin. Along the volume s rises with T,
// so each volume has one temperature of the entropy, and the volumes are
// swept instead. Asked only where no other state has the values, as it costs
// some thousand entropies.
void FluidOfEntropyNearCritical(int32_t kind, Extended a, Extended s) {
  const Extended Tc = MHTc(), vc = MHCoef(kMHVCrit);
  const Extended low = 0.97L * Tc, high = 1.1L * Tc;
  const auto temperatureOf = [&](Extended v) -> Extended {
    const RootResidual sOf = [&](Extended T) { return MHEntropy(T, v) - s; };
    Extended T = NAN;
    if (!FindBracketedRoot(sOf, low, high, NAN, 0, T)) {
      ErrCode = 0;
      return NAN;
    }
    // Below TCrit only the vapour beyond the saturated (or densest) vapour.
    if (T < Tc && !(v >= FluidVolumeFloor(T))) T = NAN;
    ErrCode = 0;
    return T;
  };
  const RootResidual residual = [&](Extended lnV) {
    const Extended v = std::exp(lnV), T = temperatureOf(v);
    if (!std::isfinite(T) || !MHFluidSound(T, v)) return static_cast<Extended>(NAN);
    return FluidProperty(T, v, kind) - a;
  };
  for (const Extended lnV : SweepDefined(residual, std::log(0.5L * vc), std::log(20 * vc), 96)) {
    const Extended v = std::exp(lnV), T = temperatureOf(v);
    if (std::isfinite(T)) KeepFluid(T, v);
  }
  ErrCode = 0;
  if (!found.states.empty()) return;
  // Inside the loop s need not rise with T along a volume either: the
  // isotherms are swept, each volume of the entropy counted from the
  // densest followed over T on its own.
  const auto volumes = [&](Extended T) {
    std::vector<Extended> branch;
    const Extended floor = FluidVolumeFloor(T);
    if (Failed()) return branch;
    const RootResidual sOf = [&](Extended lnV) { return MHEntropy(T, std::exp(lnV)) - s; };
    for (const Extended lnV : SweepRoots(sOf, std::log(floor), std::log(FluidVolumeCeiling(T)), 32, 0)) {
      branch.push_back(std::exp(lnV));
    }
    return branch;
  };
  for (size_t k = 0; k < 3; ++k) {
    const auto volumeAt = [&](Extended T) -> Extended {
      const std::vector<Extended> v = volumes(T);
      return k < v.size() ? v[k] : static_cast<Extended>(NAN);
    };
    const RootResidual alongT = [&](Extended T) {
      const Extended v = volumeAt(T);
      if (!std::isfinite(v) || !MHFluidSound(T, v)) return static_cast<Extended>(NAN);
      return FluidProperty(T, v, kind) - a;
    };
    for (const Extended T : SweepDefined(alongT, low, high, 32)) {
      ErrCode = 0;
      const Extended v = volumeAt(T);
      if (std::isfinite(v) && std::fabs(MHEntropy(T, v) - s) <= 1e-9L * (1 + std::fabs(s))) KeepFluid(T, v);
    }
  }
  ErrCode = 0;
}

// Above TCrit an isentrope ends where it reaches the highest pressure, and
// the temperatures at which its volume lies in the range may form a stretch
// narrower than a cell of the sweeps over T, which then pass it by (R507A's
// is 0.9 K wide at 345.5 K, where the cells are 2.2 K, and held a state
// 1e-4 kPa below the highest pressure). The end is found along the highest
// isobar, where s rises with T; where the point of those sweeps below it
// holds no state, the stretch between was passed by, and is swept on its own:
// the zeros of Residual there. The isobar's span of s is the coefficients'
// own and is kept for them, so that an entropy outside it costs nothing.
std::vector<Extended> SweepBesideTopIsobar(const RootResidual& residual, Extended s) {
  const Extended Tc = MHTc(), top = PMax(), from = Tc * (1 + 1e-12L);
  const RootResidual sAtTop = [&](Extended T) {
    const Extended v = MHVapourVolume(T, top);
    if (Failed() || !MHFluidSound(T, v)) return static_cast<Extended>(NAN);
    return MHEntropy(T, v);
  };
  thread_local struct {
    uint64_t generation = 0;
    Extended coldest = 0, sLow = 0, sHigh = 0;
  } span;
  if (span.generation != MHCoefficientGeneration()) {
    const int32_t pending = ErrCode;
    span = {MHCoefficientGeneration(), NAN, NAN, NAN};
    // The isobar holds a state from a little above TCrit, where the
    // isotherms that turn back near it no longer reach the pressure.
    const Extended warm = HighestT();
    if (std::isfinite(Quietly(sAtTop, warm))) {
      // To a ten-millionth of the span: only isentropes that reach the
      // highest pressure within some 1e-5 K of its coldest state are left
      // to the sweeps alone.
      Extended out = from, in = warm;
      if (std::isfinite(Quietly(sAtTop, from))) in = from;
      for (int32_t n = 0; n < 24 && in != from; ++n) {
        const Extended mid = (out + in) / 2;
        (std::isfinite(Quietly(sAtTop, mid)) ? in : out) = mid;
      }
      span.coldest = in;
      span.sLow = Quietly(sAtTop, span.coldest);
      span.sHigh = Quietly(sAtTop, warm);
    }
    ErrCode = pending;
  }
  if (!(s > span.sLow && s < span.sHigh)) return {};
  // Above its coldest state the isobar holds a state all along: the test of
  // the volume's soundness, which costs more than the volume, is left out,
  // and the end is wanted only to tell the points of the sweeps apart.
  const RootResidual beyond = [&](Extended T) {
    const Extended v = MHVapourVolume(T, top);
    return Failed() ? static_cast<Extended>(NAN) : MHEntropy(T, v) - s;
  };
  Extended end = 0;
  std::vector<Extended> roots;
  if (FindBracketedRoot(beyond, span.coldest, HighestT(), NAN, 0, end, 1e-9L)) {
    const Extended split = 1.1L * Tc, start = end < split ? from : split;
    const Extended cell = ((end < split ? split : HighestT()) - start) / 16;
    const Extended below = start + std::floor((end - start) / cell) * cell;
    if (!std::isfinite(Quietly(residual, below))) {
      roots = SweepDefined(residual, below, end, 8);
    } else {
      // The sweeps' last cell ends where the isentrope reaches the highest
      // pressure, and a residual may dip through zero and back within it
      // (R14's u along its isentrope passes a minimum a kelvin below that
      // end, and two states have the values there) with no change of sign
      // at the points: the dip is looked for next to the end.
      const Extended inner = MaxValue(start, end - cell);
      Extended edge = end;
      if (!std::isfinite(Quietly(residual, edge))) edge = DefinedEdge(residual, end, inner);
      roots = DipRootsNextToEnd(residual, edge, inner);
    }
  }
  ErrCode = 0;
  return roots;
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
  std::vector<Extended> roots = SweepBelowCritical(residual, 1e-12L, 36, true);
  for (const auto& range : {std::pair{Tc * (1 + 1e-12L), 1.1L * Tc}, std::pair{1.1L * Tc, HighestT()}}) {
    const Extended from = range.first, to = range.second;
    constexpr int32_t kCoarse = 16;
    // The coarse grid's points at which the residual is undefined.
    std::vector<bool> undefined(kCoarse + 1, false);
    const RootResidual watched = [&](Extended T) {
      const Extended f = residual(T);
      for (int32_t i = 0; i <= kCoarse; ++i) {
        if (T == (i == kCoarse ? to : from + (to - from) * i / kCoarse)) undefined[i] = !std::isfinite(f);
      }
      return f;
    };
    std::vector<Extended> more = SweepDefined(watched, from, to, kCoarse);
    // A dense isochore just above TCrit holds states only over a kelvin or
    // so, between where its isotherms turn back and where its pressure
    // passes the highest (R404A's of 0.0010043 m3/kg from 345.4 to 346.5 K),
    // which a cell of the coarse sweep may hold whole, both its ends
    // undefined, below the first state the coarse sweep meets: where it
    // finds none there, a fine one looks. (A cell with a defined end has its
    // edge found by the sweep itself; the fluid the residual leaves
    // undefined beyond its defined stretch, where the second value lies
    // past the densest state, is no window. An isentrope's densest state
    // grows in s with T, so where it is past the value at one T it is past
    // it at every warmer one: only an isochore holds such a window.)
    bool hidden = false;
    for (int32_t i = 0; i < kCoarse && undefined[i]; ++i) hidden = hidden || undefined[i + 1];
    if (more.empty() && from < Tc * 1.001L && hidden && hi == kPropVolume) more = SweepDefined(residual, from, to, 128);
    roots.insert(roots.end(), more.begin(), more.end());
  }
  if (hi == kPropEntropy) {
    const std::vector<Extended> more = SweepBesideTopIsobar(residual, b);
    roots.insert(roots.end(), more.begin(), more.end());
  }
  // A vapour within a rounding of its dew line lies next to the edge where
  // the residual turns to follow the saturated vapour, which passes a zero
  // of its own close by: the sweep's cell holds three zeros and narrows to
  // the other one. Each edge below TCrit (where the saturated vapour has the
  // second value) starts a search of its own, outward along the vapour, as
  // far as a sweep's cell reaches near the lowest temperature (the vapour's
  // zero may lie some kelvin beyond the edge with the saturated vapour's
  // zero in the same cell).
  if (hi == kPropEntropy || hi == kPropVolume) {
    const auto beyondEdge = [&](Extended T) {
      const Extended floor = FluidVolumeFloor(T);
      return hi == kPropVolume ? b - floor : b - MHEntropy(T, floor);
    };
    for (const Extended edge : SweepBelowCritical(beyondEdge, 1e-12L, 36, true)) {
      ErrCode = 0;
      const Extended side = beyondEdge(edge * (1 + 1e-12L)) > 0 ? 1 : -1;
      const Extended start = edge * (1 + side * 1e-12L), first = residual(start);
      Extended last = start;
      for (Extended step = 4e-12L; step < 0.1L; step *= 4) {
        const Extended T = edge * (1 + side * step);
        if (!(T < Tc)) break;
        const Extended r = residual(T);
        if (!std::isfinite(first) || !std::isfinite(r)) break;
        if ((r > 0) != (first > 0)) {
          Extended root = 0;
          if (FindBracketedRoot(residual, MinValue(last, T), MaxValue(last, T), NAN, 0, root)) roots.push_back(root);
          break;
        }
        last = T;
      }
    }
    ErrCode = 0;
  }
  for (const Extended T : roots) {
    ErrCode = 0;
    const Extended v = volumeAt(T);
    if (!std::isfinite(v)) continue;
    const Extended second = FluidProperty(T, v, hi);
    if (std::fabs(second - b) <= 1e-9L * (1 + std::fabs(b))) KeepFluid(T, v);
  }
  if (hi == kPropEntropy && found.states.empty() && found.outOfRange == 0) FluidOfEntropyNearCritical(lo, a, b);
}

}  // namespace

void FluidStates(int32_t lo, Extended a, int32_t hi, Extended b) {
  if (hi == kPropQuality) return;
  if (lo == kPropTemperature) return FluidAtT(a, hi, b);
  if (lo == kPropPressure) return FluidAtP(a, hi, b);
  FluidOfTwo(lo, a, hi, b);
}

}  // namespace mhpairs
