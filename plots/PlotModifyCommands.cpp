#include "plots/PlotModifyCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ColorNames.h"
#include "foundation/MacroServices.h"
#include "foundation/MacroLog.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "plots/PlotMacroCommands.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyAxis.h"
#include "plots/PlotModifyPlot.h"
#include "plots/PlotSetup.h"

namespace {

// What a MODIFYAX line sets; unset items leave the curves as they are.
struct AxisCommandRec {
  std::optional<Extended> Min, Max, Interval;
  std::optional<bool> Grid, Log, LogTicks;
  std::optional<uint8_t> Format;
  int16_t Digits = 3;
  bool AutoScale = false;
  // SHOWSCALE ON without FORMAT: a hidden scale is shown again.
  bool ShowScale = false;
};

// A plot number item: shows that plot. False ends the command.
bool ShowPlotItem(const std::string& item, const std::string& line, const std::string& undefinedEnd) {
  int32_t n = 0;
  if (!TryStrToInt(item, n)) {
    ReportUnreadableLine(line);
    return false;
  }
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) {
    ReportMacroError("PLOT " + item + " is not defined" + undefinedEnd);
    return false;
  }
  PlotWindowModel& window = ThePlotWindow();
  if (window.TabIndex != n - 1 || window.Working.PlotNumber != n) window.SelectTab(n - 1);
  PlotsState.CurrentPlot = n;
  return true;
}

void WriteAxis(PlotLine& c, bool x, const AxisCommandRec& a) {
  const CurveAxisRec f = CurveAxis(c, x ? 1 : 2);
  if (a.Min) f.Min = *a.Min;
  if (a.Max) f.Max = *a.Max;
  // The width is kept too: the drawing takes a stored width before a count.
  if (a.Interval && *a.Interval > 0) {
    f.Interval = *a.Interval;
    const Extended count = std::round((f.Max - f.Min) / *a.Interval);
    if (std::fabs(static_cast<double>(count)) <= 32767) f.Intervals = static_cast<int16_t>(count);
  }
  if (a.Grid) f.Grid = *a.Grid ? 1 : 0;
  if (a.Log) f.Log = *a.Log ? 1 : 0;
  if (a.LogTicks) f.LogTicks = *a.LogTicks ? 1 : 0;
  if (a.Format) {
    f.Format = *a.Format;
    if (*a.Format != kStyleHidden) f.Digits = a.Digits;
  } else if (a.ShowScale && f.Format == kStyleHidden) {
    // As the dialog shows a hidden scale: automatic, with its digits.
    f.Format = kStyleAutomatic;
  }
}

// The curves an axis's settings go to: X the lower-axis curves (every curve
// while no curve uses the upper axis), X2 the upper, Y the left, Y2 the right.
bool UsesAxis(const PlotLine& c, int32_t axis) {
  switch (axis) {
    case kUpperXAxis: return c.XScale == 2;
    case kLowerXAxis: return c.XScale != 2;
    case kLeftYAxis: return c.YScale != 2;
    default: return c.YScale == 2;
  }
}

std::string ValueText(Extended v) { return FormatAutomatic(Numbers.AutoFormatDigits, v); }

// What the Modify Axis dialog would refuse in the settings a line gave the
// curves of the axis (X: their X set, else their Y set): a maximum not above
// the minimum, an interval outside (0, maximum - minimum), and a logarithmic
// scale over a minimum, or automatically scaled data, not above 0. Empty
// when the settings can be drawn.
std::string AxisRefusal(PlotLine& c, bool x, const AxisCommandRec& a, bool autoScaled) {
  const CurveAxisRec f = CurveAxis(c, x ? 1 : 2);
  if (f.Log != 0) {
    if (autoScaled) {
      const std::vector<Extended>& values = x ? c.XValues : c.YValues;
      const size_t points = UsablePoints(c);
      for (size_t p = 0; p < points; ++p) {
        if (!(values[p] > 0)) return "Illegal LOG: " + ValueText(values[p]) + " is not above 0";
      }
      return {};
    }
    // A minimum the line did not give is the axis's own: the refusal names
    // the scale that the line asked for.
    if (!(f.Min > 0)) return a.Min ? "Illegal MIN=" + ValueText(f.Min) : "Illegal LOG: MIN=" + ValueText(f.Min) + " is not above 0";
  }
  if (autoScaled) return {};
  if (!(f.Max > f.Min)) return "Illegal MAX=" + ValueText(f.Max);
  if (a.Interval && !(*a.Interval > 0 && *a.Interval < f.Max - f.Min)) return "Illegal INT=" + ValueText(*a.Interval);
  return {};
}

// A plot command that found no plot to change.
bool NoPlotShown() {
  if (ThePlotWindow().ShownPlot() != nullptr) return false;
  StopNoSuchPlot(std::to_string(std::max(PlotsState.CurrentPlot, 1)));
  return true;
}

}  // namespace

void RunModifyAxisCommand(const std::string& upper, const std::string& line) {
  std::string rest = upper;
  SplitFirstToken(rest);
  const std::string axisName = SplitFirstToken(rest);
  int32_t axis = -1;
  for (int32_t a = 0; a <= 3; ++a) {
    if (axisName == AxisRecordName(a)) axis = a;
  }
  if (axis < 0) return ReportMacroError("Unrecognized AXIS=" + axisName);
  PlotWindowModel& window = ThePlotWindow();
  AxisCommandRec a;
  std::optional<int16_t> size, color, style;
  // Every item is used as written or the line is refused before the plot
  // changes: a word the command does not know, or a value it cannot use,
  // would leave the axis other than the line says.
  const auto value = [&rest, &line](const std::string& item, std::string& text) {
    text = SplitFirstToken(rest);
    if (!text.empty()) return true;
    RefuseMissingValue(item, line);
    return false;
  };
  const auto onOff = [&](const std::string& item, bool& on) {
    std::string word;
    if (!value(item, word)) return false;
    if (word != "ON" && word != "OFF") {
      RefuseMacroItem(word, line);
      return false;
    }
    on = word == "ON";
    return true;
  };
  // Each setting is given once: AUTOSCALE and a limit, LINEAR and LOG, a
  // hidden scale and its format each set one thing two ways.
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    std::string text;
    if (item.empty()) continue;
    if (item == "PLOT") {
      if (!given.Give(item) || !value(item, text) || !ShowPlotItem(text, line, ".")) return;
    } else if (item == "AUTOSCALE") {
      if (!given.Give(item, {"MIN", "MAX", "INT"})) return;
      a.AutoScale = true;
    } else if (item == "MIN" || item == "MAX" || item == "INT") {
      if (!given.Give(item) || !value(item, text)) return;
      Extended v = 0;
      if (!TryStrToExtended(text, v)) return ReportMacroError("Illegal " + item + "=" + text);
      (item == "MIN" ? a.Min : item == "MAX" ? a.Max : a.Interval) = v;
    } else if (item == "GRIDS") {
      bool on = false;
      if (!given.Give(item, {"GRID"}) || !onOff(item, on)) return;
      a.Grid = on;
    } else if (item == "GRIDLINES") {
      // The dialog records grid lines so; the line plays back as recorded.
      if (!given.Give(item, {"GRID"})) return;
      a.Grid = true;
    } else if (item == "SHOWSCALE") {
      bool on = false;
      if (!onOff(item, on)) return;
      // A hidden scale has no format: FORMAT with it would be dropped.
      if (!(on ? given.Give(item) : given.Give(item, {"SHOWSCALE", "FORMAT"}))) return;
      if (!on) a.Format = kStyleHidden;
      a.ShowScale = on;
    } else if (item == "LINEAR" || item == "LOG") {
      if (!given.Give(item, {"SCALE"})) return;
      a.Log = item == "LOG";
      // A logarithmic scale has minor ticks 2 to 9 when TICKS239 follows,
      // and none otherwise, as the dialog sets them.
      if (item == "LOG") a.LogTicks = false;
    } else if (item == "TICKS239") {
      // Minor ticks 2 to 9 belong to a logarithmic scale the line asks for.
      if (!a.Log.value_or(false)) return RefuseMacroItem(item, line);
      if (!given.Give(item)) return;
      a.LogTicks = true;
    } else if (item == "SIZE") {
      int32_t v = 0;
      if (!given.Give(item) || !value(item, text)) return;
      if (!TryStrToInt(text, v) || v <= 0 || v > 32767) return RefuseMacroItem(text, line);
      size = static_cast<int16_t>(v);
    } else if (item == "COLOR") {
      int32_t index = 0;
      if (!given.Give(item) || !value(item, text)) return;
      if (!KnownColorIndex(text, index)) return RefuseMacroItem(text, line);
      color = static_cast<int16_t>(index);
    } else if (item == "STYLE") {
      if (!given.Give(item) || !value(item, text)) return;
      if (text != "NONE" && text != "BOLD" && text != "ITALIC" && text != "BOLDITALIC")
        return RefuseMacroItem(text, line);
      int16_t packed = 0;
      PackTextStyle(packed, text == "BOLD" || text == "BOLDITALIC", text == "ITALIC" || text == "BOLDITALIC", false);
      style = packed;
    } else if (item == "FORMAT") {
      if (!given.Give(item) || !value(item, text)) return;
      int32_t digits = 3;
      if ((text[0] != 'A' && text[0] != 'E' && text[0] != 'F') ||
          (text.size() > 1 && (!TryStrToInt(text.substr(1), digits) || digits < 0 || digits > 32767)))
        return RefuseMacroItem(text, line);
      a.Format = StyleOfLetter(text[0]);
      a.Digits = static_cast<int16_t>(digits);
    } else {
      return RefuseMacroItem(item, line);
    }
  }
  if (NoPlotShown()) return;
  // The curves read their tables first, as when the plot is shown, so that
  // automatic scaling is judged on the values it will draw.
  if (window.Hooks.CheckHotWire) window.Hooks.CheckHotWire();
  MPR* plot = window.ShownPlot();
  PlotSettingsRec& s = window.Working.Settings;
  const std::vector<PlotLine> before = plot->Lines;
  const AxisLimitsRec oldX = PlotAxisLimits(*plot, true), oldY = PlotAxisLimits(*plot, false);
  const std::array<uint8_t, 4> autoScaleBefore = s.AutoScale;
  // A limit or interval the line gives is a fixed scale: left scaling
  // itself, the axis would draw over the values the line set.
  if (a.AutoScale) s.AutoScale[static_cast<size_t>(axis)] = 1;
  else if (a.Min || a.Max || a.Interval) s.AutoScale[static_cast<size_t>(axis)] = 0;
  const bool autoScaled = s.AutoScale[static_cast<size_t>(axis)] != 0;
  std::string refusal;
  // Only the curves drawn against the axis take its settings, scaled
  // automatically or not: a right-axis line must not turn the left axis
  // logarithmic, as the dialog does not.
  for (PlotLine& c : plot->Lines) {
    if (!UsesAxis(c, axis)) continue;
    WriteAxis(c, axis <= kLowerXAxis, a);
    if (refusal.empty()) refusal = AxisRefusal(c, axis <= kLowerXAxis, a, autoScaled);
  }
  if (!refusal.empty()) {
    // A refused line changes nothing: the plot stays as the lines before it
    // left it.
    plot->Lines = before;
    s.AutoScale = autoScaleBefore;
    return StopMacroCommand(refusal);
  }
  if (size) s.AxisSize[static_cast<size_t>(axis)] = *size;
  if (color) s.AxisColor[static_cast<size_t>(axis)] = *color;
  if (style) s.AxisStyle[static_cast<size_t>(axis)] = *style;
  // The texts and drawings stay at their data, as the dialog keeps them.
  KeepPlotItemsAtTheirData(*plot, window.Working, oldX, oldY);
  RunState.DocumentSaved = false;
  MacroLogWriteLine(line);
  window.MPRFreshen(PlotsState.CurrentPlot);
  // As after the dialog's OK: an axis that scales itself takes its limits now,
  // so a PRINT, COPY or SAVE that follows shows them.
  if (window.Hooks.CheckHotWire) window.Hooks.CheckHotWire();
  if (window.Hooks.Changed) window.Hooks.Changed();
}

void RunModifyPlotCommand(const std::string& upper, const std::string& line) {
  std::string rest = upper;
  SplitFirstToken(rest);
  rest.erase(0, std::min(rest.size(), rest.find_first_not_of(' ')));
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
    if (!ShowPlotItem(SplitFirstToken(rest), line, "")) return;
  }
  int32_t width = 0, height = 0;
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) continue;
    if (item != "WIDTH" && item != "HEIGHT") return RefuseMacroItem(item, line);
    if (!given.Give(item)) return;
    const std::string value = SplitFirstToken(rest);
    if (value.empty()) return RefuseMissingValue(item, line);
    // The unit follows the value: CM, or IN for inches. Another word in its
    // place (a number split at the list separator, the next keyword) would
    // be taken for inches in silence.
    const std::string unit = SplitFirstToken(rest);
    if (unit.empty()) return RefuseMissingValue(item + " " + value, line);
    if (unit != "CM" && unit != "IN" && unit != "INCH" && unit != "INCHES") return RefuseMacroItem(unit, line);
    const bool cm = unit == "CM";
    Extended v = 0;
    int32_t pixels = 0;
    const std::string shown = item == "WIDTH" ? "Width " : "Height ";
    if (!TryStrToExtended(value, v) || !FrameSidePixels(v, cm, pixels)) {
      return ReportMacroError("Unrecognized " + shown + value);
    }
    (item == "WIDTH" ? width : height) = pixels;
  }
  PlotWindowModel& window = ThePlotWindow();
  if (NoPlotShown()) return;
  SetPlotSize(width, height);
  RunState.DocumentSaved = false;
  MacroLogWriteLine(line);
  window.MPRFreshen(PlotsState.CurrentPlot);
  if (window.Hooks.Changed) window.Hooks.Changed();
}
