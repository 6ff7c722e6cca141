#include "real_fluids/HelmholtzFluid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <unordered_map>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/BracketedRoot.h"
#include "substances/SubstanceMessages.h"

Extended THelmholtzFluid::IsIdealGas() { return 0; }

Extended THelmholtzFluid::MolarMass() { return FluidMolarMass; }

Extended THelmholtzFluid::T_crit() {
  ConvertUnitsOn = true;
  Extended T = TCrit;
  SIToUserUnits(kPropTemperature, T);
  return T;
}

Extended THelmholtzFluid::P_crit() {
  Extended P = PCrit;
  SIToUserUnits(kPropPressure, P);
  return P;
}

Extended THelmholtzFluid::v_crit() {
  Extended v = VCrit;
  SIToUserUnits(kPropVolume, v);
  return UnitSettings.MolarBasis != 0 ? v * FluidMolarMass : v;
}

Extended THelmholtzFluid::StateProperty(int32_t Wanted, const TPropArgs& Args) {
  const TPropArgs args = Args;
  SkipRangeCheck = 0;
  SolveFluidState(*this, ArgCount, Wanted, ArgKind[0], ArgKind[1], args[0], args[1]);
  return PropResults[Wanted - 1];
}

Extended THelmholtzFluid::Temperature(const TPropArgs& Args) { return StateProperty(kPropTemperature, Args); }
Extended THelmholtzFluid::Pressure(const TPropArgs& Args) { return StateProperty(kPropPressure, Args); }
Extended THelmholtzFluid::Enthalpy(const TPropArgs& Args) { return StateProperty(kPropEnthalpy, Args); }
Extended THelmholtzFluid::IntEnergy(const TPropArgs& Args) { return StateProperty(kPropIntEnergy, Args); }
Extended THelmholtzFluid::Entropy(const TPropArgs& Args) { return StateProperty(kPropEntropy, Args); }
Extended THelmholtzFluid::Volume(const TPropArgs& Args) { return StateProperty(kPropVolume, Args); }
Extended THelmholtzFluid::Quality(const TPropArgs& Args) { return StateProperty(kPropQuality, Args); }

void THelmholtzFluid::TemperatureOutOfRange(const std::string& Provided) {
  ErrCode = kMsgTemperatureOutOfRange;
  ErrParam[1] = RangeLimitText(TMin) + " < T [K] < " + RangeLimitText(TMax);
  ErrParam[2] = Provided;
  if (HelpContext > 0) HelpContextId = HelpContext;
}

// The range names the lowest pressure that is taken, so that a positive
// pressure below it is not told that it lies outside "0 < P".
void THelmholtzFluid::PressureOutOfRange() {
  ErrCode = kMsgPressureRange;
  ErrParam[1] = RangeLimitText(kFluidLowestPressure) + " < P [kPa] < " + RangeLimitText(PMax);
  if (HelpContext > 0) HelpContextId = HelpContext;
}

bool THelmholtzFluid::CheckFluidRange(int32_t Kind, Extended Value) {
  if (Kind == kPropTemperature && !(Value >= TMin && Value <= TMax)) {
    TemperatureOutOfRange(RefusedValueText(Value, Value < TMin ? TMin : TMax) + " K");
    return false;
  }
  if (Kind == kPropPressure && !(Value >= kFluidLowestPressure && Value <= PMax)) {
    PressureOutOfRange();
    return false;
  }
  return true;
}

// The denominators are the differences of the perturbed arguments as
// computed, which keeps the rounding of the steps out of the derivative.
Extended THelmholtzFluid::NumDerivByDelta(Extended Tau, Extended Delta) {
  const Extended hi = 1.001L * Delta, lo = 0.999L * Delta;
  return (AlphaR(Tau, hi) - AlphaR(Tau, lo)) / (hi - lo);
}

Extended THelmholtzFluid::NumDerivIdealByTau(Extended Tau, Extended Delta) {
  const Extended hi = 1.0001L * Tau, lo = 0.9999L * Tau;
  return (Alpha0(hi, Delta) - Alpha0(lo, Delta)) / (hi - lo);
}

Extended THelmholtzFluid::NumDerivResByTau(Extended Tau, Extended Delta) {
  const Extended hi = 1.001L * Tau, lo = 0.999L * Tau;
  return (AlphaR(hi, Delta) - AlphaR(lo, Delta)) / (hi - lo);
}

Extended THelmholtzFluid::DAlphaRDDelta(Extended Tau, Extended Delta) { return NumDerivByDelta(Tau, Delta); }
Extended THelmholtzFluid::DAlpha0DTau(Extended Tau, Extended Delta) { return NumDerivIdealByTau(Tau, Delta); }
Extended THelmholtzFluid::DAlphaRDTau(Extended Tau, Extended Delta) { return NumDerivResByTau(Tau, Delta); }

Extended THelmholtzFluid::AncillaryTemperature(Extended P) { return SatTempFromPsat(P); }

Extended THelmholtzFluid::SatPressure(Extended T) {
  if (solvingSaturation_) return AncillaryPressure(T);
  const EquilibriumRec sat = EquationSaturation(T);
  return sat.Found ? sat.P : AncillaryPressure(T);
}

// From the ancillary's temperature, a step along the ancillary's slope and
// then secant steps on the equation's own pressures (the ancillary may lie a
// quarter off its equation near a triple point).
Extended THelmholtzFluid::SatTemperature(Extended P) {
  const Extended T0 = AncillaryTemperature(P);
  // Above the critical pressure of the data the ancillary has no
  // temperature, while the equation's own equilibrium may still rise to P
  // (Methanol's does by 1.4 %): its temperature is bracketed between the
  // temperatures that start the equilibria near TCrit.
  if (P > PCrit) {
    const int32_t pending = ErrCode;
    const auto miss = [&](Extended T) {
      const EquilibriumRec sat = EquationSaturation(T);
      return sat.Found ? sat.P - P : static_cast<Extended>(NAN);
    };
    Extended below = NAN, found = NAN;
    // Where the dome ends below TCrit, its top is the last temperature
    // looked at.
    const Extended end = OwnDomeEnd();
    bool last = false;
    for (int32_t k = 3; k <= 40 && std::isnan(found) && !last; ++k) {
      Extended T = TCrit - std::ldexp(TCrit, -k);
      if (!std::isnan(end) && T >= end) T = end, last = true;
      const Extended m = miss(T);
      if (m < 0) below = T;
      if (m >= 0 && !std::isnan(below)) {
        ErrCode = 0;
        if (m == 0 || !FindBracketedRoot(miss, below, T, NAN, 1e-14L * P, found)) found = T;
      }
    }
    ErrCode = pending;
    if (!std::isnan(found)) return found;
  }
  if (ErrCode > 0 || !(T0 > 0 && T0 < TCrit)) return T0;
  Extended T = T0, lastT = 0, lastP = 0;
  bool lost = false;
  for (int32_t n = 0; n < 20; ++n) {
    const EquilibriumRec sat = EquationSaturation(T);
    if (!sat.Found) {
      if (n == 0) return T0;
      lost = true, T = lastT;
      break;
    }
    const Extended miss = P - sat.P;
    if (std::fabs(miss) <= 1e-14L * P) break;
    Extended slope;
    if (n == 0) {
      const Extended dT = 1e-6L * T;
      slope = (AncillaryPressure(T + dT) - AncillaryPressure(T - dT)) / (2 * dT);
    } else {
      slope = (sat.P - lastP) / (T - lastT);
    }
    if (!(slope > 0)) {
      lost = true;
      break;
    }
    const Extended next = T + miss / slope;
    if (!(next > 0 && next < TCrit)) {
      lost = true;
      break;
    }
    if (std::fabs(next - T) <= 1e-16L * T) break;
    lastT = T, lastP = sat.P;
    T = next;
  }
  return lost ? SatTemperatureByHalving(P, T) : T;
}

// Near TCrit, where the equation's dome ends below the ancillary's (n-pentane's
// 32 mK below TCrit, 27 kPa under the ancillary), a step along the
// ancillary's slope can leave the dome: it went past TCrit, and the
// ancillary's temperature, 0.6 K off, was answered. The root is halved
// between a temperature below it and the dome's end; a pressure above the
// dome's top has none, and From is given back as before.
Extended THelmholtzFluid::SatTemperatureByHalving(Extended P, Extended From) {
  // Above the root, or beyond the dome.
  const auto above = [&](Extended T) {
    const EquilibriumRec sat = EquationSaturation(T);
    return !sat.Found || sat.P >= P;
  };
  Extended low = From;
  for (int32_t i = 0; i < 60 && above(low); ++i) low -= std::ldexp(TCrit - low, -4) + 1e-9L * TCrit;
  if (above(low)) return From;
  Extended high = NAN;
  for (int32_t k = 1; k <= 60 && std::isnan(high); ++k) {
    const Extended T = low + (TCrit - low) * (1 - std::ldexp(Extended{1}, -k));
    if (above(T)) high = T;
  }
  if (std::isnan(high)) return From;
  for (int32_t i = 0; i < 200 && high - low > 1e-16L * high; ++i) {
    const Extended mid = (low + high) / 2;
    (above(mid) ? high : low) = mid;
  }
  const EquilibriumRec sat = EquationSaturation(low);
  return sat.Found && std::fabs(sat.P - P) <= 1e-9L * P ? low : From;
}

namespace {

struct HelmholtzSaturationKey {
  int32_t fluid;
  Extended T;
  bool operator<(const HelmholtzSaturationKey& other) const {
    return fluid != other.fluid ? fluid < other.fluid : T < other.T;
  }
};
// The saturation at the temperatures asked before, by fluid: the solvers and
// the sweeps of the saturation line ask at the same temperatures again and
// again, and near TCrit a search that finds no root costs dozens of
// evaluations of the equation.
thread_local std::map<HelmholtzSaturationKey, THelmholtzFluid::SaturationMemoRec> helmholtzSaturations;
// Room for every temperature one pair asks: n-pentane's (h,s) of a vapour
// near the end of its own dome asks at a hundred thousand, and a memo
// emptied partway solved each again when the same state was asked for
// another property (some 20 MB at the cap).
constexpr size_t kSaturationMemoCap = 131072;
// Moved on when the memo is forgotten, which tells the objects that the
// entry each keeps is to be fetched again.
thread_local uint64_t helmholtzSaturationGeneration = 1;

}  // namespace

namespace {

// A hash of an 80-bit value's ten significant bytes: the library's hash of a
// long double takes it apart with frexp, which cost as much as a lookup's
// worth of the bracketed equilibrium's work. Equal values have equal bytes,
// zero's two signs apart.
struct ExtendedBitsHash {
  size_t operator()(Extended x) const {
    if (x == 0) return 0;
    uint64_t mantissa = 0;
    uint16_t exponent = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&exponent, reinterpret_cast<const unsigned char*>(&x) + sizeof mantissa, sizeof exponent);
    return std::hash<uint64_t>{}(mantissa ^ (uint64_t{exponent} << 48) ^ (mantissa >> 29));
  }
};

}  // namespace

namespace {

// The end of each fluid's own dome, and the lowest temperature above it
// at which its bisection found no equilibrium.
struct DomeEndRec {
  Extended end = NAN, beyond = NAN;
};
thread_local std::map<int32_t, DomeEndRec> ownDomeEnds;

}  // namespace

void ForgetHelmholtzSaturations() {
  helmholtzSaturations.clear();
  ++helmholtzSaturationGeneration;
}

THelmholtzFluid::SaturationMemoRec& THelmholtzFluid::SaturationAt(Extended T) {
  if (T == lastT_ && lastGeneration_ == helmholtzSaturationGeneration) return last_;
  const HelmholtzSaturationKey key{FluidKey, T};
  if (const auto known = helmholtzSaturations.find(key); known != helmholtzSaturations.end()) {
    last_ = known->second;
  } else {
    // Solving one temperature may ask for others (the end of the dome).
    const bool outer = solvingSaturation_;
    solvingSaturation_ = true;
    const int32_t pending = ErrCode;
    last_ = {SolveSaturation(T)};
    ErrCode = pending;
    solvingSaturation_ = outer;
    if (helmholtzSaturations.size() >= kSaturationMemoCap) helmholtzSaturations.clear();
    helmholtzSaturations.emplace(key, last_);
  }
  lastT_ = T;
  lastGeneration_ = helmholtzSaturationGeneration;
  return last_;
}

THelmholtzFluid::EquilibriumRec THelmholtzFluid::EquationSaturation(Extended T) { return SaturationAt(T).Equilibrium; }

namespace {

struct AnchorKey {
  int32_t fluid, index;
  bool operator<(const AnchorKey& other) const {
    return fluid != other.fluid ? fluid < other.fluid : index < other.index;
  }
};
struct AnchorRec {
  bool found = false;
  Extended liquid = 1, vapour = 1;
};
// The equation's saturated densities over the ancillaries' at the anchor
// temperatures, by fluid and anchor: functions of the anchor alone, as the
// saturation solved from them is of its temperature alone.
thread_local std::map<AnchorKey, AnchorRec> anchors;
constexpr int32_t kAnchorCells = 256;

}  // namespace

// The ratios interpolated between the anchors either side of T, which lie
// evenly from TMin to 0.9 TCrit: the ancillaries' departure from their
// equation changes slowly with T, so the start they give lies orders of
// magnitude nearer the root than the ancillaries' own, a Newton step or
// more.
bool THelmholtzFluid::EquationOverAncillaries(Extended T, Extended& Liquid, Extended& Vapour) {
  const Extended low = TMin, high = 0.9L * TCrit, width = (high - low) / kAnchorCells;
  if (!(T >= low && T < high && width > 0)) return false;
  const int32_t cell = std::min(kAnchorCells - 1, static_cast<int32_t>((T - low) / width));
  const auto anchor = [&](int32_t index) {
    const AnchorKey key{FluidKey, index};
    if (const auto known = anchors.find(key); known != anchors.end()) return known->second;
    const Extended at = low + index * width;
    AnchorRec ratio;
    Extended liquid = 0, vapour = 0;
    if (SatDensityEstimates(at, liquid, vapour) && liquid > vapour && vapour > 0 && std::isfinite(liquid)) {
      const EquilibriumRec sat = EquilibriumFrom(at, liquid, vapour);
      ratio = {sat.Found, sat.Liquid / liquid, sat.Vapour / vapour};
    }
    if (anchors.size() >= 16384) anchors.clear();
    anchors.emplace(key, ratio);
    return ratio;
  };
  const AnchorRec a = anchor(cell), b = anchor(cell + 1);
  if (!a.found || !b.found) return false;
  const Extended w = (T - (low + cell * width)) / width;
  Liquid = a.liquid + w * (b.liquid - a.liquid);
  Vapour = a.vapour + w * (b.vapour - a.vapour);
  return true;
}

THelmholtzFluid::EquilibriumRec THelmholtzFluid::CarriedEquilibrium(const EquilibriumRec& Known, Extended From,
                                                                   Extended To) {
  const Extended mean = (Known.Liquid + Known.Vapour) / 2;
  const Extended half = (Known.Liquid - Known.Vapour) / 2 * std::pow(To / From, 0.35L);
  return EquilibriumFrom(TCrit - To, mean + half, mean - half, 12);
}

namespace {

// The equilibria at the anchors near TCrit, by fluid and anchor.
thread_local std::map<AnchorKey, THelmholtzFluid::EquilibriumRec> criticalAnchors;

}  // namespace

// The anchor K lies TCrit·2^-K below TCrit: its equilibrium from the
// ancillaries, else carried from the anchor above it, so that it is a
// function of K alone.
THelmholtzFluid::EquilibriumRec THelmholtzFluid::CriticalAnchor(int32_t K) {
  const AnchorKey key{FluidKey, K};
  if (const auto known = criticalAnchors.find(key); known != criticalAnchors.end()) return known->second;
  const Extended gap = std::ldexp(TCrit, -K), T = TCrit - gap;
  EquilibriumRec sat;
  Extended liquid = 0, vapour = 0;
  if (SatDensityEstimates(T, liquid, vapour) && liquid > vapour && vapour > 0 && std::isfinite(liquid)) {
    sat = EquilibriumFrom(T, liquid, vapour, 12);
  }
  if (!sat.Found && K > kFirstCriticalAnchor) {
    const EquilibriumRec above = CriticalAnchor(K - 1);
    if (above.Found) sat = CarriedEquilibrium(above, 2 * gap, gap);
  }
  if (criticalAnchors.size() >= 16384) criticalAnchors.clear();
  criticalAnchors.emplace(key, sat);
  return sat;
}

// Equal pressure and Gibbs energy: with J = δ(1 + δ αr_δ) and K = δ αr_δ +
// αr + ln δ, J and K alike in both phases (Akasaka's form), by Newton's
// method on the two densities from the ancillaries' values. The derivatives
// by δ are J' = 1 + 2δ αr_δ + δ² αr_δδ and K' = J'/δ, both positive on the
// stable branches; a step that leaves them, or a root where the phases
// merge, is no equilibrium.
THelmholtzFluid::EquilibriumRec THelmholtzFluid::SolveSaturation(Extended T) {
  const bool toOwnEnd = SaturationToOwnCriticalPoint && T >= 0.9L * TCrit;
  // Above the dome's end every search fails, the bracketed one after a
  // thousand evaluations of the equation and the carried ones after hundreds.
  const auto beyondEnd = [&] {
    const auto known = ownDomeEnds.find(FluidKey);
    return known != ownDomeEnds.end() && T >= known->second.beyond;
  };
  if (toOwnEnd && beyondEnd()) return {};
  const EquilibriumRec sat = SolveSaturationFromAncillaries(T);
  if (sat.Found || !toOwnEnd) return sat;
  // The end is worked out at the first temperature that needs the bracket:
  // the inverses near TCrit (h and s, h and v) ask above it at dozens of
  // temperatures each, and every one paid the failing bracket. Known or
  // not, the end leaves the answer at T as it was: the skip starts well
  // clear of it, where the bracket finds nothing.
  if (!findingDomeEnd_) {
    OwnDomeEnd();
    if (beyondEnd()) return {};
  }
  return BracketedEquilibrium(T);
}

THelmholtzFluid::EquilibriumRec THelmholtzFluid::SolveSaturationFromAncillaries(Extended T) {
  EquilibriumRec none;
  if (!(T > 0 && T < TCrit)) return none;
  Extended liquid = 0, vapour = 0;
  if (!SatDensityEstimates(T, liquid, vapour)) {
    estimatesOnly_ = true;
    liquid = SatLiquidDensity(T);
    vapour = SatVaporDensity(T);
    estimatesOnly_ = false;
  }
  const bool estimated = liquid > vapour && vapour > 0 && std::isfinite(liquid);
  const bool nearCritical = T >= 0.9L * TCrit;
  Extended toLiquid = 1, toVapour = 1;
  if (estimated && !nearCritical && EquationOverAncillaries(T, toLiquid, toVapour)) {
    const EquilibriumRec sat = EquilibriumFrom(T, toLiquid * liquid, toVapour * vapour);
    if (sat.Found) return sat;
  }
  if (estimated) {
    // A start near the root meets it within six steps.
    const EquilibriumRec sat = EquilibriumFrom(T, liquid, vapour, nearCritical ? 12 : 40);
    if (sat.Found || !nearCritical) return sat;
  }
  // Close to the critical point the ancillaries may start the search on one
  // side (Helium's meet at the critical density 10 mK below TCrit): the
  // equilibrium is carried there from another temperature, halving or
  // doubling the distance to TCrit at each step, the phases' half-difference
  // scaled as that distance to the power 0.35 about their mean: from the
  // nearest anchor farther down, else from the first equilibrium the
  // ancillaries give farther down.
  const Extended gap = TCrit - T;
  const auto carry = [&](EquilibriumRec known, Extended from) {
    while (known.Found && from != gap) {
      const Extended next = from > gap ? std::max(gap, from / 2) : std::min(gap, 2 * from);
      known = CarriedEquilibrium(known, from, next);
      from = next;
    }
    return known;
  };
  int32_t k = static_cast<int32_t>(std::floor(std::log2(TCrit / gap)));
  while (k > 0 && std::ldexp(TCrit, -k) < gap) --k;
  if (k >= kFirstCriticalAnchor && k <= kLastCriticalAnchor) {
    const EquilibriumRec sat = carry(CriticalAnchor(k), std::ldexp(TCrit, -k));
    if (sat.Found) return sat;
  }
  Extended from = gap;
  EquilibriumRec known;
  for (int32_t i = 0; i < 12 && !known.Found; ++i) {
    from *= 2;
    const Extended Tr = TCrit - from;
    if (!(Tr > 0.5L * TCrit) || !SatDensityEstimates(Tr, liquid, vapour)) return none;
    if (liquid > vapour && vapour > 0 && std::isfinite(liquid)) known = EquilibriumFrom(Tr, liquid, vapour, 12);
  }
  const EquilibriumRec sat = carry(known, from);
  return sat.Found ? sat : none;
}

// The equilibria are found up to the end and none above it, so the end is
// bisected between the anchors TCrit·2^-k below TCrit either side of it.
Extended THelmholtzFluid::OwnDomeEnd() {
  if (!SaturationToOwnCriticalPoint) return NAN;
  if (const auto known = ownDomeEnds.find(FluidKey); known != ownDomeEnds.end()) return known->second.end;
  findingDomeEnd_ = true;
  Extended end = NAN, high = NAN;
  for (int32_t k = kFirstCriticalAnchor; k <= kLastCriticalAnchor; ++k) {
    const Extended T = TCrit - std::ldexp(TCrit, -k);
    if (EquationSaturation(T).Found) {
      end = T;
      continue;
    }
    if (std::isnan(end)) break;
    high = T;
    for (int32_t i = 0; i < 80 && high - end > 1e-13L * high; ++i) {
      const Extended mid = (end + high) / 2;
      (EquationSaturation(mid).Found ? end : high) = mid;
    }
    break;
  }
  // Within a few nK of the end the equilibrium comes and goes with the
  // rounding of the difference derivative: the skip starts well clear of it.
  const Extended beyond = std::isnan(high) ? NAN : high + 1e-3L * (TCrit - high);
  findingDomeEnd_ = false;
  ownDomeEnds.emplace(FluidKey, DomeEndRec{end, beyond});
  return end;
}

// Toward the end of the dome Newton's method from the ancillaries'
// densities, or from a neighbour's equilibrium, leaves a phase's branch
// (the vapour's slope falls to millionths there) or slides onto one
// density: the dome's diameter wavers, so no start is near enough. The
// equilibrium is bracketed instead. Between the spinodals (J' = 0) either
// side of the isotherm's least slope each level p of J has one density on
// the vapour's stable branch and one on the liquid's, and K_l − K_v changes
// sign once between the spinodals' levels: a root in p over roots in δ,
// then Newton's method for the last digits. Beyond the dome's end
// (OwnDomeEnd) it keeps one sign, and there is no equilibrium.
THelmholtzFluid::EquilibriumRec THelmholtzFluid::BracketedEquilibrium(Extended T) {
  EquilibriumRec none;
  const Extended tau = TCrit / T;
  // The searches below meet the same densities again (the ends of their
  // brackets, the root just found for K), and αr_δ at one τ is a function of
  // δ alone: kept, it is the same value at a lookup's cost. One that raised
  // an error is not kept, so that asking again raises it again.
  std::unordered_map<Extended, Extended, ExtendedBitsHash> alphaRDelta;
  alphaRDelta.reserve(1024);
  const auto dAlpha = [&](Extended delta) {
    if (const auto known = alphaRDelta.find(delta); known != alphaRDelta.end()) return known->second;
    const Extended value = DAlphaRDDelta(tau, delta);
    if (ErrCode <= 0) alphaRDelta.emplace(delta, value);
    return value;
  };
  const auto J = [&](Extended delta) { return delta * (1 + delta * dAlpha(delta)); };
  const auto K = [&](Extended delta) { return delta * dAlpha(delta) + AlphaR(tau, delta) + std::log(delta); };
  const RootResidual slope = [&](Extended delta) {
    const Extended hi = delta * (1 + 1e-5L), lo = delta * (1 - 1e-5L);
    return (J(hi) - J(lo)) / (hi - lo);
  };
  const Extended r = (std::sqrt(Extended{5}) - 1) / 2;
  Extended a = 0.8L, b = 1.2L, c = b - r * (b - a), d = a + r * (b - a), fc = slope(c), fd = slope(d);
  for (int32_t i = 0; i < 100 && b - a > 1e-10L; ++i) {
    if (fc < fd) {
      b = d, d = c, fd = fc;
      c = b - r * (b - a);
      fc = slope(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + r * (b - a);
      fd = slope(d);
    }
  }
  const Extended least = (a + b) / 2;
  if (!(slope(least) < 0)) return none;
  Extended low = least, high = least;
  for (int32_t i = 0; i < 40 && !(slope(low) > 0); ++i) low *= 0.98L;
  for (int32_t i = 0; i < 40 && !(slope(high) > 0); ++i) high *= 1.02L;
  Extended vapourEdge = 0, liquidEdge = 0;
  if (!FindBracketedRoot(slope, low, least, NAN, 0, vapourEdge) ||
      !FindBracketedRoot(slope, least, high, NAN, 0, liquidEdge)) {
    return none;
  }
  const Extended pLow = J(liquidEdge), pHigh = J(vapourEdge);
  if (!(pLow < pHigh)) return none;
  // The densities of level p on the two stable branches.
  Extended dl = NAN, dv = NAN;
  const auto densities = [&](Extended p) {
    const RootResidual level = [&](Extended delta) { return J(delta) - p; };
    Extended far = vapourEdge;
    for (int32_t i = 0; i < 60 && !(level(far) < 0); ++i) far /= 2;
    if (!FindBracketedRoot(level, far, vapourEdge, NAN, 0, dv)) return false;
    far = liquidEdge;
    for (int32_t i = 0; i < 60 && !(level(far) > 0); ++i) far *= 1.1L;
    return FindBracketedRoot(level, liquidEdge, far, NAN, 0, dl);
  };
  const RootResidual gibbs = [&](Extended p) {
    return densities(p) ? K(dl) - K(dv) : static_cast<Extended>(NAN);
  };
  Extended p = 0;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  const bool found = FindBracketedRoot(gibbs, pLow, pHigh, NAN, 0, p) && densities(p) && dl > 1.000001L * dv;
  ErrCode = pending;
  if (!found) return none;
  const EquilibriumRec polished = EquilibriumFrom(T, dl / VCrit, dv / VCrit, 12, true);
  if (polished.Found && std::fabs(polished.Liquid * VCrit - dl) <= 1e-6L * dl &&
      std::fabs(polished.Vapour * VCrit - dv) <= 1e-6L * dv) {
    return polished;
  }
  return {true, GasR() * T * J(dv) / VCrit, dl / VCrit, dv / VCrit};
}

THelmholtzFluid::EquilibriumRec THelmholtzFluid::EquilibriumFrom(Extended T, Extended Liquid, Extended Vapour,
                                                                int32_t Steps, bool NearCritical) {
  EquilibriumRec none;
  const Extended tau = TCrit / T;
  struct PointRec {
    Extended J, K, slope;  // J, K and J'
  };
  // Fluids without analytic derivatives take J' from their own terms where
  // they have them (the equations stay those of the slots), else from the
  // last two points of their phase (a difference quotient at the first):
  // the second derivative by differences costs four evaluations of the
  // function. The steps of an exact J' meet the root in fewer steps.
  enum { kAnalytic, kExactResidual, kResidualSlope, kSecant } how = kAnalytic;
  const auto at = [&](Extended delta, PointRec& p, const PointRec* last, Extended lastDelta) {
    HelmholtzDerivsRec res;
    bool exact = false;
    if (how == kAnalytic && !AnalyticResidual(tau, delta, kWantF | kWantD | kWantDD, res)) {
      how = ResidualSlopes(tau, delta, res, exact) ? (exact ? kExactResidual : kResidualSlope) : kSecant;
    } else if (how == kExactResidual || how == kResidualSlope) {
      ResidualSlopes(tau, delta, res, exact);
    }
    if (how == kAnalytic || how == kExactResidual) {
      p.J = delta * (1 + delta * res.d);
      p.K = delta * res.d + res.f + std::log(delta);
      p.slope = 1 + 2 * delta * res.d + delta * delta * res.dd;
    } else {
      // αʳ itself is the slot's value wherever the terms give it.
      const Extended d = DAlphaRDDelta(tau, delta), f = how == kResidualSlope ? res.f : AlphaR(tau, delta);
      p.J = delta * (1 + delta * d);
      p.K = delta * d + f + std::log(delta);
      if (how == kResidualSlope) {
        p.slope = 1 + 2 * delta * res.d + delta * delta * res.dd;
      } else if (last != nullptr && std::fabs(delta - lastDelta) > 1e-9L * delta) {
        p.slope = (p.J - last->J) / (delta - lastDelta);
      } else if (last != nullptr) {
        p.slope = last->slope;
      } else {
        const Extended hi = 1.0001L * delta;
        const Extended dd = (DAlphaRDDelta(tau, hi) - d) / (hi - delta);
        p.slope = 1 + 2 * delta * d + delta * delta * dd;
      }
    }
    return std::isfinite(p.J) && std::isfinite(p.K) && std::isfinite(p.slope);
  };
  Extended dl = Liquid * VCrit, dv = Vapour * VCrit;
  PointRec L, V;
  if (!at(dl, L, nullptr, 0) || !at(dv, V, nullptr, 0)) return none;
  bool finishing = false;
  // Steps in a row that have more than halved the gap between the phases.
  int32_t merging = 0;
  // The iterate with the least miss, for NearCritical.
  Extended nearestDl = NAN, nearestDv = NAN, nearestJ = 0, nearestMiss = INFINITY;
  for (int32_t n = 0; n < Steps; ++n) {
    if (!(L.slope > 0 && V.slope > 0)) return none;
    const Extended f1 = L.J - V.J, f2 = L.K - V.K;
    if (const Extended miss = std::max(std::fabs(f1) / V.J, std::fabs(f2)); miss < nearestMiss) {
      nearestDl = dl, nearestDv = dv, nearestJ = V.J, nearestMiss = miss;
    }
    // With A = J'_l Δδ_l and B = J'_v Δδ_v: A − B = −f1, A/δ_l − B/δ_v = −f2.
    const Extended B = (f1 / dl - f2) / (1 / dl - 1 / dv);
    const Extended A = B - f1;
    Extended stepL = A / L.slope, stepV = B / V.slope;
    // A step never takes a density to or past zero, nor the phases past
    // each other.
    Extended scale = 1;
    for (int32_t i = 0; i < 30; ++i) {
      const Extended nl = dl + scale * stepL, nv = dv + scale * stepV;
      if (nv > 0.1L * dv && nl > nv && nl > 0) break;
      scale /= 2;
    }
    stepL *= scale, stepV *= scale;
    Extended nl = dl + stepL, nv = dv + stepV;
    PointRec L1, V1;
    if (!at(nl, L1, &L, dl) || !at(nv, V1, &V, dv)) return none;
    // Beside the critical point the vapour's slope is a few millionths: a
    // full step overshoots its spinodal, and the halved one keeps both
    // phases on their stable branches.
    for (int32_t i = 0; i < 30 && NearCritical && !(L1.slope > 0 && V1.slope > 0); ++i) {
      stepL /= 2, stepV /= 2;
      nl = dl + stepL, nv = dv + stepV;
      if (!at(nl, L1, &L, dl) || !at(nv, V1, &V, dv)) return none;
    }
    // Near TCrit a start without a root near it slides onto the trivial
    // solution, both phases one density, where the equations lose their
    // rank: the gap between the phases shrinks by a like factor at every
    // step, and no step leads back. A search towards a root changes the gap
    // less and less; one that halves it three times running has lost it,
    // and is stopped without the steps that would only confirm that.
    merging = nl - nv < 0.5L * (dl - dv) ? merging + 1 : 0;
    if (merging >= 3) return none;
    dl = nl, dv = nv, L = L1, V = V1;
    // With the exact slopes Newton's method squares the miss at each step:
    // after a step of 1e-8 the densities lie at their rounding. A slope a
    // ten-millionth off (the terms' own against the slots' differences)
    // leaves a ten-millionth of the step: steps down to 1e-12. The slopes
    // by differences gain less, and take steps down to 1e-12 and one more.
    // (Where the vapour pressure is a few pascals the liquid's J carries the
    // rounding of its large terms: the steps tell the miss.)
    const bool analytic = how == kAnalytic || how == kExactResidual;
    const Extended enough = analytic ? 1e-8L : 1e-12L;
    const bool small = std::fabs(stepL) <= enough * dl && std::fabs(stepV) <= enough * dv;
    const bool met = std::fabs(L.J - V.J) <= 1e-15L * V.J && std::fabs(L.K - V.K) <= 1e-15L;
    if ((met || small) && how == kSecant && !finishing) {
      finishing = true;
      continue;
    }
    if (met || small) {
      // A root where the phases have merged, or one that the residuals do
      // not confirm, is no equilibrium.
      if (!(dl > 1.000001L * dv) || !(L.slope > 0 && V.slope > 0)) return none;
      const Extended missJ = std::fabs(L.J - V.J);
      if (!((missJ <= 1e-9L * V.J || missJ <= 1e-9L * L.slope * dl) && std::fabs(L.K - V.K) <= 1e-9L)) return none;
      // The liquid's density to its last digits at the vapour's pressure: a
      // liquid a ten-thousandth of a few pascals above it differs from it in
      // the thirteenth digit, and the dome's edge must tell them apart. The
      // nearest of a few Newton steps, where the rounding of the liquid's
      // large terms (or of a derivative by differences) stirs its pressure;
      // a step that comes no nearer has reached that rounding.
      Extended bestDl = dl, bestMiss = std::fabs(L.J - V.J);
      for (int32_t k = 0; k < 4 && bestMiss > 0; ++k) {
        const Extended step = (L.J - V.J) / L.slope;
        if (!(std::fabs(step) > 1e-19L * dl)) break;
        PointRec polished;
        if (!at(dl - step, polished, &L, dl) || !(polished.slope > 0)) break;
        dl -= step;
        L = polished;
        if (!(std::fabs(L.J - V.J) < bestMiss)) break;
        bestDl = dl, bestMiss = std::fabs(L.J - V.J);
      }
      dl = bestDl;
      return {true, GasR() * T * V.J / VCrit, dl / VCrit, dv / VCrit};
    }
  }
  // Close to the critical point the isotherm's slope J' is a ten-thousandth
  // and less, so the rounding of J moves the densities by more than the
  // steps' test allows: the steps wander at that floor without end. The
  // nearest iterate stands where its misses lie at the rounding.
  if (NearCritical && nearestMiss <= 1e-13L && nearestDl > 1.000001L * nearestDv) {
    return {true, GasR() * T * nearestJ / VCrit, nearestDl / VCrit, nearestDv / VCrit};
  }
  return none;
}

HelmholtzStateRec THelmholtzFluid::HelmholtzAt(Extended Tau, Extended Delta) {
  return {Alpha0(Tau, Delta), DAlpha0DTau(Tau, Delta), AlphaR(Tau, Delta), DAlphaRDDelta(Tau, Delta),
          DAlphaRDTau(Tau, Delta)};
}

Extended THelmholtzFluid::SatTempFromPsat(Extended P) {
  ErrCode = 0;
  // The ancillary describes the curve below TCrit only; above it the residual
  // is a large constant, so the halving pulls the iterate back.
  const auto residual = [&](Extended T) { return T > TCrit ? Extended{9.99e9L} : P - AncillaryPressure(T); };
  Extended T0 = 0.7L * TCrit, f0 = residual(T0);
  Extended T1 = 1.01L * T0, f1 = residual(T1);
  Extended Tn = T1;
  int32_t n = 1;
  for (; n <= 100; ++n) {
    Extended d = (T1 - T0) * f1 / (f1 - f0);
    Tn = T1 - d;
    Extended fn = residual(Tn);
    for (int32_t i = 0; i < 11 && (std::fabs(fn) > std::fabs(f1) || Tn > TCrit); ++i) {
      d /= 2;
      Tn = T1 - d;
      fn = residual(Tn);
    }
    T0 = T1;
    f0 = f1;
    T1 = Tn;
    f1 = fn;
    if (std::fabs(fn) < 1e-6L || std::fabs(Tn - T0) < 0.001L || !std::isfinite(fn)) break;
  }
  if (n > 100 || !std::isfinite(f1)) ErrCode = kMsgStateNotConverged;
  return Tn;
}

Extended THelmholtzFluid::RefineSatDensity(Extended T, Extended Rho0) {
  if (estimatesOnly_) return Rho0;
  // Seeded afresh at every call: a refinement that steps below zero restarts
  // where it did in any other call, whatever was refined before.
  std::mt19937 generator(20261212u);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const Extended tau = TCrit / T, R = GasR();
  const auto pressure = [&](Extended rho) {
    const Extended delta = rho * VCrit;
    return rho * R * T * (1 + delta * DAlphaRDDelta(tau, delta));
  };
  const Extended Psat = SatPressure(T);
  // The residual is measured against the pressure too: 0.001 kPa of a
  // vapour at 0.6 kPa is its density in the third digit, which puts a vapour
  // just below the vapour pressure inside the dome.
  const Extended close = std::min(Extended{0.001L}, 1e-12L * Psat);
  // Newton's method where the fluid has the slope: two or three evaluations
  // where the secant takes five to fifteen, to the same root.
  Extended x = Rho0;
  HelmholtzDerivsRec res;
  bool analytic = false;
  for (int32_t n = 1; n <= 15 && x > 0; ++n) {
    const Extended delta = x * VCrit;
    if (!AnalyticResidual(tau, delta, kWantD | kWantDD, res)) break;
    analytic = true;
    const Extended r = x * R * T * (1 + delta * res.d) - Psat;
    const Extended slope = R * T * (1 + 2 * delta * res.d + delta * delta * res.dd);
    if (!std::isfinite(r) || !(slope > 0)) break;
    const Extended step = r / slope;
    x -= step;
    if ((std::fabs(r) < close || (std::fabs(step) <= 1e-16L * x && std::fabs(r) < 0.001L)) && x > 0) return x;
  }
  // Newton's method with the exact slope left the stable branch: there is
  // no root near Rho0 (close to TCrit the saturation pressure may lie beyond
  // the loop of the isotherm), and a secant would only wander.
  if (analytic) return Rho0;
  Extended x0 = Rho0, r0 = pressure(x0) - Psat;
  Extended x1 = 1.001L * Rho0;
  Extended xn = Rho0;
  // The nearest point within the old tolerance of 0.001 kPa, where the tight
  // one is not met within the steps.
  Extended fallback = NAN;
  for (int32_t n = 1; n <= 25; ++n) {
    const Extended r1 = pressure(x1) - Psat;
    if (!std::isfinite(r1)) break;
    if (std::fabs(r1) < 0.001L) fallback = x1;
    if (r1 == r0) break;
    xn = x1 - r1 * (x1 - x0) / (r1 - r0);
    if (xn < 0) xn = static_cast<Extended>(uniform(generator)) * 1e-6L;
    x0 = x1;
    r0 = r1;
    x1 = xn;
    if (std::fabs(r0) < close || std::fabs(x1 - x0) <= 1e-16L * x1) {
      if (std::fabs(r0) < 0.001L) return xn;
      break;
    }
  }
  return std::isfinite(fallback) ? fallback : Rho0;
}

// The ancillaries' own estimates start the search where a fluid has them,
// so that an ancillary that refines its value is not refined twice.
Extended THelmholtzFluid::EdgeDensity(Extended T, bool Liquid) {
  const SaturationMemoRec known = SaturationAt(T);
  if (known.Equilibrium.Found) return Liquid ? known.Equilibrium.Liquid : known.Equilibrium.Vapour;
  if (!std::isnan(known.Edge[Liquid ? 0 : 1])) return known.Edge[Liquid ? 0 : 1];
  Extended liquid, vapour;
  if (!SatDensityEstimates(T, liquid, vapour)) {
    liquid = Liquid ? SatLiquidDensity(T) : 0;
    vapour = Liquid ? 0 : SatVaporDensity(T);
  }
  const Extended rho = SaturatedDensityOfEquation(T, Liquid ? liquid : vapour, Liquid);
  // The refinement asks for the saturation pressure, of this temperature
  // only, but the entry is fetched again rather than held across it.
  SaturationMemoRec& entry = SaturationAt(T);
  entry.Edge[Liquid ? 0 : 1] = rho;
  if (helmholtzSaturations.size() >= kSaturationMemoCap) helmholtzSaturations.clear();
  helmholtzSaturations.insert_or_assign(HelmholtzSaturationKey{FluidKey, T}, entry);
  return rho;
}

Extended THelmholtzFluid::LiquidEdgeDensity(Extended T) { return EdgeDensity(T, true); }

Extended THelmholtzFluid::VapourEdgeDensity(Extended T) { return EdgeDensity(T, false); }

Extended THelmholtzFluid::SaturatedDensityOfEquation(Extended T, Extended Rho0, bool Liquid) {
  if (!(T < TCrit) || !(Rho0 > 0)) return Rho0;
  const Extended rho = RefineSatDensity(T, Rho0);
  // Close to the critical point the isotherm's loop is shallow and the
  // refinement may reach the other phase.
  const bool sameSide = Liquid ? rho * VCrit > 1 : rho * VCrit < 1;
  if (!sameSide) return Rho0;
  if (std::fabs(rho - Rho0) <= 0.05L * Rho0) return rho;
  // Farther from the ancillary (whose vapour density may be tens of percent
  // off at low temperatures), only a root of the saturation pressure on the
  // stable branch of its phase will do.
  const Extended tau = TCrit / T, delta = rho * VCrit, R = GasR(), P = SatPressure(T);
  const auto pressure = [&](Extended d) { return d / VCrit * R * T * (1 + d * DAlphaRDDelta(tau, d)); };
  const Extended h = 1e-6L * delta;
  const bool root = std::fabs(pressure(delta) - P) <= 1e-9L * P;
  const bool stable = pressure(delta + h) > pressure(delta - h);
  return root && stable ? rho : Rho0;
}

Extended THelmholtzFluid::Viscosity(const TPropArgs&) {
  ErrParam[1] = "Viscosity";
  ErrCode = kMsgDataNotAvailable;
  return -999;
}

Extended THelmholtzFluid::Conductivity(const TPropArgs&) {
  ErrParam[1] = "Conductivity";
  ErrCode = kMsgDataNotAvailable;
  return -999;
}
