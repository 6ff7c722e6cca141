// The Modify Plot dialog as data: the chosen curve's style, axes, error bars
// and data link, deletion of curves, the exchange of X and Y, and the frame's
// size and look. Changes reach the live plot on Apply; Cancel puts back the
// snapshots taken at opening, OK leaves them as the plot window's undo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plots/PlotRecords.h"

struct PlotWorkingRec;

// Pixels of a frame side typed as Value inches (centimetres with Cm), as the
// printed page shows it at 0.875 of the screen's size; false when Value is
// below the smallest side (0.5 inch on paper).
bool FrameSidePixels(Extended value, bool cm, int32_t& pixels);
// A frame side of Pixels as the dialog shows it: inches with 2 decimals, or
// centimetres with 1.
std::string FrameSideText(int32_t pixels, bool cm);
// Screen pixels of a plot's drawing per inch of its size on paper: a copy
// declares its size by it, so that it pastes at the size the dialog shows.
Extended PaperPixelsPerInch();

// The new source of a curve that the link dialog chose, and what the curve
// had before the first such edit.
struct LinkEditRec {
  int32_t Curve = 0;  // index in the plot's curve chain
  int16_t Source = 0;
  int32_t TableIndex = 0;
  const TableRec* Table = nullptr;
  int16_t FirstRow = 0, LastRow = 0;
  int16_t XColumn = 0, YColumn = 0;
  std::string XName, YName;
  bool Applied = false;
  PlotLine Saved;  // the curve before the first edit
};

// The fields Apply or OK can refuse.
enum class ModPlotField { None, Width, Height, Link };

class ModifyPlotModel {
 public:
  // The controls.
  std::string Caption, TitleText;
  std::vector<std::string> CurveList;
  int32_t CurrentCurve = -1;  // index of the chosen curve, -1 none
  int16_t LineType = 0, LineColor = 0, Symbol = 0, SymbolSize = 6, SymbolEvery = 1;
  bool Spline = false, SplineEnabled = false;
  bool AutoUpdate = false, AutoUpdateEnabled = false, DataEnabled = false;
  bool UpperX = false, RightY = false;     // the chosen curve's axes
  bool XAxesEnabled = false, YAxesEnabled = false;
  bool ErrorBarsX = false, ErrorBarsY = false, ErrorBarsXEnabled = false, ErrorBarsYEnabled = false;
  bool ExchangeXYChecked = false, ExchangeXYShown = true;
  bool IncludeLegendShown = false, IncludeLegend = false;
  bool GridGroupShown = false;
  std::string WidthText, HeightText, UnitLabel;
  int16_t BorderColor = 0, GridColor = 0, GridStyle = 0;
  bool WhiteBackground = false, ThickFrame = false;

  std::vector<LinkEditRec> LinkEdits;

  // Opens on plot CurrentPlot; false when there is none.
  bool Open();
  void FillCurveList();
  void SetPlotLineInfo();
  void PlotListBoxClick(int32_t index);
  void DeleteClick();
  ModPlotField StoreCurveSettings();
  ModPlotField Apply() { return StoreCurveSettings(); }
  ModPlotField Ok();
  void Cancel();
  void SetIncludeLegend(bool include);

  // The link dialog's result for the chosen curve (pending until applied).
  void TakeLinkEdit(const LinkEditRec& edit);
  bool ApplyLinkEdit(int32_t curve);
  void DropLinkEdits();

 private:
  PlotLine* Current();
  LinkEditRec* EditOf(int32_t curve);
  struct AxisSnapshotRec {
    Extended Min = 0, Max = 0, Interval = 0;
    int16_t Digits = 0;
    uint8_t Format = 0;
  };
  AxisSnapshotRec x1_, x2_, y1_, y2_;
  bool hasUpperX_ = false, hasRightY_ = false;
};

// Every curve of the plot exchanges its X and Y; the axis labels swap and the
// texts inside the frame turn about its diagonal.
void ExchangeXY(MPR& plot, const PlotWorkingRec& frame);
// A plot whose lower X (left Y) axis lost its curves, or whose first curve
// is not on it, has its curves' axes turned so that it is.
void CheckX2Y2Scales(MPR& plot, PlotSettingsRec& settings);
// The frame gets Width by Height (pixels, 0 keeps that side) from its left
// top corner; texts and objects follow it.
void SetPlotSize(int32_t width, int32_t height);
