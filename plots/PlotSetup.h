// The Plot Setup dialog's state and steps without any widget: the table and
// columns chosen, the rows, the axis fields, the curve template, and what OK
// does with them. The dialog on screen mirrors this model, and the macro
// commands NEWPLOT and OVERLAYPLOT drive it without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotRecords.h"
#include "plots/SetupHelpers.h"
#include "tables/TableRecords.h"

class TableStore;

// One existing axis of an overlaid plot, as its fields show it.
struct AxisCopyRec {
  Extended Min = 0, Max = 0, Interval = 0;
  int32_t Count = 5;
  uint8_t Style = 3;  // 0 exponential, 1 fixed, 3 automatic
  int16_t Digits = 0;
  uint8_t Log = 0;
};

// What OK rejected; the dialog focuses that field and stays open.
enum class PlotSetupReject {
  None,
  FirstRow,
  LastRow,
  XMin,
  XMax,
  XInterval,
  YMin,
  YMax,
  YInterval,
  Curve,        // the curve could not be made (reported already)
  YLabelCancel  // the Y-axis label box was cancelled
};

// Symbol items: 0 none, 1..15 markers, 16..21 bar patterns, 22 "Auto".
constexpr int32_t kAutoSymbolItem = 22;
// Colour items: 0..15, then 16 "Auto".
constexpr int32_t kAutoColorItem = 16;

class PlotSetupModel {
 public:
  // ---- Set by the caller ----
  bool BarPlot = false;
  bool Overlay = false;
  // Driven by a macro: the template's columns name the data, not the lists.
  bool MacroMode = false;

  // ---- State ----
  bool NewPlot = true;  // as opened; never changes afterwards
  int32_t TableKind = kParametricTable;
  int32_t TableNumber = 0;  // tab index of Parametric, Lookup and Integral tables
  std::vector<std::string> XList, YList;
  int32_t XItem = 0;
  std::vector<bool> YSelected;
  int32_t FirstRow = 1, LastRow = 1;  // as the user numbers rows
  int32_t RowLow = 1, RowHigh = 1;    // the spin limits
  PlotLine Template;
  AxisCopyRec X1, X2, Y1, Y2;
  std::string XUnits, YUnits;
  int32_t RowOffset = 0;
  bool HasUpperX = false, HasRightY = false;
  AxisFieldsRec XFields, YFields;
  // The last scaling of each axis (1 X, 2 Y) and the last interval count.
  Extended ScaledMin[3]{}, ScaledMax[3]{}, ScaledInterval[3]{};
  int32_t ScaledDigits[3]{};
  int32_t IntervalCount = 5;

  int32_t LineItem = 1;
  int32_t SymbolItem = 1;
  int32_t ColorItem = 0;
  int32_t BarItem = 0;
  bool SymbolAutoOffered = false, ColorAutoOffered = false;
  int32_t SavedSymbolItem = 1, SavedColorItem = 0;
  bool SplineFit = false, SplineEnabled = true;
  bool AutoUpdate = true;
  bool ErrorBars = false, ErrorBarsEnabled = false;
  bool AddLegend = false;
  std::string Title;
  bool OkEnabled = false;
  // True when OK made the dialog's work final (the dialog closes).
  bool Done = false;
  std::string Caption;
  int32_t PreviousPlot = 0;  // the plot shown before a new plot was opened

  // ---- Opening and closing ----
  // The dialog's opening: a new plot adds an empty plot and its tab; an
  // overlay takes its defaults from the shown plot's last curve.
  void Open();
  // A new plot's Cancel removes the plot made on opening.
  void Cancel();

  // ---- Lists, rows and columns ----
  TableStore* Store() const;
  TableColumnList* Columns() const;
  int32_t Rows() const;
  void SetXList();
  void SetYList();
  void SetRows();
  void WhichTableBoxChange(int32_t kind);
  void TableIDBoxChange(int32_t number);
  void ListBoxXClick(int32_t item);
  void ListBoxYClick(const std::vector<bool>& selected);
  int32_t SelectedYCount() const;
  bool OktoSmooth(int32_t column) const;
  void SetErrorBarCB();

  // ---- Axis fields ----
  void MinMax(int32_t axis);
  void SetLog(int32_t axis, bool log);
  void ScaleBoxChange(int32_t axis, int32_t item);

  // ---- Curves ----
  bool NewPlotLine(MPR& plot);
  // A legend item for the curve just made.
  void AddLegendItem(const PlotLine& curve);
  // OK: AskYLabel shows the Y-axis label box with its preset text and
  // answers false when it was cancelled.
  PlotSetupReject OKBtnClick(const std::function<bool(std::string&)>& askYLabel);

 private:
  TableColumn* ColumnOfItem(int32_t item) const;
  TableColumn* TemplateColumn(int32_t axis) const;
  int32_t ColumnDisplayFormat(const TableColumn& column) const;
  void ShowAxisCopy(int32_t axis, const AxisCopyRec& copy);
  void LoadAxisCopies(MPR& plot);
  PlotSetupReject ReadAxis(int32_t axis, bool fromFields, const AxisCopyRec& copy);
  std::string TableCode() const;
  void RecordCurve(const PlotLine& curve, bool newPlot);
  bool AxisLabel(MPR& plot, PlotLine& curve, int32_t axis, bool upperOrRight);
  bool FillValues(PlotLine& curve, int32_t axis);
  std::string UnitsLabel(const std::string& text, int32_t axis) const;

  bool xFieldsRead_ = false;
  Extended keptXMin_ = 0, keptXMax_ = 0;
};

