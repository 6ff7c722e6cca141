// The property-plot data of every Helmholtz fluid: constants, default values
// of the isolines, and the points of the dome and of the isolines, each point
// a state of the fluid's own solver in the user's units.
#include <cmath>
#include <vector>

#include "foundation/UserAbort.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/HelmholtzFluid.h"
#include "substances/PlotKindLetters.h"
#include "substances/PropPlotDriver.h"

namespace {

// Where PropResults holds each kind.
int32_t ResultIndex(int32_t kind) { return kind - 1; }

class PlotRun : public PropPlotSource {
 public:
  explicit PlotRun(THelmholtzFluid& fluid) : f_(fluid) {}

  // SI to the user's units, per mole on the molar basis.
  Extended User(int32_t kind, Extended si) const {
    SIToUserUnits(kind, si);
    return UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind) ? si * f_.FluidMolarMass : si;
  }
  Extended SI(int32_t kind, Extended user) const {
    if (UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind)) user /= f_.FluidMolarMass;
    UserToSIUnits(kind, user);
    return user;
  }

  // One state from two properties in SI (quality as it is); false when it
  // failed. A pending cancel request fails it without solving.
  bool Solve(int32_t kind1, Extended si1, int32_t kind2, Extended si2) {
    ErrCode = 0;
    CheckUserAbort();
    if (ErrCode > 0) {
      PropResults.fill(kFailedState);
      return false;
    }
    int32_t wanted = T;
    while (wanted == kind1 || wanted == kind2) ++wanted;
    SolveFluidState(f_, 2, wanted, kind1, kind2, kind1 == X ? si1 : User(kind1, si1),
                    kind2 == X ? si2 : User(kind2, si2));
    return ErrCode <= 0;
  }

  // A result of the last solve in SI.
  Extended Result(int32_t kind) const { return SI(kind, PropResults[ResultIndex(kind)]); }

  Extended LinearT(Extended i, Extended n) const { return tLow + (i / n) * (f_.TCrit - tLow); }
  Extended LogP(Extended i, Extended n) const {
    return LogBetween(pLow, f_.PCrit, i / n);
  }

  bool PlotSolve(int32_t kind1, Extended si1, int32_t kind2, Extended si2) override {
    return Solve(kind1, si1, kind2, si2);
  }
  // The points are the state's values in the user's units.
  Extended PlotResult(int32_t kind) override { return PropResults[ResultIndex(kind)]; }
  PlotCodeAnswer Answer(int32_t code) const override;
  bool Begin(int32_t code) override;
  void Constants(int32_t& Index, PlotValues& Values) override;
  void LineValues(int32_t code, int32_t& Index, PlotValues& Values) override;
  void Curve(int32_t code, Extended line, PropPlotCurve& curve, PlotValues& Values) override;
  // Plot states skip the range test; it is the fluid's own again afterwards.
  void Finish() override { f_.SkipRangeCheck = 0; }

  THelmholtzFluid& f_;
  Extended tLow = 0, pLow = 0;
};

// Equally spaced values from V[0] to V[n-1] with a round step (at most four
// decimals) and a first value rounded alike.
void RoundSeries(PlotValues& v, int32_t n) {
  Extended z = 0, scale = 1;
  for (int32_t j = 1; j <= 4; ++j) {
    scale = std::pow(10.0L, j);
    z = std::nearbyint(scale * (v[n - 1] - v[0]) / n) / scale;
    if (z != 0) break;
  }
  v[0] = std::nearbyint(scale * v[0]) / scale;
  for (int32_t i = 1; i < n; ++i) v[i] = v[i - 1] + z;
}

bool KnownCode(int32_t code) {
  static constexpr int32_t kCodes[] = {1,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 30, 31,
                                       32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 60, 61, 62, 63, 64,
                                       70, 71, 72, 73, 74, 76, 99};
  for (int32_t c : kCodes) {
    if (c == code) return true;
  }
  return false;
}

void ValueRequest(PlotRun& r, int32_t code, int32_t& K, PlotValues& values) {
  THelmholtzFluid& f = r.f_;
  switch (code) {
    case 1:
      K = 4;
      values[0] = f.FluidMolarMass;
      values[1] = r.User(T, f.TCrit);
      values[2] = r.User(P, f.PCrit);
      values[3] = r.User(V, f.VCrit);
      return;
    case 10:
    case 20:
    case 70:
      K = 4;
      for (int32_t i = 1; i <= 4; ++i) {
        values[i - 1] = r.User(P, f.SatPressure(f.TCrit - (f.TCrit - r.tLow) * (i - 0.5L) / 4));
      }
      return;
    case 60: {
      K = 6;
      const Extended v1 = 0.9L * f.PCrit, v6 = r.pLow < 5 ? r.pLow : 5;
      for (int32_t i = 1; i <= 6; ++i) {
        values[i - 1] = r.User(P, LogBetween(v1, v6, (i - 1) / 5.0L));
      }
      return;
    }
    case 30:
    case 40:
      K = 4;
      for (int32_t i = 0; i < 4; ++i) {
        const Extended pS = LogBetween(f.PCrit, r.pLow, values[i]);
        values[i] = r.User(T, f.SatTemperature(pS));
      }
      return;
    case 15: {
      K = 6;
      r.Solve(T, r.tLow, X, 0);
      const Extended a = PropResults[5];
      r.Solve(T, r.tLow, X, 1);
      const Extended b = PropResults[5];
      for (int32_t i = 1; i <= 5; ++i) values[i - 1] = a * std::pow(b / a, i / 6.0L);
      values[5] = b;
      return;
    }
    case 25:
      K = 4;
      r.Solve(X, 0.9L, P, 0.5L * f.PCrit);
      values[0] = PropResults[4];
      r.Solve(T, f.TCrit, P, 0.5L * f.PCrit);
      values[3] = PropResults[4];
      RoundSeries(values, 4);
      return;
    case 35: {
      K = 4;
      r.Solve(X, 1, P, 0.95L * f.PCrit);
      values[0] = PropResults[4];
      r.Solve(X, 1, P, r.pLow);
      const Extended vV = r.Result(V);
      r.Solve(V, 1.4L * vV, P, r.pLow);
      values[3] = PropResults[4];
      RoundSeries(values, 4);
      return;
    }
    case 45: {
      K = 5;
      Extended p[5], h[5];
      for (int32_t i = 1; i <= 5; ++i) {
        p[i - 1] = LogBetween(f.PCrit, r.pLow, (i - 0.5L) / 5);
        r.Solve(X, 1, P, p[i - 1]);
        values[i - 1] = PropResults[4];
        h[i - 1] = r.Result(H);
      }
      if (h[0] > h[4]) {
        for (int32_t i = 2; i <= 5; ++i) {
          r.Solve(H, h[0] + ((i - 1) / 5.0L) * (h[0] - h[4]), P, p[i - 1]);
          values[i - 1] = PropResults[4];
        }
      }
      RoundSeries(values, 5);
      return;
    }
  }
}

// Codes 11 and 61.
void SaturatedLiquidTS(PlotRun& r, PropPlotCurve& c, int32_t code) {
  const Extended tc = r.f_.TCrit;
  Extended t22 = 0;
  for (int32_t i = 1; i <= 22; ++i) {
    const Extended tm = (r.tLow + tc) / 2;
    const Extended t = code == 11 ? r.LinearT(i - 1, 22) : tm + (i / 27.0L) * (tc - tm);
    c.Kept(T, t, X, 0);
    t22 = t;
  }
  for (const Extended f : {0.5L, 0.75L, 0.9L, 0.98L}) c.Kept(T, t22 + (tc - t22) * f, X, 0);
  c.Kept(T, tc - 1e-6L, X, 0);
}

void FluidCurve(PlotRun& r, PropPlotCurve& c, int32_t code, Extended line) {
  THelmholtzFluid& f = r.f_;
  const Extended tc = f.TCrit, pc = f.PCrit, tHigh = f.PlotTHigh;
  switch (code) {
    case 11:
    case 61:
      SaturatedLiquidTS(r, c, code);
      return;
    case 12:
    case 62: {
      c.Always(T, tc - 1e-6L, X, 0);
      c.Always(T, r.tLow + 0.998L * (tc - r.tLow), X, 1);
      c.Always(T, r.tLow + 0.99L * (tc - r.tLow), X, 1);
      for (int32_t i = 4; i <= 24; ++i) c.Always(T, r.LinearT(23 - i, 20), X, 1);
      return;
    }
    case 21:
    case 71: {
      for (int32_t i = 1; i <= 12; ++i) c.Kept(T, r.LinearT(i - 1, 12), X, 0);
      const Extended t12 = r.LinearT(11, 12);
      for (int32_t i = 13; i <= 15; ++i) {
        c.Kept(T, tc - ((i - 15) * (i - 15) / 9.0L) * (tc - t12) - 1e-6L, X, 0);
      }
      return;
    }
    case 22:
    case 72: {
      const Extended ta = r.LinearT(17, 18);
      for (int32_t i = 1; i <= 3; ++i) {
        c.Kept(T, tc - ((i - 1) / 3.0L) * (tc - ta) - 1e-6L, X, i == 1 ? 0 : 1);
      }
      for (int32_t k = 0; k <= 17; ++k) c.Kept(T, r.LinearT(17 - k, 18), X, 1);
      return;
    }
    case 31:
    case 41: {
      // The dome's lines end at its own top, which some equations close a
      // little below PCrit (CarbonDioxide's 0.14 kPa below it).
      const Extended top = fluidpairs::HighestSaturationPressure(f);
      for (int32_t i = 1; i <= 10; ++i) c.Always(P, r.LogP(i - 1, 10), X, 0);
      const Extended p10 = r.LogP(9, 10);
      for (int32_t i = 11; i <= 14; ++i) {
        c.Always(P, top - 1e-6L - ((i - 14) * (i - 14) / 16.0L) * (top - p10), X, 0);
      }
      return;
    }
    case 32:
    case 42: {
      const Extended top = fluidpairs::HighestSaturationPressure(f);
      const Extended pa = r.LogP(23, 24);
      for (int32_t i = 1; i <= 4; ++i) {
        c.Always(P, top - 1e-6L - ((i - 1) * (i - 1) / 16.0L) * (top - pa), X, i == 1 ? 0 : 1);
      }
      for (int32_t l = 1; l <= 24; ++l) c.Always(P, r.LogP(24 - l, 24), X, 1);
      return;
    }
    case 13:
    case 63:
    case 73: {
      const Extended p = r.SI(P, line);
      if (p <= pc && code != 63) {
        c.Always(P, p, X, 0);
        c.Always(P, p, X, 1);
        const Extended sV = r.Result(S);
        r.Solve(T, tHigh, P, p);
        const Extended sHi = r.Result(S);
        for (int32_t i = 3; i <= 22; ++i) c.Always(S, sV + ((i - 2) / 20.0L) * (sHi - sV), P, p);
        return;
      }
      if (code == 63 && p <= pc) {
        r.Solve(P, p, X, 0.1L);
      } else {
        Extended tb = tHigh - 0.05L * (tHigh - f.PlotTLow);
        if (tb > tc) tb = tc - 0.35L * (tc - r.tLow);
        r.Solve(T, tb, X, 0);
      }
      const Extended sLo = r.Result(S);
      r.Solve(T, tHigh, P, p);
      const Extended sHi = r.Result(S);
      for (int32_t k = 0; k <= 21; ++k) c.Kept(S, sHi + (k / 21.0L) * (sLo - sHi) * 1.001L, P, p);
      return;
    }
    case 23: {
      const Extended p = r.SI(P, line);
      if (p <= pc) {
        c.Always(P, p, X, 0);
        c.Always(P, p, X, 1);
        const Extended vV = r.Result(V);
        r.Solve(T, tHigh, P, p);
        const Extended vHi = r.Result(V);
        for (int32_t i = 3; i <= 12; ++i) c.Always(V, vV + ((i - 2) / 10.0L) * (vHi - vV), P, p);
        return;
      }
      r.Solve(T, tc - 0.05L * (tc - r.tLow), X, 0);
      const Extended vLo = r.Result(V);
      r.Solve(T, tHigh, P, p);
      const Extended vHi = r.Result(V);
      for (int32_t k = 0; k <= 11; ++k) c.Kept(V, vHi + (k / 11.0L) * (vLo - vHi) * 1.001L, P, p);
      return;
    }
    case 33:
    case 43: {
      const Extended t = r.SI(T, line);
      if (t <= tc) {
        const int32_t count = code == 33 ? 19 : 20;
        r.Solve(T, t, X, 0);
        const Extended pS = r.Result(P);
        for (int32_t i = 1; i <= 8; ++i) {
          c.Always(P, LogBetween(5 * pc, pS, (i - 1) / 8.0L), T, t);
        }
        c.Always(T, t, X, 0);
        c.Always(T, t, X, 1);
        const Extended m = count - 11;
        for (int32_t i = 11; i <= count; ++i) {
          const Extended fr = i == 11 ? 0.3L / m : (i - 11) / m;
          c.Always(P, LogBetween(pS, r.pLow, fr), T, t);
        }
        return;
      }
      if (code == 33) {
        r.Solve(P, pc - 10, X, 1);
        const Extended vLo = r.Result(V);
        r.Solve(P, r.pLow, X, 1);
        const Extended vHi = r.Result(V);
        for (int32_t k = 0; k <= 18; ++k) {
          c.Kept(V, LogBetween(vHi, vLo, (18 - k) / 18.0L), T, t);
        }
        return;
      }
      for (int32_t k = 1; k <= 36; ++k) {
        c.Kept(P, LogBetween(5 * pc, r.pLow, k / 36.0L), T, t);
      }
      return;
    }
    case 14:
    case 24:
      for (int32_t k = 0; k <= 21; ++k) {
        c.Kept(T, tHigh + (k / 21.0L) * (f.PlotTLow - tHigh), X, line);
      }
      return;
    case 34:
    case 44: {
      const Extended pHi = r.pLow + 0.9L * (pc - r.pLow);
      for (int32_t k = 0; k <= 21; ++k) {
        c.Kept(P, LogBetween(pHi, r.pLow, k / 21.0L), X, line);
      }
      return;
    }
    case 64:
    case 74: {
      for (int32_t k = 0; k <= 21; ++k) {
        c.Kept(P, LogBetween(0.9L * pc, r.pLow, k / 21.0L), X, line);
      }
      return;
    }
    case 16: {
      const Extended v = r.SI(V, line);
      if (r.Solve(V, v, X, 1)) {
        const Extended tv = r.Result(T);
        for (int32_t k = 0; k <= 11; ++k) c.Kept(T, tHigh + (k / 11.0L) * (tv - tHigh), V, v);
        for (int32_t k = 1; k <= 12; ++k) c.Kept(T, tv + (k / 12.0L) * (r.tLow - tv), V, v);
      } else {
        for (int32_t k = 1; k <= 24; ++k) c.Kept(T, tHigh + (k / 24.0L) * (r.tLow - tHigh), V, v);
      }
      return;
    }
    case 26:
    case 36:
    case 46:
    case 76: {
      const Extended s = r.SI(S, line);
      for (int32_t k = 0; k <= 21; ++k) {
        if (r.Solve(S, s, P, LogBetween(4 * pc, r.pLow, k / 21.0L)) && r.Result(T) <= tHigh) {
          c.Store();
        }
      }
      return;
    }
    case 99: {
      const Extended s = r.SI(S, line);
      for (int32_t k = 0; k <= 21; ++k) c.Kept(S, s, T, 2 * tc + (k / 21.0L) * (r.tLow - 2 * tc));
      return;
    }
  }
}

PlotCodeAnswer PlotRun::Answer(int32_t code) const { return {KnownCode(code), false, false}; }

bool PlotRun::Begin(int32_t code) {
  f_.SkipRangeCheck = 1;
  ConvertUnitsOn = true;
  for (int32_t c : {11, 61, 16, 21, 71, 31, 41}) {
    if (code == c) f_.CheckOnly = false;
  }
  tLow = f_.PlotTLow;
  pLow = f_.SatPressure(tLow);
  return true;
}

void PlotRun::Constants(int32_t& Index, PlotValues& Values) { ValueRequest(*this, kPlotConstantsCode, Index, Values); }
void PlotRun::LineValues(int32_t code, int32_t& Index, PlotValues& Values) { ValueRequest(*this, code, Index, Values); }
void PlotRun::Curve(int32_t code, Extended line, PropPlotCurve& curve, PlotValues&) {
  FluidCurve(*this, curve, code, line);
}

}  // namespace

void THelmholtzFluid::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                                   std::vector<Extended>& YPoints) {
  PlotRun source(*this);
  RunPropPlot(source, Code, Index, Values, XPoints, YPoints);
}
