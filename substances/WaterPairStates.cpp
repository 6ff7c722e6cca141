// The pieces every Water pair solver stands on: the secant drivers, the
// saturated, liquid, vapour and mixed states of the correlations, the T-P
// state, the field of a state that a pair gives, and the refusals.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolverParts.h"

namespace waterpairs {

// The secant from X0 and X1 (pressures floored at the lowest one when
// Clamped), with 210 when more than 24 steps were taken.
bool Converge(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X) {
  const int32_t steps = SecantSearch(residual, WaterSecant(X0, X1, clamped), X).Steps;
  if (ErrCode > 0) return false;
  if (steps > 24) {
    ErrCode = kMsgStateNotConverged;
    return false;
  }
  return true;
}

SaturationRec Saturation(Extended Ts, Extended P) {
  SaturationRec r;
  r.hf = WaterHf(Ts);
  r.sf = WaterSf(Ts);
  r.vf = WaterVf(Ts);
  r.uf = WaterUf(Ts);
  r.hg = WaterHg(Ts);
  r.sg = WaterSg(Ts);
  r.vg = SteamVolumeTP(P, Ts);
  r.ug = WaterUg(Ts);
  return r;
}

// The liquid state at T from the saturated-liquid fits.
void LiquidAt(Extended T, WaterStateRec& st) {
  st.P = WaterPsat(T);
  st.s = WaterSf(T);
  st.v = WaterVf(T);
  st.h = WaterHf(T);
  st.u = WaterUf(T);
  st.x = kLiquid;
}

// The superheated state at (P, T): h, s, v and u.
void VapourAt(WaterStateRec& st) {
  st.h = SteamEnthalpyTP(st.P, st.T);
  st.s = SteamEntropyTP(st.P, st.T);
  st.v = SteamVolumeTP(st.P, st.T);
  st.u = st.h - c * st.P * st.v;
  st.x = kVapour;
}

// The mixture of quality st.x at st.T and st.P from saturation values.
void MixtureAt(const SaturationRec& r, WaterStateRec& st) {
  st.h = Mix(r.hf, r.hg, st.x);
  st.s = Mix(r.sf, r.sg, st.x);
  st.v = Mix(r.vf, r.vg, st.x);
  st.u = st.h - c * st.P * st.v;
}

// The liquid at (st.T, st.P): incompressible, its enthalpy raised by the
// work of compression above the saturation pressure.
void CompressedLiquidAt(WaterStateRec& st) {
  const Extended Psat = WaterPsat(st.T);
  st.s = WaterSf(st.T);
  st.v = WaterVf(st.T);
  st.u = WaterHf(st.T) - c * Psat * st.v;
  st.h = st.u + c * st.P * st.v;
  st.x = kLiquid;
}

void SolveTP(WaterStateRec& st) {
  // Above the critical pressure there is no saturation: the liquid fits end
  // at the critical temperature, or beyond it where the vapour equation
  // has left its ground, and the vapour equation takes over there.
  if (st.P >= WaterCriticalPressure()) {
    if (st.T < LiquidTopAbove(st.P)) {
      CompressedLiquidAt(st);
    } else {
      VapourAt(st);
    }
    return;
  }
  const Extended Tsat = WaterSaturationTemperature(st.P);
  if (ErrCode > 0) return;
  if (st.T < Tsat - 1e-7L) {
    CompressedLiquidAt(st);
  } else if (st.T > Tsat + 1e-7L) {
    VapourAt(st);
  } else {
    ErrCode = kMsgSaturationAmbiguous;
  }
}

Extended& Field(WaterStateRec& st, GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return st.h;
    case GivenKind::u:
      return st.u;
    case GivenKind::s:
      return st.s;
    default:
      return st.v;
  }
}

Extended SatField(const SaturationRec& r, GivenKind k, bool vapour) {
  switch (k) {
    case GivenKind::h:
      return vapour ? r.hg : r.hf;
    case GivenKind::u:
      return vapour ? r.ug : r.uf;
    case GivenKind::s:
      return vapour ? r.sg : r.sf;
    default:
      return vapour ? r.vg : r.vf;
  }
}

Extended VapourField(GivenKind k, Extended P, Extended T) {
  switch (k) {
    case GivenKind::h:
      return SteamEnthalpyTP(P, T);
    case GivenKind::u:
      return SteamEnergyTP(P, T);
    case GivenKind::s:
      return SteamEntropyTP(P, T);
    default:
      return SteamVolumeTP(P, T);
  }
}

// The saturated liquid (or ice) and vapour values of k at the saturation
// temperature T; only these two are evaluated.
std::pair<Extended, Extended> SaturatedValues(Extended T, GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return {WaterHf(T), WaterHg(T)};
    case GivenKind::u:
      return {WaterUf(T), WaterUg(T)};
    case GivenKind::s:
      return {WaterSf(T), WaterSg(T)};
    default:
      return {WaterVf(T), SteamVolumeTP(WaterPsat(T), T)};
  }
}

// Fills the mixture of quality st.x from the given property k kept as given.
void MixtureKeeping(const SaturationRec& r, GivenKind k, WaterStateRec& st) {
  const Extended given = Field(st, k);
  MixtureAt(r, st);
  Field(st, k) = given;
  if (k == GivenKind::u) {
    st.h = st.u + c * st.P * st.v;
  } else {
    st.u = st.h - c * st.P * st.v;
  }
}

// Completes h or u of a vapour state from the other, keeping the given one.
void VapourKeeping(GivenKind k, WaterStateRec& st) {
  const Extended given = Field(st, k);
  VapourAt(st);
  Field(st, k) = given;
  if (k == GivenKind::u) st.h = st.u + c * st.P * st.v;
  if (k == GivenKind::h) st.u = st.h - c * st.P * st.v;
}

// The kind number of a given property.
int32_t KindOf(GivenKind k) {
  switch (k) {
    case GivenKind::h:
      return kPropEnthalpy;
    case GivenKind::u:
      return kPropIntEnergy;
    case GivenKind::s:
      return kPropEntropy;
    default:
      return kPropVolume;
  }
}

// The liquid's property k at (T, P): only its enthalpy depends on pressure.
Extended LiquidField(GivenKind k, Extended T, Extended P) {
  switch (k) {
    case GivenKind::h:
      return WaterHf(T) + c * (P - WaterPsat(T)) * WaterVf(T);
    case GivenKind::u:
      return WaterUf(T);
    case GivenKind::s:
      return WaterSf(T);
    default:
      return WaterVf(T);
  }
}

// The liquid of this model keeps its volume, entropy and energy under
// pressure, so a pair of them (or one with T) leaves its pressure open.
void RefuseIncompressibleLiquid(int32_t Kind1, int32_t Kind2) {
  RefuseWithText(std::string("Water takes its liquid as incompressible, so ") + KindLetter(Kind1) + " and " +
                 KindLetter(Kind2) +
                 " do not fix the pressure of a liquid state.  Use the Steam substance for compressed liquid.");
}

// No vapour state at the given temperature holds the value of k.
void RefuseNoVapourState(GivenKind k) {
  if (k == GivenKind::h) {
    ErrCode = kMsgNoSuchState;
    return;
  }
  RefuseNoStateWithText(std::string("A thermodynamic state with these values of T and ") + KindLetter(KindOf(k)) +
                        " does not exist");
}

// An inverse whose state would lie outside the correlations' temperatures.
void RefuseTemperatureBeyondRange(bool above) {
  RefuseTemperatureText(kTemperatureRange, above ? "above 5810.9 K" : "below 100 K", false);
}

void RefuseNoState(int32_t Kind1, int32_t Kind2) {
  ErrParam[1] = "Water";
  ErrParam[2] = std::string(KindLetter(Kind1)) + " and " + KindLetter(Kind2);
  ErrCode = kMsgNoStateWithValues;
}

// States that the liquid fits and the vapour equation leave uncovered around
// the critical point at high pressure.
void RefuseMixtureAndVapour(int32_t Kind1, int32_t Kind2, const WaterStateRec& mixture, const WaterStateRec& vapour,
                            bool ByPressure) {
  if (InOverlapZone(mixture)) return RefuseOverlap(Kind1, Kind2, mixture, vapour);
  const std::string pair = std::string(KindLetter(Kind1)) + " and " + KindLetter(Kind2);
  if (ByPressure) {
    RefuseTwoStates("Water", pair, kPropPressure, {KPaOfPsia(mixture.P), "two-phase"},
                    {KPaOfPsia(vapour.P), "vapour"});
  } else {
    RefuseTwoStates("Water", pair, kPropTemperature, {KelvinOfF(mixture.T), "two-phase"},
                    {KelvinOfF(vapour.T), "vapour"});
  }
}

Extended KPaOfPsia(Extended Psia) {
  EnglishToUserUnits(-kPropPressure, Psia, kWaterMolarMass);
  UserToSIUnits(kPropPressure, Psia);
  return Psia;
}

void RefuseBand(int32_t Kind1, int32_t Kind2, const char* Phase, Extended LowPsia, Extended HighPsia) {
  RefusePressureBand(Kind1, Kind2, "Water", Phase, WaterToUser(kPropPressure, std::max(LowPsia, Extended{0})),
                     WaterToUser(kPropPressure, HighPsia));
}

void RefuseNearCritical() {
  RefuseWithText(
      "The Water correlations do not describe states this close to the critical point at this pressure.  Use "
      "the Steam substance.");
}

}  // namespace waterpairs
