// P with h, u, s or v: the liquid, mixture or vapour of the isobar, each
// single phase found by its density at a temperature searched between
// bounds, since above the critical pressure the isobars turn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolverParts.h"
#include "substances/SubstanceMessages.h"

namespace steampairs {

// The density at T and P on the liquid side or the vapour side. Within a
// few millikelvin of the dome near the critical point the quick search can
// land on the other phase or on none, which leaves a band of h, u, s and v
// beside the saturated values that no temperature reaches.
Extended DensityAt(Extended T, Extended P, bool liquid) {
  const Extended guess = liquid ? std::max(1.11L - 0.0004L * T, 0.5L) : P / 1000 / (0.461522L * T);
  const Extended rho = NBSDensityAt(T, P, guess);
  if (P >= CriticalSaturationPressure() || (liquid ? rho > kNBSCriticalDensity : rho < kNBSCriticalDensity)) return rho;
  return NBSBranchDensityAt(T, P, liquid);
}

namespace {

// Below this temperature (K) lies the liquid's greatest density at every
// pressure up to 100 MPa, and below the second up to 1.2 times the highest
// pressure.
constexpr Extended kDensestLiquidBelowK = 300, kLeastVolumeBelowK = 500;

// A single phase at P: T between Low and High where y(T, P) is the given
// value, the density taken on the liquid side when Liquid (else the side its
// temperature says). Several temperatures can fit only a volume (the liquid
// is densest near 277 K), which is swept for; h, u and s rise with T.
void SolveSingleAtP(Given k, Extended y, bool liquid, Extended Low, Extended High, SteamStateRec& st) {
  const Extended P = st.P;
  auto sideAt = [&](Extended T) { return liquid || (P >= CriticalSaturationPressure() && T < kSteamTcK); };
  auto residual = [&](Extended T) {
    const Extended rho = DensityAt(T, P, sideAt(T));
    if (std::isnan(rho)) return static_cast<Extended>(NAN);
    return y - PointField(NBSStateAtDensity(T, rho), k);
  };
  std::vector<Extended> roots;
  // Above 100 MPa the formulation's cold liquid leaves its ground: h, u and
  // s turn back along the isobar there, so they are swept for like v.
  // Above 2 GPa the isobar's least volume lies above 400 K (475 K at the
  // searches' highest pressure).
  const Extended densest = P > kTurningIsobarsKPa ? kLeastVolumeBelowK : kDensestLiquidBelowK;
  if (k == Given::v && (liquid || P >= CriticalSaturationPressure()) && Low < densest) {
    // The liquid is densest a few kelvin above the lowest liquid temperature
    // (277 K at one atmosphere, lower as the pressure rises; above 100 MPa
    // the formulation's isobars turn up to 500 K), so two temperatures
    // of a volume may share one cell of the coarse sweep: cells of about four
    // kelvin there. Warmer, up to 100 MPa, the volume only grows with T;
    // above, the formulation's isobars may turn again and are swept.
    const Extended cold = std::min(densest, High);
    const int cells = static_cast<int>(std::ceil((cold - Low) / 4));
    roots = SweepRoots(residual, Low, cold, cells, 0);
    // A liquid just above its vapour pressure a few kelvin beyond the
    // greatest density shares its volume with one a few kelvin colder, both
    // in the sweep's last cell where it ends at Tsat: the sweep sees no
    // change of sign there, only the residual dipping through zero and back.
    if (cold == High && cells > 0) {
      for (const Extended T : DipRootsNextToEnd(residual, cold, cold - (cold - Low) / cells)) roots.push_back(T);
      SortDroppingRepeats(roots, 1e-9L);
    }
    std::vector<Extended> warm;
    Extended T = 0;
    if (P > kTurningIsobarsKPa) {
      warm = SweepRoots(residual, cold, High, 24, 0);
    } else if (cold < High && RootBetween(residual, cold, High, T)) {
      warm.push_back(T);
    }
    for (const Extended W : warm) {
      if (roots.empty() || W - roots.back() > 1e-9L * W) roots.push_back(W);
    }
  } else if (k == Given::v) {
    roots = SweepRoots(residual, Low, High, 24, 0);
  } else if (P > kTurningIsobarsKPa) {
    // The turn lies in the cold liquid, where two temperatures of a value
    // may be a few kelvin apart: cells of about two kelvin there.
    const Extended cold = std::clamp(kColdIsochoresK, Low, High);
    roots = SweepRoots(residual, Low, cold, 80, 0);
    for (const Extended T : SweepRoots(residual, cold, High, 120, 0)) {
      if (roots.empty() || T - roots.back() > 1e-9L * T) roots.push_back(T);
    }
  } else {
    Extended T = 0;
    if (RootBetween(residual, Low, High, T)) roots.push_back(T);
  }
  if (ErrCode > 0) return;
  if (roots.empty()) {
    const Extended atLow = residual(Low), atHigh = residual(High);
    if (ErrCode > 0) return;
    // A colder state is only where the value heads toward y as T falls: at
    // a volume below an isobar's least one there is none at all.
    const Extended nearLow = residual(Low + 1);
    if (ErrCode > 0) return;
    if (atLow < 0 && Low <= kSteamTminLiquidK && !(std::fabs(nearLow) < std::fabs(atLow)))
      return RefuseLiquidBelowRange();
    if (atHigh > 0 && High >= kSteamTmaxK) return RefuseAboveRange();
    if (std::isnan(atLow) || std::isnan(atHigh)) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    return RefuseNoState(std::string("P and ") + GivenLetter(k));
  }
  // Above the critical pressure every state below TCrit is a liquid, held
  // down to 260 K only.
  roots = PreferInside(roots, sideAt(kSteamTminLiquidK) ? kSteamTminLiquidK : kSteamTminK, kSteamTmaxK);
  // Every state is named: a turning isobar may hold three (at 872 MPa h
  // passes a greatest value at 280 K and a least at 290 K).
  if (roots.size() > 1) {
    std::vector<TwoStatesRec> states;
    for (const Extended T : roots) states.push_back({T, sideAt(T) ? "liquid" : "vapour"});
    return RefuseStates("Steam", std::string("P and ") + GivenLetter(k), kPropTemperature, states);
  }
  const Extended T = roots.front();
  const Extended rho = DensityAt(T, P, sideAt(T));
  if (std::isnan(rho)) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  SetPoint(T, rho, sideAt(T) ? kLiquidMarker : kVapourMarker, st);
  st.P = P;
  SteamField(st, k) = y;
}

// The liquid below Tsat at P with volume v, or 0 when there is none apart
// from the saturated liquid itself (whose volume meets v to the rounding).
Extended ColderLiquidOfVolume(Extended v, Extended P, Extended Tsat) {
  auto residual = [&](Extended T) {
    const Extended rho = DensityAt(T, P, true);
    if (std::isnan(rho)) return static_cast<Extended>(NAN);
    return v - PointField(NBSStateAtDensity(T, rho), Given::v);
  };
  // Below Tsat the liquid is most voluminous at its coldest: a wetter
  // volume than that has no colder liquid, which spares the sweep for
  // nearly every mixture.
  const Extended atColdest = residual(kSteamTminLiquidK);
  if (!(atColdest < 0)) return 0;
  const int cells = static_cast<int>(std::ceil((Tsat - kSteamTminLiquidK) / 4));
  std::vector<Extended> roots = SweepRoots(residual, kSteamTminLiquidK, Tsat, cells, 0);
  // A few hundredths of a kelvin above the greatest density the colder
  // liquid lies in the last cell, where the residual only dips through zero.
  for (const Extended T : DipRootsNextToEnd(residual, Tsat, Tsat - (Tsat - kSteamTminLiquidK) / cells))
    roots.push_back(T);
  SortDroppingRepeats(roots, 1e-9L);
  for (const Extended T : roots) {
    if (Tsat - T > 1e-6L * Tsat) return T;
  }
  return 0;
}

// Above this temperature (K) the saturated phases are the correlations'.
constexpr Extended kSaturationByCorrelationsK = 646.3L;

// The least temperature above Tsat at which the formulation holds a vapour
// of pressure P. Near the critical point the saturated states come from
// their own correlations, whose Tsat can lie a few millikelvin below the
// vapour's limit of stability; a search from Tsat would start where the
// vapour is no number and find nothing.
Extended LeastVapourTemperature(Extended P, Extended Tsat) {
  if (Tsat < kSaturationByCorrelationsK || !std::isnan(DensityAt(Tsat, P, false))) return Tsat;
  Extended without = Tsat, with = NAN;
  for (Extended dT = 1e-4L; dT < 2; dT *= 2) {
    if (!std::isnan(DensityAt(Tsat + dT, P, false))) {
      with = Tsat + dT;
      break;
    }
    without = Tsat + dT;
  }
  if (std::isnan(with)) return Tsat;
  while (with - without > 1e-12L * with) {
    const Extended mid = (with + without) / 2;
    (std::isnan(DensityAt(mid, P, false)) ? without : with) = mid;
  }
  return with;
}

// Whether Y, beyond the saturated value of P's own Tsat (on the vapour's side
// when Vapour), is that saturated end's typed to ten digits with P typed to
// ten digits too: within its own rounding of the saturated values of the
// temperatures whose saturation pressure rounds to P. Near the critical point
// the saturated values change so fast that P's rounding alone moves them by
// some 1e-8, and the vapour beside them lies millikelvin warmer, where it has
// the value only to eight digits.
bool WithinTypedSaturatedEnd(Given k, Extended y, Extended P, Extended Tsat, const NBSSaturationRec& sat,
                             bool vapour) {
  // The value's own rounding, no finer than the last digits of h, u and s
  // where they pass zero at the triple point.
  const Extended floor = k == Given::v ? 0 : k == Given::s ? 1e-3L : 1;
  const Extended slack = 1e-9L * std::max(std::fabs(y), floor);
  // P's rounding moves a saturated value by far less than 1e-4 of it (some
  // 1e-8 a kelvin below TCrit): values farther off are spared the
  // saturation states.
  if (!(std::fabs(y - SteamSatField(sat, k, vapour)) <= 1e-4L * std::max(std::fabs(y), floor))) return false;
  if (!(sat.sg > sat.sf) || !(sat.vg > sat.vf)) return false;
  // The temperatures whose saturation pressure rounds to P: P's rounding
  // over the Clapeyron slope of the line.
  const Extended w = 1e-9L * P * (sat.vg - sat.vf) / (sat.sg - sat.sf);
  const int32_t pending = ErrCode;
  Extended low = SteamSatField(sat, k, vapour), high = low;
  for (const Extended T : {Tsat - w, std::min(Tsat + w, kSteamTcK)}) {
    ErrCode = 0;
    const NBSSaturationRec at = NBSSaturationAtT(T);
    if (ErrCode > 0) continue;
    low = std::min(low, SteamSatField(at, k, vapour));
    high = std::max(high, SteamSatField(at, k, vapour));
  }
  ErrCode = pending;
  return y >= low - slack && y <= high + slack;
}

}  // namespace

// P with h, u, s or v: the mixture where the value lies between the
// saturated ones, else a single phase found along the isobar.
void SolveSteamPWith(Given k, SteamStateRec& st, bool typed) {
  const Extended y = SteamField(st, k);
  if (st.P >= CriticalSaturationPressure()) return SolveSingleAtP(k, y, false, kSearchLowK, kSearchHighK, st);
  NBSSaturationRec sat;
  const Extended Tsat = SaturationTemperature(st.P, sat);
  if (ErrCode > 0) return;
  const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
  // The saturation state is that of its own pressure, which meets P to the
  // last digits only; the single phase at Tsat can therefore lie a hair
  // beyond the saturated value, and a value in between is the saturated
  // state.
  const bool vapour = y > g;
  Extended edge = vapour ? g : f;
  // Below the triple point the saturated condensed phase is ice, which no
  // single phase of the formulation continues.
  if (vapour || (y < f && Tsat >= kIceBelowK)) {
    const Extended rho = DensityAt(Tsat, st.P, !vapour);
    if (!std::isnan(rho)) edge = PointField(NBSStateAtDensity(Tsat, rho), k);
  }
  // Short of the saturated ice's value there is no state at all, so one a
  // rounding of ten digits short is taken as typed from that ice.
  const bool onEdge = std::fabs(y - (vapour ? g : f)) <= 1e-12L * (1 + std::fabs(y)) ||
                      (typed && WithinTypedSaturatedEnd(k, y, st.P, Tsat, sat, vapour)) ||
                      (!vapour && Tsat < kIceBelowK && f - y <= 1e-9L * std::fabs(y));
  if ((y >= f && y <= g) || onEdge || (vapour ? y <= edge : y >= edge)) {
    // A mixture barely wetter than the saturated liquid, or the saturated
    // liquid itself (a liquid a millionth above its vapour pressure meets
    // its volume to the last digits), has the volume of a colder liquid
    // when Tsat lies above the liquid's greatest density; answering the
    // mixture alone would pick one of two states in silence.
    if (k == Given::v && !vapour && Tsat > kSteamTminLiquidK && Tsat < kDensestLiquidBelowK) {
      const Extended colder = ColderLiquidOfVolume(y, st.P, Tsat);
      if (ErrCode > 0) return;
      if (colder > 0)
        return RefuseTwoStates("Steam", "P and v", kPropTemperature, {colder, "liquid"}, {Tsat, "two-phase"});
    }
    st.T = Tsat;
    // A quality at the rounding of 0 or 1 is the saturated state itself: a
    // liquid's volume a millionth above its vapour pressure meets the
    // saturated liquid's to the last digits.
    const Extended x = std::clamp((y - f) / (g - f), 0.0L, 1.0L);
    st.x = x < 1e-12L ? 0 : x > 1 - 1e-12L ? 1 : x;
    SteamMixtureKeeping(sat, k, st);
    return;
  }
  if (vapour) return SolveSingleAtP(k, y, false, LeastVapourTemperature(st.P, Tsat), kSearchHighK, st);
  // Below the triple point the condensed phase is ice, which the
  // formulation does not hold; the liquid is held down to 260 K.
  if (Tsat <= kSteamTminLiquidK) return RefuseLiquidBelowRange();
  SolveSingleAtP(k, y, true, kSearchLowK, Tsat, st);
}

}  // namespace steampairs
