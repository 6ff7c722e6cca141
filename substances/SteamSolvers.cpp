#include "substances/SteamSolvers.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

namespace {

// A T-P density search may end this far (relative) from the asked pressure.
constexpr Extended kPressureTolerance = 1e-4L;

using Residual = std::function<Extended(Extended)>;
// Moves a new point back into range; n is the step count.
using Clamp = std::function<Extended(Extended X, Extended PrevX, int32_t n)>;

struct SearchRec {
  Extended X0 = 0, X1 = 0;
  Clamp clamp;
  int32_t maxHalvings = 19;
  int32_t minSteps = 0;
  bool halveWhileEqual = false;
};

// The zero of the residual; returns the step count, accepted below 20.
int32_t Search(const Residual& residual, const SearchRec& how, Extended& X) {
  SecantRec s;
  s.XPrev = how.X0;
  s.FPrev = residual(how.X0);
  s.X = how.X1;
  s.F = ErrCode == 0 ? residual(how.X1) : 0;
  int32_t n = 0;
  while (ErrCode == 0) {
    ++n;
    SecantStep(n, s);
    if (how.clamp) s.X = how.clamp(s.X, s.XPrev, n);
    s.F = residual(s.X);
    for (int32_t h = 0; h < how.maxHalvings && ErrCode == 0 &&
                        (how.halveWhileEqual ? std::fabs(s.F) >= std::fabs(s.FPrev) : std::fabs(s.F) > std::fabs(s.FPrev));
         ++h) {
      s.X = (s.X + s.XPrev) / 2;
      s.F = residual(s.X);
    }
    if ((std::fabs(s.F) < 1e-7L && n >= how.minSteps) || n > 20) break;
  }
  X = s.X;
  return n;
}

bool Accepted(int32_t n, int32_t failure = kMsgStateNotConverged) {
  if (ErrCode > 0) return false;
  if (n < 20) return true;
  ErrCode = failure;
  return false;
}

// The single-phase state at (T, P), refused when its density search missed
// the pressure.
bool StateAt(Extended T, Extended P, SteamStateRec& st) {
  const NBSStateRec r = NBSStateTP(T, P);
  if (ErrCode > 0) return false;
  if (!(std::fabs(NBSPressure(T, r.v) - P) <= kPressureTolerance * P)) {
    ErrCode = kMsgStateNotConverged;
    return false;
  }
  st.T = T;
  st.P = P;
  st.h = r.h;
  st.u = r.u;
  st.s = r.s;
  st.v = r.v;
  st.x = r.Marker;
  return true;
}

// The mixture of quality st.x at the saturation state sat.
void SteamMixtureAt(const NBSSaturationRec& sat, SteamStateRec& st) {
  st.h = Mix(sat.hf, sat.hg, st.x);
  st.s = Mix(sat.sf, sat.sg, st.x);
  st.v = Mix(sat.vf, sat.vg, st.x);
  st.u = Mix(sat.uf, sat.ug, st.x);
}

enum class Given { h, u, s, v };

Extended& SteamField(SteamStateRec& st, Given k) {
  return k == Given::h ? st.h : k == Given::u ? st.u : k == Given::s ? st.s : st.v;
}
Extended SteamSatField(const NBSSaturationRec& r, Given k, bool vapour) {
  switch (k) {
    case Given::h:
      return vapour ? r.hg : r.hf;
    case Given::u:
      return vapour ? r.ug : r.uf;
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

// A single-phase search of P at st.T (or of T at st.P) for the given value.
bool SearchSingle(Given k, Extended y, bool unknownP, Extended start, int32_t minSteps, SteamStateRec& st) {
  SteamStateRec trial = st;
  const Extended fixedT = st.T, fixedP = st.P;
  auto residual = [&](Extended X) {
    if (!(X > 0)) X = unknownP ? 0.001L : 1;
    const bool ok = unknownP ? StateAt(fixedT, X, trial) : StateAt(X, fixedP, trial);
    return ok ? y - SteamField(trial, k) : 0;
  };
  SearchRec how;
  how.X0 = start;
  how.X1 = 1.01L * start;
  how.minSteps = minSteps;
  Extended X = 0;
  const int32_t n = Search(residual, how, X);
  if (!Accepted(n)) return false;
  if (!(unknownP ? StateAt(fixedT, X, st) : StateAt(X, fixedP, st))) return false;
  SteamField(st, k) = y;
  return true;
}

void SolveSteamTWith(Given k, SteamStateRec& st) {
  const Extended y = SteamField(st, k);
  if (st.T > kSteamTcK) {
    SearchSingle(k, y, true, 500, k == Given::v ? 4 : 0, st);
    return;
  }
  const NBSSaturationRec sat = NBSSaturationAtT(st.T);
  if (ErrCode > 0) return;
  const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
  // Volume and entropy fall as the pressure rises.
  const bool low = k == Given::v || k == Given::s ? y > std::fmax(f, g) : y < std::fmin(f, g);
  const bool high = k == Given::v || k == Given::s ? y < std::fmin(f, g) : y > std::fmax(f, g);
  if (!low && !high) {
    st.P = sat.P;
    st.x = (y - f) / (g - f);
    SteamMixtureKeeping(sat, k, st);
    return;
  }
  const bool belowLiquid = k == Given::v || k == Given::s ? high : low;
  if (belowLiquid && k == Given::h) {
    ErrCode = kMsgNoSuchState;
    return;
  }
  SearchSingle(k, y, true, belowLiquid ? 5 * sat.P : 0.9L * sat.P, k == Given::v ? 4 : 0, st);
}

void SolveSteamPWith(Given k, SteamStateRec& st) {
  const Extended y = SteamField(st, k);
  if (st.P >= 22050) {
    SearchSingle(k, y, false, 400, 0, st);
    return;
  }
  const Extended Tsat = NBSSatTemperature(st.P);
  if (ErrCode > 0) return;
  const NBSSaturationRec sat = NBSSaturationAtT(Tsat);
  if (ErrCode > 0) return;
  const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
  if (y >= f && y <= g) {
    st.T = Tsat;
    st.x = (y - f) / (g - f);
    SteamMixtureKeeping(sat, k, st);
    return;
  }
  SearchSingle(k, y, false, y < f ? 0.95L * Tsat : 1.1L * Tsat, 0, st);
}

// (h, u, s or v) with x: T over saturated states.
void SolveSteamXWith(Given k, SteamStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = SteamField(st, k);
  const Extended x = st.x;
  NBSSaturationRec sat;
  auto residual = [&](Extended T) {
    if (k == Given::s) ErrCode = 0;
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? 0 : y - Mix(SteamSatField(sat, k, false), SteamSatField(sat, k, true), x);
  };
  SearchRec how;
  how.X0 = 500;
  how.X1 = 505;
  if (k == Given::v) {
    how.X0 = 350;
    if (x > 0) {
      // The vapour volume of an ideal gas gives the start.
      const Extended f = y / x;
      auto g = [&](Extended T) { return 1 - f * NBSSatPressure(T) / (0.0004618888888888889L * T); };
      Extended t0 = 350, t1 = 355, g0 = g(t0);
      for (int32_t i = 1; i <= 16; ++i) {
        const Extended g1 = g(t1);
        if (std::fabs(g1) < 1e-4L || g1 == g0) break;
        Extended t2 = t1 - g1 * (t1 - t0) / (g1 - g0);
        if (t2 < 273.15L) t2 = 273.15L + 0.1L * i;
        if (t2 > kSteamTcK) t2 = kSteamTcK - 0.1L * i;
        t0 = t1;
        g0 = g1;
        t1 = t2;
      }
      how.X0 = t1;
    }
    how.X1 = 1.01L * how.X0 > kSteamTcK ? 647.133L : 1.01L * how.X0;
    how.maxHalvings = 9;
    how.clamp = [](Extended X, Extended, int32_t n) { return X > kSteamTcK ? kSteamTcK - 0.001L / n : X; };
  } else if (k == Given::h) {
    how.clamp = [](Extended X, Extended PrevX, int32_t n) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? PrevX + (kSteamTcK - PrevX) / (n + 1) : X;
    };
  } else {
    how.clamp = [](Extended X, Extended PrevX, int32_t) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? kSteamTcK : X;
    };
  }
  if (k == Given::s) {
    how.halveWhileEqual = true;
    ErrCode = 0;
    const Extended r500 = residual(500), r505 = residual(505);
    if (ErrCode > 0) return;
    if (std::fabs(r505) > std::fabs(r500)) how.X1 = 495;
  }
  Extended T = 0;
  const int32_t n = Search(residual, how, T);
  if (ErrCode > 0) return;
  const bool strictlyBelow = k == Given::h || k == Given::s;
  if (n >= 20 || (strictlyBelow ? !(T < kSteamTcK) : !(T <= kSteamTcK))) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  // The mixture's h, u and s pass through a maximum or minimum along the
  // saturation line, so one value with one quality may lie at two
  // temperatures; the volume falls all along it. A sweep on each side of the
  // switch from ice to liquid finds the other temperature, if there is one.
  if (k != Given::v) {
    constexpr Extended kIceK = 273.15L;
    const Extended tolerance = 1e-10L * (1 + std::fabs(y));
    std::vector<Extended> roots = SweepRoots(residual, 173.15L, kIceK - 1e-9L, 4, tolerance);
    const std::vector<Extended> liquid = SweepRoots(residual, kIceK, kSteamTcK - 1e-3L, 12, tolerance);
    roots.insert(roots.end(), liquid.begin(), liquid.end());
    for (Extended other : roots) {
      if (std::fabs(other - T) <= 0.005L * T) continue;
      RefuseWithText(std::string("These values of ") + (k == Given::h ? "h" : k == Given::u ? "u" : "s") +
                     " and x fit two-phase Steam states at two temperatures, so they do not fix the state.  Give T "
                     "or P with the quality instead.");
      return;
    }
  }
  sat = NBSSaturationAtT(T);
  if (ErrCode > 0) return;
  st.T = T;
  st.P = sat.P;
  SteamMixtureKeeping(sat, k, st);
}

// Two of h, u, s, v: P is searched, each trial solving the pair of P with
// the second property.
void SolveTwoOf(Given first, Given second, SteamStateRec& st) {
  const Extended a = SteamField(st, first), b = SteamField(st, second);
  SteamStateRec trial;
  auto residual = [&](Extended P) {
    trial = SteamStateRec{};
    trial.P = P;
    SteamField(trial, second) = b;
    SolveSteamPWith(second, trial);
    return ErrCode > 0 ? 0 : a - SteamField(trial, first);
  };
  SearchRec how;
  how.X0 = 100;
  how.X1 = 105;
  how.clamp = [](Extended X, Extended, int32_t) { return X < 0.001L ? 0.001L : X; };
  Extended P = 0;
  const int32_t n = Search(residual, how, P);
  if (ErrCode > 0 || n >= 20) {
    ErrCode = kMsgInconsistentHS;
    return;
  }
  residual(P);
  st = trial;
}

}  // namespace

void SolveSteamPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, SteamStateRec& State) {
  SteamStateRec& st = State;
  StateField(st, Kind1) = Value1;
  StateField(st, Kind2) = Value2;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy ? Given::h : kind == kPropIntEnergy ? Given::u : kind == kPropEntropy ? Given::s : Given::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) {
      StateAt(st.T, st.P, st);
      return;
    }
    if (Kind2 != kPropQuality) return SolveSteamTWith(given(Kind2), st);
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
    if (Kind2 != kPropQuality) return SolveSteamPWith(given(Kind2), st);
    if (st.P > 22064) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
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
  // With s the P-h (or P-u) solver runs; with v the P-v solver.
  if (Kind2 == kPropEntropy) return SolveTwoOf(Given::s, given(Kind1), st);
  return SolveTwoOf(given(Kind1), Given::v, st);
}
