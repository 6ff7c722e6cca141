#include "plots/PlotSetupCommands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/ColorNames.h"
#include "foundation/MacroServices.h"
#include "foundation/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "plots/PlotMacroCommands.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kMsgNotInParametric = 369;
constexpr int32_t kMsgUnrecognizedPlotOption = 371;
constexpr int32_t kMsgNotInTable = 372;
constexpr int32_t kMsgNoTableToPlot = 373;

const char* const kKindNames[] = {"", "Parametric", "Lookup", "Arrays", "Integral"};

void StopWithMessage(int32_t id) { StopMacroCommand(GetMessageText(id)); }

// The column of Name in the setup's table: a variable for Parametric and
// Integral tables, a heading for the others; 0 when there is none.
int32_t FindTableColumnByName(PlotSetupModel& setup, const std::string& name) {
  TableColumnList* columns = setup.Columns();
  if (columns == nullptr) return 0;
  if (setup.TableKind == kParametricTable || setup.TableKind == kIntegralTable) {
    CurrentProblem = MainProblem;
    const int32_t v = MainProblem != nullptr ? FindVariableIndex(name) : 0;
    const bool found = v > 0 && std::any_of(columns->begin(), columns->end(),
                                            [&](const auto& c) { return c->VarNo == v; });
    // The caller reports a name that is not there, once, for the line.
    return found ? v : 0;
  }
  for (const auto& c : *columns) {
    if (UpperCaseText(c->Name.substr(0, c->Name.find('\r'))) == name) return c->ColumnNo;
  }
  return 0;
}

// TABLE's item: the kind and the table number (1-based); false for a word
// no table answers to.
bool ReadTableItem(const std::string& item, int32_t& kind, int32_t& number, bool& unreadable) {
  struct Prefix {
    const char* word;
    int32_t kind;
  };
  const Prefix prefixes[] = {{"PAR", kParametricTable}, {"LOOK", kLookupTable}, {"ARR", kArraysTable},
                             {"INT", kIntegralTable}};
  for (const Prefix& p : prefixes) {
    if (!item.starts_with(p.word)) continue;
    kind = p.kind;
    const std::string digits = item.substr(std::string(p.word).size());
    number = 1;
    if (kind == kArraysTable) return true;
    if (digits.empty() && kind == kIntegralTable) return true;
    unreadable = !TryStrToInt(digits, number);
    return true;
  }
  return false;
}

bool OpenPlot(const std::string& word, std::string& rest, const std::string& line, std::string& log) {
  PlotWindowModel& window = ThePlotWindow();
  if (word == "OVERLAYPLOT") {
    const std::string item = SplitFirstToken(rest);
    int32_t n = 0;
    if (!TryStrToInt(item, n)) {
      ReportUnreadableLine(line);
      return false;
    }
    if (n == 0) n = PlotsState.CurrentPlot;
    if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) {
      StopNoSuchPlot(item);
      return false;
    }
    window.SelectTab(n - 1);
    PlotsState.CurrentPlot = n;
    log = "OVERLAYXYPlot " + std::to_string(n) + " ";
    return true;
  }
  window.CreateMPRPtr();
  PlotsState.CurrentPlot = static_cast<int32_t>(PlotsState.PlotList.size());
  window.SelectTab(PlotsState.CurrentPlot - 1);
  log = "NEWXYPlot ";
  return true;
}

}  // namespace

void RunNewPlotCommand(const std::string& upper, const std::string& line) {
  std::string rest = upper;
  std::replace(rest.begin(), rest.end(), '=', ' ');
  const std::string word = SplitFirstToken(rest);
  std::string log;
  if (!OpenPlot(word, rest, line, log)) return;
  PlotSetupModel setup;
  setup.MacroMode = true;
  setup.Overlay = word == "OVERLAYPLOT";
  setup.NewPlot = !setup.Overlay;
  MPR& plot = *PlotsState.PlotList[static_cast<size_t>(PlotsState.CurrentPlot - 1)];
  setup.Title = plot.Title.empty() ? "Plot " + std::to_string(PlotsState.CurrentPlot) : plot.Title;
  setup.Template.LineType = 1;
  setup.Template.Symbol = 1;
  setup.Template.LineColor = 1;
  setup.Template.SymbolSize = 6;
  setup.Template.SymbolEvery = 1;
  setup.Template.AutoUpdate = 1;
  setup.Template.XMinorTicks = setup.Template.YMinorTicks = 1;
  setup.TableKind = kParametricTable;
  bool rowsGiven = false, xGiven = false, yGiven = false;
  // The tables the windows show, shown again when the line is refused.
  std::vector<std::pair<TableStore*, int32_t>> shownTabs;
  for (const int32_t kind : {kParametricTable, kLookupTable})
    if (TableStore* store = TableFormOf(kind)) shownTabs.emplace_back(store, store->TabIndex);
  auto useTable = [&](int32_t kind, int32_t number) {
    setup.TableKind = kind;
    TableStore* store = setup.Store();
    if (store != nullptr && (kind == kParametricTable || kind == kLookupTable) && number >= 1 &&
        number <= store->TableCount() && store->TabIndex != number - 1)
      store->ShowTab(number - 1);
    setup.Template.FirstRow = 1;
    setup.Template.LastRow = static_cast<int16_t>(setup.Rows());
  };
  useTable(kParametricTable, 1);
  // Every item is used as written, or the line is refused and draws
  // nothing: a table, row, colour or word it does not know would plot
  // other data than the line names.
  MacroSettingsGiven given(line);
  while (!rest.empty() && ErrCode == 0) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) continue;
    const bool range = item.find("..") != std::string::npos;
    const bool setting = range || item == "TABLE" || item == "X" || item == "Y" || item == "LINE" ||
                         item == "SYMBOL" || item == "COLOR" || (item == "RIGHT" && setup.Overlay);
    if (setting && !given.Give(item, {range ? std::string_view("ROWS") : std::string_view(item)})) break;
    if (item == "TABLE") {
      const std::string table = SplitFirstToken(rest);
      int32_t kind = 0, number = 1;
      bool unreadable = false;
      if (!ReadTableItem(table, kind, number, unreadable)) {
        ErrParam[1] = upper;
        StopWithMessage(kMsgUnrecognizedPlotOption);
        break;
      }
      if (unreadable) {
        ReportUnreadableLine(line);
        break;
      }
      // A table the window does not hold would plot whichever is shown.
      const TableStore* store = TableFormOf(kind);
      const bool numbered = kind == kParametricTable || kind == kLookupTable;
      if (store == nullptr || (numbered && (number < 1 || number > store->TableCount()))) {
        ErrParam[1] = std::string(kKindNames[kind]) + (numbered && store != nullptr ? " " + std::to_string(number) : "");
        StopWithMessage(kMsgNoTableToPlot);
        break;
      }
      useTable(kind, number);
      log += "  TABLE=" + table;
    } else if (item == "X" || item == "Y") {
      const std::string name = SplitFirstToken(rest);
      const int32_t column = FindTableColumnByName(setup, name);
      if (column == 0) {
        ErrParam[1] = name;
        ErrParam[2] = kKindNames[setup.TableKind];
        StopWithMessage(setup.TableKind == kParametricTable ? kMsgNotInParametric : kMsgNotInTable);
        break;
      }
      (item == "X" ? setup.Template.XColumn : setup.Template.YColumn) = static_cast<int16_t>(column);
      (item == "X" ? setup.Template.XName : setup.Template.YName) = name.substr(0, 30);
      (item == "X" ? xGiven : yGiven) = true;
      log += "  " + item + "=" + name;
    } else if (item == "ROWS") {
      // It announces the range, as the plot dialogs record it.
    } else if (item.find("..") != std::string::npos) {
      const size_t at = item.find("..");
      int32_t first = 0, last = 0;
      const bool read = TryStrToInt(item.substr(0, at), first) && TryStrToInt(item.substr(at + 2), last);
      const int32_t rows = setup.Rows();
      log += " " + item;
      if (!read) {
        ErrParam[1].clear();
        ErrCode = kMsgUnrecognizedPlotOption;
        MessageText = GetMessageText(kMsgUnrecognizedPlotOption);
        break;
      }
      // Rows the table does not hold, or given backwards, would draw other
      // rows than the line names.
      const bool firstOutside = first < 1 || first > rows, lastOutside = last < 1 || last > rows;
      if (firstOutside || lastOutside) {
        ErrParam[1] = std::to_string(firstOutside ? first : last);
        ErrParam[2] = kKindNames[setup.TableKind];
        ErrCode = kMsgRowOutside;
        break;
      }
      if (first > last) {
        RefuseMacroItem(item, line);
        break;
      }
      setup.Template.FirstRow = static_cast<int16_t>(first);
      setup.Template.LastRow = static_cast<int16_t>(last);
      rowsGiven = true;
      log += "  " + std::to_string(first) + ".." + std::to_string(last);
    } else if (item == "LINE" || item == "SYMBOL") {
      int32_t value = 0;
      const std::string text = SplitFirstToken(rest);
      if (text.empty()) {
        RefuseMissingValue(item, line);
        break;
      }
      if (!TryStrToInt(text, value) || value < 0 || value > 32767) {
        RefuseMacroItem(text, line);
        break;
      }
      (item == "LINE" ? setup.Template.LineType : setup.Template.Symbol) = static_cast<int16_t>(value);
      log += "  " + item + "=" + std::to_string(value);
    } else if (item == "COLOR") {
      const std::string text = SplitFirstToken(rest);
      int32_t color = 0;
      if (text.empty()) {
        RefuseMissingValue(item, line);
        break;
      }
      if (!KnownColorIndex(text, color)) {
        RefuseMacroItem(text, line);
        break;
      }
      setup.Template.LineColor = static_cast<int16_t>(color);
      log += "  COLOR=" + text;
    } else if (item == "RIGHT" && setup.Overlay) {
      setup.Template.YScale = 2;
      setup.YFields.ScaleBox = 1;
    } else {
      RefuseMacroItem(item, line);
      break;
    }
  }
  if (ErrCode == 0 && setup.Store() == nullptr) {
    ErrParam[1] = kKindNames[setup.TableKind];
    StopWithMessage(kMsgNoTableToPlot);
  }
  if (ErrCode != 0) {
    // A new plot that the line was refused for is not left behind empty.
    if (!setup.Overlay && plot.Lines.empty()) ThePlotWindow().DisposePlot(PlotsState.CurrentPlot);
    for (const auto& [store, tab] : shownTabs)
      if (store->TabIndex != tab) store->ShowTab(tab);
    MacroLogWriteLine(log);
    return;
  }
  const int32_t kind = setup.TableKind;
  PlotLine& t = setup.Template;
  setup.RowOffset = kind == kArraysTable ? 1 - TableState.RowNumberBase : 0;
  for (const MPR* p = &plot; p != nullptr; p = nullptr) {
    for (const PlotLine& c : p->Lines) {
      if (c.XScale == 2) setup.HasUpperX = true;
      if (c.YScale == 2) setup.HasRightY = true;
    }
  }
  if (xGiven && yGiven) {
    if (!rowsGiven) t.FirstRow = 1, t.LastRow = static_cast<int16_t>(setup.Rows());
    const PlotLine* right = RightYCurve(plot);
    for (int32_t axis = 1; axis <= 2; ++axis) {
      const bool existing = setup.Overlay && !plot.Lines.empty() &&
                            (axis == 1 || t.YScale == 1 || right != nullptr);
      const CurveAxisRec to = CurveAxis(t, axis);
      if (existing) {
        PlotLine from = axis == 2 && t.YScale == 2 ? *right : plot.Lines.front();
        const CurveAxisRec a = CurveAxis(from, axis);
        to.Min = a.Min, to.Max = a.Max, to.Interval = a.Interval, to.Intervals = a.Intervals, to.Log = a.Log;
        to.Format = a.Format, to.Digits = a.Digits;
        continue;
      }
      setup.Overlay = false;  // scale this axis from the data
      setup.MinMax(axis);
      setup.Overlay = word == "OVERLAYPLOT";
      if (setup.ScaledMin[axis] == BlankValue) continue;
      to.Min = setup.ScaledMin[axis];
      to.Max = setup.ScaledMax[axis];
      to.Interval = setup.ScaledInterval[axis];
      to.Intervals = static_cast<int16_t>(setup.IntervalCount);
      to.Format = 3;
    }
  }
  t.CurveNumber = static_cast<int16_t>(plot.Lines.size() + 1);
  bool made = false;
  if (!xGiven || !yGiven) {
    // A curve lacks a column by the line's own fault, not the program's.
    ErrParam[1] = line;
    ErrCode = kMsgCurveNeedsColumns;
  } else if (setup.NewPlotLine(plot)) {
    made = true;
    plot.Title = setup.Title;
    if (RunState.MacroRunning) ShowPlot(PlotsState.CurrentPlot);
  }
  // A new plot that got no curve would pass for the plot the job asked for.
  if (!made && !setup.Overlay && plot.Lines.empty()) {
    ThePlotWindow().DisposePlot(PlotsState.CurrentPlot);
    MacroLogWriteLine(log);
    return;
  }
  PlotWindowModel& window = ThePlotWindow();
  window.MPRFreshen(PlotsState.CurrentPlot);
  if (window.Hooks.Changed) window.Hooks.Changed();
  MacroLogWriteLine(log);
}
