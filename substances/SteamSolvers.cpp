// SolveSteamPair: which solver a pair goes to, the range checks of the given
// values and of the state found, and the texts that name the range. The
// solvers live in one file per job.
#include "substances/SteamSolvers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/Steam.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolverParts.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

std::string SteamKelvinText(Extended Kelvin) {
  // Six significant digits write every bound exactly and with no trailing zeros.
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg K", Kelvin);
  return text;
}

std::string SteamTemperatureRangeText(bool Liquid) {
  const std::string range = SteamKelvinText(Liquid ? kSteamTminLiquidK : kSteamTminK) + " to " + SteamKelvinText(kSteamTmaxK);
  return Liquid ? range + " for liquid water" : range;
}

bool SteamStateInRange(Extended T, Extended P, bool Given) {
  if (!std::isnan(T) && !(T >= kSteamTminK && T <= kSteamTmaxK)) {
    RefuseTemperature(SteamTemperatureRangeText(false), T, Given);
    return false;
  }
  if (!std::isnan(P) && !(P <= kSteamPmaxKPa)) {
    ErrCode = kMsgPressureOutOfRange;
    ErrParam[1] = "0 to 3,000,000 kPa";
    return false;
  }
  return true;
}

void SolveSteamPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, SteamStateRec& State,
                    Extended Rounding1, Extended Rounding2) {
  using namespace steampairs;
  SteamStateRec& st = State;
  StateField(st, Kind1) = Value1;
  StateField(st, Kind2) = Value2;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy ? Given::h : kind == kPropIntEnergy ? Given::u : kind == kPropEntropy ? Given::s : Given::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) {
      const NBSStateRec r = NBSStateTP(st.T, st.P);
      if (ErrCode > 0) return;
      // The vapour-pressure equation runs on to its own critical temperature,
      // a few mK above the substance's; between the two a state is
      // supercritical, as every other pair takes it, with no saturation.
      const bool supercritical = st.T >= kSteamTcK;
      // At the saturation pressure of its temperature a state may be liquid,
      // vapour or any mixture between.
      if (!supercritical && r.Psat > 0 && std::fabs(st.P - r.Psat) <= 1e-7L + 1e-12L * r.Psat) {
        ErrCode = kMsgSaturationAmbiguous;
        return;
      }
      // Below 260 K the formulation holds only the vapour over ice: a state
      // on the condensed side is out of its range, whether or not the
      // density search found one.
      if (!supercritical && r.Marker < 0 && st.T < kSteamTminLiquidK) {
        RefuseTemperature(SteamTemperatureRangeText(true), st.T, true);
        return;
      }
      // The damped density search can end short of the pressure near the
      // critical point; such a state is refused rather than answered.
      if (!(std::fabs(NBSPressure(st.T, r.v) - st.P) <= 1e-4L * st.P)) {
        ErrCode = kMsgStateNotConverged;
        return;
      }
      st.h = r.h;
      st.u = r.u;
      st.s = r.s;
      st.v = r.v;
      st.x = supercritical ? kVapourMarker : r.Marker;
      return;
    }
    if (Kind2 != kPropQuality) return SolveSteamTWith(given(Kind2), st, Rounding1, Rounding2);
    if (st.T > 647.134001L) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    const NBSSaturationRec sat = NBSSaturationAtT(st.T);
    if (ErrCode > 0) return;
    st.P = sat.P;
    SteamMixtureAt(sat, st);
    st.u = st.h - st.P * st.v;
    return;
  }
  if (Kind1 == kPropPressure) {
    if (Kind2 != kPropQuality) return SolveSteamPWith(given(Kind2), st, true);
    if (st.P > 22064) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    // P with x keeps the vapour-pressure equation's temperature (373.12 K at
    // one atmosphere); the other pairs of P follow the formulation's own
    // saturation line, which lies up to 0.03 K from it.
    st.T = NBSSatTemperature(st.P);
    if (ErrCode > 0) return;
    const NBSSaturationRec sat = NBSSaturationAtT(st.T);
    if (ErrCode > 0) return;
    SteamMixtureAt(sat, st);
    st.u = st.h - st.P * st.v;
    return;
  }
  if (Kind2 == kPropQuality) return SolveSteamXWith(given(Kind1), st);
  if (Kind1 == kPropEnthalpy && Kind2 == kPropIntEnergy) {
    ErrCode = kMsgEnthalpyAndEnergy;
    return;
  }
  if (Kind2 == kPropEntropy) return SolveTwoOf(given(Kind1), Given::s, st, Rounding1, Rounding2);
  return SolveTwoOf(given(Kind1), Given::v, st);
}

bool SteamPressureBand(int32_t Kind1, Extended Value1, Extended Rounding1, int32_t Kind2, Extended Value2,
                       Extended Rounding2, const SteamStateRec& State, Extended& Low, Extended& High) {
  using namespace steampairs;
  const SteamStateRec& st = State;
  const bool liquid = st.x == kLiquidMarker;
  if ((!liquid && st.x != kVapourMarker) || Kind1 == kPropPressure || Kind2 == kPropPressure ||
      Kind2 == kPropQuality || !(st.v > 0)) {
    return false;
  }
  const int32_t pending = ErrCode;
  const Extended T = st.T, rho = 0.001L / st.v;
  const auto value = [](int32_t kind, Extended t, const NBSPointRec& p) {
    const struct {
      Extended T, P, h, u, s, v, x;
    } point{t, p.P, p.h, p.u, p.s, p.v, 0};
    return StateField(point, kind);
  };
  // The derivatives by T and by the density; steps far above the rounding
  // of the formulation's sums and far below its curvature.
  const Extended dT = 1e-6L * T, dRho = 1e-6L * rho;
  const NBSPointRec at = NBSStateAtDensity(T, rho), warmer = NBSStateAtDensity(T + dT, rho),
                    cooler = NBSStateAtDensity(T - dT, rho), denser = NBSStateAtDensity(T, rho + dRho),
                    thinner = NBSStateAtDensity(T, rho - dRho);
  const bool failed = ErrCode > 0;
  ErrCode = pending;
  if (failed) return false;
  struct SlopesRec {
    Extended byT, byRho, miss;
  };
  // The formulation's h, u and s come from sums that cancel to some 1e-12
  // kJ/kg: a value worked out to its last digit (no rounding) is met by the
  // search only to that scatter, which beside the greatest density of the
  // cold liquid leaves the pressure open by some 1e-4 kPa. The scatter is
  // read off densities a few parts in 1e15 apart, its straight slope taken
  // out, and twice it allowed: the state found and the one meant may each lie
  // a scatter off.
  const auto scatter = [&](int32_t kind, Extended byRho) {
    Extended worst = 0;
    for (const int32_t n : {-4, -3, -2, -1, 1, 2, 3, 4}) {
      const Extended r = rho * (1 + n * 1e-15L);
      worst = std::max(worst, std::fabs(value(kind, T, NBSStateAtDensity(T, r)) - value(kind, T, at) -
                                        byRho * (r - rho)));
    }
    ErrCode = pending;
    return std::isfinite(worst) ? 2 * worst : 0;
  };
  const auto slopes = [&](int32_t kind, Extended given, Extended rounding) {
    SlopesRec r;
    r.byT = (value(kind, T + dT, warmer) - value(kind, T - dT, cooler)) / (2 * dT);
    r.byRho = (value(kind, T, denser) - value(kind, T, thinner)) / (2 * dRho);
    const bool caloric = kind == kPropEnthalpy || kind == kPropIntEnergy || kind == kPropEntropy;
    const Extended spread = rounding == 0 && caloric ? scatter(kind, r.byRho) : 0;
    r.miss = std::max({rounding, std::fabs(value(kind, T, at) - given) + spread, 1e-18L * (1 + std::fabs(given))});
    return r;
  };
  const SlopesRec a = slopes(Kind1, Value1, Rounding1), b = slopes(Kind2, Value2, Rounding2);
  const SlopesRec p = slopes(kPropPressure, at.P, 0);
  const Extended det = a.byT * b.byRho - a.byRho * b.byT;
  if (!std::isfinite(det) || det == 0) return false;
  // How far P moves per unit of each value, T and the density following.
  const Extended byA = (p.byT * b.byRho - p.byRho * b.byT) / det, byB = (p.byRho * a.byT - p.byT * a.byRho) / det;
  const Extended band = std::fabs(byA) * a.miss + std::fabs(byB) * b.miss;
  if (!(band > 1e-6L * st.P)) return false;
  Extended low = std::max(st.P - band, Extended{0}), high = st.P + band;
  // Beyond the saturation pressure the values are a mixture's.
  if (T < kSteamTcK) {
    const NBSSaturationRec sat = NBSSaturationAtT(T);
    if (ErrCode <= 0 && liquid) low = std::max(low, std::min(sat.P, st.P));
    if (ErrCode <= 0 && !liquid) high = std::min(high, std::max(sat.P, st.P));
    ErrCode = pending;
  }
  Low = low;
  High = high;
  return true;
}

bool SteamPressureSettled(int32_t Kind1, Extended Value1, Extended Rounding1, int32_t Kind2, Extended Value2,
                          Extended Rounding2, const SteamStateRec& State) {
  // Values worked out to their last binary digit are solved to them.
  if (!(Rounding1 > 0) && !(Rounding2 > 0)) return true;
  Extended low = 0, high = 0;
  if (!SteamPressureBand(Kind1, Value1, Rounding1, Kind2, Value2, Rounding2, State, low, high)) return true;
  const bool liquid = State.x == steampairs::kLiquidMarker;
  RefusePressureBand(Kind1, Kind2, "Steam", liquid ? "liquid" : "vapour", SteamToUser(kPropPressure, low),
                     SteamToUser(kPropPressure, high));
  return false;
}
