// Property-plot data of the steam formulation: constants, default isolines
// and the points of the dome, the isolines and the lines of constant
// quality. Reference values in K, kPa, kJ/kg, kJ/kg-K and m^3/kg.
#include <cmath>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/PlotKindLetters.h"
#include "substances/Steam.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamPlotSupport.h"

namespace {

constexpr Extended kTlow = 280, kPlow = 5, kPc = 22064;
constexpr Extended kThot = kSteamTcK + 0.8L * (kSteamTcK - kTlow);
constexpr Extended kTq = kTlow + 0.95L * (kSteamTcK - kTlow);
constexpr Extended kSc = 4.4298L, kHc = 2100;


class SteamPlot : public SteamPlotSource {
 public:
  using SteamPlotSource::SteamPlotSource;

  PlotCodeAnswer Answer(int32_t code) const override { return {Known(code), true, code == kPlotConstantsCode}; }

  void Constants(int32_t& Index, PlotValues& Values) override {
    Index = 4;
    Values[0] = 18.0L;
    Values[1] = SteamToUser(T, kSteamTcK);
    Values[2] = SteamToUser(P, kPc);
    Values[3] = SteamToUser(V, 0.0031059L);
  }

  void LineValues(int32_t Code, int32_t& Index, PlotValues& Values) override {
    switch (Code) {
      case 10:
      case 20:
        Index = 4;
        for (int i = 0; i < 4; ++i)
          Values[i] = SteamToUser(P, 1000 * NBSSatPressure(kSteamTcK - (kSteamTcK - kTlow) * Values[i]));
        return;
      case 15:
        Index = 6;
        PlotSolve(T, SteamToUser(T, kTlow), X, 0);
        Values[0] = PlotResult(V);
        PlotSolve(T, SteamToUser(T, kTlow), X, 1);
        Values[5] = PlotResult(V);
        for (int i = 1; i <= 4; ++i) Values[i] = LogBetween(Values[0], Values[5], i / 5.0L);
        return;
      case 25:
      case 35:
        Index = 4;
        Values[0] = SteamToUser(S, 5.0L);
        Values[3] = SteamToUser(S, Code == 25 ? 6.5L : 9.5L);
        SteppedSeries(Values, 4);
        return;
      case 30:
      case 40:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = SteamToUser(T, NBSSatTemperature(LogBetween(kPc, kPlow, Values[i])));
        return;
      case 45:
        Index = 6;
        for (int i = 1; i <= 6; ++i) {
          PlotSolve(P, SteamToUser(P, LogBetween(kPc, kPlow, (i - 0.5L) / 6)), X, 1);
          Values[i - 1] = PlotResult(S);
        }
        SteppedSeries(Values, 6);
        return;
      case 60:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = SteamToUser(P, LogBetween(19857.6L, 1.0L, i / 3.0L));
        return;
      default:
        return;
    }
  }

  void Curve(int32_t Code, Extended line, PropPlotCurve& curve, PlotValues&) override {
    auto critical = [&] {
      curve.Add(SteamToUser(S, kSc), Code == 61 || Code == 62 ? SteamToUser(H, kHc) : SteamToUser(T, kSteamTcK));
    };
    switch (Code) {
      case 11:
      case 61: {
        const Extended Tm = (kSteamTcK + kTlow) / 2;
        for (int i = 0; i <= 13; ++i) {
          curve.Always(T,
                       SteamToUser(T, Code == 11 ? kTlow + i / 14.0L * (kSteamTcK - kTlow)
                                                 : Tm + (i + 1) / 14.0L * (Tm - kTlow)),
                       X, 0);
        }
        for (int j = 3; j >= 1; --j) curve.Always(S, SteamToUser(S, kSc - 0.15L * j), X, 0);
        critical();
        return;
      }
      case 12:
      case 62:
        critical();
        for (int j = 1; j <= 3; ++j) curve.Always(S, SteamToUser(S, kSc + 0.2L * j), X, 1);
        for (int i = 0; i <= 9; ++i)
          curve.Always(T, SteamToUser(T, kTlow + (9 - i) / 10.0L * (kSteamTcK - kTlow)), X, 1);
        return;
      case 21:
        for (int i = 0; i <= 9; ++i) curve.Always(T, SteamToUser(T, kTlow + i / 10.0L * (kSteamTcK - kTlow)), X, 0);
        for (Extended t : {kSteamTcK - 12, kSteamTcK - 3, kSteamTcK}) curve.Always(T, SteamToUser(T, t), X, 0);
        return;
      case 22:
        for (Extended t : {kSteamTcK, kSteamTcK - 3, kSteamTcK - 12}) curve.Always(T, SteamToUser(T, t), X, 1);
        for (int i = 0; i <= 9; ++i)
          curve.Always(T, SteamToUser(T, kTlow + (9 - i) / 10.0L * (kSteamTcK - kTlow)), X, 1);
        return;
      case 31:
      case 41:
        for (int i = 0; i <= 9; ++i) curve.Always(P, SteamToUser(P, LogBetween(kPlow, kPc, i / 10.0L)), X, 0);
        for (Extended p : {kPc - 5400, kPc - 2400, kPc - 600, kPc}) curve.Always(P, SteamToUser(P, p), X, 0);
        return;
      case 32:
      case 42:
        for (Extended p : {kPc, kPc - 600, kPc - 2400, kPc - 5400}) curve.Always(P, SteamToUser(P, p), X, 1);
        for (int i = 0; i <= 9; ++i) curve.Always(P, SteamToUser(P, LogBetween(kPlow, kPc, (9 - i) / 10.0L)), X, 1);
        return;
      case 13:
      case 23:
      case 63:
        SteamIsobar(*this, curve, Code, line, InSIUnits(P, line) <= kPc, SteamToUser(T, kThot), SteamToUser(T, kTq),
                    Code == 13 ? 20 : 10, Code == 23 ? 12 : 22);
        return;
      case 14:
      case 24:
        for (int j = 0; j <= 21; ++j) curve.Kept(X, line, T, SteamToUser(T, kTq + j / 21.0L * (kTlow - kTq)));
        return;
      case 16:
        if (PlotSolve(V, line, X, 1)) {
          const Extended Tg = InSIUnits(T, PlotResult(T));
          for (int j = 0; j <= 11; ++j) curve.Kept(V, line, T, SteamToUser(T, kThot + j / 11.0L * (Tg - kThot)));
          for (int j = 1; j <= 12; ++j) curve.Kept(V, line, T, SteamToUser(T, Tg + j / 12.0L * (kTlow - Tg)));
        } else {
          for (int j = 1; j <= 24; ++j) curve.Kept(V, line, T, SteamToUser(T, kThot + j / 24.0L * (kTlow - kThot)));
        }
        return;
      case 26:
        for (int j = 0; j <= 21; ++j) curve.Kept(S, line, T, SteamToUser(T, 920 + j / 21.0L * (300 - 920)));
        return;
      case 33:
      case 43:
        if (InSIUnits(T, line) <= kSteamTcK) {
          PlotSolve(T, line, X, 0);
          const Extended Psat = InSIUnits(P, PlotResult(P));
          for (int j = 1; j <= 8; ++j)
            curve.Always(T, line, P, SteamToUser(P, LogBetween(81500, Psat, (j - 1) / 8.0L)));
          curve.Always(T, line, X, 0);
          curve.Always(T, line, X, 1);
          for (int j = 0; j <= 8; ++j)
            curve.Always(T, line, P, SteamToUser(P, LogBetween(Psat, kPlow, j == 0 ? 0.3L / 8 : j / 8.0L)));
        } else if (Code == 33) {
          PlotSolve(P, SteamToUser(P, kPc - 10), X, 1);
          const Extended v1 = PlotResult(V);
          PlotSolve(P, SteamToUser(P, kPlow), X, 1);
          const Extended v2 = PlotResult(V);
          for (int j = 0; j <= 18; ++j) curve.Kept(V, LogBetween(v2, v1, (18 - j) / 18.0L), T, line);
        } else {
          for (int j = 1; j <= 19; ++j) curve.Kept(P, SteamToUser(P, LogBetween(32416, kPlow, j / 19.0L)), T, line);
        }
        return;
      case 34:
      case 44: {
        const Extended top = kPlow + 0.9L * (kPc - kPlow);
        for (int j = 0; j <= 21; ++j) curve.Kept(X, line, P, SteamToUser(P, LogBetween(top, kPlow, j / 21.0L)));
        return;
      }
      case 36:
      case 46:
        for (int j = 0; j <= 21; ++j) curve.Kept(S, line, P, SteamToUser(P, LogBetween(81500, kPlow, j / 21.0L)));
        return;
      case 64:
        for (int j = 0; j <= 21; ++j) curve.Kept(X, line, P, SteamToUser(P, LogBetween(19857.6L, 1.0L, j / 21.0L)));
        return;
      default:
        return;
    }
  }
};

}  // namespace

void TSteamNBSObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                                std::vector<Extended>& YPoints) {
  SteamPlot source(*this);
  RunPropPlot(source, Code, Index, Values, XPoints, YPoints);
}
