// Property-plot data of Water: constants, default isolines and the points of
// the dome, the isolines and the lines of constant quality. Reference values
// are in F, psia, Btu/lb_m, Btu/lb_m-R and ft^3/lb_m.
#include <cmath>
#include <initializer_list>

#include "foundation/UnitConversion.h"
#include "substances/PlotKindLetters.h"
#include "substances/SteamPlotSupport.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"

namespace {

constexpr Extended kTlo = 40, kPlo = 1;
constexpr Extended kThi = kWaterTcF + 0.8L * (kWaterTcF - kTlo);

Extended UserToEnglish(int32_t kind, Extended user) {
  UserToEnglishUnits(-kind, user, kWaterMolarMass);
  return user;
}

struct FixedPoint {
  Extended x, y;
};

class WaterPlot : public SteamPlotSource {
 public:
  using SteamPlotSource::SteamPlotSource;

  PlotCodeAnswer Answer(int32_t code) const override {
    bool converts = false;
    for (int32_t c : {14, 16, 24, 26, 34, 36, 44, 45, 46, 60, 64}) converts = converts || code == c;
    // The volume defaults are read from states without touching the points.
    return {Known(code), converts, code == kPlotConstantsCode || code == 15};
  }

  void Constants(int32_t& Index, PlotValues& Values) override {
    // The plot takes the molar mass as 18.
    Index = 4;
    Values[0] = 18.0L;
    Values[1] = obj_.T_crit();
    Values[2] = obj_.P_crit();
    Values[3] = obj_.v_crit();
  }

  void LineValues(int32_t Code, int32_t& Index, PlotValues& Values) override {
    switch (Code) {
      case 10:
      case 20:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = WaterToUser(P, WaterPsat(kWaterTcF - (kWaterTcF - kTlo) * Values[i]));
        return;
      case 30:
      case 40:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = WaterToUser(T, WaterTsat(std::pow(kWaterPcPsia, 1 - Values[i])));
        return;
      case 60:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = WaterToUser(P, LogBetween(2880, 0.1L, i / 3.0L));
        return;
      case 15:
        Index = 6;
        PlotSolve(X, 0.0001L, T, WaterToUser(T, kTlo));
        Values[0] = PlotResult(V);
        PlotSolve(X, 1, T, WaterToUser(T, kTlo));
        Values[5] = PlotResult(V);
        // Each step starts from the entry the previous one left.
        for (int i = 1; i <= 5; ++i) Values[i - 1] = LogBetween(Values[0], Values[5], i / 6.0L);
        return;
      case 25:
      case 35:
        Index = 4;
        Values[0] = WaterToUser(S, 1.195L);
        Values[3] = WaterToUser(S, Code == 25 ? 1.553L : 2.63L);
        SteppedSeries(Values, 4);
        return;
      case 45:
        Index = 6;
        for (int i = 1; i <= 6; ++i) {
          PlotSolve(P, WaterToUser(P, kWaterPcPsia * std::pow(kPlo / kWaterPcPsia, (i - 0.5L) / 6)), X, 1);
          Values[i - 1] = PlotResult(S);
        }
        SteppedSeries(Values, 6);
        return;
      default:
        return;
    }
  }

  void Curve(int32_t Code, Extended line, PropPlotCurve& curve, PlotValues&) override {
    auto fixed = [&](std::initializer_list<FixedPoint> points) {
      for (const FixedPoint& p : points) curve.Add(WaterToUser(curve.XKind(), p.x), WaterToUser(curve.YKind(), p.y));
    };
    const Extended domeStep = (kWaterTcF - kTlo) / 12;
    switch (Code) {
      case 11:
      case 21:
        for (int j = 0; j <= 11; ++j) curve.Always(X, 0, T, WaterToUser(T, kTlo + j * domeStep));
        if (Code == 11) fixed({{0.9365L, 680}, {0.9719L, 695}, {1.058L, kWaterTcF}});
        if (Code == 21) fixed({{0.03204L, 688}, {0.03662L, 700}, {0.05078L, kWaterTcF}});
        return;
      case 61:
        for (int j = 0; j <= 11; ++j) curve.Always(X, 0, T, WaterToUser(T, 400 + (j + 1) * (kWaterTcF - 400) / 12));
        fixed({{1.058L, 890}});
        return;
      case 12:
      case 22:
      case 62:
        if (Code == 12) fixed({{1.058L, kWaterTcF}, {1.1063L, 704}, {1.163L, 695}, {1.2086L, 680}});
        if (Code == 22) fixed({{0.05078L, kWaterTcF}, {0.07519L, 700}, {0.09799L, 688}});
        if (Code == 62) fixed({{1.058L, 890}, {1.1063L, 951.37L}, {1.163L, 1020.344L}, {1.2086L, 1067.078L}});
        for (int j = 11; j >= 0; --j) curve.Always(X, 1, T, WaterToUser(T, kTlo + j * domeStep));
        return;
      case 31:
      case 41:
        for (int j = 0; j <= 11; ++j) curve.Always(X, 0, P, WaterToUser(P, std::pow(kWaterPcPsia, j / 12.0L)));
        if (Code == 31) fixed({{0.03037L, 2708.6L}, {0.03662L, 3094.3L}, {0.05078L, kWaterPcPsia}});
        if (Code == 41) fixed({{758.5L, 2708.6L}, {822.4L, 3094.3L}, {906, kWaterPcPsia}});
        return;
      case 32:
      case 42:
        if (Code == 32) fixed({{0.05078L, kWaterPcPsia}, {0.07519L, 3094.3L}, {0.11117L, 2708.6L}});
        if (Code == 42) fixed({{906, kWaterPcPsia}, {995.2L, 3094.3L}, {1068.5L, 2708.6L}});
        for (int j = 11; j >= 0; --j) curve.Always(X, 1, P, WaterToUser(P, std::pow(kWaterPcPsia, j / 12.0L)));
        return;
      case 14:
      case 24:
        for (int j = 0; j <= 21; ++j)
          curve.Kept(X, line, T, WaterToUser(T, 0.95L * kWaterTcF + (kTlo - 0.95L * kWaterTcF) * j / 21));
        return;
      case 34:
      case 44:
      case 64: {
        const Extended top = Code == 64 ? 2880 : kPlo + 0.9L * (kWaterPcPsia - kPlo);
        const Extended bottom = Code == 64 ? 0.1L : kPlo;
        for (int j = 0; j <= 21; ++j) curve.Kept(X, line, P, WaterToUser(P, LogBetween(top, bottom, j / 21.0L)));
        return;
      }
      case 26:
      case 36:
      case 46:
        for (int j = 0; j <= 21; ++j) curve.Kept(S, line, P, WaterToUser(P, LogBetween(4800, kPlo, j / 21.0L)));
        return;
      case 13:
      case 23:
      case 63:
        SteamIsobar(*this, curve, Code, line, UserToEnglish(P, line) <= kWaterPcPsia, WaterToUser(T, kThi),
                    WaterToUser(T, kWaterTcF - 0.05L * (kWaterTcF - kTlo)), Code == 13 ? 10 : 16, Code == 23 ? 18 : 12);
        return;
      case 16: {
        if (!PlotSolve(V, line, X, 1)) return;
        const Extended Tv = UserToEnglish(T, PlotResult(T));
        for (int j = 0; j <= 11; ++j) curve.Kept(V, line, T, WaterToUser(T, kThi + (Tv - kThi) * j / 11));
        for (int j = 1; j <= 12; ++j) curve.Kept(V, line, T, WaterToUser(T, Tv + (kTlo - Tv) * j / 12));
        return;
      }
      case 33:
      case 43: {
        if (UserToEnglish(T, line) <= kWaterTcF) {
          PlotSolve(X, 0, T, line);
          const Extended Psat = UserToEnglish(P, PlotResult(P));
          for (int j = 0; j <= 7; ++j) {
            const Extended p =
                Code == 33 ? kWaterPcPsia + (Psat - kWaterPcPsia) * j / 8 : 4800 * std::pow(Psat / 4800, j / 8.0L);
            curve.Always(T, line, P, WaterToUser(P, p));
          }
          curve.Always(X, 0, T, line);
          curve.Always(X, 1, T, line);
          for (int j = 0; j <= 8; ++j)
            curve.Always(T, line, P, WaterToUser(P, Psat * std::pow(kPlo / Psat, j == 0 ? 0.0375L : j / 8.0L)));
          return;
        }
        if (Code == 33) {
          PlotSolve(P, WaterToUser(P, kWaterPcPsia), X, 0);
          const Extended vLow = PlotResult(V);
          PlotSolve(P, WaterToUser(P, kPlo), X, 1);
          const Extended vHigh = PlotResult(V);
          for (int j = 0; j <= 18; ++j) curve.Kept(V, LogBetween(vLow, vHigh, j / 18.0L), T, line);
          return;
        }
        for (int j = 0; j <= 18; ++j) curve.Kept(P, WaterToUser(P, 4704 + (kPlo - 4704) * j / 18), T, line);
        return;
      }
      default:
        return;
    }
  }
};

}  // namespace

void TWaterObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                             std::vector<Extended>& YPoints) {
  WaterPlot source(*this);
  RunPropPlot(source, Code, Index, Values, XPoints, YPoints);
}
