#include "substances/WaterSolvers.h"

#include <cmath>
#include <functional>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/WaterCorrelations.h"

namespace {

constexpr Extended c = kWaterPV;
constexpr Extended kLiquid = -100;
constexpr Extended kVapour = 100;
// Pressures of the iterations never go below this, psia.
constexpr Extended kLowestPressure = 0.001L;
// Just below 105 psia: the second start of the two-stage searches.
constexpr Extended kSecondStart = 104.99999999999999999L;

using Residual = std::function<Extended(Extended)>;

// The zero of Residual from X0 and X1; returns the step count (accepted when
// at most 24) and leaves the point in X.
int32_t Iterate(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X) {
  SecantRec s;
  s.XPrev = X0;
  s.FPrev = residual(X0);
  s.X = X1;
  s.F = residual(X1);
  int32_t steps = 0;
  while (ErrCode <= 0) {
    ++steps;
    SecantStep(steps, s);
    if (clamped && s.X < kLowestPressure) s.X = kLowestPressure;
    s.F = residual(s.X);
    for (int halvings = 0; halvings < 19 && std::fabs(s.F) > std::fabs(s.FPrev); ++halvings) {
      s.X = (s.X + s.XPrev) / 2;
      s.F = residual(s.X);
    }
    if (std::fabs(s.F) < 1e-7L || steps > 25) break;
  }
  X = s.X;
  return steps;
}

// Iterate, with 210 when the count is not accepted.
bool Converge(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X) {
  const int32_t steps = Iterate(residual, X0, X1, clamped, X);
  if (ErrCode > 0) return false;
  if (steps > 24) {
    ErrCode = kMsgStateNotConverged;
    return false;
  }
  return true;
}

// The saturated-liquid and saturated-vapour values at a saturation
// temperature Ts, the vapour volume at the pressure P.
struct SaturationRec {
  Extended hf, sf, vf, uf, hg, sg, vg, ug;
};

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

void SolveTP(WaterStateRec& st) {
  const Extended Tsat = WaterTsat(st.P);
  if (ErrCode > 0) return;
  if (st.T < Tsat - 1e-7L) {
    const Extended Psat = WaterPsat(st.T);
    st.s = WaterSf(st.T);
    st.v = WaterVf(st.T);
    st.u = WaterHf(st.T) - c * Psat * st.v;
    st.h = st.u + c * st.P * st.v;
    st.x = kLiquid;
  } else if (st.T > Tsat + 1e-7L) {
    VapourAt(st);
  } else {
    ErrCode = kMsgSaturationAmbiguous;
  }
}

// T with one of h, u, s, v (which names the property given in Given).
enum class GivenKind { h, u, s, v };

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

void SolveTWith(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended Psat = WaterPsat(st.T);
  const SaturationRec r = Saturation(st.T, Psat);
  if (ErrCode > 0) return;
  if (y <= SatField(r, k, false)) {
    LiquidAt(st.T, st);
    Field(st, k) = y;
    if (k != GivenKind::h && k != GivenKind::u) st.u = st.h - c * st.P * st.v;
    return;
  }
  if (y <= SatField(r, k, true)) {
    st.P = Psat;
    st.x = (y - SatField(r, k, false)) / (SatField(r, k, true) - SatField(r, k, false));
    MixtureKeeping(r, k, st);
    return;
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
  if (!Converge([&](Extended P) { return y - VapourField(k, P, T); }, X0, X1, false, st.P)) return;
  VapourKeeping(k, st);
}

void SolvePWith(GivenKind k, WaterStateRec& st) {
  const Extended y = Field(st, k);
  const Extended P = st.P;
  const Extended Tsat = WaterTsat(P);
  if (ErrCode > 0) return;
  const SaturationRec r = Saturation(Tsat, P);
  // The vapour's u at the state's own pressure.
  const Extended ug = r.hg - c * P * r.vg;
  const Extended liquidEnd = k == GivenKind::u ? r.uf : SatField(r, k, false);
  const Extended vapourEnd = k == GivenKind::u ? ug : SatField(r, k, true);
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
    if (!Converge(residual, X0, X1, false, st.T)) return;
    st.x = kLiquid;
    st.s = k == GivenKind::s ? y : WaterSf(st.T);
    st.v = k == GivenKind::v ? y : WaterVf(st.T);
    if (k == GivenKind::h) {
      st.u = y - c * P * st.v;
    } else if (k == GivenKind::u) {
      st.h = y + c * P * st.v;
    } else {
      st.h = WaterHf(st.T);
      if (k == GivenKind::s) st.h += c * (P - WaterPsat(st.T)) * st.v;
      st.u = st.h - c * P * st.v;
    }
    return;
  }
  if (y <= vapourEnd) {
    st.T = Tsat;
    st.x = (y - liquidEnd) / (vapourEnd - liquidEnd);
    MixtureKeeping(r, k, st);
    return;
  }
  if (k == GivenKind::h) {
    st.T = SteamTemperatureHP(P, y);
  } else {
    const Extended X1 = k == GivenKind::u ? 1500.0L : 1.01L * Tsat;
    if (!Converge([&](Extended T) { return y - VapourField(k, P, T); }, Tsat, X1, false, st.T)) return;
  }
  if (ErrCode > 0) return;
  VapourKeeping(k, st);
}

void SolveXWith(GivenKind k, WaterStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = Field(st, k);
  const Extended x = st.x;
  Extended Psat = 0;
  auto residual = [&](Extended T) {
    Psat = WaterPsat(T);
    Extended f, g;
    switch (k) {
      case GivenKind::h:
        f = WaterHf(T), g = WaterHg(T);
        break;
      case GivenKind::u:
        f = WaterUf(T), g = WaterUg(T);
        break;
      case GivenKind::s:
        f = WaterSf(T), g = WaterSg(T);
        break;
      default:
        f = WaterVf(T), g = SteamVolumeTP(Psat, T);
        break;
    }
    return y - Mix(f, g, x);
  };
  if (!Converge(residual, 100, 101, false, st.T)) return;
  st.P = k == GivenKind::v ? Psat : WaterPsat(st.T);
  MixtureKeeping(Saturation(st.T, st.P), k, st);
}

// The two-stage search of (h or u) with s or v: first on the saturation line,
// then in the vapour.
void SolveEnergyWith(GivenKind energy, GivenKind other, WaterStateRec& st) {
  const bool holdsU = energy == GivenKind::u;
  const Extended e = Field(st, energy);
  const Extended y = Field(st, other);
  Extended work = holdsU ? e + 60 : e;
  Extended estimate = 0;
  SaturationRec r{};
  auto mixture = [&](Extended P) {
    st.T = WaterTsat(P);
    r = Saturation(st.T, P);
    const Extended xo = (y - SatField(r, other, false)) / (SatField(r, other, true) - SatField(r, other, false));
    if (holdsU) work = other == GivenKind::s ? e + c * P * Mix(r.vf, r.vg, xo) : e + c * P * y;
    const Extended xh = (work - r.hf) / (r.hg - r.hf);
    estimate = (xh + xo) / 2;
    return xh - xo;
  };
  Extended P = 0;
  const int32_t steps = Iterate(mixture, 100, kSecondStart, true, P);
  const bool mixtureOk = other == GivenKind::s ? steps <= 25 : steps <= 24;
  if (mixtureOk && ErrCode <= 0 && estimate <= 1) {
    st.P = P;
    st.T = WaterTsat(P);
    r = Saturation(st.T, P);
    st.x = estimate;
    if (other == GivenKind::s) {
      st.v = Mix(r.vf, r.vg, st.x);
    } else {
      st.s = Mix(r.sf, r.sg, st.x);
    }
    if (holdsU) {
      st.h = e + c * P * st.v;
    } else {
      st.u = e - c * P * st.v;
    }
    return;
  }
  ErrCode = 0;
  Extended T = 0;
  Residual vapour;
  if (other == GivenKind::s) {
    vapour = [&](Extended P) {
      if (holdsU) {
        T = SteamTemperatureHP(P, work);
        work = e + c * P * SteamVolumeTP(P, T);
      }
      return work - SteamEnthalpyEstimate(y, P);
    };
  } else {
    vapour = [&](Extended P) {
      if (holdsU) work = e + c * P * y;
      T = SteamTemperatureHP(P, work);
      return y - SteamVolumeTP(P, T);
    };
  }
  const int32_t vapourSteps = Iterate(vapour, 100, other == GivenKind::s ? 105.0L : 101.0L, true, P);
  if (ErrCode > 0) return;
  if (other == GivenKind::s ? vapourSteps >= 25 : vapourSteps > 24) {
    ErrCode = other == GivenKind::s ? kMsgInconsistentHS : kMsgStateNotConverged;
    return;
  }
  st.P = P;
  st.x = kVapour;
  if (other == GivenKind::s) {
    if (holdsU) {
      st.v = SteamVolumeTP(P, T);
      st.h = e + c * P * st.v;
    } else {
      st.T = SteamTemperatureHP(P, e);
      st.v = SteamVolumeTP(P, st.T);
      st.u = e - c * P * st.v;
      return;
    }
    st.T = SteamTemperatureHP(P, st.h);
    return;
  }
  st.T = T;
  st.s = SteamEntropyTP(P, T);
  if (holdsU) {
    st.h = e + c * P * st.v;
  } else {
    st.u = e - c * P * st.v;
  }
}

void SolveSV(WaterStateRec& st) {
  const Extended s = st.s, v = st.v;
  if (v < 0) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  Extended estimate = 0;
  auto mixture = [&](Extended P) {
    const Extended T = WaterTsat(P);
    const SaturationRec r = Saturation(T, P);
    const Extended xv = (v - r.vf) / (r.vg - r.vf);
    const Extended xs = (s - r.sf) / (r.sg - r.sf);
    estimate = (xv + xs) / 2;
    return xv - xs;
  };
  Extended P = 0;
  const int32_t steps = Iterate(mixture, 100, kSecondStart, true, P);
  if (ErrCode > 0) return;
  if (steps < 25 && estimate <= 1) {
    st.P = P;
    st.T = WaterTsat(P);
    const SaturationRec r = Saturation(st.T, P);
    st.x = estimate;
    st.h = Mix(r.hf, r.hg, st.x);
    st.u = st.h - c * P * v;
    return;
  }
  Extended T = 0, h = 0;
  auto vapour = [&](Extended P) {
    h = SteamEnthalpyPS(P, s);
    T = SteamTemperatureHP(P, h);
    return v - SteamVolumeTP(P, T);
  };
  const int32_t vapourSteps = Iterate(vapour, 100, 101, true, P);
  if (ErrCode > 0) return;
  if (vapourSteps >= 25) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  st.P = P;
  st.T = T;
  st.h = h;
  st.u = h - c * P * v;
  st.x = kVapour;
}

}  // namespace

void SolveWaterPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, WaterStateRec& State) {
  WaterStateRec& st = State;
  StateField(st, Kind1) = Value1;
  StateField(st, Kind2) = Value2;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy   ? GivenKind::h
           : kind == kPropIntEnergy ? GivenKind::u
           : kind == kPropEntropy   ? GivenKind::s
                                    : GivenKind::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) return SolveTP(st);
    if (Kind2 != kPropQuality) return SolveTWith(given(Kind2), st);
    if (st.T > kWaterTcF) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    st.P = WaterPsat(st.T);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind1 == kPropPressure) {
    if (Kind2 != kPropQuality) return SolvePWith(given(Kind2), st);
    if (QualityOutOfRange(st.x)) return;
    st.T = WaterTsat(st.P);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind2 == kPropQuality) return SolveXWith(given(Kind1), st);
  if (Kind1 == kPropEnthalpy && Kind2 == kPropIntEnergy) {
    ErrCode = kMsgEnthalpyAndEnergy;
    return;
  }
  if (Kind1 == kPropEntropy) return SolveSV(st);
  return SolveEnergyWith(given(Kind1), given(Kind2), st);
}
