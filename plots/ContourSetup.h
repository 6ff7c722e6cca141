// The Contour Plot Setup dialog's state and steps without any widget: the
// table and its columns (or a block of its cells), the axis fields, the level
// range, and what OK does: gather the points, interpolate them on a grid and
// turn the grid into contour lines or colour bands of a new plot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "plots/ContourGrid.h"
#include "plots/PlotRecords.h"
#include "plots/SetupHelpers.h"

class TableStore;

// The dialog's choices kept from one contour plot to the next while the
// program runs.
struct ContourSettingsRec {
  int32_t ContourSmoothing = 1;     // 0 to 5
  int32_t ContourResolution = 15;   // 12 to 32
  bool ContourBandsOption = false;  // colour bands instead of lines
  bool ContourLabelOption = true;   // label the lines / show the colour scale
  bool Contour2DOption = false;     // a block of cells instead of three columns
};
inline ContourSettingsRec ContourSettings;

// The start values of the kept choices.
void InitializeContourOptions();

// The contour variable of 2-D table data, which has no column.
constexpr int16_t kNoContourColumn = -99;

// What OK rejected or why it stopped; the dialog focuses that field (if any)
// and stays open.
enum class ContourReject {
  None,
  LastCol2D,
  FirstRow,
  LastRow,
  XMin,
  XMax,
  YMin,
  YMax,
  ZMin,
  ZMax,
  ZInterval,
  Failed  // the data, the calculation or the user stopped it (said already)
};

class ContourSetupModel {
 public:
  // ---- Table and columns ----
  int32_t TableKind = kParametricTable;
  int32_t TableNumber = 0;
  std::array<int32_t, kTableKindCount + 1> ChosenTable{};
  std::vector<std::string> Columns;  // the entries of all three lists
  int32_t XItem = 0, YItem = 1, ZItem = 2;
  bool TwoD = false;
  int32_t FirstCol = 1, LastCol = 1;
  int32_t FirstRow = 1, LastRow = 1;  // as the table window numbers rows
  int32_t RowLow = 1, RowHigh = 1;
  int32_t RowOffset = 0;

  // ---- Axes, levels and options ----
  AxisFieldsRec XFields, YFields;
  std::string ZMinText, ZMaxText, ZIntervalText;
  bool Bands = false;
  bool Label = true;
  int32_t Smoothing = 1, Resolution = 15;
  std::string Title;
  std::string Caption = "Contour Plot Setup";

  // ---- OK's work ----
  PlotLine Template;
  Extended LowLevel = 0, HighLevel = 0, LevelStep = 0;
  bool AbortFlag = false;
  // Told the progress of the calculation; answers false to stop it. Unset,
  // the windows handle their events and Esc stops.
  ContourProgressFn Progress;
  int32_t ProgressShown = 0;
  // True once OK has made its plot (or found no level to draw): the dialog
  // closes.
  bool Done = false;

  // ---- Opening ----
  void FormActivate();

  // ---- Table choice, lists and rows ----
  TableStore* Store() const;
  int32_t Rows() const;
  int32_t Cols() const;
  void WhichTableBoxChange(int32_t kind);
  void TableIDBoxChange(int32_t number);
  void SetLists();
  void SetRows();
  void ListBoxXClick(int32_t item);
  void ListBoxYClick(int32_t item);
  void ListBoxZClick(int32_t item);

  // ---- Axis fields and modes ----
  // Automatic limits of axis 1 (X), 2 (Y) or 3 (the contour variable).
  void MinMax(int32_t axis);
  void SetLog(int32_t axis, bool log);
  void LinesBClick();
  void BandsBClick();
  void ColumnsRBClick();
  void TableRBClick();

  // ---- OK and Abort ----
  ContourReject OKBtnClick();
  void AbortBtnClick();
  // Gathers the points of the chosen data into Points and puts the first
  // curve and the axis titles into Plot; false when that failed (said).
  bool NewPlotLine(MPR& plot, ContourPointsRec& points);

 private:
  const TableColumn* ColumnOfItem(int32_t item) const;
  const TableColumn* ColumnOfChoice(int32_t choice) const;
  int16_t ChoiceOfItem(int32_t item) const;
  ContourReject ReadAxis(int32_t axis);
  ContourReject ReadLevels();
  void AxisInterval(int32_t axis);
  bool ReadRows(const TableColumn* column, std::vector<Extended>& cells) const;
  bool GatherColumns(ContourPointsRec& points);
  bool GatherBlock(ContourPointsRec& points);
  void AddAxisTitles(MPR& plot, const std::string& xTitle, const std::string& yTitle);
  std::string AxisTitle(int32_t choice) const;
  void RecordContourPlot() const;
  bool Calculate(MPR& plot, ContourPointsRec& points);
  void DropNewPlot();
};
