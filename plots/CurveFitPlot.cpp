#include "plots/CurveFitPlot.h"

#include <algorithm>

#include "foundation/Globals.h"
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

namespace {

// A text item's box on the plot: as last drawn, or estimated from its size
// (points, at 96 pixels per inch) while it has not been measured.
RectRec TextBox(const PlotText& text) {
  const int32_t height = text.Size * 96 / 72;
  const int32_t width = DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(text.Text.size()) * text.Size / 10;
  if (text.Right != kUnmeasured && text.Bottom != kUnmeasured) return {text.Left, text.Top, text.Right, text.Bottom};
  if (text.Orientation == 1) return {text.Left, text.Top, text.Left + height, text.Top + width};
  return {text.Left, text.Top, text.Left + width, text.Top + height};
}

bool Meet(const RectRec& a, const RectRec& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

void LegendPosition(const MPR& plot, const PlotSettingsRec& settings, const std::string& text, int16_t size,
                    int16_t& x, int16_t& y) {
  const auto& frame = settings.Frame;
  x = static_cast<int16_t>(frame[0] + 30);
  // Below the lower axis' numbers, whose font is the axis' own.
  const int32_t numbers = frame[3] + settings.MajorTick + settings.AxisSize[kLowerXAxis] * 96 / 72 + 6;
  int32_t top = std::max<int32_t>(frame[3] + 12, numbers);
  PlotText legend;
  legend.Text = text;
  legend.Size = size;
  const RectRec numbersBand{frame[0] - 40, frame[3], frame[2] + 40, numbers};
  // Clear of the axis' numbers and of every text there already (the axis
  // title, earlier legends), with the line sample left of the text.
  const auto taken = [&] {
    legend.Left = x, legend.Top = static_cast<int16_t>(top);
    RectRec box = TextBox(legend);
    box.Left -= 28;
    if (Meet(box, numbersBand)) return true;
    return std::any_of(plot.Texts.begin(), plot.Texts.end(), [&](const PlotText& t) { return Meet(box, TextBox(t)); });
  };
  for (int32_t step = 0; step < 200 && taken(); ++step) top += 12;
  y = static_cast<int16_t>(std::min(top, 32766));
}

bool MakePlot(CurveFit& fit, int32_t selectedCurve, bool legend, const std::string& equation) {
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  if (!plot || selectedCurve < 0 || static_cast<size_t>(selectedCurve) >= plot->Lines.size()) return false;
  PlotLine curve = MakeFittedCurve(fit, plot->Lines[static_cast<size_t>(selectedCurve)]);
  curve.CurveNumber = static_cast<int16_t>(plot->Lines.size() + 1);
  const int16_t number = curve.CurveNumber;
  plot->Lines.push_back(std::move(curve));
  // The plot window shows the new curve and its legend at once.
  struct Repaint {
    PlotWindowModel& window;
    ~Repaint() {
      if (window.Hooks.Changed) window.Hooks.Changed();
    }
  } repaint{window};
  if (!legend) return true;
  int16_t x = 0, y = 0;
  const int16_t size = static_cast<int16_t>(Preferences.PlotTextSizes[kLowerXAxis] - 1);
  LegendPosition(*plot, window.Working.Settings, equation, size, x, y);
  if (PlotText* text = window.NewText(0, equation, 0, number, Preferences.PlotTextFonts[kLowerXAxis], size, 0, 0, 1)) {
    text->Left = x;
    text->Top = y;
    text->Right = text->Bottom = kUnmeasured;
  }
  return true;
}
