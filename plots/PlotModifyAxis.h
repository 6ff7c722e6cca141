// The Modify Axis dialog as data: one axis of the shown plot at a time, its
// limits, scale, grid, minor divisions, label format and font, and whether it
// scales itself. The widget copies its controls into these fields and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plots/PlotRecords.h"

struct PlotWorkingRec;

// The fields of the dialog that Apply can refuse.
enum class ModAxisField { None, Minimum, Maximum, Interval, MinorTicks, Size };

// The name an axis index is recorded by: "X2", "X", "Y", "Y2".
const char* AxisRecordName(int32_t axisIndex);

// Maps device coordinate C from the limits Old (Log: logarithmic axis) onto
// New along an axis that starts at Origin and spans Span pixels.
struct AxisLimitsRec {
  Extended Min = 0, Max = 0;
  bool Log = false;
};
int32_t MapAxisCoordinate(int32_t c, int32_t origin, int32_t span, const AxisLimitsRec& from, const AxisLimitsRec& to);
// The limits of the lower X (X) or left Y axis of Plot.
AxisLimitsRec PlotAxisLimits(const MPR& plot, bool x);
// Moves the texts inside the frame W and the drawn objects of Plot so that
// they stay at the data they marked when the axes had the limits OldX and
// OldY: a changed scale must not leave a label beside another curve.
void KeepPlotItemsAtTheirData(MPR& plot, const PlotWorkingRec& w, const AxisLimitsRec& oldX, const AxisLimitsRec& oldY);

class ModifyAxisModel {
 public:
  // 0 upper X, 1 lower X, 2 left Y, 3 right Y.
  int32_t AxisIndex = kLowerXAxis;

  // The controls.
  std::string Caption;
  std::string MinText, MaxText, IntervalText, MinorTicksText, SizeText;
  bool AutoRescale = false;
  bool Log = false, LogTicks = false;
  bool Grid = false, ZeroLine = false;
  bool GridsMode = false;  // minor divisions are grid lines, not ticks
  bool ShowScale = true;
  char Style = 'A';  // 'A' automatic, 'E' exponential, 'F' fixed
  int16_t Digits = 0;
  int16_t Font = 0, Color = 0;
  bool Bold = false, Italic = false;
  // What the controls show and allow.
  bool UpperXEnabled = false, RightYEnabled = false;
  bool ColourBands = false;  // scale and grid controls hidden

  bool HasRightAxis = false;
  bool SharedY = false;

  // Opens on the plot CurrentPlot (loaded into the plot window) at Axis;
  // false when there is no such plot.
  bool Open(int32_t axisIndex);
  // Loads the controls from the axis AxisIndex.
  void SetDefaults();
  // Stores the controls; the first refused field ends it (with a beep).
  ModAxisField Apply(bool record);
  // An axis radio button: the shown axis is applied first and stays shown
  // when it is refused.
  ModAxisField SelectAxis(int32_t axisIndex);
  // OK: applied and recorded, then texts and objects keep their data
  // positions. Not None: the dialog stays open.
  ModAxisField Ok();
  void Cancel();

  // The small handlers.
  void SetLog(bool log);
  void SetShowScale(bool show);
  void SetGrid(bool grid);
  void ToggleMinorMode();
  void SetStyle(char style);
  bool IntervalShown() const { return !Log && !ColourBands; }
  bool LimitsEnabled() const { return !AutoRescale; }
  bool DigitsEnabled() const { return Style != 'A'; }
  std::string MinorModeCaption() const { return GridsMode ? "# Grids/Division" : "# Ticks/Division"; }

 private:
  PlotLine* DefiningCurve(int32_t axisIndex);
  bool XAxis() const { return AxisIndex <= kLowerXAxis; }
  void ShareAxis(PlotLine& reference);
  void RecordApplied();

  std::string shownMin_, shownMax_;
  PlotSettingsRec backupSettings_;
  std::vector<PlotLine> backupLines_;
  AxisLimitsRec openX_, openY_;
};
