#include "tables/CurveFitPlot.h"

#include <algorithm>

#include "foundation/Preferences.h"
#include "plots/PlotModel.h"
#include "tables/CurveFit.h"

PlotLine MakeFittedCurve(CurveFit& fit, const PlotLine& selected) {
  PlotLine curve = selected;
  curve.Source = static_cast<int16_t>(selected.Source - 1000 * fit.FitKind);
  curve.Symbol = 0;
  curve.LineColor = 2;
  curve.SymbolSize = 6;
  curve.SymbolEvery = 1;
  curve.AutoUpdate = 0;
  curve.FirstRow = 1;
  curve.LineType = 1;
  curve.Spline = 0;
  curve.IsolineValue = 0;
  curve.Table = nullptr;
  curve.TableIndex = 0;
  // The data's error bars belong to its points, not to the fitted line.
  curve.ErrorBarsX = curve.ErrorBarsY = 0;
  curve.XErrors.clear();
  curve.YErrors.clear();
  Extended xmin = 9.99E99L, xmax = -9.99E99L;
  for (int32_t i = 0; i < fit.PointCount; ++i) {
    xmin = std::min(xmin, fit.XData[i]);
    xmax = std::max(xmax, fit.XData[i]);
  }
  curve.XValues.clear();
  curve.YValues.clear();
  for (int32_t i = 1; i <= kFittedCurvePoints; ++i) {
    Extended x = xmin + static_cast<Extended>(i - 1) / (kFittedCurvePoints - 1) * (xmax - xmin);
    if (curve.LogX && x <= 0) x = 0.1L;
    if (fit.FitKind == kFitLogarithmic && x <= 0) continue;
    Extended y = fit.YPredicted(x);
    if (curve.LogY && y <= 0) y = 0.1L;
    curve.XValues.push_back(x);
    curve.YValues.push_back(y);
  }
  curve.PointCount = static_cast<int16_t>(curve.XValues.size());
  return curve;
}

void LegendPosition(const MPR& plot, const PlotSettingsRec& settings, int16_t& x, int16_t& y) {
  x = static_cast<int16_t>(settings.Frame[0] + 30);
  y = static_cast<int16_t>(settings.Frame[3] + 12);
  auto taken = [&] {
    return std::any_of(plot.Texts.begin(), plot.Texts.end(),
                       [&](const PlotText& text) { return text.Left == x && text.Top == y; });
  };
  while (taken()) y = static_cast<int16_t>(y + 12);
}

bool MakePlot(CurveFit& fit, int32_t selectedCurve, bool legend, const std::string& equation) {
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  if (!plot || selectedCurve < 0 || static_cast<size_t>(selectedCurve) >= plot->Lines.size()) return false;
  PlotLine curve = MakeFittedCurve(fit, plot->Lines[static_cast<size_t>(selectedCurve)]);
  curve.CurveNumber = static_cast<int16_t>(plot->Lines.size() + 1);
  const int16_t number = curve.CurveNumber;
  plot->Lines.push_back(std::move(curve));
  if (!legend) return true;
  int16_t x = 0, y = 0;
  LegendPosition(*plot, window.Working.Settings, x, y);
  const int16_t size = static_cast<int16_t>(Preferences.PlotTextSizes[kLowerXAxis] - 1);
  if (PlotText* text = window.NewText(0, equation, 0, number, Preferences.PlotTextFonts[kLowerXAxis], size, 0, 0, 1)) {
    text->Left = x;
    text->Top = y;
    text->Right = text->Bottom = kUnmeasured;
  }
  return true;
}
