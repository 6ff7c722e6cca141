// The open problem to and from an export file.
#include "documents/ExportFile.h"

#include <algorithm>
#include <array>

#include "diagram/DiagramContent.h"
#include "documents/BinaryDocument.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/SolverSettings.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "language/ProblemDisposal.h"
#include "language/TableServices.h"
#include "plots/PlotModel.h"
#include "solver/SearchSettings.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

const char* KindName(int32_t kind) { return kind == 1 ? "Parametric" : "Lookup"; }

// The shown table of a kind; what of that kind the file cannot hold (its
// other tables, a tab name the reader would not give it, string cells, whose
// value lines older readers take for numbers) is named in LeftOut.
ExportTableRec TableOf(int32_t kind, const std::vector<int16_t>& numbers, std::vector<std::string>& leftOut) {
  ExportTableRec table;
  TableStore* store = TableFormOf(kind);
  if (store == nullptr || store->Columns == nullptr) return table;
  const std::string title = kind == 1 ? "Table 1" : "Lookup 1";
  if (store->TableCount() > 1)
    leftOut.push_back(std::string("the ") + KindName(kind) + " tables but '" + store->TabTitle + "'");
  if (store->TabTitle != title) leftOut.push_back("the tab name '" + store->TabTitle + "'");
  table.rows = std::max(TableState.RowsPerKind[kind], 0);
  for (const auto& column : *store->Columns) {
    ExportColumnRec out;
    const int32_t v = column->VarNo;
    const bool renumbered = v >= 1 && static_cast<size_t>(v) < numbers.size();
    out.variable = static_cast<int16_t>(renumbered ? numbers[static_cast<size_t>(v)] : v);
    out.name = column->Name;
    out.style = column->Format.Style;
    out.digits = column->Format.Digits;
    const bool text = column->IsString != 0 || column->Format.Style == kStyleString;
    if (text) {
      const std::string name = column->Name.substr(0, column->Name.find('\r'));
      leftOut.push_back("the texts of column " + name);
    }
    for (int32_t r = 1; r <= table.rows; ++r) {
      const size_t at = static_cast<size_t>(r);
      // A string cell's number means nothing outside this session.
      out.values.push_back(at < column->Values.size() && !text ? column->Values[at] : BlankValue);
      out.states.push_back(at < column->States.size() ? column->States[at] : 0);
    }
    table.columns.push_back(std::move(out));
  }
  return table;
}

void PutTable(int32_t kind, const ExportTableRec& table) {
  if (table.rows <= 0 || table.columns.empty()) return;
  const auto cols = static_cast<int32_t>(table.columns.size());
  if (kind == 1) {
    for (int32_t c = 0; c < cols; ++c)
      TableState.ParametricVars[static_cast<size_t>(c + 1)] = table.columns[static_cast<size_t>(c)].variable;
    Calc.FirstRun = 1;
    Calc.LastRun = table.rows;
  }
  TableStore* store = AddTable(kind, table.rows, cols, kind == 1 ? "Table 1" : "Lookup 1");
  if (store == nullptr || store->Columns == nullptr) return;
  for (size_t c = 0; c < store->Columns->size() && c < table.columns.size(); ++c) {
    TableColumn& column = *(*store->Columns)[c];
    const ExportColumnRec& stored = table.columns[c];
    if (kind == 2) {
      column.Name = stored.name;
      column.Format = FormatStyle{stored.style, stored.digits};
    }
    for (int32_t r = 1; r <= table.rows && static_cast<size_t>(r) < column.Values.size(); ++r) {
      column.Values[static_cast<size_t>(r)] = stored.values[static_cast<size_t>(r - 1)];
      if (kind == 1) column.States[static_cast<size_t>(r)] = stored.states[static_cast<size_t>(r - 1)];
    }
  }
  store->MultipleTableRefresh();
  if (kind == 1 && Preferences.TableSumRow != 0) {
    for (int32_t c = 1; c <= static_cast<int32_t>(store->Columns->size()); ++c) store->FillSumAvg(c);
  }
}

}  // namespace

ExportImageRec CaptureExport() {
  ExportImageRec image;
  WriteUnitSettingsImage(UnitSettings, image.unitSettings.data());
  WriteStopCriteriaImage(StopCriteria, image.stopCriteria.data());
  WriteMinMaxSettingsImage(MinMaxSettings, image.minMax.data());
  image.text = TheDocumentWindow().EquationsText();
  std::vector<int16_t> numbers;
  if (MainProblem != nullptr) {
    const ProblemRec& problem = *MainProblem;
    numbers.assign(static_cast<size_t>(problem.VariableCount) + 1, 0);
    std::vector<uint8_t> inTable(numbers.size(), 0);
    if (const TableStore* store = TableFormOf(1); store != nullptr && store->Columns != nullptr) {
      for (const auto& column : *store->Columns) {
        const auto v = static_cast<size_t>(column->VarNo);
        if (column->VarNo >= 1 && v < inTable.size()) inTable[v] = 1;
      }
    }
    int16_t next = 0;
    for (int32_t v = 1; v <= problem.VariableCount; ++v) {
      const VariableRec* var = problem.Variables[static_cast<size_t>(v)].get();
      if (var == nullptr || (RunState.CompiledOK && var->Column == 0 && inTable[static_cast<size_t>(v)] == 0)) continue;
      numbers[static_cast<size_t>(v)] = ++next;
      image.variables.push_back(*var);
      // As in a document: the number of a string value means nothing
      // outside this session.
      if (var->IsString) image.variables.back().Value = image.variables.back().Guess = 1;
    }
  }
  image.parametric = TableOf(1, numbers, image.leftOut);
  image.lookup = TableOf(2, {}, image.leftOut);
  // The format has no place for the plots or the diagram; the values typed
  // into the diagram's input fields are lost with it.
  if (!PlotsState.PlotList.empty()) image.leftOut.push_back("the plots");
  const DiagramContent& diagram = TheDiagram();
  const bool picture = std::any_of(diagram.Windows.begin(), diagram.Windows.end(),
                                   [](const auto& window) { return window.second.Picture != nullptr; });
  if (!diagram.Texts.empty() || !diagram.Objects.empty() || !diagram.HotAreas.empty() || picture)
    image.leftOut.push_back(DiagramHasField(diagram, false) ? "the diagram with its input values" : "the diagram");
  return image;
}

void ApplyExport(const ExportImageRec& image) {
  UnitSettings = ReadUnitSettingsImage(image.unitSettings.data());
  UnitSettingsChanged();
  StopCriteria = ReadStopCriteriaImage(image.stopCriteria.data());
  // The bytes the file does not hold keep their values.
  std::array<uint8_t, 43> minMax{};
  WriteMinMaxSettingsImage(MinMaxSettings, minMax.data());
  std::copy(image.minMax.begin(), image.minMax.begin() + 39, minMax.begin());
  MinMaxSettings = ReadMinMaxSettingsImage(minMax.data());
  TheDocumentWindow().SetEquationsText(image.text);
  if (MainProblem == nullptr) CreateMainProblem();
  ApplyVariables(*MainProblem, image.variables);
  CurrentProblem = MainProblem;
  PutTable(1, image.parametric);
  PutTable(2, image.lookup);
}

bool ExportDocument(const std::filesystem::path& file) {
  int32_t ioCode = 0;
  const ExportImageRec image = CaptureExport();
  if (!WriteTextFile(file, EncodeExport(image), ioCode)) {
    ReportWriteFailure(file, ioCode);
    return false;
  }
  // The file is written, but never as if it held everything.
  if (!image.leftOut.empty()) {
    std::string what;
    for (size_t i = 0; i < image.leftOut.size(); ++i)
      what += (i == 0 ? "" : i + 1 == image.leftOut.size() ? " and " : ", ") + image.leftOut[i];
    ErrParam[1] = ZolTextFromPath(file.filename());
    ErrParam[2] = what;
    ShowMessageKind(GetMessageText(kMsgExportLeavesOut), kKindWarning, true);
  }
  return true;
}

bool ImportDocument(const std::filesystem::path& file, bool& untouched) {
  untouched = true;
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  ExportImageRec image;
  DocumentFailureRec failure;
  if (!DecodeExport(DecodeTextFileBytes(bytes), image, failure)) {
    RaiseDocumentFailure(failure, file);
    return false;
  }
  untouched = false;
  DocumentWindowServices& window = TheDocumentWindow();
  if (!RunState.LoadingLibrary) window.ClearAll();
  ThePlacementServices().ResetPlacement();
  ApplyExport(image);
  RunState.DocumentSaved = true;
  return true;
}
