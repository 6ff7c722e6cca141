// The property-plot data of the Martin-Hou fluids: constants, proposed
// isoline values, and the points of the dome and of the isolines, each point a
// state of the fluid's solver in the user's units.
#include <cmath>
#include <vector>

#include "foundation/UserAbort.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/PlotKindLetters.h"
#include "substances/PropPlotDriver.h"
#include "substances/SubstanceMessages.h"

namespace {

// A saturation point that solves at no lower temperature or pressure keeps
// its last attempt.
constexpr int32_t kMostRetries = 50;

class MartinHouPlotRun : public PropPlotSource {
 public:
  explicit MartinHouPlotRun(TMartinHouFluid& fluid) : f_(fluid) {}

  // The fluid's constants and the plot's low end, once the fluid is selected.
  void Setup() {
    Tc = MHCoef(kMHTCrit);
    Pc = MHCoef(kMHPCrit);
    vc = MHCoef(kMHVCrit);
    tLow = std::fmin(420, 0.65 * static_cast<double>(Tc));
    pLow = std::fmin(static_cast<double>(MHSatPressure(tLow)), 14.7);
    glide = f_.GlideFlag == 1;
  }

  Extended User(int32_t kind, Extended english) const {
    EnglishToUserUnits(kind, english, f_.FluidMolarMass);
    return english;
  }

  // One state from two properties in the user's units; false when it failed.
  bool Solve(int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
    ErrCode = 0;
    HelpContextId = 0;
    CheckUserAbort();
    if (ErrCode > 0) return false;
    int32_t wanted = T;
    while (wanted == kind1 || wanted == kind2) ++wanted;
    SolveMHState(f_.SubstanceCode, false, glide, f_.FluidMolarMass, 2, wanted, kind1, kind2, value1, value2);
    return ErrCode <= 0;
  }
  Extended Result(int32_t kind) const { return MHStateCache[kind - 1]; }

  // A saturated state at T (user units), each failure one degree lower.
  void SatAtUserT(Extended Tuser, Extended x) {
    for (int32_t attempt = 0; attempt <= kMostRetries; ++attempt, Tuser -= 1) {
      if (Solve(T, Tuser, X, x)) return;
    }
  }
  void SatPointT(PropPlotCurve& curve, Extended T_R, Extended x) {
    SatAtUserT(User(T, T_R), x);
    curve.Store();
  }
  // A saturated state at P (psia), each failure five pressure units lower.
  void SatAtP(Extended P_psia, Extended x) {
    Extended Puser = User(P, P_psia);
    for (int32_t attempt = 0; attempt <= kMostRetries; ++attempt, Puser -= 5) {
      if (Solve(P, Puser, X, x)) return;
    }
  }
  void SatPointP(PropPlotCurve& curve, Extended P_psia, Extended x) {
    SatAtP(P_psia, x);
    curve.Store();
  }

  Extended SatT(int32_t i, int32_t n) const { return tLow + (Tc - tLow) * i / n; }
  Extended SatP(int32_t i, int32_t n) const {
    return std::exp(std::log(pLow) + (std::log(Pc) - std::log(pLow)) * i / n);
  }

  bool PlotSolve(int32_t kind1, Extended value1, int32_t kind2, Extended value2) override {
    return Solve(kind1, value1, kind2, value2);
  }
  Extended PlotResult(int32_t kind) override { return Result(kind); }
  PlotCodeAnswer Answer(int32_t code) const override;
  bool Begin(int32_t code) override;
  void Constants(int32_t& Index, PlotValues& Values) override;
  void LineValues(int32_t code, int32_t& Index, PlotValues& Values) override;
  void Curve(int32_t code, Extended line, PropPlotCurve& curve, PlotValues& Values) override;
  void Finish() override;

  TMartinHouFluid& f_;
  Extended Tc = 0, Pc = 0, vc = 0, tLow = 0, pLow = 0;
  bool glide = false;
};

// Round to the nearest integer, ties to even (the rounding mode in force).
Extended RoundEven(Extended x) { return std::nearbyint(x); }

void RoundProposals(PlotValues& Values, int32_t K) {
  Values[0] = RoundEven(10 * Values[0]) / 10;
  Extended d = RoundEven(10 * (Values[K - 1] - Values[0]) / K) / 10;
  if (d == 0) d = RoundEven(100 * (Values[K - 1] - Values[0]) / K) / 100;
  for (int32_t i = 1; i < K; ++i) Values[i] = Values[i - 1] + d;
}

void Proposals(MartinHouPlotRun& run, int32_t Code, int32_t& K, PlotValues& Values) {
  const Extended Tc = run.Tc, Pc = run.Pc, tLow = run.tLow, pLow = run.pLow;
  switch (Code) {
    case 10:
    case 20:
      K = 4;
      for (int32_t i = 1; i <= 4; ++i) Values[i - 1] = run.User(P, MHSatPressure(Tc - (Tc - tLow) * i / 4));
      break;
    case 60: {
      K = 6;
      Values[0] = run.User(P, 0.9L * Pc);
      Values[5] = run.User(P, std::fmin(1.0, static_cast<double>(MHSatPressure(tLow))));
      for (int32_t i = 2; i <= 5; ++i) Values[i - 1] = LogBetween(Values[0], Values[5], (i - 1) / 5.0L);
      break;
    }
    case 15:
      K = 6;
      run.Solve(T, run.User(T, tLow), X, 0.01L);
      Values[0] = run.Result(V);
      run.Solve(T, run.User(T, tLow), X, 1);
      Values[5] = run.Result(V);
      // Each step starts from the first value as already replaced.
      for (int32_t i = 1; i <= 5; ++i) Values[i - 1] = LogBetween(Values[0], Values[5], i / 6.0L);
      break;
    case 30:
    case 40:
      K = 4;
      for (int32_t i = 0; i < 4; ++i) {
        const Extended Pi = LogBetween(Pc, pLow, Values[i]);
        const Extended Ti = std::fabs(Pi - Pc) < 1 ? Tc : MHSatTemperature(Pi);
        Values[i] = run.User(T, Ti);
      }
      break;
    case 25:
      K = 4;
      run.Solve(P, run.User(P, 0.5L * Pc), X, 0.9L);
      Values[0] = run.Result(S);
      run.Solve(P, run.User(P, 0.5L * Pc), T, run.User(T, Tc));
      Values[3] = run.Result(S);
      RoundProposals(Values, K);
      break;
    case 35: {
      K = 4;
      run.Solve(P, run.User(P, 0.9L * Pc), X, 1);
      Values[0] = run.Result(S);
      run.Solve(P, run.User(P, pLow), X, 1);
      const Extended vg = run.Result(V);
      run.Solve(P, run.User(P, pLow), V, 1.2L * vg);
      Values[3] = run.Result(S);
      RoundProposals(Values, K);
      break;
    }
    case 45: {
      K = 5;
      Extended Pi[6], h1 = 0, h5 = 0;
      for (int32_t i = 1; i <= 5; ++i) {
        Pi[i] = run.User(P, std::exp(std::log(Pc) + (std::log(pLow) - std::log(Pc)) * (i - 0.5L) / 5));
        run.Solve(P, Pi[i], X, 1);
        Values[i - 1] = run.Result(S);
        if (i == 1) h1 = run.Result(H);
        if (i == 5) h5 = run.Result(H);
      }
      if (h5 < h1) {
        for (int32_t i = 2; i <= 5; ++i) {
          run.Solve(P, Pi[i], H, h1 + (h1 - h5) * (i - 1) / 5);
          Values[i - 1] = run.Result(S);
        }
      }
      RoundProposals(Values, K);
      break;
    }
    default:
      break;
  }
}

void SaturationLine(MartinHouPlotRun& run, PropPlotCurve& curve, int32_t Code, PlotValues& Values) {
  const Extended Tc = run.Tc, Pc = run.Pc, tLow = run.tLow;
  const Extended glideShift = run.glide ? 1 : 0;
  switch (Code) {
    case 11:
    case 61: {
      const Extended Tm = (tLow + Tc) / 2;
      for (int32_t i = 1; i <= 14; ++i) {
        run.SatPointT(curve, Code == 11 ? tLow + (Tc - tLow) * (i - 1) / 14 : Tm + (Tc - Tm) * i / 17, 0);
      }
      run.SatPointT(curve, tLow + 0.96L * (Tc - tLow), 0);
      run.SatPointT(curve, tLow + 0.98L * (Tc - tLow), 0);
      run.SatPointT(curve, Tc - 0.001L - glideShift, 0);
      break;
    }
    case 12:
    case 62: {
      run.SatPointT(curve, Tc - 0.0001L - glideShift, 0);
      const Extended T1 = run.Result(T), T1Rankine = MHStateT;
      if (Code == 12) {
        run.SatAtUserT(run.User(T, run.SatT(9, 10)), 1);
        const Extended Tb = run.Result(T);
        run.SatAtUserT(T1 + 0.25L * (Tb - T1), 1);
        curve.Store();
        run.SatAtUserT(T1 + 0.5L * (Tb - T1), 1);
        curve.Store();
      } else {
        run.SatAtUserT(T1, 1);
        curve.Store();
        run.SatAtUserT(run.User(T, T1Rankine - 0.001L), 1);
        curve.Store();
      }
      for (int32_t i = 1; i <= 10; ++i) run.SatPointT(curve, run.SatT(10 - i, 10), 1);
      break;
    }
    case 21:
      for (int32_t i = 1; i <= 16; ++i) run.SatPointT(curve, run.SatT(i - 1, 16), 0);
      run.SatPointT(curve, 0.99L * Tc, 0);
      curve.Add(run.User(V, run.vc), run.User(T, Tc));
      break;
    case 22: {
      curve.Add(run.User(V, run.vc), run.User(T, Tc));
      run.SatPointT(curve, run.SatT(15, 16), 1);
      run.Solve(V, (curve.Xs()[1] + run.User(V, run.vc)) / 2, X, 1);
      curve.ReplaceLast();
      for (int32_t i = 1; i <= 16; ++i) run.SatPointT(curve, run.SatT(16 - i, 16), 1);
      break;
    }
    case 31:
    case 41:
      for (int32_t i = 1; i <= 16; ++i) run.SatPointP(curve, run.SatP(i - 1, 16), 0);
      run.SatPointP(curve, 0.985L * Pc, 0);
      if (Code == 31) {
        curve.Add(run.User(V, run.vc), run.User(P, Pc));
      } else {
        run.SatPointP(curve, 0.995L * Pc, 1);
        Values[9] = curve.Xs()[17];
      }
      break;
    case 32:
    case 42: {
      const Extended X1 = Code == 32 ? run.User(V, run.vc) : Values[9], Y1 = run.User(P, Pc);
      curve.Add(X1, Y1);
      run.SatAtP(run.SatP(31, 32), 1);
      const Extended X2 = run.Result(curve.XKind()), Y2 = run.Result(P);
      for (int32_t j = 1; j <= 2; ++j) {
        const Extended Xj = X1 - (X1 - X2) * j / 3;
        if (Code == 32) {
          curve.Kept(V, Xj, X, 1);
          continue;
        }
        Extended Puser = 0.9999L * Y1;
        bool solved = false;
        do {
          Puser -= 0.1L * (Y1 - Y2);
          solved = run.Solve(P, Puser, X, 1);
        } while (!(solved && run.Result(H) > Xj) && Puser > Y2);
        if (solved) curve.Store();
      }
      for (int32_t i = 1; i <= 32; ++i) run.SatPointP(curve, run.SatP(32 - i, 32), 1);
      break;
    }
    default:
      break;
  }
}

void Isoline(MartinHouPlotRun& run, PropPlotCurve& curve, int32_t Code, Extended c) {
  const Extended Tc = run.Tc, Pc = run.Pc, tLow = run.tLow, pLow = run.pLow;
  const Extended PcUser = run.User(P, Pc);
  switch (Code) {
    case 13:
    case 63:
      if (Code == 13 && c <= PcUser) {
        curve.Always(P, c, X, 0);
        curve.Always(P, c, X, 1);
        const Extended sg = run.Result(S);
        run.Solve(P, run.User(P, 0.9L * Pc), T, run.User(T, Tc + 0.3L * (Tc - tLow)));
        Extended sTop = run.Result(S);
        run.Solve(T, run.User(T, tLow), X, 1);
        sTop = std::fmax(static_cast<double>(sTop), static_cast<double>(run.Result(S)));
        for (int32_t i = 3; i <= 14; ++i) curve.Always(P, c, S, sg + (sTop - sg) * (i - 2) / 12);
      } else {
        const bool above = c > PcUser;
        if (above) {
          run.SatAtUserT(run.User(T, Tc - 0.0001L), 1);
        } else {
          run.Solve(P, c, X, 0.4L);
        }
        const Extended sLow = run.Result(S);
        run.SatAtUserT(run.User(T, tLow), above || Code == 13 ? 1 : 0.4L);
        Extended sHigh = run.Result(S);
        run.Solve(P, c, T, run.User(T, Tc + 0.25L * (Tc - tLow)));
        sHigh = std::fmax(static_cast<double>(sHigh), static_cast<double>(run.Result(S)));
        for (int32_t i = 1; i <= 14; ++i) curve.Kept(P, c, S, sHigh + (sLow - sHigh) * (i - 1) / 14);
      }
      break;
    case 23: {
      const Extended tTop = Tc + 0.25L * (Tc - tLow);
      if (c <= PcUser) {
        curve.Always(P, c, X, 0);
        curve.Always(P, c, X, 1);
        const Extended Ts = curve.Ys()[1], top = run.User(T, tTop);
        for (int32_t i = 3; i <= 12; ++i) curve.Always(P, c, T, Ts + (top - Ts) * (i - 2) / 10);
      } else {
        for (int32_t i = 1; i <= 12; ++i) {
          curve.Kept(P, c, T, run.User(T, Tc + 5 + (tTop - Tc) * (12 - i) / 11));
        }
      }
      break;
    }
    case 33:
    case 43:
      if (c < run.User(T, Tc)) {
        run.Solve(T, c, X, 0);
        const Extended Ps = run.Result(P), pTop = 2.5L * PcUser, pLowUser = run.User(P, pLow);
        for (int32_t i = 1; i <= 8; ++i)
          curve.Always(P, LogBetween(pTop, Ps, (i - 1) / 8.0L), T, c);
        curve.Always(T, c, X, 0);
        curve.Always(T, c, X, 1);
        for (int32_t i = 11; i <= 20; ++i) {
          const Extended f = i == 11 ? 0.3L / 9 : (i - 11) / 9.0L;
          curve.Always(P, LogBetween(Ps, pLowUser, f), T, c);
        }
      } else {
        run.SatAtP(Pc - 1, 1);
        const Extended xHi = run.Result(curve.XKind());
        run.SatAtP(pLow, 1);
        const Extended xLo = run.Result(curve.XKind());
        for (int32_t i = 1; i <= 20; ++i) {
          const Extended f = (20 - i) / 19.0L;
          if (Code == 43) {
            curve.Kept(T, c, P, run.User(P, std::exp(std::log(pLow) + 1.2L * (std::log(Pc) - std::log(pLow)) * f)));
          } else {
            curve.Kept(T, c, V, LogBetween(xLo, xHi, f));
          }
        }
      }
      break;
    case 16: {
      run.f_.PlotTHigh = 1.25L * Tc;
      const Extended high = run.User(T, run.f_.PlotTHigh), low = run.User(T, tLow);
      if (run.Solve(X, 1, V, c)) {
        const Extended T0 = run.Result(T);
        for (int32_t i = 1; i <= 12; ++i) curve.Kept(T, T0 + (high - T0) * (i - 1) / 11, V, c);
        for (int32_t i = 1; i <= 12; ++i) curve.Kept(T, T0 + (low - T0) * i / 12, V, c);
      } else {
        for (int32_t i = 1; i <= 24; ++i) curve.Kept(T, high + (low - high) * i / 24, V, c);
      }
      break;
    }
    case 26:
    case 36:
    case 46: {
      const Extended top = 2.5L * PcUser, bottom = run.User(P, pLow);
      for (int32_t i = 0; i <= 21; ++i) curve.Kept(P, LogBetween(top, bottom, i / 21.0L), S, c);
      break;
    }
    case 14:
    case 24:
      for (int32_t i = 0; i <= 21; ++i) {
        curve.Kept(T, run.User(T, 0.95L * Tc + (tLow - 0.95L * Tc) * i / 21), X, c);
      }
      break;
    case 34:
    case 44:
    case 64: {
      const Extended top = Code == 64 ? 0.9L * Pc : pLow + 0.9L * (Pc - pLow);
      const Extended bottom = Code == 64 ? std::fmin(1.0, static_cast<double>(MHSatPressure(tLow))) : pLow;
      for (int32_t i = 0; i <= 21; ++i) {
        curve.Kept(P, run.User(P, LogBetween(top, bottom, i / 21.0L)), X, c);
      }
      break;
    }
    default:
      break;
  }
}

bool SetsConversion(int32_t Code) {
  for (int32_t code : {14, 16, 24, 25, 26, 34, 35, 36, 44, 45, 46, 60, 64}) {
    if (code == Code) return true;
  }
  return false;
}

PlotCodeAnswer MartinHouPlotRun::Answer(int32_t code) const {
  const int32_t diagram = PlotDiagram(code);
  const bool answered = code == kPlotConstantsCode || (diagram >= 1 && diagram <= 4) || diagram == 6;
  // The volume proposals leave the points of the curve before them.
  return {answered, false, code == kPlotConstantsCode || code == 15};
}

bool MartinHouPlotRun::Begin(int32_t code) {
  if (!f_.SelectFluid()) return false;
  if (SetsConversion(code)) ConvertUnitsOn = true;
  Setup();
  return true;
}

void MartinHouPlotRun::Constants(int32_t& Index, PlotValues& Values) {
  Index = 4;
  Values[0] = f_.FluidMolarMass;
  Values[1] = User(T, Tc);
  Values[2] = User(P, Pc);
  Values[3] = Pc * vc / (Tc * MHCoef(kMHGasConstR));
}

void MartinHouPlotRun::LineValues(int32_t code, int32_t& Index, PlotValues& Values) {
  Proposals(*this, code, Index, Values);
}

void MartinHouPlotRun::Curve(int32_t code, Extended line, PropPlotCurve& curve, PlotValues& Values) {
  const int32_t part = PlotPart(code);
  if (part == 1 || part == 2) {
    SaturationLine(*this, curve, code, Values);
  } else {
    Isoline(*this, curve, code, line);
  }
}

// A warning of a state on the way is not the request's.
void MartinHouPlotRun::Finish() {
  if (ErrCode < 0) {
    ErrCode = 0;
    HelpContextId = 0;
  }
}

}  // namespace

void TMartinHouFluid::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                                   std::vector<Extended>& YPoints) {
  MartinHouPlotRun source(*this);
  RunPropPlot(source, Code, Index, Values, XPoints, YPoints);
}
