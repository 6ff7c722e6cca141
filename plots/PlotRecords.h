// The records of a plot: its curves (PlotLine), its text items (PlotText),
// the settings block that the plot window works on while the plot is shown,
// and the plot itself (MPR), which owns all of them. The fields and their
// order follow the stored images (PlotImages.h), which documents keep.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "plots/DrawObject.h"

struct TableRec;

// Axis index of every per-axis array of a plot.
enum PlotAxisIndex : int32_t { kUpperXAxis = 0, kLowerXAxis = 1, kLeftYAxis = 2, kRightYAxis = 3 };

// Curve kinds other than x-y curves.
constexpr uint8_t kContourLinesKind = 4;
constexpr uint8_t kColourBandsKind = 5;

// The value of IsolineValue for a curve that is no isoline.
constexpr Extended kNoIsoline = -999;
// A text rectangle side that is still to be measured.
constexpr int16_t kUnmeasured = 999;

// The longest plot text, plot title, and axis name or units, in characters.
constexpr size_t kPlotTextLength = 80;
constexpr size_t kPlotTitleLength = 80;
constexpr size_t kMaxAxisName = 30;

// Curve symbols: 0 none, 1 to 15 markers, from 16 the bar patterns. Curve
// colours are the numbers 0 (black) to 15 of ColorByNumber.
constexpr int16_t kLastMarkerSymbol = 15;
constexpr int16_t kFirstBarSymbol = 16;
constexpr int16_t kLastCurveColour = 15;
// The size a new curve's symbols take, in points.
constexpr int16_t kDefaultSymbolSize = 6;

struct PlotLine {
  int16_t PointCount = 0;
  std::vector<Extended> XValues;  // PointCount values, index 0 is point 1
  std::vector<Extended> YValues;
  uint8_t Kind = 0;
  uint8_t Spline = 0;
  uint8_t LogX = 0, LogY = 0;
  uint8_t GridX = 0, GridY = 0;
  Extended XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  int16_t FirstRow = 0, LastRow = 0;
  int16_t XColumn = 0, YColumn = 0;
  int16_t XIntervals = 0, YIntervals = 0;
  std::string XName, YName;  // at most 30 characters each
  Extended IsolineValue = kNoIsoline;
  uint8_t Reserved136 = 0;
  uint8_t LogTicksX = 0, LogTicksY = 0;
  uint8_t ErrorBarsX = 0, ErrorBarsY = 0;
  std::vector<Extended> XErrors;  // empty: none
  std::vector<Extended> YErrors;
  int16_t Source = 0;
  int16_t YScale = 1;
  int16_t CurveNumber = 1;
  int16_t XDigits = 0, YDigits = 0;
  uint8_t XFormat = 0, YFormat = 0;
  int16_t XMinorTicks = 0, YMinorTicks = 0;
  int16_t SymbolSize = 0;
  int16_t SymbolEvery = 1;
  int16_t LineType = 1;
  int16_t Symbol = 0;
  int16_t LineColor = 0;
  uint8_t AutoUpdate = 0;
  int16_t ZeroLineX = 0, ZeroLineY = 0;
  int32_t TableIndex = 0;
  const TableRec* Table = nullptr;  // run time only
  int16_t XScale = 1;
  int16_t ContourVariable = 0;
  Extended XInterval = 0, YInterval = 0;

  bool operator==(const PlotLine&) const = default;
};

struct PlotText {
  std::string Text;  // at most 80 characters
  int16_t Left = 0, Top = 0;
  int16_t Right = kUnmeasured, Bottom = kUnmeasured;
  std::array<int16_t, 4> SavedRect{};
  int16_t LegendCurve = 0;
  int16_t Color = 0;
  int16_t Size = 10;
  int16_t FontNumber = 0;
  float Pending = 0;
  int16_t Style = 0;
  uint8_t Opaque = 0;
  uint8_t Framed = 0;
  uint8_t Orientation = 0;
  int16_t Angle = 0;
  uint8_t Selected = 0;
  std::array<uint8_t, 6> Working{};
  uint8_t ShowName = 1;
  uint8_t ShowUnits = 1;
  uint8_t AutoUpdateText = 0;
  int16_t Variable = 0;

  bool operator==(const PlotText&) const = default;
};

// The part of a plot that the plot window copies into its own working fields
// while the plot is shown.
struct PlotSettingsRec {
  std::array<int16_t, 4> Frame{};  // left, top, right, bottom
  int16_t ResolutionX = 0, ResolutionY = 0;
  int16_t OldSubstance = 0;
  std::array<uint8_t, 4> AutoScale{};
  int16_t WhiteBackground = 0;
  std::array<int16_t, 4> AxisColor{}, AxisStyle{}, AxisFont{}, AxisSize{};
  int16_t FrameColor = 0;
  uint8_t ThickFrame = 0;
  int16_t Reserved63 = 0;
  int16_t MajorTick = 0, MinorTick = 0;
  int16_t GridStyle = 0, GridColor = 0;
  int16_t ToolBarLeft = 0, ToolBarTop = 0;
  uint8_t ShowColourScale = 0;
  uint8_t ToolBarVisible = 0;
  int16_t WindowHeight = 0, WindowWidth = 0;
  std::array<int16_t, 4> LabelOffset{};

  bool operator==(const PlotSettingsRec&) const = default;
};

// What the undo snapshot of a plot holds (bits of UndoFlags).
constexpr uint8_t kUndoTexts = 1, kUndoObjects = 2, kUndoSettings = 4;

struct MPR {
  int16_t XLeft = 0, XRight = 0, YBottom = 0, YTop = 0;
  PlotSettingsRec Settings;
  PlotSettingsRec SettingsCopy;  // zero until the window first stores the plot back
  int32_t PlotNumber = 0;
  std::vector<PlotLine> Lines;  // the curve chain, in CurveNumber order
  std::vector<PlotText> Texts;
  std::vector<PlotText> UndoTexts;
  std::vector<DrawObject> Objects;
  std::vector<DrawObject> UndoObjects;
  int32_t MappedRight = 0, MappedBottom = 0;
  int32_t DragIndex = -1;
  uint8_t SelectionKind = 0;
  std::string Title;  // at most 80 characters
  uint8_t UndoFlags = 0;
  std::vector<PlotLine> UndoLines;
  int32_t CurrentText = -1;

  bool operator==(const MPR&) const = default;
};

// The settings of one axis of a curve (Axis 1 X, 2 Y), by reference.
struct CurveAxisRec {
  Extended& Min;
  Extended& Max;
  Extended& Interval;
  int16_t& Intervals;
  uint8_t& Format;
  int16_t& Digits;
  uint8_t& Log;
  uint8_t& Grid;
  int16_t& MinorTicks;
  int16_t& ZeroLine;
  uint8_t& LogTicks;
};
CurveAxisRec CurveAxis(PlotLine& curve, int32_t axis);

// The curves of a plot that define its four axes: the first curve the lower
// X and left Y axes, the first later curve on the upper X (right Y) axis that
// one. Null where the plot has no such curve.
const PlotLine* UpperXCurve(const MPR& plot);
const PlotLine* RightYCurve(const MPR& plot);

// The points of a curve that can be read: its count, but no more than its
// arrays hold.
size_t UsablePoints(const PlotLine& curve);

// A line of a property plot: its Source is minus its code, -11 to -76; a
// fitted curve's lies below -999.
inline bool IsPropertyCurve(const PlotLine& curve) { return curve.Source < 0 && curve.Source > -100; }
// A saturated-liquid or saturated-vapour line of a property diagram (codes
// 10 d + 1 and 10 d + 2; the psychrometric chart, d = 5, has none).
inline bool IsSaturationLine(const PlotLine& curve) {
  return IsPropertyCurve(curve) && -curve.Source / 10 != 5 && (-curve.Source % 10 == 1 || -curve.Source % 10 == 2);
}

// Point Point's (1-based) X (Axis 1) or Y (Axis 2) value; 0 without a curve
// or such a point.
Extended PlotValue(int32_t axis, int32_t point, const PlotLine* curve);
