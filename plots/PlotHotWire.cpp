#include "plots/PlotHotWire.h"

#include <algorithm>
#include <array>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotModel.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

struct AxisSlotRec {
  Extended Min = InfinityValue, Max = -InfinityValue;
  bool HasData = false;
  int32_t Curve = -1;  // index in the plot's curves
  void Take(Extended v) {
    Min = std::min(Min, v);
    Max = std::max(Max, v);
    HasData = true;
  }
};

bool AutoUpdateNeeded(const MPR& plot, const PlotSettingsRec& settings) {
  if (PrintState.Printing) return false;
  if (settings.AutoScale[1] || settings.AutoScale[2] || settings.AutoScale[3]) return true;
  return std::any_of(plot.Lines.begin(), plot.Lines.end(), [](const PlotLine& c) { return c.AutoUpdate != 0; });
}

// The columns and row count of a curve's source; null when it cannot be read.
const TableColumnList* SourceColumns(PlotLine& c, int32_t& rows) {
  if (c.Source == kParametricTable || c.Source == kLookupTable) {
    TableList* list = TableListOf(c.Source);
    if (c.Table == nullptr) return nullptr;
    auto found = list == nullptr ? TableList::iterator()
                                 : std::find_if(list->begin(), list->end(),
                                                [&](const auto& t) { return t.get() == c.Table; });
    // Without its list the table is gone as surely as when the list lacks it;
    // a kept address could later match a new table made in its place.
    if (list == nullptr || found == list->end()) {
      // The table is gone for good; the curve keeps its last values.
      c.TableIndex = 0;
      c.Table = nullptr;
      return nullptr;
    }
    c.TableIndex = static_cast<int32_t>(found - list->begin()) + 1;
    // The window of the kind is found by kind: its slot among the child
    // windows is not the number of the table kind.
    if (TableFormOf(c.Source) == nullptr) return nullptr;
    rows = (*found)->Rows;
    return &(*found)->Columns;
  }
  if (c.Source == kArraysTable || c.Source == kIntegralTable) {
    TableStore* store = TableFormOf(c.Source);
    if (store == nullptr || store->Columns == nullptr) return nullptr;
    rows = TableState.RowsPerKind[static_cast<size_t>(c.Source)];
    return store->Columns;
  }
  return nullptr;
}

const TableColumn* SourceColumn(const TableColumnList& columns, int32_t kind, int32_t wanted) {
  for (const auto& column : columns) {
    const int32_t key = kind == kParametricTable || kind == kIntegralTable ? column->VarNo : column->ColumnNo;
    if (key == wanted) return column.get();
  }
  return nullptr;
}

// An Integral-table curve reads its own run's values, whichever run the
// window shows.
const std::vector<Extended>& RunValues(const PlotLine& c, const TableColumn& column) {
  if (c.Source == kIntegralTable && c.TableIndex >= 1 &&
      c.TableIndex <= static_cast<int32_t>(column.RunSnapshots.size()))
    return column.RunSnapshots[static_cast<size_t>(c.TableIndex - 1)];
  return column.Values;
}

void ReadCurve(PlotLine& c, std::array<AxisSlotRec, 4>& slots, bool& changed) {
  int32_t rows = 0;
  const TableColumnList* columns = SourceColumns(c, rows);
  if (columns == nullptr) return;
  const TableColumn* xc = SourceColumn(*columns, c.Source, c.XColumn);
  const TableColumn* yc = SourceColumn(*columns, c.Source, c.YColumn);
  if (xc == nullptr || yc == nullptr || c.FirstRow > c.LastRow || c.LastRow > rows) return;
  const std::vector<Extended>& xs = RunValues(c, *xc);
  const std::vector<Extended>& ys = RunValues(c, *yc);
  AxisSlotRec& ySlot = slots[c.YScale == 2 ? 3 : 2];
  const size_t points = UsablePoints(c);
  TableStore* store = c.Source == kParametricTable ? TableFormOf(kParametricTable) : nullptr;
  size_t p = 0;
  for (int32_t r = c.FirstRow; r <= c.LastRow; ++r) {
    const size_t at = static_cast<size_t>(r);
    if (at >= xs.size() || at >= ys.size()) break;
    const Extended x = xs[at], y = ys[at];
    if (x == BlankValue || y == BlankValue) continue;
    if (++p > points) break;
    for (int32_t axis = 1; axis <= 2; ++axis) {
      const Extended value = axis == 1 ? x : y;
      Extended& stored = (axis == 1 ? c.XValues : c.YValues)[p - 1];
      if (c.AutoUpdate) {
        if (stored != value) changed = true;
        stored = value;
      }
      (axis == 1 ? slots[1] : ySlot).Take(stored);
      uint8_t& flag = axis == 1 ? c.ErrorBarsX : c.ErrorBarsY;
      std::vector<Extended>& errors = axis == 1 ? c.XErrors : c.YErrors;
      if (c.AutoUpdate && flag && p <= errors.size() && c.Source == kParametricTable) {
        Extended error = 0;
        if (store != nullptr && RowErrorValue(*store, axis == 1 ? *xc : *yc, r, value, error)) {
          errors[p - 1] = error;
        } else {
          flag = 0;
        }
      }
    }
  }
}

}  // namespace

bool RowErrorValue(const TableStore& store, const TableColumn& column, int32_t row, Extended v, Extended& error) {
  error = 0;
  if (MainProblem == nullptr || column.VarNo < 1 ||
      column.VarNo >= static_cast<int32_t>(MainProblem->Variables.size()))
    return false;
  const VariableRec& var = *MainProblem->Variables[static_cast<size_t>(column.VarNo)];
  if (var.UncertaintyKind < 0 || var.Uncertainty == BlankValue) return true;
  if (var.UncertaintyKind > 0) {
    error = var.Uncertainty;
  } else if (row >= 1 && row <= static_cast<int32_t>(store.UncertaintyValues.size())) {
    error = store.UncertaintyValues[static_cast<size_t>(row - 1)];
  }
  if (var.RelativeUncertainty) error *= v;
  return true;
}

void ShareAxisRange(MPR& plot, int32_t slot, const PlotLine& source) {
  auto& lines = plot.Lines;
  if (lines.empty()) return;
  if (slot == 1) {
    const PlotLine first = lines.front();
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].XScale != 1) continue;
      lines[i].XMin = first.XMin, lines[i].XMax = first.XMax;
      lines[i].LogX = first.LogX, lines[i].ZeroLineX = first.ZeroLineX;
    }
  } else {
    PlotLine from = lines.front();
    if (slot == 3) {
      auto right = std::find_if(lines.begin() + 1, lines.end(), [](const PlotLine& c) { return c.YScale == 2; });
      from = right != lines.end() ? *right : source;
    }
    for (PlotLine& c : lines) {
      if (c.YScale != from.YScale) continue;
      c.YMin = from.YMin, c.YMax = from.YMax, c.LogY = from.LogY;
      c.ZeroLineY = from.ZeroLineY, c.YIntervals = from.YIntervals;
    }
  }
  RunState.DocumentSaved = false;
}

namespace {

// Reads the curves of Plot that follow their tables and scales the axes that
// Settings scale automatically; true when anything changed.
bool FollowTables(MPR& plot, const PlotSettingsRec& settings) {
  if (!AutoUpdateNeeded(plot, settings)) return false;
  bool changed = false;
  std::array<AxisSlotRec, 4> slots;
  for (size_t i = 0; i < plot.Lines.size(); ++i) {
    PlotLine& c = plot.Lines[i];
    if (c.XValues.empty()) continue;
    const int32_t index = static_cast<int32_t>(i);
    if (slots[1].Curve < 0) slots[1].Curve = index;
    if (c.YScale == 1 && slots[2].Curve < 0) slots[2].Curve = index;
    if (c.YScale == 2 && slots[3].Curve < 0) slots[3].Curve = index;
    ReadCurve(c, slots, changed);
  }
  for (int32_t slot = 1; slot <= 3; ++slot) {
    const AxisSlotRec& s = slots[static_cast<size_t>(slot)];
    if (!settings.AutoScale[static_cast<size_t>(slot)] || !s.HasData || s.Curve < 0) continue;
    PlotLine& c = plot.Lines[static_cast<size_t>(s.Curve)];
    const bool x = slot == 1;
    Extended& minimum = x ? c.XMin : c.YMin;
    Extended& maximum = x ? c.XMax : c.YMax;
    minimum = s.Min;
    maximum = s.Max;
    int32_t count = 5;
    const bool log = (x ? c.LogX : c.LogY) == 1;
    AutoScaleAxis(log, minimum, maximum, count);
    (x ? c.XIntervals : c.YIntervals) = static_cast<int16_t>(count);
    if (log) {
      (x ? c.XFormat : c.YFormat) = 0;
      (x ? c.XDigits : c.YDigits) = 0;
    } else {
      (x ? c.XFormat : c.YFormat) = 3;
      (x ? c.XInterval : c.YInterval) = (maximum - minimum) / count;
    }
    ShareAxisRange(plot, slot, c);
    changed = true;
  }
  return changed;
}

}  // namespace

bool CheckHotWire() {
  PlotWindowModel& window = ThePlotWindow();
  MPR* plot = window.ShownPlot();
  if (plot == nullptr || !FollowTables(*plot, window.Working.Settings)) return false;
  window.ClearUndo();
  window.MPRFreshen(window.Working.PlotNumber);
  if (window.Hooks.Changed) window.Hooks.Changed();
  return true;
}

void FollowTablesInEveryPlot() {
  PlotWindowModel& window = ThePlotWindow();
  const MPR* shown = window.ShownPlot();
  for (const auto& plot : PlotsState.PlotList) {
    if (plot.get() == shown) {
      CheckHotWire();
      continue;
    }
    // A plot in the background is stored as the window would store it when
    // it shows the plot next, so that a document saved meanwhile holds the
    // curves its tables give.
    if (!FollowTables(*plot, plot->Settings)) continue;
    plot->UndoFlags = 0;
    plot->UndoTexts.clear();
    plot->UndoObjects.clear();
    plot->UndoLines.clear();
  }
}

void InstallCheckHotWire() {
  ThePlotWindow().Hooks.CheckHotWire = [] { CheckHotWire(); };
  FoundationHooks.CalculationEndHook = FollowTablesInEveryPlot;
}
