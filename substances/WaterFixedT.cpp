// T with h, u, s or v: the liquid, the mixture or the vapour of that
// temperature, the vapour's pressure found on the vapour equation.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolverParts.h"

namespace waterpairs {

namespace {

bool SettleThinVapour(GivenKind k, Extended y, Extended T, Extended top, Extended& P);

// The pressure at which the vapour at T has the value y of k, searched in
// ln P between Low and High. Refuses a value beyond either end.
bool VapourPressureAt(GivenKind k, Extended y, Extended T, Extended Low, Extended High, Extended start,
                      Extended& P) {
  auto residual = [&](Extended lnP) { return VapourField(k, std::exp(lnP), T) - y; };
  const Extended atLow = residual(std::log(Low)), atHigh = residual(std::log(High));
  if (ErrCode > 0) return false;
  // The enthalpy and energy of cooler vapour fall with pressure, those of
  // the hottest rise, and in between they pass through an extremum: there a
  // value may be met at two pressures, or at none although the ends agree.
  if ((atLow > 0) == (atHigh > 0) && atLow != 0 && atHigh != 0) {
    std::vector<Extended> roots =
        SweepRoots(residual, std::log(Low), std::log(High), 32, 1e-13L * (1 + std::fabs(y)));
    // A vapour above the correlations' highest pressure is no state of them.
    if (roots.size() > 1) {
      std::erase_if(roots, [](Extended lnP) { return std::exp(lnP) > kLiquidTopPsia; });
    }
    // Two roots a rounding apart are one state the value only touches.
    if (roots.size() == 1 || (roots.size() > 1 && roots.back() - roots.front() < 1e-7L)) {
      P = std::exp(roots.front());
      return true;
    }
    if (!roots.empty()) {
      // Each is narrowed as a thin vapour's pressure is, or the band its
      // value leaves is named.
      Extended lowP = std::exp(roots.front()), highP = std::exp(roots.back());
      if (!SettleThinVapour(k, y, T, High, lowP) || !SettleThinVapour(k, y, T, High, highP)) return false;
      RefuseTwoStates("Water", std::string("T and ") + KindLetter(KindOf(k)), kPropPressure,
                      {KPaOfPsia(lowP), "vapour"}, {KPaOfPsia(highP), "vapour"});
      return false;
    }
    if (std::fabs(atHigh) < std::fabs(atLow)) {
      if (High >= kBracketHighP) {
        ErrCode = kMsgWaterAbovePressureRange;
      } else {
        RefuseNoVapourState(k);
      }
    } else if (k == GivenKind::h || k == GivenKind::u) {
      RefuseNoVapourState(k);
    } else {
      ErrCode = kMsgPressureOutOfRange;
      ErrParam[1] = "above 1E-10 psia";
    }
    return false;
  }
  Extended lnP = 0;
  const Extended lnStart = start > Low && start < High ? std::log(start) : 0;
  if (!FindBracketedRoot(residual, std::log(Low), std::log(High), lnStart, kResidualTolerance, lnP)) {
    if (ErrCode <= 0) ErrCode = kMsgStateNotConverged;
    return false;
  }
  P = std::exp(lnP);
  return true;
}

// In a thin vapour h and u hardly change with the pressure, so the secant's
// tolerance may leave P open across a band far wider than a millionth of it:
// P is then narrowed to the last digits, and where even the rounding of the
// given value leaves such a band, the pair is refused naming it. False
// refuses.
bool SettleThinVapour(GivenKind k, Extended y, Extended T, Extended top, Extended& P) {
  if (k != GivenKind::h && k != GivenKind::u) return true;
  const auto field = [&](Extended p) { return VapourField(k, p, T); };
  // A thin vapour's h and u are straight in P: at the lowest pressures a step
  // of a thousandth of P would move them by less than their last digit, so the
  // step is never below a thousandth of a thousandth of a psia.
  const auto slopeAt = [&](Extended p) {
    const Extended step = 1e-3L * MaxValue(p, Extended{1e-3L});
    return (field(p + step) - field(MaxValue(p - step, p / 2))) / (p + step - MaxValue(p - step, p / 2));
  };
  Extended slope = slopeAt(P);
  if (ErrCode > 0 || !(std::fabs(slope) > 0)) return true;
  if (!(kResidualTolerance / std::fabs(slope) > 1e-6L * P)) return true;
  const RootResidual residual = [&](Extended lnP) { return field(std::exp(lnP)) - y; };
  const Extended width = 2 * kResidualTolerance / std::fabs(slope);
  const Extended low = MaxValue(P - width, kBracketLowP), high = MinValue(P + width, top);
  Extended lnP = std::log(P);
  if (FindBracketedRoot(residual, std::log(low), std::log(high), lnP, 0, lnP)) P = std::exp(lnP);
  ErrCode = 0;
  slope = slopeAt(P);
  const Extended miss = MaxValue(std::fabs(field(P) - y), 1e-18L * (1 + std::fabs(y)));
  const Extended band = std::fabs(slope) > 0 ? miss / std::fabs(slope) : INFINITY;
  if (ErrCode > 0 || !(band > 1e-6L * P)) return true;
  RefuseBand(kPropTemperature, KindOf(k), "vapour", P - band, MinValue(P + band, top));
  return false;
}

// The liquid fits at T beyond the critical temperature hold from the lowest
// pressure whose top lies above T up to the highest of the range; a vapour
// at T with the liquid's value y of k (u or s, which leave the liquid's
// pressure open) is named with that band of the liquid. False, with no
// error, when no vapour the vapour equation describes has the value.
bool RefusedLiquidBandAndVapour(GivenKind k, Extended y, Extended T) {
  const int32_t pending = ErrCode;
  Extended vapourP = 0;
  if (!VapourPressureAt(k, y, T, kBracketLowP, kBracketHighP, 0, vapourP) || !VapourEquationHolds(vapourP, T)) {
    ErrCode = pending;
    return false;
  }
  // The fits' top rises with the pressure.
  Extended low = WaterCriticalPressure(), high = kLiquidTopPsia;
  for (int32_t n = 0; n < 80 && high - low > 1e-12L * high; ++n) {
    const Extended mid = (low + high) / 2;
    (T < LiquidTopAbove(mid) ? high : low) = mid;
  }
  ErrCode = pending;
  RefuseStates("Water", std::string("T and ") + KindLetter(KindOf(k)), kPropPressure,
               {{KPaOfPsia(vapourP), "vapour"},
                {KPaOfPsia(high), "liquid", KPaOfPsia(high), KPaOfPsia(kLiquidTopPsia)}});
  return true;
}

// Values typed to ten digits of a vapour at or just below the dew pressure
// Psat: within the digits of y and of T the vapour's value at Psat may be y,
// where no vapour of T has it exactly. True with Low, the foot of the band of
// pressures up to Psat over which the vapour has y to those digits; its
// value falls as its pressure rises.
bool VapourBandToDew(GivenKind k, Extended y, Extended T, Extended Psat, const WaterRoundingRec& typed,
                     Extended& low) {
  if (!(typed.first > 0 || typed.second > 0)) return false;
  const int32_t pending = ErrCode;
  const Extended atDew = VapourField(k, Psat, T);
  const Extended dT = 1e-6L * (T + 459.67L), dP = 1e-6L * Psat;
  const Extended byT = (VapourField(k, Psat, T + dT) - atDew) / dT;
  const bool failed = ErrCode > 0 || !std::isfinite(byT);
  ErrCode = pending;
  if (failed) return false;
  const auto width = [&](const WaterRoundingRec& rounding) {
    return rounding.second + std::fabs(byT) * rounding.first;
  };
  if (!(std::fabs(y - atDew) <= width(typed))) return false;
  WaterRoundingRec rounding = typed;
  NarrowRounding(rounding);
  const Extended w = width(rounding);
  if (!(std::fabs(y - atDew) <= w)) return false;
  const Extended byP = (atDew - VapourField(k, Psat - dP, T)) / dP;
  const bool falls = ErrCode <= 0 && byP < 0;
  ErrCode = pending;
  if (!falls) return false;
  low = MaxValue(Psat - (y + w - atDew) / -byP, Extended{0});
  return true;
}

// A liquid's h grows some 4 kJ/kg per kelvin and only a thousandth of that
// per kPa, so the last of T's ten digits leaves the pressure of a liquid of
// T and h open by some ten-thousandths of a kPa (psia here). Low to High:
// the liquids within the digits of T and h, from the least vapour pressure
// among those temperatures; both stay 0 where the digits fix LiquidP to a
// millionth of it, or the values were worked out.
void LiquidBandOfTypedTAndH(Extended h, Extended T, const WaterRoundingRec& typed, Extended LiquidP,
                            Extended& Low, Extended& High) {
  if (!(typed.first > 0 || typed.second > 0)) return;
  WaterRoundingRec rounding = typed;
  NarrowRounding(rounding);
  const int32_t pending = ErrCode;
  const auto liquidAt = [](Extended t, Extended y) { return WaterPsat(t) + (y - WaterHf(t)) / (c * WaterVf(t)); };
  const Extended colder = T - rounding.first, warmer = T + rounding.first;
  const Extended a = liquidAt(warmer, h - rounding.second), b = liquidAt(colder, h + rounding.second);
  const Extended low = MaxValue(MinValue(a, b), MinValue(WaterPsat(colder), WaterPsat(warmer)));
  const Extended high = MaxValue(a, b);
  const bool failed = ErrCode > 0;
  ErrCode = pending;
  if (failed || !(high - low > 1e-6L * LiquidP) || !(low <= LiquidP && LiquidP <= high)) return;
  Low = low;
  High = high;
}

// Above the critical temperature there is no saturation: one vapour state
// for each pressure.
void SolveTAboveCritical(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  // Where the vapour equation has left its ground above the critical
  // pressure, the liquid fits hold a little past the critical temperature:
  // its h fixes the pressure, its u, s and v do not.
  if (st.T < HighestLiquidTemperature()) {
    if (k != GivenKind::h && Reproduces(LiquidField(k, st.T, 0), y)) {
      // Above 679 K (686 K for u) the liquid's value is also that of a
      // vapour at a lower pressure, beyond the top of the liquid fits there.
      if (k != GivenKind::v && RefusedLiquidBandAndVapour(k, y, st.T)) return;
      RefuseIncompressibleLiquid(kPropTemperature, KindOf(k));
      return;
    }
    const Extended v = WaterVf(st.T);
    const Extended P = WaterPsat(st.T) + (y - WaterHf(st.T)) / (c * v);
    if (k == GivenKind::h && ErrCode <= 0 && P >= WaterCriticalPressure() && P <= kLiquidTopPsia &&
        st.T < LiquidTopAbove(P)) {
      WaterStateRec vapour = st;
      const int32_t pending = ErrCode;
      if (VapourPressureAt(k, y, st.T, kBracketLowP, kBracketHighP, 0, vapour.P) &&
          VapourEquationHolds(vapour.P, st.T)) {
        const TwoStatesRec liquid{KPaOfPsia(P), "liquid"}, gas{KPaOfPsia(vapour.P), "vapour"};
        return P < vapour.P ? RefuseTwoStates("Water", "T and h", kPropPressure, liquid, gas)
                            : RefuseTwoStates("Water", "T and h", kPropPressure, gas, liquid);
      }
      ErrCode = pending;
      st.P = P;
      LiquidKeeping(k, y, st);
      return;
    }
  }
  const Extended start = k == GivenKind::v ? 0.596L * (st.T + 460) / y : 0;
  if (!VapourPressureAt(k, y, st.T, kBracketLowP, kBracketHighP, start, st.P)) return;
  if (!SettleThinVapour(k, y, st.T, kBracketHighP, st.P)) return;
  VapourKeeping(k, st);
}

// The vapour equation takes the vapour over ice below this temperature, F.
constexpr Extended kVapourOverIceF = (273.15L - 255.38L) * 1.8L;

}  // namespace

void SolveTWith(GivenKind k, WaterStateRec& st, const WaterRoundingRec& typed) {
  if (st.T > kWaterTcF) return SolveTAboveCritical(k, st);
  const Extended y = Field(st, k);
  const Extended Psat = WaterPsat(st.T);
  const SaturationRec r = Saturation(st.T, Psat);
  if (ErrCode > 0) return;
  // A compressed liquid's u, s and v are the saturated liquid's, which its
  // value, typed to ten digits, may pass by the last one: a mixture with a
  // quality at that rounding (some millionths near the critical point, where
  // the saturated states close in) is the same liquid.
  const Extended liquidValue = SatField(r, k, false);
  const Extended floor = k == GivenKind::u ? 1 : k == GivenKind::s ? 1e-3L : 0;
  const Extended rounding = k == GivenKind::h ? 0 : 1e-9L * MaxValue(std::fabs(liquidValue), floor);
  if (y <= liquidValue + rounding) {
    // A compressed liquid's enthalpy lies above the saturated liquid's, and
    // its other properties equal them whatever the pressure.
    if (k == GivenKind::h) {
      // The saturated liquid's h typed to ten digits may lie below it by
      // the rounding, more than the searches' tolerance above 500 Btu/lbm.
      if (y < r.hf - MaxValue(kResidualTolerance, 1e-9L * std::fabs(r.hf))) {
        ErrCode = kMsgNoSuchState;
        return;
      }
    } else {
      RefuseIncompressibleLiquid(kPropTemperature, KindOf(k));
      return;
    }
    LiquidAt(st.T, st);
    Field(st, k) = y;
    return;
  }
  // Below 32 F the vapour equation gives every vapour the enthalpy of the
  // saturated vapour, whatever its pressure.
  if ((k == GivenKind::h || k == GivenKind::u) && st.T < kVapourOverIceF &&
      std::fabs(y - SatField(r, k, true)) <= kResidualTolerance) {
    RefuseWithText(std::string("Below 0 C (32 F) the Water correlations give the vapour one value of ") +
                   KindLetter(KindOf(k)) + " at every pressure, so T and " + KindLetter(KindOf(k)) +
                   " do not fix the pressure of the vapour.");
    return;
  }
  // The saturated vapour's own value, carried through the user's units, may
  // pass it by the last digits: that is still the saturated vapour (and where
  // the vapour equation lies below the fits, a vapour just off it as well).
  const Extended vapourValue = SatField(r, k, true);
  if (y <= vapourValue + 1e-9L * MaxValue(std::fabs(vapourValue), floor)) {
    // Beside the dome the vapour equation may lie below the saturation fits:
    // a vapour just below the saturation pressure has this value too.
    if (VapourField(k, Psat, st.T) < y) {
      WaterStateRec vapour = st;
      const int32_t pending = ErrCode;
      if (VapourPressureAt(k, y, st.T, kBracketLowP, Psat, 0, vapour.P)) {
        // The search stops at a residual that leaves a vapour this close to
        // the dome a millionth off in P, or on the saturation pressure
        // itself: narrowed to the last digits, it lies below that pressure,
        // and the refusal names it by digits enough to tell it from the
        // mixture, which must be its own.
        const RootResidual residual = [&](Extended lnP) { return VapourField(k, std::exp(lnP), st.T) - y; };
        Extended lnP = std::log(vapour.P);
        if (FindBracketedRoot(residual, std::log(kBracketLowP), std::log(Psat), lnP, 0, lnP)) vapour.P = std::exp(lnP);
        ErrCode = pending;
        vapour.x = kVapour;
        WaterStateRec mixture = st;
        mixture.P = Psat;
        mixture.x = (y - SatField(r, k, false)) / (SatField(r, k, true) - SatField(r, k, false));
        return RefuseMixtureAndVapour(kPropTemperature, KindOf(k), mixture, vapour, true);
      }
      ErrCode = pending;
    } else if (Extended low = 0; k != GivenKind::v && VapourBandToDew(k, y, st.T, Psat, typed, low)) {
      return RefuseTwoStates("Water", std::string("T and ") + KindLetter(KindOf(k)), kPropPressure,
                             {KPaOfPsia(Psat), "two-phase"},
                             {KPaOfPsia(Psat), "vapour", KPaOfPsia(low), KPaOfPsia(Psat)});
    }
    // The work of compression raises a liquid's enthalpy above the saturated
    // liquid's, so a wet state of little quality has the enthalpy of a
    // liquid at a higher pressure too.
    // However little the quality, the liquid is named once its pressure
    // parts from the saturation pressure by more than a rounding.
    const Extended liquidP = Psat + (y - r.hf) / (c * r.vf);
    if (k == GivenKind::h && liquidP > Psat * (1 + 1e-7L) && liquidP <= kLiquidTopPsia) {
      Extended low = 0, high = 0;
      LiquidBandOfTypedTAndH(y, st.T, typed, liquidP, low, high);
      WarnAlsoCompressedLiquid("Water", "T and h", KPaOfPsia(liquidP), KPaOfPsia(low), KPaOfPsia(high));
    }
    st.P = Psat;
    st.x = std::min((y - SatField(r, k, false)) / (vapourValue - SatField(r, k, false)), Extended{1});
    MixtureKeeping(r, k, st);
    return;
  }
  // Where the vapour equation lies above the fits, a vapour's value at the
  // dew pressure typed to ten digits may fall below the vapour's there.
  if (Extended low = 0; k != GivenKind::v && y < VapourField(k, Psat, st.T) &&
                        VapourBandToDew(k, y, st.T, Psat, typed, low)) {
    if (Psat - low > 1e-6L * Psat) return RefuseBand(kPropTemperature, KindOf(k), "vapour", low, Psat);
    st.P = (low + Psat) / 2;
    return VapourKeeping(k, st);
  }
  Extended X0 = 100, X1 = 101;
  if (k == GivenKind::s) {
    X0 = Psat * std::exp(-(y - r.sg) / 0.110388L);
    X1 = 1.01L * X0;
  } else if (k == GivenKind::v) {
    X0 = 0.596L * (st.T + 460) / y;
    X1 = 1.01L * X0;
  }
  const Extended T = st.T;
  auto residual = [&](Extended P) { return y - VapourField(k, P, T); };
  Extended P = 0;
  const bool converged = Converge(residual, X0, X1, false, P);
  // The secant from its starts may run off the vapour's pressures or stop
  // short; the pressures up to saturation bracket the answer.
  if (converged && P > 0 && P <= Psat && std::fabs(residual(P)) < kResidualTolerance) {
    st.P = P;
  } else {
    ErrCode = 0;
    if (!VapourPressureAt(k, y, T, kBracketLowP, Psat, X0, st.P)) return;
  }
  if (!SettleThinVapour(k, y, T, Psat, st.P)) return;
  VapourKeeping(k, st);
}

}  // namespace waterpairs
