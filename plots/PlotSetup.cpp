#include "plots/PlotSetup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/ColorNames.h"
#include "foundation/DisplayNames.h"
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
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotEditor.h"
#include "plots/PlotHotWire.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "results/DisplayCode.h"
#include "results/SolutionTexts.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kMsgNewPlotSetup = 426;
constexpr int32_t kMsgOverlaySetup = 427;
constexpr int32_t kMsgLogOfNegative = 430;

// Lookup and Arrays columns carry the units after a carriage return.
std::string UnitsAfterBreak(const std::string& name) {
  const size_t at = name.find('\r');
  return at == std::string::npos ? std::string() : name.substr(at + 1, kMaxAxisName);
}

uint8_t AxisStyleOf(uint8_t style) { return style == 0 || style == 1 ? style : 3; }

AxisCopyRec CopyOfAxis(PlotLine& curve, bool x) {
  const CurveAxisRec c = CurveAxis(curve, x ? 1 : 2);
  AxisCopyRec copy;
  copy.Min = c.Min;
  copy.Max = c.Max;
  copy.Interval = c.Interval;
  copy.Count = c.Intervals;
  copy.Style = AxisStyleOf(c.Format);
  copy.Digits = c.Digits;
  copy.Log = c.Log;
  return copy;
}

// An existing axis's limits, intervals and scale for a new curve on it.
void TakeAxisCopy(const CurveAxisRec& t, const AxisCopyRec& copy) {
  t.Min = copy.Min, t.Max = copy.Max, t.Interval = copy.Interval;
  t.Intervals = static_cast<int16_t>(copy.Count), t.Log = copy.Log;
}

void ShowMessageWithRow(int32_t id, int32_t row) {
  ErrParam[1] = std::to_string(row);
  ShowMessageKind(GetMessageText(id), kKindInformation, true);
}

// Ctrl held while a choice changes keeps the limits the user typed.
bool KeepTypedLimits() { return CtrlKeyDown(); }

}  // namespace

// ---- Lists, rows and columns ----

TableStore* PlotSetupModel::Store() const { return TableFormOf(TableKind); }

TableColumnList* PlotSetupModel::Columns() const {
  TableStore* store = Store();
  return store == nullptr ? nullptr : store->Columns;
}

int32_t PlotSetupModel::Rows() const { return std::max(TableState.RowsPerKind[static_cast<size_t>(TableKind)], 0); }

TableColumn* PlotSetupModel::ColumnOfItem(int32_t item) const {
  TableColumnList* columns = Columns();
  if (columns == nullptr || item < 0 || item >= static_cast<int32_t>(columns->size())) return nullptr;
  return (*columns)[static_cast<size_t>(item)].get();
}

TableColumn* PlotSetupModel::TemplateColumn(int32_t axis) const {
  TableColumnList* columns = Columns();
  if (columns == nullptr) return nullptr;
  const int32_t wanted = axis == 1 ? Template.XColumn : Template.YColumn;
  for (const auto& column : *columns) {
    if ((ColumnsShowVariables(TableKind) ? column->VarNo : column->ColumnNo) == wanted) return column.get();
  }
  return nullptr;
}

int32_t PlotSetupModel::ColumnDisplayFormat(const TableColumn& column) const {
  if (TableKind == kParametricTable) {
    if (const VariableRec* var = PlotVariable(column.VarNo)) return VariableFormat(*var).Word();
  }
  return column.Format.Word();
}

void PlotSetupModel::SetXList() {
  XList.clear();
  if (TableColumnList* columns = Columns()) {
    for (const auto& column : *columns) XList.push_back(ColumnListName(TableKind, *column));
  }
  if (XItem < 0 || XItem >= static_cast<int32_t>(XList.size())) XItem = 0;
}

void PlotSetupModel::SetYList() {
  YList = XList;
  if (YList.empty()) SetXList(), YList = XList;
  YSelected.assign(YList.size(), false);
}

void PlotSetupModel::SetRows() {
  const SetupRowsRec rows = SetupTableRows(TableKind);
  RowLow = rows.Low;
  RowHigh = rows.High;
  FirstRow = rows.First;
  LastRow = rows.Last;
}

void PlotSetupModel::WhichTableBoxChange(int32_t kind) {
  TableKind = kind;
  TableNumber = 0;
  TableStore* store = Store();
  if (store != nullptr && store->TabIndex >= 0) TableNumber = store->TabIndex;
  SetRows();
  SetXList();
  if (!KeepTypedLimits()) MinMax(1);
  SetYList();
  if (!KeepTypedLimits()) MinMax(2);
  OkEnabled = false;
}

void PlotSetupModel::TableIDBoxChange(int32_t number) {
  TableNumber = number;
  TableStore* store = Store();
  if (store != nullptr && TableKind != kArraysTable && store->TabIndex != number) store->ShowTab(number);
  SetRows();
  const int32_t xItem = XItem;
  std::vector<bool> kept = YSelected;
  SetXList();
  if (xItem < static_cast<int32_t>(XList.size())) XItem = xItem;
  if (!KeepTypedLimits()) MinMax(1);
  SetYList();
  for (size_t i = 0; i < kept.size() && i < YSelected.size() && i < 100; ++i) YSelected[i] = kept[i];
  if (!KeepTypedLimits()) MinMax(2);
  OkEnabled = SelectedYCount() > 0;
}

int32_t PlotSetupModel::SelectedYCount() const {
  return static_cast<int32_t>(std::count(YSelected.begin(), YSelected.end(), true));
}

void PlotSetupModel::ListBoxXClick(int32_t item) {
  XItem = item;
  if (!KeepTypedLimits()) MinMax(1);
  TableColumn* column = ColumnOfItem(XItem);
  SplineEnabled = OktoSmooth(column == nullptr ? 0 : column->ColumnNo);
  if (!SplineEnabled) SplineFit = false;
  SetErrorBarCB();
}

void PlotSetupModel::ListBoxYClick(const std::vector<bool>& selected) {
  YSelected = selected;
  YSelected.resize(YList.size(), false);
  const int32_t count = SelectedYCount();
  if (count == 0) {
    OkEnabled = false;
    return;
  }
  OkEnabled = true;
  if (count >= 2 && !BarPlot) {
    if (!SymbolAutoOffered) {
      SavedSymbolItem = SymbolItem;
      SymbolItem = kAutoSymbolItem;
      SymbolAutoOffered = true;
    }
    if (!ColorAutoOffered) {
      SavedColorItem = ColorItem;
      ColorItem = kAutoColorItem;
      ColorAutoOffered = true;
    }
  } else {
    if (SymbolAutoOffered && !BarPlot) {
      SymbolItem = SavedSymbolItem;
      SymbolAutoOffered = false;
    }
    if (ColorAutoOffered) {
      ColorItem = SavedColorItem;
      ColorAutoOffered = false;
    }
  }
  if (!KeepTypedLimits()) MinMax(2);
  SetErrorBarCB();
}

bool PlotSetupModel::OktoSmooth(int32_t columnNo) const {
  if (BarPlot) return false;
  if (TableKind < 1 || TableKind > 9) return true;
  TableColumnList* columns = Columns();
  TableColumn* column = columns == nullptr ? nullptr : FindColumn(*columns, columnNo);
  if (column == nullptr) return true;
  const int32_t rows = std::min<int32_t>(Rows(), static_cast<int32_t>(column->Values.size()) - 1);
  // A spline needs three points that go one way.
  if (rows < 3) return false;
  const auto& v = column->Values;
  const bool rising = v[2] >= v[1];
  for (int32_t r = 2; r <= rows; ++r) {
    if (v[static_cast<size_t>(r)] == v[static_cast<size_t>(r - 1)]) return false;
    if ((v[static_cast<size_t>(r)] > v[static_cast<size_t>(r - 1)]) != rising) return false;
  }
  return true;
}

void PlotSetupModel::SetErrorBarCB() {
  ErrorBars = false;
  ErrorBarsEnabled = false;
  if (TableKind != kParametricTable) return;
  TableStore* store = Store();
  if (store == nullptr || store->UncertaintyValues.empty()) return;
  auto firstY = std::find(YSelected.begin(), YSelected.end(), true);
  if (firstY == YSelected.end()) return;
  const TableColumn* y = ColumnOfItem(static_cast<int32_t>(firstY - YSelected.begin()));
  const TableColumn* x = ColumnOfItem(XItem);
  if (y == nullptr || y->VarNo <= 0) return;
  auto hasUncertainty = [](const TableColumn* c) {
    const VariableRec* var = c == nullptr ? nullptr : PlotVariable(c->VarNo);
    return var != nullptr && var->UncertaintyKind >= 0 && var->Uncertainty != BlankValue;
  };
  if (hasUncertainty(x) || hasUncertainty(y)) ErrorBars = ErrorBarsEnabled = true;
}

// ---- Axis fields ----

void PlotSetupModel::ShowAxisCopy(int32_t axis, const AxisCopyRec& copy) {
  AxisFieldsRec& f = axis == 1 ? XFields : YFields;
  f.Format = PackDisplayFormat(copy.Style, copy.Digits);
  f.MinText = FormatValue(f.Format, copy.Min);
  f.MaxText = FormatValue(f.Format, copy.Max);
  f.IntervalText = FormatValue(f.Format, copy.Interval);
  f.Log = copy.Log != 0;
  f.IntervalShown = !f.Log;
  f.Enabled = false;
  ScaledMin[axis] = copy.Min;
  ScaledMax[axis] = copy.Max;
  ScaledInterval[axis] = copy.Interval;
  IntervalCount = copy.Count;
}

void PlotSetupModel::MinMax(int32_t axis) {
  AxisFieldsRec& f = axis == 1 ? XFields : YFields;
  const bool upper = f.ScaleBox == 1;
  const bool exists = axis == 1 ? HasUpperX : HasRightY;
  if ((Overlay && !upper) || (upper && exists)) {
    ShowAxisCopy(axis, axis == 1 ? (upper ? X2 : X1) : (upper ? Y2 : Y1));
    return;
  }
  f.Enabled = true;
  std::vector<const TableColumn*> data;
  if (MacroMode) {
    data.push_back(TemplateColumn(axis));
  } else if (axis == 1) {
    data.push_back(ColumnOfItem(XItem));
  } else {
    for (size_t i = 0; i < YSelected.size(); ++i) {
      if (YSelected[i]) data.push_back(ColumnOfItem(static_cast<int32_t>(i)));
    }
  }
  Extended dmin = BlankValue, dmax = -BlankValue;
  int32_t format = PackDisplayFormat(kStyleAutomatic, 4);
  bool formatTaken = false;
  const int32_t rows = Rows();
  for (const TableColumn* column : data) {
    if (column == nullptr) continue;
    if (!formatTaken) format = ColumnDisplayFormat(*column), formatTaken = true;
    const int32_t last = std::min<int32_t>(rows, static_cast<int32_t>(column->Values.size()) - 1);
    for (int32_t r = 1; r <= last; ++r) {
      const Extended v = column->Values[static_cast<size_t>(r)];
      if (v == BlankValue) continue;
      dmin = std::min(dmin, v);
      dmax = std::max(dmax, v);
    }
  }
  const AxisScaleRec scale = ScaleMinMax(f.Log, dmin, dmax, format);
  IntervalCount = scale.Count;
  if (std::fabs(scale.Minimum) == BlankValue) {
    f.MinText = GetMessageText(kMsgNoData);
    f.MaxText.clear();
    f.IntervalText.clear();
    ScaledMin[axis] = BlankValue;
    return;
  }
  if (f.Style != 'A') f.Digits = scale.Digits;
  const Extended interval = (scale.Maximum - scale.Minimum) / scale.Count;
  f.Format = scale.Format;
  f.MinText = FormatValue(scale.Format, scale.Minimum);
  f.MaxText = FormatValue(scale.Format, scale.Maximum);
  f.IntervalText = FormatValue(scale.Format, interval);
  ScaledMin[axis] = scale.Minimum;
  ScaledMax[axis] = scale.Maximum;
  ScaledInterval[axis] = interval;
  ScaledDigits[axis] = scale.Digits;
}

void PlotSetupModel::SetLog(int32_t axis, bool log) {
  AxisFieldsRec& f = axis == 1 ? XFields : YFields;
  f.Log = log;
  f.IntervalShown = !log;
  MinMax(axis);
  if (log) {
    f.Style = 'A';
    f.Digits = 3;
  }
}

void PlotSetupModel::ScaleBoxChange(int32_t axis, int32_t item) {
  AxisFieldsRec& f = axis == 1 ? XFields : YFields;
  f.ScaleBox = item;
  const bool exists = axis == 1 ? HasUpperX : HasRightY;
  if (item == 1 && !exists) {
    f.Enabled = true;
    f.Log = false;
    f.IntervalShown = true;
    if (!KeepTypedLimits()) MinMax(axis);
  } else {
    ShowAxisCopy(axis, axis == 1 ? (item == 1 ? X2 : X1) : (item == 1 ? Y2 : Y1));
  }
}

// ---- Opening and closing ----

void PlotSetupModel::LoadAxisCopies(MPR& plot) {
  HasUpperX = HasRightY = false;
  for (PlotLine& c : plot.Lines) {
    if (c.XScale == 2) {
      if (!HasUpperX) X2 = CopyOfAxis(c, true);
      HasUpperX = true;
    } else {
      X1 = CopyOfAxis(c, true);
    }
    if (c.YScale == 2) {
      if (!HasRightY) Y2 = CopyOfAxis(c, false);
      HasRightY = true;
    } else {
      Y1 = CopyOfAxis(c, false);
    }
  }
}

void PlotSetupModel::Open() {
  PlotWindowModel& window = ThePlotWindow();
  NewPlot = !Overlay;
  PreviousPlot = PlotsState.PlotList.empty() ? 0 : PlotsState.CurrentPlot;
  PlotsState.PlotScale = 1.0L;
  MPR* plot = nullptr;
  if (Overlay) {
    PlotsState.CurrentPlot = window.TabIndex + 1;
    if (PlotsState.CurrentPlot < 1 || PlotsState.CurrentPlot > static_cast<int32_t>(PlotsState.PlotList.size())) return;
    plot = PlotsState.PlotList[static_cast<size_t>(PlotsState.CurrentPlot - 1)].get();
    Title = plot->Title;
    XFields.ScaleBoxShown = YFields.ScaleBoxShown = true;
  } else {
    plot = &window.CreateMPRPtr();
    PlotsState.CurrentPlot = static_cast<int32_t>(PlotsState.PlotList.size());
    Title = "Plot " + std::to_string(PlotsState.CurrentPlot);
  }
  LoadAxisCopies(*plot);
  const PlotLine* last = plot->Lines.empty() ? nullptr : &plot->Lines.back();
  TableKind = SetupTableKind(last);
  TableStore* store = Store();
  TableNumber = store == nullptr ? 0 : std::max(store->TabIndex, 0);
  if (last != nullptr && last->Source == TableKind && store != nullptr && last->TableIndex >= 1 &&
      last->TableIndex <= store->TableCount() && TableKind != kArraysTable && TableKind != kIntegralTable)
    TableNumber = last->TableIndex - 1;
  if (store != nullptr && TableKind != kArraysTable && TableKind != kIntegralTable &&
      store->TabIndex != TableNumber)
    store->ShowTab(TableNumber);
  SetXList();
  SetYList();
  SetRows();
  if (BarPlot) SplineFit = ErrorBars = false;
  Template = PlotLine{};
  if (Overlay) {
    ErrParam[1] = Title.substr(0, 120);
    Caption = GetMessageText(kMsgOverlaySetup);
    if (last != nullptr) {
      for (size_t i = 0; i < XList.size(); ++i) {
        const TableColumn* c = ColumnOfItem(static_cast<int32_t>(i));
        if (c != nullptr && (ColumnsShowVariables(TableKind) ? c->VarNo : c->ColumnNo) == last->XColumn)
          XItem = static_cast<int32_t>(i);
      }
      XFields.ScaleBox = last->XScale == 2 ? 1 : 0;
      ShowAxisCopy(1, XFields.ScaleBox == 1 ? X2 : X1);
      XFields.Grid = false;
      LineItem = last->LineType;
      SymbolItem = last->Symbol < 14 ? last->Symbol + 1 : (last->Symbol >= 15 ? last->Symbol : 1);
      ColorItem = last->LineColor < 15 ? last->LineColor + 1 : 0;
      YFields.ScaleBox = HasRightY ? 1 : 0;
      ShowAxisCopy(2, HasRightY ? Y2 : Y1);
    }
  } else {
    Caption = GetMessageText(kMsgNewPlotSetup);
    LineItem = BarPlot ? 0 : 1;
    if (BarPlot) BarItem = 0;
    else SymbolItem = 1;
    ColorItem = 0;
    SplineFit = false;
    XItem = 0;
    SetErrorBarCB();
    XFields.Log = YFields.Log = false;
    XFields.Style = YFields.Style = 'A';
    XFields.Grid = YFields.Grid = Preferences.PlotGrid >= 0;
    MinMax(1);
  }
  const TableColumn* x = ColumnOfItem(XItem);
  SplineEnabled = OktoSmooth(x == nullptr ? 0 : x->ColumnNo);
  if (!SplineEnabled) SplineFit = false;
  OkEnabled = false;
  ThePlotWindow().SelectTab(PlotsState.CurrentPlot - 1);
}

void PlotSetupModel::Cancel() {
  if (!NewPlot || Overlay) return;
  PlotWindowModel& window = ThePlotWindow();
  window.DisposePlot(static_cast<int32_t>(PlotsState.PlotList.size()));
  PlotsState.CurrentPlot = PreviousPlot;
  if (PreviousPlot >= 1 && PreviousPlot <= static_cast<int32_t>(PlotsState.PlotList.size())) {
    window.SelectTab(PreviousPlot - 1);
  }
}

// ---- Curves ----

std::string PlotSetupModel::UnitsLabel(const std::string& text, int32_t axis) const {
  const TableColumn* column = TemplateColumn(axis);
  if (TableKind == kParametricTable)
    return VariableUnitsLabel(text, column == nullptr ? nullptr : PlotVariable(column->VarNo));
  const std::string& units = axis == 1 ? XUnits : YUnits;
  if (units.empty()) return text;
  if (TableKind == kIntegralTable) return text + "  [" + UnitsInLabel(units) + "]";
  return text + "  " + units;
}

bool PlotSetupModel::FillValues(PlotLine& curve, int32_t axis) {
  const bool x = axis == 1;
  std::vector<Extended>& values = x ? curve.XValues : curve.YValues;
  std::vector<Extended>& errors = x ? curve.XErrors : curve.YErrors;
  const bool withErrors = (x ? curve.ErrorBarsX : curve.ErrorBarsY) != 0;
  const bool log = (x ? curve.LogX : curve.LogY) != 0;
  if (ErrCode != 0) {
    ErrParam[1] = std::to_string(ErrCode);
    ShowMessageKind(GetMessageText(kMsgPlotOutOfMemory), kKindError, true);
    return false;
  }
  values.assign(static_cast<size_t>(curve.PointCount), 0);
  if (withErrors) errors.assign(static_cast<size_t>(curve.PointCount), 0);
  TableColumn* column = TemplateColumn(axis);
  TableStore* store = Store();
  if (column == nullptr || store == nullptr) {
    ShowMessageKind(GetMessageText(kMsgPlottedColumnMissing), kKindError, true);
    return false;
  }
  if (TableKind == kParametricTable || TableKind == kLookupTable) {
    curve.TableIndex = store->TabIndex + 1;
    TableList* list = TableListOf(TableKind);
    if (list != nullptr && store->TabIndex >= 0 && store->TabIndex < static_cast<int32_t>(list->size()))
      curve.Table = (*list)[static_cast<size_t>(store->TabIndex)].get();
  } else if (TableKind == kIntegralTable) {
    curve.TableIndex = column->RunSnapshots.empty() ? 1 : std::max(store->TabIndex, 0) + 1;
  }
  for (int32_t r = curve.FirstRow; r <= curve.LastRow; ++r) {
    const Extended v = ColumnCell(*column, r);
    if (v == BlankValue || (log && !(v > 0))) {
      const int32_t id = v == BlankValue ? kMsgMissingData : kMsgLogOfNegative;
      // A macro's curve is not drawn either, and its job must not pass.
      if (MacroMode) {
        ErrParam[1] = std::to_string(r - RowOffset);
        ErrCode = id;
        return false;
      }
      ShowMessageWithRow(id, r - RowOffset);
      return false;
    }
    const size_t at = static_cast<size_t>(r - curve.FirstRow);
    values[at] = v;
    if (withErrors && TableKind == kParametricTable) {
      Extended error = 0;
      errors[at] = RowErrorValue(*store, *column, r, v, error) ? error : 0;
    }
  }
  return true;
}

bool PlotSetupModel::AxisLabel(MPR& plot, PlotLine& curve, int32_t axis, bool upperOrRight) {
  PlotWindowModel& window = ThePlotWindow();
  const bool loaded = window.ShownPlot() == &plot;
  PlotSettingsRec& settings = loaded ? window.Working.Settings : plot.Settings;
  const bool x = axis == 1;
  const std::string text = MarkInfinity(UnitsLabel(FixedVarName(x ? curve.XName : curve.YName), axis));
  const size_t pref = x ? 1 : 2;
  PlotText* label = window.NewText(PlotsState.CurrentPlot, text, x ? 0 : 1, 0, Preferences.PlotTextFonts[pref],
                                   static_cast<int16_t>(Preferences.PlotTextSizes[pref] * 5 / 4), 1, 0, 0);
  if (label == nullptr) return false;
  PlaceAxisTitle(*label, text, settings.Frame, curve, x, upperOrRight);
  if (upperOrRight) {
    // A new upper (right) axis starts with the lower (left) one's look.
    const size_t to = x ? kUpperXAxis : kRightYAxis, from = x ? kLowerXAxis : kLeftYAxis;
    settings.AxisColor[to] = settings.AxisColor[from];
    settings.AxisStyle[to] = settings.AxisStyle[from];
    settings.AxisFont[to] = settings.AxisFont[from];
    settings.AxisSize[to] = settings.AxisSize[from];
  }
  if (x && upperOrRight) label->Top = static_cast<int16_t>(std::min<int32_t>(label->Top, UpperTitleTop(*label, settings)));
  constexpr int32_t kHighestUpperTitle = 30;
  if (x && upperOrRight && label->Top < kHighestUpperTitle) {
    // The upper axis's title would leave the window: the plot moves down
    // under it, texts and objects with the frame.
    const int32_t dy = kHighestUpperTitle - label->Top;
    if (loaded) {
      ThePlotEditor().MovePlot(0, dy);
    } else {
      for (PlotText& t : plot.Texts) MoveText(t, 0, dy);
      for (DrawObject& o : plot.Objects) MoveObject(o, 0, dy, true);
      settings.Frame[1] = static_cast<int16_t>(settings.Frame[1] + dy);
      settings.Frame[3] = static_cast<int16_t>(settings.Frame[3] + dy);
    }
    window.MPRFreshen(PlotsState.CurrentPlot);
  }
  return true;
}

bool PlotSetupModel::NewPlotLine(MPR& plot) {
  PlotLine curve = Template;
  curve.PointCount = static_cast<int16_t>(std::max(curve.LastRow - curve.FirstRow + 1, 0));
  curve.TableIndex = 0;
  curve.Table = nullptr;
  curve.IsolineValue = kNoIsoline;
  curve.Source = static_cast<int16_t>(TableKind);
  curve.XValues.clear();
  curve.YValues.clear();
  curve.XErrors.clear();
  curve.YErrors.clear();
  if (!Overlay) curve.CurveNumber = 1;
  if (!FillValues(curve, 1) || !FillValues(curve, 2)) {
    Done = false;
    return false;
  }
  const bool firstCurve = plot.Lines.empty();
  const bool newUpperX = curve.XScale == 2 && !HasUpperX;
  const bool newRightY = curve.YScale == 2 && !HasRightY;
  if (Overlay) {
    plot.Lines.push_back(std::move(curve));
  } else {
    plot.Lines.insert(plot.Lines.begin(), std::move(curve));
  }
  PlotLine& made = Overlay ? plot.Lines.back() : plot.Lines.front();
  if (firstCurve || newUpperX) AxisLabel(plot, made, 1, newUpperX);
  if (firstCurve || newRightY) AxisLabel(plot, made, 2, newRightY);
  return true;
}

void PlotSetupModel::AddLegendItem(const PlotLine& curve) {
  PlotWindowModel& window = ThePlotWindow();
  PlotText* legend = window.NewText(PlotsState.CurrentPlot, FixedVarName(curve.YName), 0, curve.CurveNumber,
                                    Preferences.PlotTextFonts[1],
                                    static_cast<int16_t>(Preferences.PlotTextSizes[1] - 1), 0, 0, 1);
  if (legend == nullptr) return;
  const MPR& plot = *PlotsState.PlotList[static_cast<size_t>(PlotsState.CurrentPlot - 1)];
  legend->Left = static_cast<int16_t>(plot.XLeft + 30);
  legend->Top = static_cast<int16_t>(plot.YTop + 12 * curve.CurveNumber);
  legend->Right = legend->Bottom = kUnmeasured;
}

std::string PlotSetupModel::TableCode() const {
  const TableStore* store = Store();
  return MacroTableCode(TableKind, (store == nullptr ? 0 : store->TabIndex) + 1);
}

void PlotSetupModel::RecordCurve(const PlotLine& curve, bool newPlot) {
  if (!RunState.MacroRecording) return;
  const std::string fields = "  X=" + curve.XName + "  Y=" + curve.YName + "  Rows=" +
                             std::to_string(curve.FirstRow) + ".." + std::to_string(curve.LastRow) +
                             "  Line=" + std::to_string(curve.LineType) + "  Symbol=" + std::to_string(curve.Symbol);
  if (newPlot) {
    RecordMacroLine("NewPlot  Table=" + TableCode() + fields + "  Color=" + std::to_string(curve.LineColor));
  } else {
    RecordMacroLine("OverlayPlot " + std::to_string(PlotsState.CurrentPlot) + " Table=" + TableCode() + fields +
                    "  Color=" + ColorName(curve.LineColor) + (curve.YScale == 2 ? "  RIGHT" : ""));
  }
}

// ---- OK ----

PlotSetupReject PlotSetupModel::ReadAxis(int32_t axis, bool fromFields, const AxisCopyRec& copy) {
  const bool x = axis == 1;
  AxisFieldsRec& f = x ? XFields : YFields;
  Extended minimum = copy.Min, maximum = copy.Max;
  if (fromFields) {
    if (!ReadFieldNumber(f.MinText, minimum)) return x ? PlotSetupReject::XMin : PlotSetupReject::YMin;
    if (!ReadFieldNumber(f.MaxText, maximum) || !(maximum > minimum))
      return x ? PlotSetupReject::XMax : PlotSetupReject::YMax;
    if (f.Log && !(minimum > 0)) return ErrorBeep(), x ? PlotSetupReject::XMin : PlotSetupReject::YMin;
    if (f.Log && !(maximum > 0)) return ErrorBeep(), x ? PlotSetupReject::XMax : PlotSetupReject::YMax;
  }
  Extended interval = 0;
  const bool intervalRead = ReadFieldNumber(f.IntervalText, interval) && interval > 0 &&
                            (!f.Enabled || interval <= maximum - minimum);
  const bool needInterval = f.IntervalShown && !f.Log;
  if (needInterval && !intervalRead) {
    (x ? Template.XInterval : Template.YInterval) = 0;
    (x ? Template.XIntervals : Template.YIntervals) = 5;
    ErrorBeep();
    return x ? PlotSetupReject::XInterval : PlotSetupReject::YInterval;
  }
  const int16_t count = static_cast<int16_t>(
      intervalRead ? std::lround((maximum - minimum) / interval) : (f.Log ? 5 : std::max(copy.Count, 1)));
  const CurveAxisRec t = CurveAxis(Template, axis);
  t.Format = StyleOfLetter(f.Style);
  t.Digits = static_cast<int16_t>(f.Digits);
  t.Log = f.Log ? 1 : 0;
  t.Min = minimum, t.Max = maximum;
  t.Interval = intervalRead ? interval : (maximum - minimum) / count;
  t.Intervals = count;
  return PlotSetupReject::None;
}

PlotSetupReject PlotSetupModel::OKBtnClick(const std::function<bool(std::string&)>& askYLabel) {
  Done = true;
  ErrCode = 0;
  if (PlotsState.CurrentPlot < 1 || PlotsState.CurrentPlot > static_cast<int32_t>(PlotsState.PlotList.size()))
    return PlotSetupReject::Curve;
  MPR& plot = *PlotsState.PlotList[static_cast<size_t>(PlotsState.CurrentPlot - 1)];
  RowOffset = TableKind == kArraysTable ? 1 - TableState.RowNumberBase : 0;
  const int32_t rows = Rows();
  const int32_t first = FirstRow + RowOffset;
  if (first < 1 || first > rows) return Done = false, PlotSetupReject::FirstRow;
  const int32_t last = std::min(LastRow + RowOffset, rows);
  if (last < first) return Done = false, PlotSetupReject::LastRow;
  Template.FirstRow = static_cast<int16_t>(first);
  Template.LastRow = static_cast<int16_t>(last);
  Template.Spline = SplineFit ? 1 : 0;
  Template.Reserved136 = SplineEnabled ? 1 : 0;
  Template.AutoUpdate = AutoUpdate ? 1 : 0;
  Template.LineType = static_cast<int16_t>(LineItem);
  const int32_t curves = static_cast<int32_t>(plot.Lines.size());
  const bool varySymbols = !BarPlot && SymbolItem >= kAutoSymbolItem;
  const bool varyColors = ColorItem >= kAutoColorItem;
  Template.Symbol = static_cast<int16_t>(BarPlot ? kFirstBarSymbol + BarItem : varySymbols ? curves + 1 : SymbolItem);
  Template.LineColor = static_cast<int16_t>(varyColors ? curves : ColorItem);
  Template.SymbolSize = kDefaultSymbolSize;
  Template.SymbolEvery = 1;
  Template.Source = static_cast<int16_t>(TableKind);
  bool firstOfThisOk = true;
  std::vector<std::string> names;
  for (size_t item = 0; item < YSelected.size(); ++item) {
    if (!YSelected[item]) continue;
    const TableColumn* xc = ColumnOfItem(XItem);
    const TableColumn* yc = ColumnOfItem(static_cast<int32_t>(item));
    if (xc == nullptr || yc == nullptr) return Done = false, PlotSetupReject::Curve;
    Template.XColumn = static_cast<int16_t>(ColumnsShowVariables(TableKind) ? xc->VarNo : xc->ColumnNo);
    Template.YColumn = static_cast<int16_t>(ColumnsShowVariables(TableKind) ? yc->VarNo : yc->ColumnNo);
    XUnits = ColumnsShowVariables(TableKind) ? std::string() : UnitsAfterBreak(xc->Name);
    YUnits = ColumnsShowVariables(TableKind) ? std::string() : UnitsAfterBreak(yc->Name);
    if (TableKind == kIntegralTable) {
      if (const VariableRec* v = PlotVariable(xc->VarNo)) XUnits = v->Units.substr(0, kMaxAxisName);
      if (const VariableRec* v = PlotVariable(yc->VarNo)) YUnits = v->Units.substr(0, kMaxAxisName);
    }
    Template.XName = XList[static_cast<size_t>(XItem)].substr(0, kMaxAxisName);
    Template.YName = YList[item].substr(0, kMaxAxisName);
    names.push_back(Template.YName);
    if (!Overlay) Template.GridX = XFields.Grid ? 1 : 0;
    if (!HasRightY) Template.GridY = YFields.Grid ? 1 : 0;
    // The X axis: typed for a new plot or a new upper axis, else the axis's own.
    const bool upperX = Overlay && XFields.ScaleBoxShown && XFields.ScaleBox == 1;
    const bool readX = !Overlay || (upperX && !HasUpperX);
    if (!xFieldsRead_ || !readX || Overlay) {
      const PlotSetupReject rejected = ReadAxis(1, readX, upperX ? X2 : X1);
      if (rejected != PlotSetupReject::None) return Done = false, rejected;
      if (!Overlay) xFieldsRead_ = true, keptXMin_ = Template.XMin, keptXMax_ = Template.XMax;
    } else {
      Template.XMin = keptXMin_, Template.XMax = keptXMax_;
    }
    const bool rightY = Overlay && YFields.ScaleBoxShown && YFields.ScaleBox == 1;
    if (!HasRightY) {
      const bool readY = !Overlay || rightY;
      const PlotSetupReject rejected = ReadAxis(2, readY, Y1);
      if (rejected != PlotSetupReject::None) return Done = false, rejected;
    }
    Template.XMinorTicks = Template.YMinorTicks = 1;
    Template.LogTicksX = Template.LogTicksY = 0;
    Template.ZeroLineX = Template.ZeroLineY = 0;
    RunState.DocumentSaved = false;
    Template.YScale = 1;
    Template.XScale = 1;
    Template.ContourVariable = 0;
    if (Overlay) {
      Template.YScale = static_cast<int16_t>(YFields.ScaleBoxShown ? YFields.ScaleBox + 1 : 1);
      Template.XScale = static_cast<int16_t>(XFields.ScaleBoxShown ? XFields.ScaleBox + 1 : 1);
      Template.CurveNumber = static_cast<int16_t>(plot.Lines.size() + 1);
      const AxisCopyRec* y = nullptr;
      if (HasRightY) {
        if (Template.YScale == 2 || !ThePlotWindow().Y2ScaleExists()) {
          Template.YScale = 2;
          y = &Y2;
        } else if (firstOfThisOk) {
          y = &Y1;
        }
      } else if (Template.YScale == 1 && !plot.Lines.empty()) {
        const PlotLine& c = plot.Lines.front();
        Template.YMin = c.YMin, Template.YMax = c.YMax, Template.YInterval = c.YInterval;
        Template.YIntervals = static_cast<int16_t>(Y1.Count);
      }
      if (y != nullptr) TakeAxisCopy(CurveAxis(Template, 2), *y);
      const AxisCopyRec* xAxis = Template.XScale == 2 ? (HasUpperX ? &X2 : nullptr) : &X1;
      if (xAxis != nullptr) TakeAxisCopy(CurveAxis(Template, 1), *xAxis);
    }
    const bool recordAsNew = !Overlay;
    Template.FirstRow = static_cast<int16_t>(first);
    Template.LastRow = static_cast<int16_t>(last);
    if (!Overlay) Template.CurveNumber = 1;
    Template.ErrorBarsX = Template.ErrorBarsY = ErrorBars ? 1 : 0;
    PlotLine recorded = Template;
    recorded.FirstRow = static_cast<int16_t>(FirstRow);
    recorded.LastRow = static_cast<int16_t>(std::min(LastRow, rows - RowOffset));
    RecordCurve(recorded, recordAsNew);
    if (!NewPlotLine(plot)) return Done = false, PlotSetupReject::Curve;
    PlotLine& made = Overlay ? plot.Lines.back() : plot.Lines.front();
    Overlay = true;
    firstOfThisOk = false;
    if (made.XScale == 2) HasUpperX = true, X2 = CopyOfAxis(made, true);
    if (made.YScale == 2) HasRightY = true, Y2 = CopyOfAxis(made, false);
    if (!HasRightY) Y1 = CopyOfAxis(made, false);
    X1 = made.XScale == 1 ? CopyOfAxis(made, true) : X1;
    Template.CurveNumber = static_cast<int16_t>(Template.CurveNumber + 1);
    if (varyColors) Template.LineColor = static_cast<int16_t>(Template.LineColor >= kLastCurveColour ? 0 : Template.LineColor + 1);
    if (varySymbols) Template.Symbol = static_cast<int16_t>(Template.Symbol >= kLastMarkerSymbol ? 1 : Template.Symbol + 1);
    if (AddLegend) AddLegendItem(made);
  }
  if (NewPlot && names.size() > 1 && plot.Texts.size() >= 2) {
    std::string label;
    for (const std::string& name : names) label += (label.empty() ? "" : ",  ") + name;
    if (!askYLabel || !askYLabel(label)) return Done = false, PlotSetupReject::YLabelCancel;
    PlotText& text = plot.Texts[1];
    text.Text = label.substr(0, kPlotTextLength);
    const auto& frame = ThePlotWindow().Working.Settings.Frame;
    text.Top = static_cast<int16_t>((frame[1] + frame[3]) / 2 -
                                    NameDisplayWidth(label, Preferences.ShowSubscripts != 0) / 2);
  }
  PlotWindowModel& window = ThePlotWindow();
  plot.Title = Title.substr(0, kPlotTitleLength);
  window.Working.Title = plot.Title;
  window.TabTitles[static_cast<size_t>(PlotsState.CurrentPlot - 1)] = plot.Title;
  window.SelectTab(PlotsState.CurrentPlot - 1);
  window.MPRFreshen(PlotsState.CurrentPlot);
  if (!NewPlot) CheckHotWire();
  RunState.DocumentSaved = false;
  return PlotSetupReject::None;
}
