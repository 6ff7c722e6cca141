#include "plots/ContourSetup.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/UserAbort.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "platform/Platform.h"
#include "plots/ContourLines.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotBands.h"
#include "plots/PlotModel.h"
#include "results/DisplayCode.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kMsgIntervalTooSmall = 436;
// The most levels drawn as lines (bands: kMaxBandLevels).
constexpr int32_t kMaxLineLevels = 25;
// Fewer points than this cannot outline a surface.
constexpr size_t kMinPoints = 20;

void ShowMissingData(int32_t shownRow) {
  ErrParam[1] = std::to_string(shownRow);
  ShowMessageKind(GetMessageText(kMsgMissingData), kKindError, true);
}

}  // namespace

void InitializeContourOptions() {
  ContourSettings.ContourSmoothing = 1;
  ContourSettings.ContourResolution = 15;
  ContourSettings.ContourBandsOption = false;
  ContourSettings.ContourLabelOption = true;
  ContourSettings.Contour2DOption = false;
}

// ---- Table choice, lists and rows ----

TableStore* ContourSetupModel::Store() const { return TableFormOf(TableKind); }

int32_t ContourSetupModel::Rows() const {
  return std::max(TableState.RowsPerKind[static_cast<size_t>(TableKind)], 0);
}

int32_t ContourSetupModel::Cols() const {
  const TableStore* store = Store();
  return store == nullptr || store->Columns == nullptr ? 0 : static_cast<int32_t>(store->Columns->size());
}

const TableColumn* ContourSetupModel::ColumnOfItem(int32_t item) const {
  const TableStore* store = Store();
  if (store == nullptr || store->Columns == nullptr || item < 0 || item >= Cols()) return nullptr;
  return (*store->Columns)[static_cast<size_t>(item)].get();
}

// A Parametric column is chosen by its variable, the others by position.
int16_t ContourSetupModel::ChoiceOfItem(int32_t item) const {
  const TableColumn* column = ColumnOfItem(item);
  if (column == nullptr) return 0;
  return static_cast<int16_t>(TableKind == kParametricTable ? column->VarNo : item + 1);
}

const TableColumn* ContourSetupModel::ColumnOfChoice(int32_t choice) const {
  for (int32_t item = 0; item < Cols(); ++item) {
    if (ChoiceOfItem(item) == choice) return ColumnOfItem(item);
  }
  return nullptr;
}

void ContourSetupModel::SetLists() {
  Columns.clear();
  for (int32_t item = 0; item < Cols(); ++item) Columns.push_back(ColumnListName(TableKind, *ColumnOfItem(item)));
  const int32_t count = static_cast<int32_t>(Columns.size());
  if (XItem <= 0 || XItem >= count) XItem = 0;
  if (YItem < 0 || YItem >= count) YItem = std::min(1, std::max(count - 1, 0));
  if (ZItem <= 0 || ZItem >= count) ZItem = std::min(2, std::max(count - 1, 0));
}

void ContourSetupModel::SetRows() {
  const SetupRowsRec rows = SetupTableRows(TableKind);
  RowOffset = rows.Offset;
  RowLow = rows.Low;
  RowHigh = rows.High;
  FirstRow = rows.First;
  LastRow = rows.Last;
  FirstCol = 1;
  LastCol = Cols();
}

void ContourSetupModel::WhichTableBoxChange(int32_t kind) {
  const TableStore* old = Store();
  if (old != nullptr) ChosenTable[static_cast<size_t>(TableKind)] = TableNumber;
  TableKind = kind;
  TableStore* store = Store();
  TableNumber = std::clamp(ChosenTable[static_cast<size_t>(kind)], 0,
                           std::max((store == nullptr ? 1 : store->TableCount()) - 1, 0));
  if (store != nullptr && kind != kArraysTable && store->TabIndex != TableNumber) store->ShowTab(TableNumber);
  SetRows();
  SetLists();
  if (TwoD) MinMax(3);
}

void ContourSetupModel::TableIDBoxChange(int32_t number) {
  TableNumber = number;
  ChosenTable[static_cast<size_t>(TableKind)] = number;
  TableStore* store = Store();
  if (store != nullptr && TableKind != kArraysTable && store->TabIndex != number) store->ShowTab(number);
  SetRows();
  SetLists();
  if (CtrlKeyDown()) return;
  MinMax(1);
  MinMax(2);
}

void ContourSetupModel::ListBoxXClick(int32_t item) {
  XItem = item;
  if (!CtrlKeyDown()) MinMax(1);
}

void ContourSetupModel::ListBoxYClick(int32_t item) {
  YItem = item;
  if (!CtrlKeyDown()) MinMax(2);
}

void ContourSetupModel::ListBoxZClick(int32_t item) {
  ZItem = item;
  if (!CtrlKeyDown()) MinMax(3);
}

// ---- Axis fields and modes ----

void ContourSetupModel::MinMax(int32_t axis) {
  std::vector<const TableColumn*> data;
  if (axis == 3 && TwoD) {
    for (int32_t item = 0; item < Cols(); ++item) data.push_back(ColumnOfItem(item));
  } else {
    data.push_back(ColumnOfItem(axis == 1 ? XItem : axis == 2 ? YItem : ZItem));
  }
  int32_t format = PackDisplayFormat(kStyleAutomatic, 4);
  if (data.size() == 1 && data[0] != nullptr) {
    const VariableRec* var = TableKind == kParametricTable ? PlotVariable(data[0]->VarNo) : nullptr;
    format = var != nullptr ? VariableFormat(*var).Word() : data[0]->Format.Word();
  }
  Extended dmin = BlankValue, dmax = -BlankValue;
  for (const TableColumn* column : data) {
    if (column == nullptr) continue;
    for (int32_t r = 1; r <= Rows(); ++r) {
      const Extended v = ColumnCell(*column, r);
      if (v == BlankValue) continue;
      dmin = std::min(dmin, v);
      dmax = std::max(dmax, v);
    }
  }
  const bool log = axis == 1 ? XFields.Log : axis == 2 ? YFields.Log : false;
  std::string& minText = axis == 1 ? XFields.MinText : axis == 2 ? YFields.MinText : ZMinText;
  std::string& maxText = axis == 1 ? XFields.MaxText : axis == 2 ? YFields.MaxText : ZMaxText;
  std::string& intervalText = axis == 1 ? XFields.IntervalText : axis == 2 ? YFields.IntervalText : ZIntervalText;
  if (dmin == BlankValue) {
    minText = GetMessageText(kMsgNoData);
    maxText.clear();
    intervalText.clear();
    return;
  }
  // The contour limits hold every value exactly: a level range that ends a
  // hair below the data would leave the highest values without a band.
  const AxisScaleRec scale = ScaleMinMax(log, dmin, dmax, format, 0);
  minText = FormatValue(scale.Format, scale.Minimum);
  maxText = FormatValue(scale.Format, scale.Maximum);
  intervalText = FormatValue(scale.Format, (scale.Maximum - scale.Minimum) / scale.Count);
  if (axis != 3) (axis == 1 ? XFields : YFields).Digits = scale.Digits;
}

void ContourSetupModel::SetLog(int32_t axis, bool log) {
  AxisFieldsRec& f = axis == 1 ? XFields : YFields;
  f.Log = log;
  f.IntervalShown = !log;
  MinMax(axis);
  if (log) f.Style = 'A';
}

void ContourSetupModel::LinesBClick() {
  Bands = false;
  ContourSettings.ContourBandsOption = false;
}

void ContourSetupModel::BandsBClick() {
  Bands = true;
  ContourSettings.ContourBandsOption = true;
}

void ContourSetupModel::TableRBClick() {
  const int32_t cols = Cols(), rows = Rows();
  XFields.MinText = "1";
  XFields.MaxText = std::to_string(cols);
  XFields.IntervalText = std::to_string(std::max(cols / 10, 1));
  YFields.MinText = "1";
  YFields.MaxText = std::to_string(rows);
  YFields.IntervalText = std::to_string(std::max(rows / 10, 1));
  TwoD = true;
  FirstCol = 1;
  LastCol = cols;
  if (!CtrlKeyDown()) MinMax(3);
}

void ContourSetupModel::ColumnsRBClick() {
  if (TwoD) {
    TwoD = false;
    MinMax(1);
    MinMax(2);
  }
  if (!CtrlKeyDown()) MinMax(3);
}

// ---- Opening ----

void ContourSetupModel::FormActivate() {
  PlotsState.PlotScale = 1.0L;
  Smoothing = ContourSettings.ContourSmoothing;
  Resolution = ContourSettings.ContourResolution;
  Label = ContourSettings.ContourLabelOption;
  PlotWindowModel& window = ThePlotWindow();
  const MPR* shown = window.ShownPlot();
  const PlotLine* last = shown == nullptr || shown->Lines.empty() ? nullptr : &shown->Lines.back();
  TableKind = SetupTableKind(last);
  TableStore* store = Store();
  TableNumber = 0;
  if (store != nullptr && TableKind != kArraysTable) {
    // The table of the shown plot's last curve when it came from this kind.
    const bool fromThisKind = last != nullptr && last->Source == TableKind;
    if (fromThisKind && last->TableIndex >= 1 && last->TableIndex <= store->TableCount())
      TableNumber = last->TableIndex - 1;
    if (TableKind == kIntegralTable && !fromThisKind) TableNumber = 0;
    ChosenTable[static_cast<size_t>(TableKind)] = TableNumber;
    if (store->TabIndex != TableNumber) store->ShowTab(TableNumber);
  }
  SetLists();
  SetRows();
  Bands = ContourSettings.ContourBandsOption;
  XItem = 0;
  YItem = std::min(1, std::max(static_cast<int32_t>(Columns.size()) - 1, 0));
  XFields = AxisFieldsRec{};
  YFields = AxisFieldsRec{};
  MinMax(1);
  MinMax(2);
  MinMax(3);
  XFields.Style = YFields.Style = 'A';
  XFields.Digits = YFields.Digits = 3;
  XFields.Grid = YFields.Grid = Preferences.PlotGrid >= 0;
  if (ContourSettings.Contour2DOption) TableRBClick();
  Title = "Plot " + std::to_string(PlotsState.PlotList.size() + 1);
}

// ---- OK ----

ContourReject ContourSetupModel::ReadAxis(int32_t axis) {
  const bool x = axis == 1;
  const AxisFieldsRec& f = x ? XFields : YFields;
  const CurveAxisRec t = CurveAxis(Template, axis);
  t.Format = StyleOfLetter(f.Style);
  t.Digits = static_cast<int16_t>(f.Digits);
  t.Log = f.Log ? 1 : 0;
  Extended minimum = 0, maximum = 0;
  if (!ReadFieldNumber(f.MinText, minimum) || (f.Log && !(minimum > 0)))
    return ErrorBeep(), x ? ContourReject::XMin : ContourReject::YMin;
  if (!ReadFieldNumber(f.MaxText, maximum) || !(maximum > minimum))
    return ErrorBeep(), x ? ContourReject::XMax : ContourReject::YMax;
  t.Min = minimum;
  t.Max = maximum;
  return ContourReject::None;
}

// An interval that is no number, not above 0 or wider than the axis leaves
// the axis 5 intervals.
void ContourSetupModel::AxisInterval(int32_t axis) {
  const CurveAxisRec t = CurveAxis(Template, axis);
  const std::string& text = (axis == 1 ? XFields : YFields).IntervalText;
  Extended interval = 0;
  const Extended range = t.Max - t.Min;
  if (!ReadFieldNumber(text, interval) || !(interval > 0) || interval > range) {
    t.Intervals = 5;
    return;
  }
  t.Intervals = static_cast<int16_t>(std::lround(range / interval));
  t.Interval = interval;
}

ContourReject ContourSetupModel::ReadLevels() {
  if (!ReadFieldNumber(ZMinText, LowLevel)) return ErrorBeep(), ContourReject::ZMin;
  if (!ReadFieldNumber(ZMaxText, HighLevel) || !(HighLevel > LowLevel)) return ErrorBeep(), ContourReject::ZMax;
  // A step not above 0 would never reach the highest level.
  if (!ReadFieldNumber(ZIntervalText, LevelStep) || !(LevelStep > 0)) return ErrorBeep(), ContourReject::ZInterval;
  const int32_t limit = Bands ? kMaxBandLevels : kMaxLineLevels;
  const Extended levels = std::fabs(std::nearbyint((HighLevel - LowLevel) / LevelStep + 1));
  if (levels > limit) {
    ErrParam[1] = FormatValue(PackDisplayFormat(kStyleAutomatic, 4), (HighLevel - LowLevel) / (limit - 1));
    ShowMessageKind(GetMessageText(kMsgIntervalTooSmall), kKindWarning, true);
    return ContourReject::ZInterval;
  }
  return ContourReject::None;
}

void ContourSetupModel::RecordContourPlot() const {
  if (!RunState.MacroRecording) return;
  const TableStore* store = Store();
  const std::string table = MacroTableCode(TableKind, (store == nullptr ? 0 : std::max(store->TabIndex, 0)) + 1);
  const auto name = [this](int32_t item) {
    return item >= 0 && item < static_cast<int32_t>(Columns.size()) ? Columns[static_cast<size_t>(item)] : "";
  };
  RecordMacroLine("NEWCONTOURPLOT  TABLE=" + table + "  X=" + name(XItem) + "  Y=" + name(YItem) +
                  "  Z=" + (TwoD ? std::string("2D") : name(ZItem)));
}

void ContourSetupModel::DropNewPlot() {
  if (PlotsState.CurrentPlot >= 1 && PlotsState.CurrentPlot <= static_cast<int32_t>(PlotsState.PlotList.size()))
    ThePlotWindow().DisposePlot(PlotsState.CurrentPlot);
}

ContourReject ContourSetupModel::OKBtnClick() {
  Done = false;
  ErrCode = 0;
  Template = PlotLine{};
  Template.Source = static_cast<int16_t>(TableKind);
  const int32_t rows = Rows();
  if (TwoD) {
    FirstCol = std::max(FirstCol, 1);
    if (LastCol < FirstCol) LastCol = Cols();
    LastCol = std::min(LastCol, Cols());
    if (FirstCol >= LastCol) return ContourReject::LastCol2D;
  }
  const int32_t first = FirstRow + RowOffset;
  if (first < 1 || first > rows) return ErrorBeep(), ContourReject::FirstRow;
  if (LastRow < FirstRow) return ErrorBeep(), ContourReject::LastRow;
  const int32_t last = std::min(LastRow, rows - RowOffset) + RowOffset;
  if (first >= last) return ErrorBeep(), ContourReject::LastRow;
  Template.FirstRow = static_cast<int16_t>(first);
  Template.LastRow = static_cast<int16_t>(last);
  ContourSettings.ContourLabelOption = Label;
  Template.LineType = 1;
  Template.XColumn = ChoiceOfItem(XItem);
  Template.YColumn = ChoiceOfItem(YItem);
  Template.XName = AxisNameOfItem(Columns, XItem);
  Template.YName = AxisNameOfItem(Columns, YItem);
  Template.ContourVariable = TwoD ? kNoContourColumn : ChoiceOfItem(ZItem);
  Template.GridX = XFields.Grid ? 1 : 0;
  Template.GridY = YFields.Grid ? 1 : 0;
  for (int32_t axis = 1; axis <= 2; ++axis) {
    const ContourReject rejected = ReadAxis(axis);
    if (rejected != ContourReject::None) return rejected;
  }
  const ContourReject levels = ReadLevels();
  if (levels != ContourReject::None) return levels;
  AxisInterval(1);
  AxisInterval(2);
  Template.XMinorTicks = Template.YMinorTicks = 1;
  Template.YScale = Template.XScale = 1;
  Template.CurveNumber = 1;
  Template.Kind = Bands ? kColourBandsKind : kContourLinesKind;

  // The new plot, shown while it is made.
  PlotWindowModel& window = ThePlotWindow();
  window.CreateMPRPtr();
  PlotsState.CurrentPlot = static_cast<int32_t>(PlotsState.PlotList.size());
  window.SelectTab(PlotsState.CurrentPlot - 1);
  RunState.DocumentSaved = false;
  window.MPRFreshen(PlotsState.CurrentPlot);
  RecordContourPlot();
  MPR& plot = *PlotsState.PlotList[static_cast<size_t>(PlotsState.CurrentPlot - 1)];
  ContourPointsRec points;
  ThePlatform().SetBusyCursor(true);
  const bool made = NewPlotLine(plot, points) && Calculate(plot, points);
  ThePlatform().SetBusyCursor(false);
  if (!made) {
    DropNewPlot();
    return ContourReject::Failed;
  }
  Done = true;
  // No level crossed the data: the new plot is gone, and so is the record
  // Plot referred to, though other plots may stand at its number.
  const MPR* const built = &plot;
  if (std::none_of(PlotsState.PlotList.begin(), PlotsState.PlotList.end(),
                   [built](const auto& p) { return p.get() == built; }) ||
      PlotsState.CurrentPlot < 1 || PlotsState.CurrentPlot > static_cast<int32_t>(PlotsState.PlotList.size()))
    return ContourReject::None;
  plot.Title = Title.substr(0, kPlotTitleLength);
  window.Working.Title = plot.Title;
  window.TabTitles[static_cast<size_t>(PlotsState.CurrentPlot - 1)] = plot.Title;
  window.MPRFreshen(PlotsState.CurrentPlot);
  ShowPlot(PlotsState.CurrentPlot);
  window.SetCaption("Plot " + std::to_string(PlotsState.CurrentPlot) + ": " + plot.Title);
  if (window.Hooks.Changed) window.Hooks.Changed();
  return ContourReject::None;
}

bool ContourSetupModel::Calculate(MPR& plot, ContourPointsRec& points) {
  ContourSettings.ContourSmoothing = Smoothing;
  ContourSettings.ContourResolution = Resolution;
  ContourSettings.Contour2DOption = TwoD;
  const Extended shape = static_cast<Extended>(ContourSettings.ContourSmoothing) / 50;
  const int32_t n = ContourGridSize(Bands, Resolution);
  const ContourRectRec rect{Template.XMin, Template.XMax, Template.YMin, Template.YMax};
  AbortFlag = false;
  ProgressShown = 0;
  const ContourProgressFn poll = [this](int32_t percent) {
    ProgressShown = percent;
    if (Progress) return Progress(percent) && !AbortFlag;
    return PollContourProgress(percent) && !AbortFlag;
  };
  ContourGridRec grid;
  if (!CalculateContourGrid(points, rect, shape, n, grid, poll)) return false;
  PlotWindowModel& window = ThePlotWindow();
  if (Bands) {
    StoreBandGrid(grid, rect, LowLevel, HighLevel, LevelStep, plot.Lines.front());
    const bool loaded = window.ShownPlot() == &plot;
    (loaded ? window.Working.Settings : plot.Settings).ShowColourScale = ContourSettings.ContourLabelOption ? 1 : 0;
    return true;
  }
  const ContourLabelPlaceRec place{PlotsState.CurrentPlot, plot.XLeft, plot.XRight, plot.YBottom, plot.YTop};
  if (MakeContourLines(plot, grid, rect, LowLevel, HighLevel, LevelStep, ContourSettings.ContourLabelOption, place) > 0)
    return true;
  // No level crosses the data: there is nothing to show.
  DropNewPlot();
  Done = true;
  return true;
}

void ContourSetupModel::AbortBtnClick() {
  AbortFlag = true;
  ErrorBeep();
}

// ---- Point gathering ----

std::string ContourSetupModel::AxisTitle(int32_t choice) const {
  const TableColumn* column = ColumnOfChoice(choice);
  std::string name;
  for (int32_t item = 0; item < Cols(); ++item) {
    if (ChoiceOfItem(item) == choice && item < static_cast<int32_t>(Columns.size()))
      name = Columns[static_cast<size_t>(item)];
  }
  const VariableRec* var =
      TableKind == kParametricTable && column != nullptr ? PlotVariable(column->VarNo) : nullptr;
  return VariableUnitsLabel(FixedVarName(name), var);
}

void ContourSetupModel::AddAxisTitles(MPR& plot, const std::string& xTitle, const std::string& yTitle) {
  PlotWindowModel& window = ThePlotWindow();
  const bool loaded = window.ShownPlot() == &plot;
  const auto& frame = (loaded ? window.Working.Settings : plot.Settings).Frame;
  if (PlotText* x = window.NewText(PlotsState.CurrentPlot, xTitle, 0, 0, Preferences.PlotTextFonts[1],
                                   Preferences.PlotTextSizes[1], 1, 0, 0)) {
    PlaceAxisTitle(*x, xTitle, frame, Template, true, false);
  }
  if (PlotText* y = window.NewText(PlotsState.CurrentPlot, yTitle, 1, 0, Preferences.PlotTextFonts[2],
                                   Preferences.PlotTextSizes[2], 1, 0, 0)) {
    PlaceAxisTitle(*y, yTitle, frame, Template, false, false);
  }
}

// The cells of the template's rows in Column; false, with the reason shown,
// when the column is gone or a cell is empty.
bool ContourSetupModel::ReadRows(const TableColumn* column, std::vector<Extended>& cells) const {
  if (column == nullptr) {
    ShowMessageKind(GetMessageText(kMsgPlottedColumnMissing), kKindError, true);
    return false;
  }
  for (int32_t r = Template.FirstRow; r <= Template.LastRow; ++r) {
    const Extended v = ColumnCell(*column, r);
    if (v == BlankValue) return ShowMissingData(r - RowOffset), false;
    cells.push_back(v);
  }
  return true;
}

bool ContourSetupModel::GatherColumns(ContourPointsRec& points) {
  return ReadRows(ColumnOfChoice(Template.XColumn), points.X) && ReadRows(ColumnOfChoice(Template.YColumn), points.Y) &&
         ReadRows(ColumnOfChoice(Template.ContourVariable), points.Z);
}

bool ContourSetupModel::GatherBlock(ContourPointsRec& points) {
  const int32_t cols = LastCol - FirstCol + 1, rows = Template.LastRow - Template.FirstRow + 1;
  if (static_cast<size_t>(cols) * static_cast<size_t>(rows) < kMinPoints) {
    ShowMessageKind(GetMessageText(kMsgNotEnoughData), kKindError, true);
    ErrCode = kContourErrorShown;
    return false;
  }
  // Column positions and row numbers spread evenly over the axis limits.
  const Extended xSpan = Template.XMax - Template.XMin, ySpan = Template.YMax - Template.YMin;
  for (int32_t c = FirstCol; c <= LastCol; ++c) {
    std::vector<Extended> cells;
    if (!ReadRows(ColumnOfItem(c - 1), cells)) return false;
    for (int32_t k = 0; k < rows; ++k) {
      points.X.push_back(Template.XMin + static_cast<Extended>(c - FirstCol) / (LastCol - FirstCol) * xSpan);
      points.Y.push_back(Template.YMin + static_cast<Extended>(k) / (rows - 1) * ySpan);
      points.Z.push_back(cells[static_cast<size_t>(k)]);
    }
  }
  return true;
}

bool ContourSetupModel::NewPlotLine(MPR& plot, ContourPointsRec& points) {
  plot.Lines.clear();
  plot.Lines.push_back(Template);
  PlotLine& curve = plot.Lines.front();
  curve.PointCount = 0;
  curve.CurveNumber = 1;
  points = ContourPointsRec{};
  bool gathered = false;
  try {
    gathered = TwoD ? GatherBlock(points) : GatherColumns(points);
  } catch (const std::bad_alloc&) {
    ErrParam[1] = std::to_string(kMsgOutOfMemory);
    ShowMessageKind(GetMessageText(kMsgPlotOutOfMemory), kKindWarning, true);
  }
  if (!gathered) return false;
  const ContourRectRec rect{Template.XMin, Template.XMax, Template.YMin, Template.YMax};
  if (!ThinContourPoints(points, rect, Resolution)) return false;
  // Rows at one place with different values would make the system singular.
  MergeCoincidentPoints(points);
  curve.YScale = 1;
  if (TwoD) AddAxisTitles(plot, "Column", "Row");
  else AddAxisTitles(plot, AxisTitle(Template.XColumn), AxisTitle(Template.YColumn));
  return true;
}
