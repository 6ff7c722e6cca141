#include "plots/PlotModifyAxis.h"

#include <algorithm>
#include <cmath>

#include "foundation/ColorNames.h"
#include "foundation/MacroServices.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"

namespace {

constexpr int32_t kDeviceClamp = 32600;
constexpr size_t kCaptionTitle = 96;

char StyleLetter(uint8_t byte) { return byte == kStyleExponential ? 'E' : byte == kStyleFixed ? 'F' : 'A'; }

Extended AxisLog10(Extended v) { return std::log10(v > 0 ? v : 1E-9L); }

AxisLimitsRec LimitsOf(PlotLine& c, bool x) {
  const CurveAxisRec f = CurveAxis(c, x ? 1 : 2);
  return {f.Min, f.Max, f.Log != 0};
}

}  // namespace

const char* AxisRecordName(int32_t axisIndex) {
  static const char* const kNames[] = {"X2", "X", "Y", "Y2"};
  return axisIndex >= 0 && axisIndex <= 3 ? kNames[axisIndex] : "X";
}

int32_t MapAxisCoordinate(int32_t c, int32_t origin, int32_t span, const AxisLimitsRec& from,
                          const AxisLimitsRec& to) {
  if (span == 0 || from.Max == from.Min || to.Max == to.Min) return c;
  const Extended fraction = static_cast<Extended>(c - origin) / span;
  Extended value = from.Min + fraction * (from.Max - from.Min);
  if (from.Log) {
    const Extended lo = AxisLog10(from.Min);
    value = std::pow(10.0L, lo + (AxisLog10(from.Max) - lo) * fraction);
  }
  const Extended now = to.Log ? (AxisLog10(value) - AxisLog10(to.Min)) / (AxisLog10(to.Max) - AxisLog10(to.Min))
                              : (value - to.Min) / (to.Max - to.Min);
  const Extended device = origin + now * span;
  if (!std::isfinite(static_cast<double>(device))) return c;
  return RoundToInt(std::clamp<double>(static_cast<double>(device), -kDeviceClamp, kDeviceClamp));
}

PlotLine* ModifyAxisModel::DefiningCurve(int32_t axis) {
  MPR* plot = ThePlotWindow().ShownPlot();
  if (plot == nullptr || plot->Lines.empty()) return nullptr;
  if (axis == kLowerXAxis || axis == kLeftYAxis) return &plot->Lines.front();
  return const_cast<PlotLine*>(axis == kUpperXAxis ? UpperXCurve(*plot) : RightYCurve(*plot));
}

bool ModifyAxisModel::Open(int32_t axisIndex) {
  if (PlotsState.CurrentPlot < 1 || PlotsState.CurrentPlot > static_cast<int32_t>(PlotsState.PlotList.size()))
    return false;
  PlotWindowModel& window = ThePlotWindow();
  if (window.Working.PlotNumber != PlotsState.CurrentPlot || window.TabIndex != PlotsState.CurrentPlot - 1)
    window.SelectTab(PlotsState.CurrentPlot - 1);
  MPR* plot = window.ShownPlot();
  if (plot == nullptr || plot->Lines.empty()) return false;
  window.MPRFreshen(PlotsState.CurrentPlot);
  ThePlotEditor().NewUndo(kUndoTexts | kUndoObjects | kUndoSettings);
  Caption = "Modify Axis for " + plot->Title.substr(0, kCaptionTitle);
  backupSettings_ = window.Working.Settings;
  backupLines_ = plot->Lines;
  const PlotLine& first = plot->Lines.front();
  HasRightAxis = RightYCurve(*plot) != nullptr;
  SharedY = false;
  for (size_t i = 1; i < plot->Lines.size(); ++i) {
    const PlotLine& c = plot->Lines[i];
    if (c.YFormat == kStyleHidden && c.YMin == first.YMin && c.YMax == first.YMax) SharedY = true;
    if (c.YScale == 2) break;
  }
  RightYEnabled = HasRightAxis;
  UpperXEnabled = window.X2ScaleExists();
  AxisIndex = axisIndex;
  SetDefaults();
  openX_ = LimitsOf(plot->Lines.front(), true);
  openY_ = LimitsOf(plot->Lines.front(), false);
  return true;
}

void ModifyAxisModel::SetDefaults() {
  PlotWindowModel& window = ThePlotWindow();
  PlotSettingsRec& s = window.Working.Settings;
  const int32_t a = std::clamp(AxisIndex, 0, 3);
  AutoRescale = s.AutoScale[a] != 0;
  PlotLine* curve = DefiningCurve(a);
  if (curve == nullptr) return ErrorBeep();
  const CurveAxisRec f = CurveAxis(*curve, XAxis() ? 1 : 2);
  if (a == kLowerXAxis || a == kLeftYAxis) LogTicks = f.LogTicks != 0;
  if (a == kRightYAxis) LogTicks = false;
  uint8_t format = f.Format;
  int16_t digits = f.Digits;
  if (format == kStyleHidden) {
    const CurveAxisRec firstFields = CurveAxis(ThePlotWindow().ShownPlot()->Lines.front(), XAxis() ? 1 : 2);
    format = firstFields.Format;
    digits = firstFields.Digits;
  }
  Style = StyleLetter(format);
  Digits = digits;
  const int32_t shown = PackDisplayFormat(StyleOfLetter(Style), digits);
  MinText = shownMin_ = FormatValue(shown, f.Min);
  MaxText = shownMax_ = FormatValue(shown, f.Max);
  const int32_t count = f.Intervals < 1 ? 5 : f.Intervals;
  IntervalText = FormatValue(shown, f.Interval != 0 ? f.Interval : (f.Max - f.Min) / count);
  Log = f.Log != 0;
  GridsMode = false;
  Grid = f.Grid != 0;
  // A negative count means grids; the curve keeps its sign until OK, so
  // that visiting an axis and leaving it changes nothing.
  int32_t minor = f.MinorTicks;
  if (Grid && minor < 0) {
    GridsMode = true;
    minor = -minor;
  }
  ZeroLine = f.ZeroLine != 0;
  MinorTicksText = minor < 1 ? "0" : std::to_string(minor);
  ShowScale = f.Format != kStyleHidden;
  Font = s.AxisFont[a];
  SizeText = std::to_string(s.AxisSize[a]);
  bool underline = false;
  UnpackTextStyle(s.AxisStyle[a], Bold, Italic, underline);
  Color = s.AxisColor[a];
  ColourBands = ThePlotWindow().ShownPlot()->Lines.front().Kind == kColourBandsKind;
}

ModAxisField ModifyAxisModel::Apply(bool record) {
  PlotLine* curve = DefiningCurve(AxisIndex);
  if (curve == nullptr) return ModAxisField::None;
  const CurveAxisRec f = CurveAxis(*curve, XAxis() ? 1 : 2);
  auto refuse = [](ModAxisField field) {
    ErrorBeep();
    return field;
  };
  bool ok = false;
  if (MinText != shownMin_) {
    const Extended v = ParseNumber(MinText, ok);
    if (!ok) return refuse(ModAxisField::Minimum);
    f.Min = v;
  }
  if (MaxText != shownMax_) {
    const Extended v = ParseNumber(MaxText, ok);
    if (!ok) return refuse(ModAxisField::Maximum);
    f.Max = v;
  }
  if (!(f.Max > f.Min)) return refuse(ModAxisField::Maximum);
  if (IntervalShown()) {
    const Extended v = ParseNumber(IntervalText, ok);
    if (!ok || !(v > 0) || !(v < f.Max - f.Min)) return refuse(ModAxisField::Interval);
    f.Interval = v;
    f.Intervals = static_cast<int16_t>(RoundToInt((f.Max - f.Min) / v));
  }
  if (!ColourBands) {
    if (!Log) {
      f.Log = 0;
    } else {
      f.Log = 1;
      f.LogTicks = LogTicks ? 1 : 0;
      if (!(f.Min > 0)) return refuse(ModAxisField::Minimum);
    }
    f.Grid = Grid ? 1 : 0;
    f.ZeroLine = ZeroLine && !Log ? 1 : 0;
    int32_t minor = 0;
    if (!MinorTicksText.empty() && !ParseInteger(MinorTicksText, minor)) return refuse(ModAxisField::MinorTicks);
    if (minor < 0 || minor > 32767) return refuse(ModAxisField::MinorTicks);
    f.MinorTicks = static_cast<int16_t>(GridsMode ? -minor : minor);
  }
  if (ShowScale) {
    f.Format = StyleOfLetter(Style);
    f.Digits = Digits;
  } else {
    f.Format = kStyleHidden;
  }
  PlotSettingsRec& s = ThePlotWindow().Working.Settings;
  const int32_t a = AxisIndex;
  s.AxisFont[a] = Font;
  int32_t size = 0;
  if (!ParseInteger(SizeText, size) || size <= 0 || size > 32767) return refuse(ModAxisField::Size);
  s.AxisSize[a] = static_cast<int16_t>(size);
  PackTextStyle(s.AxisStyle[a], Bold, Italic, false);
  s.AxisColor[a] = Color;
  ShareAxis(*curve);
  RunState.DocumentSaved = false;
  s.AutoScale[a] = AutoRescale ? 1 : 0;
  if (record) RecordApplied();
  return ModAxisField::None;
}

void ModifyAxisModel::ShareAxis(PlotLine& reference) {
  std::vector<PlotLine>& lines = ThePlotWindow().ShownPlot()->Lines;
  const PlotLine& first = lines.front();
  if (XAxis()) {
    const PlotLine* upper = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
      PlotLine& c = lines[i];
      // The divisions go along with the range: a curve that later defines
      // the axis (its first curve deleted), and the MODIFYAX line that
      // records this change, must show the same scale.
      if (c.XScale == 1) {
        c.XMin = first.XMin;
        c.XMax = first.XMax;
        c.LogX = first.LogX;
        c.ZeroLineX = first.ZeroLineX;
        c.XIntervals = first.XIntervals;
        c.XInterval = first.XInterval;
      } else if (c.XScale == 2 && upper == nullptr) {
        upper = &c;
      } else if (c.XScale == 2) {
        c.XMin = upper->XMin;
        c.XMax = upper->XMax;
        c.LogX = upper->LogX;
        c.ZeroLineX = upper->ZeroLineX;
        c.XIntervals = upper->XIntervals;
        c.XInterval = upper->XInterval;
      }
    }
    return;
  }
  for (PlotLine& c : lines) {
    if (&c == &reference || (c.YScale != reference.YScale && !SharedY)) continue;
    c.YMin = reference.YMin;
    c.YMax = reference.YMax;
    c.LogY = reference.LogY;
    c.ZeroLineY = reference.ZeroLineY;
    c.YIntervals = reference.YIntervals;
    c.YInterval = reference.YInterval;
  }
}

void ModifyAxisModel::RecordApplied() {
  std::string line =
      std::string("ModifyAxis ") + AxisRecordName(AxisIndex) + " Plot=" + std::to_string(PlotsState.CurrentPlot);
  // The scale the axis took, every digit with the decimal point, so that
  // the line plays back the same scale on any machine.
  PlotLine* curve = DefiningCurve(AxisIndex);
  if (AutoRescale || curve == nullptr) {
    line += " AutoScale";
  } else {
    const CurveAxisRec f = CurveAxis(*curve, XAxis() ? 1 : 2);
    const std::string interval = IntervalShown() ? MacroNumberText(f.Interval) : MacroNumberText(IntervalText);
    line += " Min=" + MacroNumberText(f.Min) + " Max=" + MacroNumberText(f.Max) + " Int=" + interval;
  }
  static const char* const kStyles[] = {"None", "Bold", "Italic", "BoldItalic"};
  line += " Size=" + SizeText + " Style=" + kStyles[(Bold ? 1 : 0) + (Italic ? 2 : 0)] + " Color=" + ColorName(Color);
  line += Log ? " Log" : " Linear";
  if (Log && LogTicks) line += " Ticks239";
  // Grid lines off are written too: played on an axis that has them, a
  // line without the word would leave them on.
  line += Grid ? " Gridlines" : " Grids=OFF";
  line += ShowScale ? " Format=" + std::string(1, Style) + std::to_string(Digits) : " ShowScale=OFF";
  RecordMacroLine(line);
}

ModAxisField ModifyAxisModel::SelectAxis(int32_t axisIndex) {
  const ModAxisField refused = Apply(false);
  if (refused != ModAxisField::None) return refused;
  AxisIndex = axisIndex;
  SetDefaults();
  return ModAxisField::None;
}

ModAxisField ModifyAxisModel::Ok() {
  const ModAxisField refused = Apply(true);
  if (refused != ModAxisField::None) return refused;
  backupLines_.clear();
  KeepPlotItemsAtTheirData(*ThePlotWindow().ShownPlot(), ThePlotWindow().Working, openX_, openY_);
  PlotWindowModel& window = ThePlotWindow();
  window.MPRFreshen(PlotsState.CurrentPlot);
  if (window.Hooks.Show) window.Hooks.Show();
  if (window.Hooks.Changed) window.Hooks.Changed();
  return ModAxisField::None;
}

void ModifyAxisModel::Cancel() {
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  if (plot == nullptr) return;
  for (size_t i = 0; i < plot->Lines.size() && i < backupLines_.size(); ++i) {
    PlotLine& c = plot->Lines[i];
    const PlotLine& b = backupLines_[i];
    c.LogX = b.LogX, c.LogY = b.LogY, c.GridX = b.GridX, c.GridY = b.GridY;
    c.XMin = b.XMin, c.XMax = b.XMax, c.YMin = b.YMin, c.YMax = b.YMax;
    c.XInterval = b.XInterval, c.YInterval = b.YInterval, c.XIntervals = b.XIntervals, c.YIntervals = b.YIntervals;
    c.XMinorTicks = b.XMinorTicks, c.YMinorTicks = b.YMinorTicks, c.LogTicksX = b.LogTicksX, c.LogTicksY = b.LogTicksY;
    c.ZeroLineX = b.ZeroLineX, c.ZeroLineY = b.ZeroLineY, c.XDigits = b.XDigits, c.YDigits = b.YDigits;
    c.XFormat = b.XFormat, c.YFormat = b.YFormat;
  }
  PlotSettingsRec& s = window.Working.Settings;
  s.AxisColor = backupSettings_.AxisColor;
  s.AxisStyle = backupSettings_.AxisStyle;
  s.AxisFont = backupSettings_.AxisFont;
  s.AxisSize = backupSettings_.AxisSize;
  s.AutoScale = backupSettings_.AutoScale;
  backupLines_.clear();
  ThePlotEditor().ClearUndo();
  if (window.Hooks.Changed) window.Hooks.Changed();
}

void KeepPlotItemsAtTheirData(MPR& plot, const PlotWorkingRec& w, const AxisLimitsRec& oldX,
                              const AxisLimitsRec& oldY) {
  if (plot.Lines.empty()) return;
  const AxisLimitsRec nowX = LimitsOf(plot.Lines.front(), true);
  const AxisLimitsRec nowY = LimitsOf(plot.Lines.front(), false);
  for (PlotText& t : plot.Texts) {
    if (t.Left < w.XLeft || t.Left > w.XRight || t.Top < w.YTop || t.Top > w.YBottom) continue;
    int32_t left = MapAxisCoordinate(t.Left, w.XLeft, w.XRight - w.XLeft, oldX, nowX);
    int32_t top = MapAxisCoordinate(t.Top, w.YBottom, w.YTop - w.YBottom, oldY, nowY);
    MoveText(t, std::max(left, 0) - t.Left, std::max(top, 0) - t.Top);
  }
  for (DrawObject& o : plot.Objects) {
    const int32_t oldLeft = std::min(o.X1, o.X2), oldTop = std::min(o.Y1, o.Y2);
    const int32_t left = MapAxisCoordinate(oldLeft, w.XLeft, w.XRight - w.XLeft, oldX, nowX);
    const int32_t top = MapAxisCoordinate(oldTop, w.YBottom, w.YTop - w.YBottom, oldY, nowY);
    MoveObject(o, std::max(left, 0) - oldLeft, std::max(top, 0) - oldTop, true);
  }
}

AxisLimitsRec PlotAxisLimits(const MPR& plot, bool x) {
  if (plot.Lines.empty()) return {};
  return LimitsOf(const_cast<PlotLine&>(plot.Lines.front()), x);
}

void ModifyAxisModel::SetLog(bool log) {
  Log = log;
  if (log) Style = 'A';
}

void ModifyAxisModel::SetShowScale(bool show) {
  ShowScale = show;
  if (show) Style = 'F';
}

void ModifyAxisModel::SetGrid(bool grid) {
  Grid = grid;
  if (!grid) GridsMode = false;
}

void ModifyAxisModel::ToggleMinorMode() { GridsMode = !GridsMode; }

void ModifyAxisModel::SetStyle(char style) { Style = style == 'E' || style == 'F' ? style : 'A'; }
