#include "plots/SetupHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "foundation/DisplayNames.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "results/DisplayCode.h"
#include "results/SolutionTexts.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

VariableRec* PlotVariable(int32_t varNo) {
  if (MainProblem == nullptr || varNo < 1 || varNo >= static_cast<int32_t>(MainProblem->Variables.size()))
    return nullptr;
  return MainProblem->Variables[static_cast<size_t>(varNo)].get();
}

std::string PlotVariableName(int32_t varNo) {
  const VariableRec* var = PlotVariable(varNo);
  return var == nullptr ? std::string() : var->Name;
}

std::string ColumnHeading(const std::string& name) { return name.substr(0, name.find('\r')); }

std::string ColumnListName(int32_t kind, const TableColumn& column) {
  if (ColumnsShowVariables(kind)) {
    if (const VariableRec* var = PlotVariable(column.VarNo)) return var->Name;
  }
  return ColumnHeading(column.Name);
}

std::string AxisNameOfItem(const std::vector<std::string>& items, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)].substr(0, kMaxAxisName)
                                                                  : std::string();
}

Extended ColumnCell(const TableColumn& column, int32_t row) {
  return row >= 0 && row < static_cast<int32_t>(column.Values.size()) ? column.Values[static_cast<size_t>(row)]
                                                                      : BlankValue;
}

std::string MacroTableCode(int32_t kind, int32_t tab) {
  const std::string n = std::to_string(tab);
  switch (kind) {
    case kParametricTable: return "PAR" + n;
    case kLookupTable: return "LOOK" + n;
    case kArraysTable: return "ARR";
    default: return "INT" + n;
  }
}

bool ReadFieldNumber(const std::string& text, Extended& value) {
  std::string trimmed = text;
  TrimShortStr(trimmed);
  return TryStrToExtended(trimmed, value);
}

uint8_t StyleOfLetter(char letter) {
  return letter == 'E' ? kStyleExponential : letter == 'F' ? kStyleFixed : kStyleAutomatic;
}

std::string FixedVarName(const std::string& name) {
  if (Preferences.ShowSubscripts == 0) return name;
  // An array element's index is a subscript, as in the Solution window.
  std::string text = ElementAsSubscript(name);
  bool greek = false;
  DisplayVariableName(text, static_cast<int32_t>(kMaxAxisName), greek, true);
  if (greek) text = "\\s" + text;
  const size_t at = text.find("_@");
  if (at != std::string::npos) text.replace(at, 2, "\\n");
  return text;
}

std::string UnitsInLabel(const std::string& units) {
  if (Preferences.ShowSubscripts == 0) return units;
  // "^" raises what follows up to a blank, "]", "*", "/", "\" or "-", and
  // "**" is a "^", as the Solution window writes units.
  std::string text;
  bool raised = false;
  for (size_t i = 0; i < units.size(); ++i) {
    const char c = units[i];
    if (c == '^' || (c == '*' && i + 1 < units.size() && units[i + 1] == '*')) {
      if (c == '*') ++i;
      if (!raised) text += "\\u";
      raised = true;
      continue;
    }
    if (raised && std::string_view(" ]*/\\-").find(c) != std::string_view::npos) {
      text += '\\';
      raised = false;
    }
    text += c;
  }
  if (raised) text += '\\';
  return text;
}


std::string VariableUnitsLabel(const std::string& text, const VariableRec* var) {
  if (var == nullptr || var->Units.empty() || MainProblem == nullptr) return text;
  const std::string units = StringVariableValue(var->Units, NamesOf(*MainProblem)).substr(0, kMaxAxisName);
  return text + (text.starts_with("\\") ? "  \\[" : "  [") + UnitsInLabel(units) + "]";
}

std::string MarkInfinity(const std::string& text) {
  const std::string infinity = std::string("_") + static_cast<char>(165);
  std::string marked = text;
  const size_t at = marked.find(infinity);
  if (at != std::string::npos) marked.insert(at + 1, "\\s");
  return marked;
}

int32_t SetupTableKind(const PlotLine* last) {
  const int32_t kind = last != nullptr && last->Source >= 1 && last->Source <= kTableKindCount ? last->Source : 1;
  if (TableFormOf(kind) != nullptr) return kind;
  for (int32_t open = 1; open <= kTableKindCount; ++open) {
    if (TableFormOf(open) != nullptr) return open;
  }
  return kind;
}

SetupRowsRec SetupTableRows(int32_t kind) {
  const int32_t rows = std::max(TableState.RowsPerKind[static_cast<size_t>(kind)], 0);
  SetupRowsRec r{1, rows, 1, rows, 0};
  if (kind == kArraysTable) {
    r.Offset = 1 - TableState.RowNumberBase;
    r.Low = r.First = TableState.RowNumberBase;
    r.High = r.Last = rows + TableState.RowNumberBase - 1;
  } else if (kind == kParametricTable) {
    const TableList* list = TableListOf(kParametricTable);
    const TableStore* store = TableFormOf(kind);
    if (list != nullptr && store != nullptr && store->TabIndex >= 0 &&
        store->TabIndex < static_cast<int32_t>(list->size())) {
      const TableRec& rec = *(*list)[static_cast<size_t>(store->TabIndex)];
      r.First = std::clamp(rec.FirstRun, 1, std::max(rows, 1));
      r.Last = rec.LastRun >= r.First && rec.LastRun <= rows ? rec.LastRun : rows;
    }
  }
  return r;
}

void PlaceAxisTitle(PlotText& title, const std::string& text, const std::array<int16_t, 4>& frame,
                    const PlotLine& curve, bool x, bool upperOrRight) {
  const int32_t width = NameDisplayWidth(text, Preferences.ShowSubscripts != 0);
  if (x) {
    title.Top = static_cast<int16_t>(upperOrRight ? frame[1] - DisplayMetrics.DisplayLineHeight * 9 / 5
                                                  : frame[3] + DisplayMetrics.DisplayLineHeight * 6 / 5);
    title.Left = static_cast<int16_t>((frame[0] + frame[2] + 1) / 2 - width / 2);
  } else {
    const uint8_t style = curve.YFormat == 1 || curve.YFormat == 3 ? curve.YFormat : 0;
    const int32_t format = PackDisplayFormat(style, curve.YDigits);
    const int32_t numbers = static_cast<int32_t>(std::max(FormatValue(format, curve.YMin).size(),
                                                          FormatValue(format, curve.YMax).size())) *
                                DisplayMetrics.DisplayCharWidth + 20;
    const int32_t left = upperOrRight ? numbers + frame[2] - 5 : frame[0] - numbers - 5;
    title.Left = static_cast<int16_t>(std::max(left, 5));
    title.Top = static_cast<int16_t>((frame[1] + frame[3]) / 2 - width / 2);
  }
  title.Right = title.Bottom = kUnmeasured;
}

int32_t UpperTitleTop(const PlotText& title, const PlotSettingsRec& settings) {
  const int32_t frameTop = settings.Frame[1];
  const auto& measuring = ThePlotWindow().Hooks.MeasuringCanvas;
  if (!measuring) return frameTop;
  const std::unique_ptr<PlotCanvas> measure = measuring();
  // The numbers stand on the row the axis drawing gives them, an exponent
  // raised by three eighths of their height above it.
  measure->SetFont(PlotTextFont(settings.AxisFont[kUpperXAxis], settings.AxisSize[kUpperXAxis],
                                settings.AxisStyle[kUpperXAxis], 0, 0),
                   0);
  const int32_t height = measure->TextHeight("10");
  int32_t offset = static_cast<int32_t>(std::lround(1.2 * measure->TextHeight("TEST")));
  if (settings.MajorTick < 0) offset += std::abs(static_cast<int32_t>(std::lround(settings.MajorTick / 2.0)));
  const int32_t numbersTop = frameTop + settings.LabelOffset[kUpperXAxis] - (2 * offset) / 7 - height - 3 * height / 8;
  PlotText measured = title;
  measured.Top = 0;
  const PlotTextCorners area = PlotTextArea(*measure, measured, ScreenOutput());
  const int32_t titleHeight = static_cast<int32_t>(std::ceil(std::max(area[2].second, area[3].second)));
  constexpr int32_t kGap = 2;
  return numbersTop - kGap - titleHeight;
}
