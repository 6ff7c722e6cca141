// The pieces every Steam pair solver stands on: the secant driver, the
// mixture and single-phase states, the field of a state that a pair gives,
// the saturation temperature of a pressure, and the refusals.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "substances/BracketedRoot.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolverParts.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

namespace steampairs {

// The mixture of quality st.x at the saturation state sat.
void SteamMixtureAt(const NBSSaturationRec& sat, SteamStateRec& st) {
  st.h = Mix(sat.hf, sat.hg, st.x);
  st.s = Mix(sat.sf, sat.sg, st.x);
  st.v = Mix(sat.vf, sat.vg, st.x);
  st.u = Mix(sat.uf, sat.ug, st.x);
}

Extended& SteamField(SteamStateRec& st, Given k) {
  return k == Given::h ? st.h : k == Given::u ? st.u : k == Given::s ? st.s : st.v;
}
Extended PointField(const NBSPointRec& p, Given k) {
  return k == Given::h ? p.h : k == Given::u ? p.u : k == Given::s ? p.s : p.v;
}
Extended SteamSatField(const NBSSaturationRec& r, Given k, bool vapour) {
  switch (k) {
    case Given::h:
      return vapour ? r.hg : r.hf;
    case Given::u:
      // The mixtures complete u as h - P v; so must the saturated phases,
      // which by the density correlations near the critical point differ
      // from the formulation's own u there.
      return vapour ? r.hg - r.P * r.vg : r.hf - r.P * r.vf;
    case Given::s:
      return vapour ? r.sg : r.sf;
    default:
      return vapour ? r.vg : r.vf;
  }
}

// The mixture at st.T, st.P with the given property kept and h or u
// completed from the other.
void SteamMixtureKeeping(const NBSSaturationRec& sat, Given k, SteamStateRec& st) {
  const Extended given = SteamField(st, k);
  SteamMixtureAt(sat, st);
  SteamField(st, k) = given;
  if (k == Given::u) {
    st.h = st.u + st.P * st.v;
  } else {
    st.u = st.h - st.P * st.v;
  }
}

// The single-phase state at T and density rho.
void SetPoint(Extended T, Extended rho, Extended marker, SteamStateRec& st) {
  const NBSPointRec p = NBSStateAtDensity(T, rho);
  st.T = T;
  st.P = p.P;
  st.v = p.v;
  st.u = p.u;
  st.h = p.h;
  st.s = p.s;
  st.x = marker;
}

// The zero of F between A and B, narrowed until the bracket is a few units
// of the last place wide: a saturated liquid's u and s differ from those of
// the compressed liquid a kPa above it in the 13th digit, so the inverse
// pairs need every digit of the trials. False where F keeps its sign, is no
// number, or raises an error.
bool RootBetween(const RootResidual& F, Extended A, Extended B, Extended& X) {
  return FindBracketedRoot(F, A, B, NAN, 0, X, 1e-18L);
}

void RefuseLiquidBelowRange() {
  RefuseTemperatureText(SteamTemperatureRangeText(true), "below " + SteamKelvinText(kSteamTminLiquidK), false);
}
void RefuseAboveRange() {
  RefuseTemperatureText(SteamTemperatureRangeText(false), "above " + SteamKelvinText(kSteamTmaxK), false);
}

// Of several values found, those inside [Low, High] if any.
std::vector<Extended> PreferInside(const std::vector<Extended>& values, Extended Low, Extended High) {
  std::vector<Extended> inside;
  for (Extended x : values) {
    if (x >= Low && x <= High) inside.push_back(x);
  }
  return inside.empty() ? values : inside;
}

void RefuseNoState(const std::string& pair) {
  ErrParam[1] = "Steam";
  ErrParam[2] = pair;
  ErrCode = kMsgNoStateWithValues;
}

// The saturation pressure at the formulation's critical temperature: above
// it no mixture is answered.
Extended CriticalSaturationPressure() {
  static const Extended P = [] {
    const int32_t saved = ErrCode;
    ErrCode = 0;
    const Extended p = NBSSaturationAtT(kSteamTcK).P;
    ErrCode = saved;
    return p;
  }();
  return P;
}

// The temperature at which the formulation's own saturation pressure (equal
// Gibbs energies of liquid and vapour, or the ice equation below 273.15 K) is
// P, with its saturation state. The vapour-pressure equation only starts the
// search: the formulation's temperatures are on the 1968 scale, so its
// saturation line lies up to 0.03 K from that equation's. Newton's steps on
// the Clapeyron slope are kept inside the bracket they build; where the
// line jumps (at 646.3 K, where the phase densities turn to correlations) the
// bracket closes on the jump.
Extended SaturationTemperature(Extended P, NBSSaturationRec& sat) {
  Extended T = NBSSatTemperature(P);
  if (ErrCode > 0) return T;
  Extended below = 0,
           above = INFINITY;  // temperatures of lower and higher saturation pressure
  Extended best = T, bestMiss = INFINITY;
  for (int32_t n = 0; n < 60; ++n) {
    T = std::min(T, kSteamTcK);
    sat = NBSSaturationAtT(T);
    if (ErrCode > 0) return T;
    const Extended miss = sat.P - P;
    if (std::fabs(miss) < bestMiss) {
      best = T;
      bestMiss = std::fabs(miss);
    }
    if (std::fabs(miss) <= 1e-13L * P) return T;
    (miss < 0 ? below : above) = T;
    if (above - below <= 1e-15L * T) break;
    Extended next = T - miss * (sat.vg - sat.vf) / (sat.sg - sat.sf);
    // Past a few steps, or where the step leaves the bracket, halve it.
    const bool bracketed = below > 0 && std::isfinite(above);
    if (!(next > below && next < above) || (bracketed && n >= 6)) {
      next = bracketed ? (below + above) / 2 : std::clamp(next, T * 0.99L, T * 1.01L);
    }
    if (next == T) break;
    T = next;
  }
  if (best != T) {
    T = best;
    sat = NBSSaturationAtT(T);
  }
  return T;
}

}  // namespace steampairs
