// P with h, u, s or v: the temperature along the isobar, through ice, liquid,
// mixture and vapour, with the zone where the liquid fit and the vapour
// equation overlap, whose two states are refused rather than chosen between.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The vapour temperature in [Low, High] at which Rising, a residual that
// grows with temperature, vanishes. Start seeds the search. False with the
// refusal when the value lies beyond an end.
bool TemperatureBetween(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T,
                        int32_t Kind1, int32_t Kind2) {
  const Extended atLow = rising(Low);
  if (ErrCode > 0) return false;
  if (atLow > kResidualTolerance) {
    RefuseNoState(Kind1, Kind2);
    return false;
  }
  const Extended atHigh = rising(High);
  if (ErrCode > 0) return false;
  if (atHigh < -kResidualTolerance) {
    if (High >= kWaterTmaxF) {
      RefuseTemperatureBeyondRange(true);
    } else {
      RefuseNearCritical();
    }
    return false;
  }
  if (!FindBracketedRoot(rising, Low, High, start, kResidualTolerance, T)) {
    if (ErrCode <= 0) ErrCode = kMsgStateNotConverged;
    return false;
  }
  return true;
}

// T carried from a search's stop to the root of Residual to the last digits
// of its values: the searches stop on |r| < 1e-7, which on an isobar's s or v
// leaves T off by up to 1e-4 K. Newton steps with a secant slope go on while
// they shrink |r|, and never leave [Low, High], the phase's temperatures.
Extended Polished(const Residual& residual, Extended T, Extended Low, Extended High) {
  const int32_t pending = ErrCode;
  Extended r = residual(T);
  for (int step = 0; step < 8 && ErrCode <= 0 && std::isfinite(r) && r != 0; ++step) {
    // A step far below the searches' stop and far above the fits' rounding.
    const Extended dT = (T + 1e-7L * (T + 459.67L) <= High ? 1 : -1) * 1e-7L * (T + 459.67L);
    const Extended slope = (residual(T + dT) - r) / dT;
    if (ErrCode > 0 || !std::isfinite(slope) || slope == 0) break;
    const Extended next = T - r / slope;
    if (!(next >= Low && next <= High)) break;
    const Extended rNext = residual(next);
    if (ErrCode > 0 || !(std::fabs(rNext) < std::fabs(r))) break;
    T = next;
    r = rNext;
  }
  ErrCode = pending;
  return T;
}

}  // namespace

// The liquid (or ice) temperature in [Low, High] at which Rising, a residual
// that grows with temperature on the liquid and on the ice alike, vanishes.
// The liquid comes first; ice only where no liquid fits, since a volume of
// ice is also that of a warmer liquid. kBetween: the value lies in the jump
// at 32 F.
LiquidSearch LiquidRoot(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T) {
  // The liquid's volume changes by parts in a million per degree, so the
  // root is taken to the last digits.
  const Extended tolerance = 1e-13L;
  if (rising(High) < -tolerance) return LiquidSearch::kAbove;
  Extended iceTop = High;
  if (High > kMeltingF) {
    const Extended liquidLow = std::max(Low, kMeltingF);
    if (rising(liquidLow) <= tolerance) {
      return FindBracketedRoot(rising, liquidLow, High, start, tolerance, T) ? LiquidSearch::kFound
                                                                            : LiquidSearch::kBetween;
    }
    if (Low >= kMeltingF) return LiquidSearch::kBelow;
    if (rising(kIceTopF) < -tolerance) return LiquidSearch::kBetween;
    iceTop = kIceTopF;
  }
  if (rising(Low) > tolerance) return LiquidSearch::kBelow;
  return FindBracketedRoot(rising, Low, iceTop, start, tolerance, T) ? LiquidSearch::kFound : LiquidSearch::kBetween;
}

namespace {

// LiquidRoot, refusing what it does not find: below the range, near the
// critical point, or no state of Kind1 and Kind2 between ice and liquid.
bool LiquidTemperature(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T,
                       int32_t Kind1, int32_t Kind2) {
  switch (LiquidRoot(rising, Low, High, start, T)) {
    case LiquidSearch::kFound:
      return true;
    case LiquidSearch::kBelow:
      if (Low <= kColdestF + 1e-6L) {
        RefuseTemperatureBeyondRange(false);
      } else {
        RefuseNoState(Kind1, Kind2);
      }
      return false;
    case LiquidSearch::kAbove:
      RefuseNearCritical();
      return false;
    default:
      RefuseNoState(Kind1, Kind2);
      return false;
  }
}

}  // namespace

// Fills the liquid at st.T and st.P around the given property k.
void LiquidKeeping(GivenKind k, Extended y, WaterStateRec& st) {
  const Extended P = st.P;
  st.x = kLiquid;
  st.s = k == GivenKind::s ? y : WaterSf(st.T);
  st.v = k == GivenKind::v ? y : WaterVf(st.T);
  if (k == GivenKind::h) {
    st.u = y - c * P * st.v;
  } else if (k == GivenKind::u) {
    st.h = y + c * P * st.v;
  } else {
    // The work of compression above the saturation pressure, whichever of
    // s and v fixed the temperature.
    st.h = WaterHf(st.T) + c * (P - WaterPsat(st.T)) * st.v;
    st.u = st.h - c * P * st.v;
  }
}

namespace {

// The ice at pressure P whose volume is y: its temperature, F, or NaN. Ice is
// bulkier than the liquid, so its volume is also that of a warm liquid or of
// a wet state of little quality at the same pressure.
Extended IceWithVolume(Extended y, Extended P) {
  Extended T = NAN;
  const auto rising = [&](Extended t) { return WaterVf(t) - y; };
  if (!(rising(kColdestF) <= 0 && rising(kIceTopF) >= 0)) return NAN;
  if (!FindBracketedRoot(rising, kColdestF, kIceTopF, NAN, 1e-16L, T)) return NAN;
  // Below its vapour pressure the ice has sublimed.
  return P >= WaterPsat(T) ? T : NAN;
}

// A volume that a state St and an ice of the same pressure share fixes
// neither: true, with the refusal naming both.
bool RefusedBesideIce(const WaterStateRec& st, Extended y) {
  const Extended ice = IceWithVolume(y, st.P);
  if (ErrCode > 0 || std::isnan(ice) || std::fabs(ice - st.T) < 1e-9L) return false;
  RefuseTwoStates("Water", "P and v", kPropTemperature, {KelvinOfF(ice), "ice"},
                  {KelvinOfF(st.T), st.x == kLiquid ? "liquid" : st.x == kVapour ? "vapour" : "two-phase"});
  return true;
}

// Above the critical pressure: the liquid fits up to the critical
// temperature, the vapour equation above it.
void SolvePAboveCritical(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended P = st.P;
  const Extended top = LiquidTopAbove(P);
  const Residual vapour = [&](Extended T) { return VapourField(k, P, T) - y; };
  if (y <= LiquidField(k, top, P)) {
    const Residual rising = [&](Extended T) { return LiquidField(k, T, P) - y; };
    if (!LiquidTemperature(rising, kColdestF, top, 0, st.T, kPropPressure, KindOf(k))) return;
    st.T = Polished(rising, st.T, st.T < kMeltingF ? kColdestF : kMeltingF, st.T < kMeltingF ? kIceTopF : top);
    LiquidKeeping(k, y, st);
    if (k == GivenKind::v) {
      RefusedBesideIce(st, y);
      return;
    }
    // Above 31.3 MPa the liquid fits end at an entropy (above 32.8 MPa an
    // energy, above 33.6 MPa an enthalpy) beyond that of the coldest vapour
    // the vapour equation describes there, which above 32.3 MPa lies some
    // kelvin above the fits' top: a liquid just below the top and a warmer
    // vapour share the value. The vapour's values rise with temperature, so
    // its value at the top tells whether it exists.
    const int32_t pending = ErrCode;
    Extended vapourT = 0;
    if (vapour(top) <= 0 && vapour(kWaterTmaxF) >= 0 &&
        FindBracketedRoot(vapour, top, kWaterTmaxF, 0, kResidualTolerance, vapourT)) {
      vapourT = Polished(vapour, vapourT, top, kWaterTmaxF);
      if (ErrCode <= 0 && VapourEquationHolds(P, vapourT)) {
        RefuseTwoStates("Water", std::string("P and ") + KindLetter(KindOf(k)), kPropTemperature,
                        {KelvinOfF(st.T), "liquid"}, {KelvinOfF(vapourT), "vapour"});
        return;
      }
    }
    ErrCode = pending;
    return;
  }
  if (!TemperatureBetween(vapour, top, kWaterTmaxF, 0, st.T, kPropPressure, KindOf(k))) return;
  st.T = Polished(vapour, st.T, top, kWaterTmaxF);
  VapourKeeping(k, st);
}

}  // namespace

// How closely a solved state must give back a value it was solved from.
bool Reproduces(Extended found, Extended given) {
  return std::fabs(found - given) <= 2e-7L + 1e-6L * std::fabs(given);
}

// Two states that a pair of values fits, told apart beyond what the fits'
// own disagreement at the saturation line amounts to: half a per cent in
// absolute temperature, or five per cent in pressure where neither is a
// liquid (whose pressure the incompressible fits hardly fix).
bool Distinct(const WaterStateRec& a, const WaterStateRec& b) {
  if (std::fabs(a.T - b.T) > 0.005L * (std::max(a.T, b.T) + 459.67L)) return true;
  return a.x != kLiquid && b.x != kLiquid && std::fabs(a.P - b.P) > 0.05L * std::max(a.P, b.P);
}

namespace {

const char* RegionName(const WaterStateRec& st) {
  return st.x == kLiquid ? "compressed liquid" : st.x == kVapour ? "vapour" : "two-phase mixture";
}

// Below this temperature the regions' overlaps stay within Distinct.
constexpr Extended kOverlapsAboveF = 450;

}  // namespace

// Where the regions may overlap beyond Distinct: a liquid or mixture above
// kOverlapsAboveF, a vapour at or above the saturation pressure there.
bool InOverlapZone(const WaterStateRec& st) {
  static const Extended kZonePressure = WaterPsat(kOverlapsAboveF);
  return st.x == kVapour ? st.P >= kZonePressure : st.T > kOverlapsAboveF;
}

void RefuseOverlap(int32_t Kind1, int32_t Kind2, const WaterStateRec& a, const WaterStateRec& b) {
  RefuseWithText(std::string("These values of ") + KindLetter(Kind1) + " and " + KindLetter(Kind2) +
                 " fit both a " + RegionName(a) + " and a " + RegionName(b) +
                 " of the Water correlations, which disagree near the critical point.  Use the Steam substance.");
}

void SolvePWith(GivenKind k, WaterStateRec& st) {
  if (st.P >= WaterCriticalPressure()) return SolvePAboveCritical(k, st);
  const Extended y = Field(st, k);
  const Extended P = st.P;
  const Extended Tsat = WaterSaturationTemperature(P);
  if (ErrCode > 0) return;
  const SaturationRec r = Saturation(Tsat, P);
  // The vapour's u at the state's own pressure.
  const Extended ug = r.hg - c * P * r.vg;
  const Extended liquidEnd = k == GivenKind::u ? r.uf : SatField(r, k, false);
  const Extended vapourEnd = k == GivenKind::u ? ug : SatField(r, k, true);
  if (y <= liquidEnd && k == GivenKind::v) {
    // The liquid is densest at 39 F, so a volume there fits two liquids;
    // the fits' volume changes by parts in a million per degree, so each
    // root is taken to the last digits.
    const std::vector<Extended> roots =
        SweepRoots([&](Extended T) { return WaterVf(T) - y; }, kMeltingF, Tsat, 48, 1e-16L);
    if (roots.size() > 1 && roots.back() - roots.front() > 1e-6L) {
      RefuseTwoStates("Water", "P and v", kPropTemperature, {KelvinOfF(roots.front()), "liquid"},
                      {KelvinOfF(roots.back()), "liquid"});
      return;
    }
    if (!roots.empty()) {
      st.T = roots.front();
      LiquidKeeping(k, y, st);
      RefusedBesideIce(st, y);
      return;
    }
  }
  if (y <= liquidEnd) {
    Residual residual;
    Extended X0 = Tsat, X1 = 0.99L * Tsat;
    switch (k) {
      case GivenKind::h:
        residual = [&](Extended T) { return (y - c * P * WaterVf(T)) - WaterUf(T); };
        X0 = y + 32;
        X1 = Tsat;
        break;
      case GivenKind::u:
        residual = [&](Extended T) { return y - WaterUf(T); };
        break;
      case GivenKind::s:
        residual = [&](Extended T) { return y - WaterSf(T); };
        break;
      default:
        residual = [&](Extended T) { return y - WaterVf(T); };
        break;
    }
    Extended T = 0;
    const bool converged = Converge(residual, X0, X1, false, T);
    // The secant from its starts may leave the liquid's temperatures; they
    // bracket the answer where the liquid's property rises with temperature.
    if (converged && T >= kColdestF && T <= Tsat && std::fabs(residual(T)) < kResidualTolerance) {
      st.T = T;
    } else {
      ErrCode = 0;
      if (!LiquidTemperature([&](Extended t) { return -residual(t); }, kColdestF, Tsat, X0, st.T, kPropPressure,
                             KindOf(k)))
        return;
    }
    st.T = Polished(residual, st.T, st.T < kMeltingF ? kColdestF : kMeltingF, st.T < kMeltingF ? kIceTopF : Tsat);
    LiquidKeeping(k, y, st);
    return;
  }
  // A saturated vapour given by its own values may lie beyond the end by
  // rounding; typed to ten digits, by more than the searches' tolerance
  // (h and u above 200 Btu/lbm, a thin vapour's v), and is still the
  // saturated vapour (where the vapour equation lies below the fits, a vapour
  // just off it as well).
  if (y <= vapourEnd + std::max(kResidualTolerance, 1e-9L * std::fabs(vapourEnd))) {
    st.T = Tsat;
    st.x = std::min((y - liquidEnd) / (vapourEnd - liquidEnd), Extended{1});
    MixtureKeeping(r, k, st);
    if (k == GivenKind::v && RefusedBesideIce(st, y)) return;
    // The vapour equation may lie below the saturation fits: a vapour above
    // saturation may have the value of a mixture. Near the critical point
    // the two disagree widely; elsewhere they are a vapour just off the
    // saturation line and a mixture of high quality.
    // A vapour a hundred-millionth below the saturation pressure lies less
    // than a microkelvin above Tsat, within the rounding of Tsat itself: the
    // vapour equation's value there within that rounding of y is still that
    // vapour.
    const Extended atTsat = VapourField(k, P, Tsat);
    const Extended reach = std::max(kResidualTolerance, 1e-9L * std::fabs(y));
    if (atTsat < y + reach) {
      WaterStateRec vapour = st;
      const int32_t pending = ErrCode;
      bool found = atTsat >= y;
      if (found) {
        vapour.T = Tsat;
      } else if (VapourTemperatureAt(k, y, P, vapour.T)) {
        // Its temperature to the last digits: the search's tolerance in the
        // value is as much as its whole distance from Tsat.
        const RootResidual rising = [&](Extended t) { return VapourField(k, P, t) - y; };
        FindBracketedRoot(rising, Tsat, vapour.T + 1, NAN, 0, vapour.T);
        found = true;
      }
      if (found && VapourEquationHolds(P, vapour.T) && vapour.T >= Tsat) {
        VapourAt(vapour);
        return RefuseMixtureAndVapour(kPropPressure, KindOf(k), st, vapour, false);
      }
      ErrCode = pending;
    }
    return;
  }
  auto residual = [&](Extended T) { return VapourField(k, P, T) - y; };
  Extended T = 0;
  bool converged = false;
  if (k == GivenKind::h) {
    T = SteamTemperatureHP(P, y);
    converged = ErrCode <= 0;
  } else {
    const Extended X1 = k == GivenKind::u ? 1500.0L : 1.01L * Tsat;
    converged = Converge([&](Extended t) { return -residual(t); }, Tsat, X1, false, T);
  }
  // The fitted start of the enthalpy search and the secant of the others
  // must end on the vapour equation itself, above saturation.
  if (converged && T >= Tsat && T <= kWaterTmaxF && std::fabs(residual(T)) < 1e-6L) {
    st.T = T;
  } else {
    ErrCode = 0;
    if (!TemperatureBetween(residual, Tsat, kWaterTmaxF, T, st.T, kPropPressure, KindOf(k))) return;
  }
  st.T = Polished(residual, st.T, Tsat, kWaterTmaxF);
  VapourKeeping(k, st);
}

}  // namespace waterpairs
