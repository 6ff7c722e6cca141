#include "documents/DocumentState.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "documents/CustomColours.h"
#include "documents/DiagramSections.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentWindowServices.h"
#include "documents/PlotSections.h"
#include "documents/PrinterSetup.h"
#include "documents/TableSections.h"
#include "documents/TextDocument.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/NameHash.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/SolverSettings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "language/LetterDefaults.h"
#include "language/ProblemDisposal.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "plots/PlotModel.h"
#include "results/SolutionOutput.h"
#include "solver/SearchSettings.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr size_t kSolutionPlacement = 1, kParametricPlacement = 3, kPlotPlacement = 8;
// The first version whose plot record names the plot shown.
constexpr Extended kShownPlotVersion = 5.507L;
// Fields of a module's stored head.
constexpr size_t kAtViewFlags = 33, kAtSlotBytes = 55, kAtSlotInts = 61, kAtSlotValues = 73;
// The first reserved byte of the min/max settings: 1 when the solution the
// document keeps came from a minimisation or maximisation, whose line heads
// the Solution window. Readers that know nothing of it take it as reserved.
constexpr size_t kAtMinMaxSolution = 39;
// Integration settings inside the uncertainty block.
constexpr size_t kAtFixedSteps = 402, kAtMaxSteps = 412, kAtMinSteps = 422, kAtReduce = 432, kAtIncrease = 442,
                 kAtOutputInterval = 572;

bool IsBlank(Extended value) { return value == BlankValue; }

TableSectionRec SectionOf(int32_t kind, const TableColumnList& columns, int32_t rows,
                          const std::vector<TableRowInfo>* rowInfo, const std::vector<int16_t>& newNumbers) {
  TableSectionRec section;
  section.kind = kind;
  section.rows = std::max(rows, 0);
  if (rowInfo != nullptr) {
    for (int32_t r = 1; r <= section.rows; ++r)
      section.rowInfo.push_back(r < static_cast<int32_t>(rowInfo->size()) ? (*rowInfo)[r] : TableRowInfo{});
  }
  section.lowestIndex = static_cast<int16_t>(TableState.RowNumberBase & 0xFFFF);
  for (const auto& column : columns) {
    TableSectionColumnRec out;
    out.name = column->Name;
    out.width = column->Width;
    out.code = static_cast<uint8_t>(column->ColourIndex >= 1 && column->ColourIndex <= 7 ? column->ColourIndex : 0);
    out.format = column->Format;
    out.hasFormat = kind == 2 || kind == 3;
    // An Integral section carries no format: a column of a string variable
    // is known by its name, as the reader knows it, and keeps its texts.
    out.isString = kind == 4 ? IsStringVariableName(column->Name) : column->IsString != 0;
    // A string cell's number belongs to this session's string list, which
    // no file carries: the cell is stored by its text, and its number is the
    // text's place among the column's texts, so that the bytes depend only
    // on what the table shows.
    std::unordered_map<std::string, size_t> places;
    for (int32_t r = 1; r <= section.rows; ++r) {
      const size_t at = static_cast<size_t>(r);
      out.values.push_back(at < column->Values.size() ? column->Values[at] : BlankValue);
      out.states.push_back(at < column->States.size() ? column->States[at] : 0);
      if (!out.isString) continue;
      out.strings.push_back(StringCellText(out.values.back()));
      out.values.back() = BlankValue;
      if (out.strings.back().empty()) continue;
      const size_t place = places.try_emplace(out.strings.back(), places.size() + 1).first->second;
      out.values.back() = static_cast<Extended>(place);
    }
    out.stringsStored = out.isString;
    if (kind == 1) {
      const int32_t v = column->VarNo;
      const bool renumbered = v >= 1 && v < static_cast<int32_t>(newNumbers.size());
      section.variables.push_back(static_cast<int16_t>(renumbered ? newNumbers[static_cast<size_t>(v)] : v));
    }
    section.columns.push_back(std::move(out));
  }
  return section;
}

void CaptureTables(DocumentImageRec& image, const std::vector<int16_t>& newNumbers) {
  for (int32_t kind = 1; kind <= 4; ++kind) {
    TableGroupRec& group = image.tables[static_cast<size_t>(kind - 1)];
    TableStore* store = TableFormOf(kind);
    if (store == nullptr) continue;
    store->MultipleTableRefresh();
    const TableList* list = TableListOf(kind);
    if (list != nullptr && !list->empty()) {
      group.withRecords = true;
      group.shown = std::max(store->ShownTable, 1);
      for (const auto& rec : *list) {
        DocumentTableRec table;
        table.hasRecord = true;
        TableRec& stored = table.record;
        stored.TableNo = rec->TableNo;
        stored.Rows = rec->Rows;
        stored.Cols = rec->Cols;
        stored.GridRows = rec->GridRows;
        stored.GridCols = rec->GridCols;
        stored.SumRows = rec->SumRows;
        stored.LeftCol = rec->LeftCol;
        stored.TopRow = rec->TopRow;
        stored.Title = rec->Title;
        stored.SourceFile = rec->SourceFile;
        stored.FirstRun = rec->FirstRun;
        stored.LastRun = rec->LastRun;
        stored.SourceDate = rec->SourceDate;
        stored.EditCol = -1;
        stored.EditRow = -1;
        table.section = SectionOf(kind, rec->Columns, rec->Rows, &rec->RowInfo, newNumbers);
        group.tables.push_back(std::move(table));
      }
    } else if (store->Columns != nullptr) {
      // A window without table records (Arrays, Integral) keeps its grid's
      // widths only in the grid: its columns take them before they are stored.
      store->KeepGridWidths();
      DocumentTableRec table;
      table.section = SectionOf(kind, *store->Columns, TableState.RowsPerKind[kind], store->RowInfo, newNumbers);
      group.tables.push_back(std::move(table));
    }
  }
}

// Marks the variables that a purging save keeps and numbers them; element v
// of the result is the new number of variable v (0 dropped).
std::vector<int16_t> PurgeNumbers(ProblemRec& problem, bool purge) {
  std::vector<int16_t> numbers(static_cast<size_t>(problem.VariableCount) + 1, 0);
  std::vector<uint8_t> inTable(numbers.size(), 0);
  if (const TableList* list = TableListOf(1)) {
    for (const auto& rec : *list)
      for (const auto& column : rec->Columns)
        if (column->VarNo >= 1 && column->VarNo <= problem.VariableCount) inTable[static_cast<size_t>(column->VarNo)] = 1;
  }
  int16_t next = 0;
  for (int32_t v = 1; v <= problem.VariableCount; ++v) {
    VariableRec* var = problem.Variables[static_cast<size_t>(v)].get();
    const bool kept = !purge || (var != nullptr && (var->Column != 0 || inTable[static_cast<size_t>(v)] != 0));
    numbers[static_cast<size_t>(v)] = kept && var != nullptr ? ++next : 0;
    if (var != nullptr) var->PurgeNumber = numbers[static_cast<size_t>(v)];
  }
  return numbers;
}

std::vector<VariableRec> VariablesOf(const ProblemRec& problem, const std::vector<int16_t>& numbers, bool purge) {
  std::vector<VariableRec> variables;
  for (int32_t v = 1; v <= problem.VariableCount; ++v) {
    const VariableRec* var = problem.Variables[static_cast<size_t>(v)].get();
    if (var == nullptr || (purge && numbers[static_cast<size_t>(v)] == 0)) continue;
    VariableRec copy = *var;
    if (purge) {
      for (int16_t* link : {&copy.GuessLink, &copy.LowerLink, &copy.UpperLink}) {
        if (*link >= 1 && *link < static_cast<int16_t>(numbers.size())) *link = numbers[static_cast<size_t>(*link)];
      }
    }
    variables.push_back(std::move(copy));
  }
  return variables;
}

ModuleImageRec ModuleOf(ProblemRec& module) {
  ModuleImageRec image;
  uint8_t* head = image.head.data();
  PutShortString(head, module.Name, kMaxNameLength);
  head[31] = module.FromLibrary;
  // No reader takes the in-use mark, which the next compile sets again:
  // stored, it would make a document just opened save other bytes.
  head[32] = 0;
  head[kAtViewFlags] = module.ViewFlags[0];
  head[kAtViewFlags + 1] = module.ViewFlags[1];
  for (size_t i = 0; i < 6; ++i) {
    head[kAtSlotBytes + i] = module.HeadReserveBytes[i];
    PutInt16(head + kAtSlotInts + 2 * i, module.HeadReserveInts[i]);
    PutExtended(head + kAtSlotValues + kExtendedSize * i, module.HeadReserveValues[i]);
  }
  image.variables = VariablesOf(module, PurgeNumbers(module, false), false);
  return image;
}

// ---- Opening ----

// A string variable's value numbers a text of this session's list, which no
// file carries: its value and guess are stored as line numbers of the string
// constants (0 for no text), which every reader adds to its list, so that a
// document gives back the texts it showed.
class StoredTexts {
 public:
  Extended LineOf(Extended value) {
    if (!(value >= 2)) return 0;
    const std::string text = StringCellText(value);
    // A line cannot hold a line end.
    if (text.find_first_of("\r\n") != std::string::npos) return 0;
    const auto [at, added] = lines_.try_emplace(text, lines_.size() + 1);
    if (added) block_.insert(block_.end(), text.begin(), text.end()), block_.insert(block_.end(), {'\r', '\n'});
    return static_cast<Extended>(at->second);
  }
  void Store(std::vector<VariableRec>& variables) {
    for (VariableRec& var : variables) {
      if (!IsStringVariableName(var.Name)) continue;
      var.Value = LineOf(var.Value);
      var.Guess = LineOf(var.Guess);
      // The image holds line numbers now, which go to the file as they are.
      var.IsString = 0;
    }
  }
  // The section's bytes; empty when no text is stored, which writes the
  // section as one NUL.
  std::vector<uint8_t> Block() const {
    if (block_.empty()) return {};
    std::vector<uint8_t> bytes = block_;
    bytes.push_back(0);
    return bytes;
  }

 private:
  std::unordered_map<std::string, size_t> lines_;
  std::vector<uint8_t> block_;
};

// The text of a stored line number, as a value of this session's list; 1
// (no text) for a number that names no line.
Extended TextOfLine(Extended line, const std::vector<std::string>& lines) {
  if (!(line >= 1) || line > static_cast<Extended>(lines.size()) || line != std::floor(line)) return 1.0;
  return AddStringConstExact(lines[static_cast<size_t>(line) - 1]);
}

VariableRec* PutVariable(ProblemRec& problem, int32_t number, const VariableRec& stored,
                         const std::vector<std::string>& texts) {
  auto var = std::make_unique<VariableRec>();
  VariableRec& v = *var;
  v.Name = stored.Name;
  if (Numbers.SourceDecimalSeparator != Numbers.DecimalSeparator) {
    std::replace(v.Name.begin(), v.Name.end(), Numbers.DecimalSeparator == ',' ? ',' : ';',
                 Numbers.DecimalSeparator == ',' ? ';' : ',');
  }
  v.Value = stored.Value;
  v.Guess = stored.Guess;
  v.Lower = stored.Lower;
  v.Upper = stored.Upper;
  v.Column = stored.Column;
  v.Style = stored.Style;
  v.Digits = stored.Digits;
  v.Units = stored.Units;
  v.GuessLink = stored.GuessLink;
  v.LowerLink = stored.LowerLink;
  v.UpperLink = stored.UpperLink;
  v.ArrayColumn = stored.ArrayColumn;
  v.DisplayCode = stored.DisplayCode;
  v.UpperName = UpperCaseName(v.Name);
  v.Uncertainty = BlankValue;
  v.IsString = IsStringVariableName(v.Name) ? 1 : 0;
  if (v.IsString) {
    v.Value = TextOfLine(stored.Value, texts);
    v.Guess = TextOfLine(stored.Guess, texts);
    v.Style = kStyleString;
  } else if (IsBlank(v.Guess) || std::isnan(static_cast<double>(v.Guess))) {
    v.Guess = 1.0;
  }
  problem.Variables[static_cast<size_t>(number)] = std::move(var);
  return problem.Variables[static_cast<size_t>(number)].get();
}

void PutLetterDefaults(const DocumentImageRec& image) {
  Letters.LetterDefaults = ReadLetterDefaultsImage(image.letterDefaults.data());
  for (LetterDefaultRec& letter : Letters.LetterDefaults) {
    if (!image.header.From(4.3231L)) letter.Style = kStyleAutomatic;
    if (!image.header.From(4.72L)) {
      if (letter.Upper >= 9E98L) letter.Upper = InfinityValue;
      if (letter.Lower <= -9E98L) letter.Lower = -InfinityValue;
    }
  }
}

void PutTableColumns(TableColumnList& columns, const TableSectionRec& section, bool ctrl) {
  for (size_t c = 0; c < columns.size() && c < section.columns.size(); ++c) {
    TableColumn& column = *columns[c];
    const TableSectionColumnRec& stored = section.columns[c];
    if (section.kind == 1) column.VarNo = section.variables[c];
    // An Integral column names its variable; the section holds no number.
    if (section.kind == 4) column.VarNo = FindVariableIndex(stored.name);
    column.Name = stored.name;
    column.ColourIndex = stored.code;
    int32_t width = stored.width;
    if (width < kMinStoredColumnWidth || width > kMaxStoredColumnWidth || ctrl) width = kWidthWhenOdd;
    column.Width = width;
    if (stored.hasFormat) {
      column.Format = stored.format;
      column.IsString = stored.isString ? 1 : 0;
    } else if (section.kind == 1 || section.kind == 4) {
      column.IsString = stored.isString ? 1 : 0;
      if (const VariableRec* var = VariableOf(*MainProblem, column.VarNo)) column.Format = FormatStyle{var->Style, var->Digits};
    }
    for (int32_t r = 1; r <= section.rows && static_cast<size_t>(r) < column.Values.size(); ++r) {
      const size_t at = static_cast<size_t>(r - 1);
      // An empty string is what an empty cell is stored as.
      Extended value = stored.values[at];
      if (stored.stringsStored) value = stored.strings[at].empty() ? BlankValue : AddStringConstExact(stored.strings[at]);
      column.Values[static_cast<size_t>(r)] = value;
      if (static_cast<size_t>(r) < column.States.size()) column.States[static_cast<size_t>(r)] = stored.states[at];
    }
  }
}

void PutTables(const DocumentImageRec& image, bool ctrl) {
  DisposeTableWindows();
  for (int32_t kind = 1; kind <= 4; ++kind) {
    const TableGroupRec& group = image.tables[static_cast<size_t>(kind - 1)];
    TableStore* store = nullptr;
    for (const DocumentTableRec& table : group.tables) {
      std::string title = table.record.Title;
      if (!table.hasRecord) title = kind == 1 ? "Table 1" : kind == 2 ? "Lookup 1" : "";
      store = ApplyTableSection(table.section, title, ctrl, table.hasRecord ? &table.record : nullptr);
      if (store == nullptr) return;
    }
    if (store != nullptr && group.withRecords && group.shown >= 1 && group.shown <= store->TableCount())
      store->ShowTab(group.shown - 1);
  }
}

// String cells that hold numbers of the file's string lines get the numbers
// of those lines in this program's list.
void RemapStringCells(const DocumentImageRec& image) {
  if (image.stringLines.empty()) return;
  std::vector<int32_t> indices;
  for (const std::string& line : image.stringLines) indices.push_back(AddStringConstExact(line));
  for (int32_t kind = 1; kind <= 2; ++kind) {
    const TableGroupRec& group = image.tables[static_cast<size_t>(kind - 1)];
    const TableList* list = TableListOf(kind);
    if (list == nullptr) continue;
    for (size_t t = 0; t < list->size() && t < group.tables.size(); ++t) {
      const TableSectionRec& section = group.tables[t].section;
      for (size_t c = 0; c < (*list)[t]->Columns.size() && c < section.columns.size(); ++c) {
        TableColumn& column = *(*list)[t]->Columns[c];
        if (!column.IsString || section.columns[c].stringsStored) continue;
        for (size_t r = 1; r < column.Values.size(); ++r) {
          const Extended value = column.Values[r];
          if (value >= 1 && value <= static_cast<Extended>(indices.size()) && value == std::floor(value))
            column.Values[r] = indices[static_cast<size_t>(value) - 1];
        }
      }
    }
  }
}

}  // namespace

TableStore* ApplyTableSection(const TableSectionRec& section, const std::string& title, bool ctrl,
                              const TableRec* record) {
  const int32_t kind = section.kind;
  const int32_t cols = static_cast<int32_t>(section.columns.size());
  if (kind == 1) {
    for (int32_t c = 0; c < cols; ++c) TableState.ParametricVars[static_cast<size_t>(c + 1)] = section.variables[static_cast<size_t>(c)];
  }
  if (kind == 3) TableState.RowNumberBase = section.lowestIndex;
  TableStore* store = AddTable(kind, section.rows, cols, title);
  if (store == nullptr || store->Columns == nullptr) return nullptr;
  PutTableColumns(*store->Columns, section, ctrl);
  if (store->RowInfo != nullptr) {
    for (int32_t r = 1; r <= static_cast<int32_t>(section.rowInfo.size()) && r < static_cast<int32_t>(store->RowInfo->size()); ++r) {
      TableRowInfo info = section.rowInfo[static_cast<size_t>(r - 1)];
      if (ctrl && kind == 1) info = TableRowInfo{0, 0};
      (*store->RowInfo)[static_cast<size_t>(r)] = info;
    }
  }
  // A column whose variable is missing is not built: the table may have fewer.
  for (size_t c = 0; c < store->Columns->size(); ++c) {
    if (c + 1 < store->ColWidths.size()) store->ColWidths[c + 1] = (*store->Columns)[c]->Width;
  }
  if (record != nullptr) {
    store->LeftCol = std::max(record->LeftCol, 1);
    store->TopRow = std::max(record->TopRow, 1);
    if (kind == 1) {
      Calc.FirstRun = record->FirstRun;
      Calc.LastRun = record->LastRun;
    }
  }
  store->MultipleTableRefresh();
  if (TableList* list = TableListOf(kind); list != nullptr && !list->empty() && record != nullptr) {
    TableRec& rec = *list->back();
    rec.SourceFile = record->SourceFile;
    rec.SourceDate = record->SourceDate;
    rec.FirstRun = record->FirstRun;
    rec.LastRun = record->LastRun;
  }
  if (kind == 1 && Preferences.TableSumRow != 0) {
    for (int32_t c = 1; c <= static_cast<int32_t>(store->Columns->size()); ++c) store->FillSumAvg(c);
  }
  return store;
}

TableSectionRec ShownTableSection(int32_t kind) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr || store->Columns == nullptr) {
    TableSectionRec none;
    none.kind = kind;
    return none;
  }
  store->MultipleTableRefresh();
  return SectionOf(kind, *store->Columns, TableState.RowsPerKind[kind], store->RowInfo, {});
}

void ApplyVariables(ProblemRec& problem, const std::vector<VariableRec>& variables,
                    const std::vector<std::string>& texts) {
  ClearProblemVariables(&problem);
  problem.Variables.resize(variables.size() + 2);
  problem.VariableCount = static_cast<int16_t>(variables.size());
  ProblemRec* saved = CurrentProblem;
  CurrentProblem = &problem;
  for (size_t i = 0; i < variables.size(); ++i) {
    const VariableRec* var = PutVariable(problem, static_cast<int32_t>(i + 1), variables[i], texts);
    const int32_t slot = HashVariableName(var->UpperName);
    if (slot > 0) problem.NameHash[static_cast<size_t>(slot)] = static_cast<int16_t>(i + 1);
  }
  CurrentProblem = saved;
}

void ApplyModules(const std::vector<ModuleImageRec>& modules, const std::vector<std::string>& texts) {
  for (const ModuleImageRec& stored : modules) {
    const std::string name = GetShortString(stored.head.data(), kMaxNameLength);
    ProblemRec* module = FindOrCreateProblem(name);
    if (module == nullptr) continue;
    module->Name = name;
    module->DefinedInText = 0;
    // No compile has numbered its instances yet.
    module->InstanceCount = -1;
    module->ViewFlags = {stored.head[kAtViewFlags], stored.head[kAtViewFlags + 1]};
    for (size_t i = 0; i < 6; ++i) {
      module->HeadReserveBytes[i] = stored.head[kAtSlotBytes + i];
      module->HeadReserveInts[i] = GetInt16(stored.head.data() + kAtSlotInts + 2 * i);
      module->HeadReserveValues[i] = GetExtended(stored.head.data() + kAtSlotValues + kExtendedSize * i);
    }
    ApplyVariables(*module, stored.variables, texts);
    module->UpperName = UpperCaseName(module->Name);
  }
  CurrentProblem = MainProblem;
}

namespace {

void PutUncertainty(const DocumentImageRec& image) {
  if (image.uncertaintyBlock.empty()) return;
  std::vector<uint8_t> block = image.uncertaintyBlock;
  if (image.header.From(5.146L)) UnpackIntegrationSettings(block);
  UncertaintySettings = ReadUncertaintySettingsImage(block.data());
  for (const UncertaintyEntryRec& entry : image.uncertainties) {
    VariableRec* var = VariableOf(*MainProblem, entry.variable);
    if (var == nullptr) continue;
    var->Uncertainty = entry.uncertainty;
    var->UncertaintySlot = entry.slot;
    var->UncertaintyKind = entry.kind;
    var->RelativeUncertainty = entry.relative;
    var->UncertaintyFlag = entry.flag;
  }
}

std::string EquationsTextOf(const DocumentImageRec& image) {
  return EquationsOfFile(image.text, !image.header.hasModeLetter);
}

void PutPlacement(const DocumentImageRec& image) {
  const DocumentHeaderRec& header = image.header;
  const PlacementSectionRec& placement = image.placement;
  Calc.DiagramWindowOption = true;
  if (placement.records.size() > kParametricPlacement) {
    const PlacementRec& record = placement.records[kParametricPlacement];
    const int32_t rows = TableState.RowsPerKind[1];
    Calc.FirstRun = header.From(5.155L) ? record.extra1 : record.options;
    if (Calc.FirstRun < 1 || Calc.FirstRun > rows) Calc.FirstRun = 1;
    if (header.From(5.155L)) {
      Calc.LastRun = record.extra2;
      if (Calc.LastRun < Calc.FirstRun || Calc.LastRun > rows) Calc.LastRun = rows;
      if (TableFormOf(1) != nullptr) {
        Calc.DiagramWindowOption = (record.options & 4) != 0;
        Calc.StopOnWarningOption = (record.options & 2) != 0;
        Calc.UpdateGuessesOption = (record.options & 1) != 0;
      }
    }
  }
  ThePlacementServices().ApplyPlacement(placement, header);
  // The plot window shows the plot it showed when the document was saved.
  if (header.From(kShownPlotVersion) && placement.records.size() > kPlotPlacement && !PlotsState.PlotList.empty()) {
    int32_t shown = placement.records[kPlotPlacement].options;
    if (shown < 1 || shown > static_cast<int32_t>(PlotsState.PlotList.size())) shown = 1;
    ThePlotWindow().SelectTab(shown - 1);
  }
  // The Solution window is shown again exactly when it was stacked: its
  // values are the document's solution.
  RunState.SolutionAvailable =
      placement.records.size() > kSolutionPlacement && placement.records[kSolutionPlacement].stacking > 0;
  RunState.ResidualsAvailable = false;
}

}  // namespace

void PackIntegrationSettings(std::vector<uint8_t>& block) {
  block.resize(607);
  const IntegrationSettingsRec& s = IntegrationSettings;
  PutExtended(block.data() + kAtFixedSteps, s.InverseFixedSteps);
  PutExtended(block.data() + kAtMaxSteps, s.InverseMaxSteps);
  PutExtended(block.data() + kAtMinSteps, s.InverseMinSteps);
  PutExtended(block.data() + kAtReduce, s.ReduceStepThreshold);
  PutExtended(block.data() + kAtIncrease, s.IncreaseStepThreshold);
  PutInt32(block.data() + kAtOutputInterval, s.OutputInterval);
}

void UnpackIntegrationSettings(std::vector<uint8_t>& block) {
  block.resize(607);
  IntegrationSettingsRec& s = IntegrationSettings;
  s.InverseFixedSteps = GetExtended(block.data() + kAtFixedSteps);
  s.InverseMaxSteps = GetExtended(block.data() + kAtMaxSteps);
  s.InverseMinSteps = GetExtended(block.data() + kAtMinSteps);
  s.ReduceStepThreshold = GetExtended(block.data() + kAtReduce);
  s.IncreaseStepThreshold = GetExtended(block.data() + kAtIncrease);
  s.OutputInterval = GetInt32(block.data() + kAtOutputInterval);
  std::fill(block.begin() + kAtFixedSteps, block.begin() + kAtIncrease + kExtendedSize, 0);
  std::fill(block.begin() + kAtOutputInterval, block.begin() + kAtOutputInterval + 4, 0);
}

std::string EquationsOfFile(std::string text, bool expandLoneReturns) {
  if (TakeSeparatorMark(text) == ',') Numbers.SourceDecimalSeparator = ',';
  if (Numbers.SourceDecimalSeparator != Numbers.DecimalSeparator) ConvertDecimalSeparators(text);
  if (expandLoneReturns) {
    std::string expanded;
    for (size_t i = 0; i < text.size(); ++i) {
      expanded += text[i];
      if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) expanded += '\n';
    }
    text = expanded;
  }
  return text;
}

namespace {

// The modules of a document opened with Ctrl held: not read, as Ctrl asks,
// but not lost either, until a compile has made the equations' own.
std::vector<ModuleImageRec> UnreadModules;

}  // namespace

void ForgetUnreadModules() { UnreadModules.clear(); }

std::vector<ModuleImageRec> CaptureModules() {
  std::vector<ModuleImageRec> modules;
  for (size_t p = 1; p < ProblemList.size(); ++p) {
    ProblemRec& module = *ProblemList[p];
    // A module read from a document counts as the document's until a compile
    // has decided which modules the equations define.
    if (module.FromLibrary == 0 && (module.DefinedInText != 0 || !RunState.CompiledOK))
      modules.push_back(ModuleOf(module));
  }
  if (RunState.CompiledOK) UnreadModules.clear();
  if (modules.empty()) modules = UnreadModules;
  return modules;
}

namespace {

// A document says it holds a solution only by the place of its Solution
// window: a solution that no window showed (a Solve Table, a solve with the
// diagram in front, a closed Solution window) stands behind the shown
// windows, or opening the document would drop it.
void KeepSolutionPlace(PlacementSectionRec& placement) {
  PlacementRec& solution = placement.records[kSolutionPlacement];
  if (!RunState.SolutionAvailable) {
    solution.stacking = 0;
    return;
  }
  if (solution.stacking > 0) return;
  int16_t last = 0;
  for (const PlacementRec& record : placement.records) last = std::max(last, record.stacking);
  solution.stacking = static_cast<int16_t>(last + 1);
}

}  // namespace

DocumentImageRec CaptureDocument(bool purge) {
  DocumentImageRec image;
  // Plots (their texts and contour curves) and the diagram's fields hold
  // variable numbers that the plot and diagram sections do not renumber, so
  // they keep every variable.
  if (!PlotsState.PlotList.empty() || DiagramHasField(TheDiagram(), true)) purge = false;
  image.header.complexMode = Preferences.ComplexMode != 0;
  image.header.decimalComma = Numbers.DecimalSeparator != '.';
  image.header.landscape = PrinterSetup.installed && PrinterSetup.landscape;
  image.text = TheDocumentWindow().EquationsText();
  WriteUnitSettingsImage(UnitSettings, image.unitSettings.data());
  WriteStopCriteriaImage(StopCriteria, image.stopCriteria.data());
  image.letterDefaults.resize(kLetterDefaultsImageSize);
  WriteLetterDefaultsImage(Letters.LetterDefaults, image.letterDefaults.data());

  std::vector<int16_t> numbers;
  if (MainProblem != nullptr) {
    numbers = PurgeNumbers(*MainProblem, purge);
    image.variables = VariablesOf(*MainProblem, numbers, purge);
    if (!purge) KeepInputsAsGuesses(TheDiagram(), image.variables);
  }
  CaptureTables(image, purge ? numbers : std::vector<int16_t>{});
  image.carried.plots = WritePlots();
  image.carried.plotsKept = !image.carried.plots.empty();
  ThePlacementServices().NoteOpenDiagramWindows(TheDiagram());
  image.carried.diagram =
      WriteDiagramSections(TheDiagram(), ZolTextFromPath(MainDocument.DocumentName.filename()));
  image.carried.diagramKept = true;
  // The Min/Max choice names its variables by number, as the tables do: a
  // purge renumbers them, and a variable it drops is named by none.
  MinMaxSettingsRec minMax = MinMaxSettings;
  if (purge && !numbers.empty()) {
    const auto renumbered = [&numbers](int16_t v) {
      return v >= 1 && v < static_cast<int32_t>(numbers.size()) ? numbers[static_cast<size_t>(v)] : int16_t{0};
    };
    minMax.Objective = renumbered(minMax.Objective);
    for (int32_t k = 0; k < minMax.IndependentCount && k < kMaxIndependentVars; ++k)
      minMax.Independent[k] = renumbered(minMax.Independent[k]);
  }
  WriteMinMaxSettingsImage(minMax, image.minMax.data());
  image.minMax[kAtMinMaxSolution] = RunState.SolutionAvailable && SolutionRun.MinMaxMode ? 1 : 0;

  image.placement = ThePlacementServices().CollectPlacement();
  image.placement.records.resize(kPlacementSlots);
  KeepSolutionPlace(image.placement);
  PlacementRec& parametric = image.placement.records[kParametricPlacement];
  if (TableFormOf(1) != nullptr) {
    parametric.extra1 = static_cast<int16_t>(Calc.FirstRun);
    parametric.extra2 = static_cast<int16_t>(Calc.LastRun);
    parametric.options = static_cast<int16_t>((Calc.UpdateGuessesOption ? 1 : 0) | (Calc.StopOnWarningOption ? 2 : 0) |
                                              (Calc.DiagramWindowOption ? 4 : 0));
  }
  const int32_t shownTab = ThePlotWindow().TabIndex;
  if (shownTab >= 0 && shownTab < static_cast<int32_t>(PlotsState.PlotList.size())) {
    image.placement.records[kPlotPlacement].options = static_cast<int16_t>(shownTab + 1);
  }

  image.modules = CaptureModules();
  StoredTexts texts;
  texts.Store(image.variables);
  for (ModuleImageRec& module : image.modules) texts.Store(module.variables);
  image.carried.diagram.stringBlock = texts.Block();

  image.uncertaintyBlock.resize(607);
  WriteUncertaintySettingsImage(UncertaintySettings, image.uncertaintyBlock.data());
  PackIntegrationSettings(image.uncertaintyBlock);
  if (!purge && MainProblem != nullptr) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
      const VariableRec* var = VariableOf(*MainProblem, v);
      if (var == nullptr || IsBlank(var->Uncertainty)) continue;
      image.uncertainties.push_back(UncertaintyEntryRec{v, var->Uncertainty, var->UncertaintySlot, var->UncertaintyKind,
                                                        var->RelativeUncertainty, var->UncertaintyFlag});
    }
  }
  image.hasColours = true;
  image.colours = CustomColourStrings();
  return image;
}

void ApplyDocument(const DocumentImageRec& image, const ApplyOptionsRec& options) {
  const DocumentHeaderRec& header = image.header;
  if (!RunState.LoadingLibrary) UnreadModules = options.skipExtras ? image.modules : std::vector<ModuleImageRec>{};
  if (header.hasModeLetter) {
    Preferences.ComplexMode = header.complexMode ? 1 : 0;
    if (MainProblem != nullptr) MainProblem->ComplexMode = Preferences.ComplexMode;
    if (PrinterSetup.installed) PrinterSetup.landscape = header.landscape;
  }
  Numbers.SourceDecimalSeparator = header.decimalComma ? ',' : '.';
  TheDocumentWindow().SetEquationsText(EquationsTextOf(image));
  UnitSettings = ReadUnitSettingsImage(image.unitSettings.data());
  UnitSettingsChanged();
  StopCriteria = ReadStopCriteriaImage(image.stopCriteria.data());
  PutLetterDefaults(image);
  if (MainProblem == nullptr) CreateMainProblem();
  // Files of older versions hold no stored texts; their lines are other
  // strings, and their string variables start without a value.
  const std::vector<std::string> texts = header.From(kStoredTextsVersion) ? image.stringLines : std::vector<std::string>{};
  ApplyVariables(*MainProblem, image.variables, texts);
  CurrentProblem = MainProblem;
  PutTables(image, options.skipExtras);
  if (options.tablesOnly || image.endsAtPlots) return;
  // The plots and the diagram go to their windows' records; only the string
  // constants block waits for the next save.
  // A plot that found no memory for its values ends the reading.
  if (!ReadPlots(image.carried.plots, header)) return;
  ReadDiagramSections(image.carried.diagram, header, TheDiagram(), DiagramSourceRec{image.stringLines, options.folder});
  MinMaxSettings = ReadMinMaxSettingsImage(image.minMax.data());
  // A mark of the solution, not a setting: it goes to no other file.
  const bool minMaxSolution = image.minMax[kAtMinMaxSolution] == 1;
  MinMaxSettings.Reserved[0] = 0;
  PutPlacement(image);
  if (RunState.SolutionAvailable && minMaxSolution) NoteMinMaxRun();
  RemapStringCells(image);
  if (options.skipExtras) return;
  ApplyModules(image.modules, texts);
  PutUncertainty(image);
  if (image.hasColours) ApplyCustomColourStrings(image.colours);
}
