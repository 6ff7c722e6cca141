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

}  // namespace

void TSteamNBSObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                                std::vector<Extended>& YPoints) {
  const int32_t d = Code / 10, k = Code % 10;
  const bool known = Code == 1 || (Code >= 10 && Code <= 64 && d != 5 && k <= (d == 6 ? 4 : 6));
  if (!known) return;
  plotCancelled = false;
  ConvertUnitsOn = true;
  if (Code == 1) {
    Index = 4;
    Values[0] = 18.0L;
    Values[1] = SteamToUser(T, kSteamTcK);
    Values[2] = SteamToUser(P, kPc);
    Values[3] = SteamToUser(V, 0.0031059L);
    return;
  }
  if (k == 0 || k == 5) {
    switch (Code) {
      case 10:
      case 20:
        Index = 4;
        for (int i = 0; i < 4; ++i)
          Values[i] = SteamToUser(P, 1000 * NBSSatPressure(kSteamTcK - (kSteamTcK - kTlow) * Values[i]));
        break;
      case 15:
        Index = 6;
        PlotState(T, SteamToUser(T, kTlow), X, 0);
        Values[0] = SteamStateCache[kEntryV];
        PlotState(T, SteamToUser(T, kTlow), X, 1);
        Values[5] = SteamStateCache[kEntryV];
        for (int i = 1; i <= 4; ++i) Values[i] = LogBetween(Values[0], Values[5], i / 5.0L);
        break;
      case 25:
      case 35:
        Index = 4;
        Values[0] = SteamToUser(S, 5.0L);
        Values[3] = SteamToUser(S, Code == 25 ? 6.5L : 9.5L);
        SteppedSeries(Values, 4);
        break;
      case 30:
      case 40:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = SteamToUser(T, NBSSatTemperature(LogBetween(kPc, kPlow, Values[i])));
        break;
      case 45:
        Index = 6;
        for (int i = 1; i <= 6; ++i) {
          PlotState(P, SteamToUser(P, LogBetween(kPc, kPlow, (i - 0.5L) / 6)), X, 1);
          Values[i - 1] = SteamStateCache[kEntryS];
        }
        SteppedSeries(Values, 6);
        break;
      case 60:
        Index = 4;
        for (int i = 0; i < 4; ++i) Values[i] = SteamToUser(P, LogBetween(19857.6L, 1.0L, i / 3.0L));
        break;
      default:
        return;
    }
    XPoints.clear();
    YPoints.clear();
    return;
  }
  XPoints.clear();
  YPoints.clear();
  // An index outside the values reads no line value (the dome codes need none).
  const Extended line = Index >= 1 && Index <= static_cast<int32_t>(Values.size()) ? Values[Index - 1] : 0;
  const int32_t xEntry = d == 1 || d == 6 ? kEntryS : d == 4 ? kEntryH : kEntryV;
  const int32_t yEntry = d == 1 || d == 2 ? kEntryT : d == 6 ? kEntryH : kEntryP;
  PlotCurveRec curve{XPoints, YPoints, xEntry, yEntry};
  auto always = [&](int32_t k1, Extended v1, int32_t k2, Extended v2) {
    PlotState(k1, v1, k2, v2);
    curve.Add();
  };
  auto kept = [&](int32_t k1, Extended v1, int32_t k2, Extended v2) {
    if (PlotState(k1, v1, k2, v2)) curve.Add();
  };
  auto critical = [&] {
    curve.Add(SteamToUser(S, kSc), Code == 61 || Code == 62 ? SteamToUser(H, kHc) : SteamToUser(T, kSteamTcK));
  };
  switch (Code) {
    case 11:
    case 61: {
      const Extended Tm = (kSteamTcK + kTlow) / 2;
      for (int i = 0; i <= 13; ++i) {
        always(
            T,
            SteamToUser(T, Code == 11 ? kTlow + i / 14.0L * (kSteamTcK - kTlow) : Tm + (i + 1) / 14.0L * (Tm - kTlow)),
            X, 0);
      }
      for (int j = 3; j >= 1; --j) always(S, SteamToUser(S, kSc - 0.15L * j), X, 0);
      critical();
      return;
    }
    case 12:
    case 62:
      critical();
      for (int j = 1; j <= 3; ++j) always(S, SteamToUser(S, kSc + 0.2L * j), X, 1);
      for (int i = 0; i <= 9; ++i) always(T, SteamToUser(T, kTlow + (9 - i) / 10.0L * (kSteamTcK - kTlow)), X, 1);
      return;
    case 21:
      for (int i = 0; i <= 9; ++i) always(T, SteamToUser(T, kTlow + i / 10.0L * (kSteamTcK - kTlow)), X, 0);
      for (Extended t : {kSteamTcK - 12, kSteamTcK - 3, kSteamTcK}) always(T, SteamToUser(T, t), X, 0);
      return;
    case 22:
      for (Extended t : {kSteamTcK, kSteamTcK - 3, kSteamTcK - 12}) always(T, SteamToUser(T, t), X, 1);
      for (int i = 0; i <= 9; ++i) always(T, SteamToUser(T, kTlow + (9 - i) / 10.0L * (kSteamTcK - kTlow)), X, 1);
      return;
    case 31:
    case 41:
      for (int i = 0; i <= 9; ++i) always(P, SteamToUser(P, LogBetween(kPlow, kPc, i / 10.0L)), X, 0);
      for (Extended p : {kPc - 5400, kPc - 2400, kPc - 600, kPc}) always(P, SteamToUser(P, p), X, 0);
      return;
    case 32:
    case 42:
      for (Extended p : {kPc, kPc - 600, kPc - 2400, kPc - 5400}) always(P, SteamToUser(P, p), X, 1);
      for (int i = 0; i <= 9; ++i) always(P, SteamToUser(P, LogBetween(kPlow, kPc, (9 - i) / 10.0L)), X, 1);
      return;
    case 13:
    case 23:
    case 63: {
      const int32_t given = Code == 23 ? V : S;
      const int32_t entry = Code == 23 ? kEntryV : kEntryS;
      const bool belowCritical = InSIUnits(P, line) <= kPc;
      PlotState(T, SteamToUser(T, kThot), P, line);
      const Extended hot = SteamStateCache[entry];
      if (Code != 63 && belowCritical) {
        always(P, line, X, 0);
        always(P, line, X, 1);
        const Extended vapour = SteamStateCache[entry];
        const int n = Code == 13 ? 20 : 10;
        for (int j = 1; j <= n; ++j) always(given, vapour + (hot - vapour) * j / n, P, line);
        return;
      }
      if (Code == 63 && belowCritical) {
        PlotState(P, line, X, 0.4L);
      } else {
        PlotState(T, SteamToUser(T, kTq), X, 0);
      }
      const Extended start = SteamStateCache[entry];
      const int n = Code == 23 ? 11 : 21;
      for (int j = 0; j <= n; ++j) kept(given, hot + 1.001L * (start - hot) * j / n, P, line);
      return;
    }
    case 14:
    case 24:
      for (int j = 0; j <= 21; ++j) kept(X, line, T, SteamToUser(T, kTq + j / 21.0L * (kTlow - kTq)));
      return;
    case 16:
      if (PlotState(V, line, X, 1)) {
        const Extended Tg = InSIUnits(T, SteamStateCache[kEntryT]);
        for (int j = 0; j <= 11; ++j) kept(V, line, T, SteamToUser(T, kThot + j / 11.0L * (Tg - kThot)));
        for (int j = 1; j <= 12; ++j) kept(V, line, T, SteamToUser(T, Tg + j / 12.0L * (kTlow - Tg)));
      } else {
        for (int j = 1; j <= 24; ++j) kept(V, line, T, SteamToUser(T, kThot + j / 24.0L * (kTlow - kThot)));
      }
      return;
    case 26:
      for (int j = 0; j <= 21; ++j) kept(S, line, T, SteamToUser(T, 920 + j / 21.0L * (300 - 920)));
      return;
    case 33:
    case 43:
      if (InSIUnits(T, line) <= kSteamTcK) {
        PlotState(T, line, X, 0);
        const Extended Psat = InSIUnits(P, SteamStateCache[kEntryP]);
        for (int j = 1; j <= 8; ++j) always(T, line, P, SteamToUser(P, LogBetween(81500, Psat, (j - 1) / 8.0L)));
        always(T, line, X, 0);
        always(T, line, X, 1);
        for (int j = 0; j <= 8; ++j)
          always(T, line, P, SteamToUser(P, LogBetween(Psat, kPlow, j == 0 ? 0.3L / 8 : j / 8.0L)));
      } else if (Code == 33) {
        PlotState(P, SteamToUser(P, kPc - 10), X, 1);
        const Extended v1 = SteamStateCache[kEntryV];
        PlotState(P, SteamToUser(P, kPlow), X, 1);
        const Extended v2 = SteamStateCache[kEntryV];
        for (int j = 0; j <= 18; ++j) kept(V, LogBetween(v2, v1, (18 - j) / 18.0L), T, line);
      } else {
        for (int j = 1; j <= 19; ++j) kept(P, SteamToUser(P, LogBetween(32416, kPlow, j / 19.0L)), T, line);
      }
      return;
    case 34:
    case 44: {
      const Extended top = kPlow + 0.9L * (kPc - kPlow);
      for (int j = 0; j <= 21; ++j) kept(X, line, P, SteamToUser(P, LogBetween(top, kPlow, j / 21.0L)));
      return;
    }
    case 36:
    case 46:
      for (int j = 0; j <= 21; ++j) kept(S, line, P, SteamToUser(P, LogBetween(81500, kPlow, j / 21.0L)));
      return;
    case 64:
      for (int j = 0; j <= 21; ++j) kept(X, line, P, SteamToUser(P, LogBetween(19857.6L, 1.0L, j / 21.0L)));
      return;
    default:
      return;
  }
}
