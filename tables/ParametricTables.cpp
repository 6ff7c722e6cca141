#include "tables/ParametricTables.h"

#include <algorithm>
#include <memory>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "results/DisplayCode.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kParametricWindow = 4;

VariableRec* MainVariable(int32_t v) { return MainProblem != nullptr ? VariableOf(*MainProblem, v) : nullptr; }

}  // namespace

std::string NewTableTitle(const std::string& name) {
  int32_t number = 0;
  const TableStore* store = TableFormOf(kParametricTable);
  return store != nullptr && store->ExistingName(name, number) ? name + "(copy)" : name;
}

void CreateParametricTable(int32_t runs, const std::string& name) {
  const int32_t count = std::clamp(TableState.ParametricVarCount, 0, kMaxParametricColumns);
  // The run range goes to the new table only once it is made: until then the
  // range is the shown table's own, and adding a tab stores it with that table.
  TableStore* store = TableFormOf(kParametricTable);
  int32_t replaced = 0;
  if (store != nullptr && !store->ExistingName(name, replaced)) replaced = 0;
  store = AddTable(kParametricTable, runs, count, name);
  if (store == nullptr || ErrCode != 0) return;
  if (replaced > 0) {
    // The new table takes the old one's place, so the lines that name the
    // table go on finding it there.
    store->DeleteSingleTable(replaced);
    store->ChangeTabInfo(name, replaced);
    store->MultipleTableRefresh();
  }
  TableState.ParametricVarCount = TableState.ColsPerKind[kParametricTable];
  RunState.DocumentSaved = false;
}

bool SetParametricColumns(TableStore& store, const std::vector<int32_t>& variables) {
  if (store.Columns == nullptr) return false;
  TableColumnList& old = *store.Columns;
  for (const auto& column : old) column->OldVarNo = 0;
  for (size_t h = 0; h < variables.size(); ++h) {
    for (const auto& column : old) {
      if (column->VarNo == variables[h] && column->OldVarNo == 0) {
        column->OldVarNo = static_cast<int32_t>(h) + 1;
        break;
      }
    }
  }
  const int32_t rows = TableState.RowsPerKind[kParametricTable];
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(variables.size()), kMaxParametricColumns);
  // The new columns are all made before any old one is given up.
  TableColumnList built;
  for (int32_t i = 1; i <= n; ++i) {
    auto kept = std::find_if(old.begin(), old.end(), [i](const auto& c) { return c && c->OldVarNo == i; });
    if (kept != old.end()) {
      built.push_back(nullptr);
      continue;
    }
    std::unique_ptr<TableColumn> column = NewTableColumn(rows + 1, kParametricWindow);
    if (!column) {
      ShowMessageKind(GetMessageText(kMsgNoMemoryForOperation), kKindError, true);
      ErrCode = kMsgNoMemoryForOperation;
      return false;
    }
    column->VarNo = variables[static_cast<size_t>(i - 1)];
    column->Width = store.DefaultColWidth;
    if (const VariableRec* var = MainVariable(column->VarNo)) {
      column->Name = var->Name.substr(0, kMaxNameLength);
      column->Format = VariableFormat(*var);
      column->IsString = var->IsString;
    }
    built.push_back(std::move(column));
  }
  for (int32_t i = 1; i <= n; ++i) {
    std::unique_ptr<TableColumn>& slot = built[static_cast<size_t>(i - 1)];
    if (!slot) {
      auto kept = std::find_if(old.begin(), old.end(), [i](const auto& c) { return c && c->OldVarNo == i; });
      slot = std::move(*kept);
    }
    slot->ColumnNo = i;
    TableState.ParametricVars[static_cast<size_t>(i)] = static_cast<int16_t>(slot->VarNo);
  }
  old = std::move(built);
  TableState.ColsPerKind[kParametricTable] = n;
  TableState.ParametricVarCount = n;
  store.GridCols = n + 1;
  store.ColWidths.assign(static_cast<size_t>(n + 1), store.DefaultColWidth);
  store.ColWidths[0] = store.LabelWidth;
  for (const auto& column : old) {
    if (column->Width > 0) store.ColWidths[static_cast<size_t>(column->ColumnNo)] = column->Width;
  }
  store.Selection = {1, 1, 1, 1};
  store.CurCol = std::min(store.CurCol, std::max(n, 1));
  store.LeftCol = 1;
  RunState.DocumentSaved = false;
  ++store.Height;
  if (store.View != nullptr) {
    store.View->Relayout();
    store.View->ShowInFront();
    store.View->Repaint();
  }
  return true;
}

void RematchParametricColumns() {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || store->Columns == nullptr || MainProblem == nullptr) return;
  for (const auto& column : *store->Columns) {
    if (column->VarNo < 1 || column->VarNo > MainProblem->VariableCount || MainVariable(column->VarNo) == nullptr) {
      column->Name = "??";
      ErrorBeep();
    } else {
      column->Name = MainVariable(column->VarNo)->Name.substr(0, kMaxNameLength);
    }
  }
  if (store->View != nullptr) store->View->Repaint();
}

std::vector<RunInputRec> RunInputs(int32_t run) {
  std::vector<RunInputRec> inputs;
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr || store->Columns == nullptr || run < 1) return inputs;
  for (int32_t i = 1; i <= TableState.ColsPerKind[kParametricTable]; ++i) {
    const TableColumn* column = FindColumn(*store->Columns, i);
    const size_t row = static_cast<size_t>(run);
    if (column == nullptr || row >= column->States.size() || row >= column->Values.size() || column->States[row] == 0)
      continue;
    inputs.push_back({column->VarNo, column->Values[row]});
  }
  return inputs;
}

std::vector<int32_t> RunOutputVariables(int32_t run) {
  const std::vector<RunInputRec> inputs = RunInputs(run);
  std::vector<int32_t> outputs;
  for (const int16_t v : TableState.ParametricVars) {
    if (v <= 0) continue;
    if (std::none_of(inputs.begin(), inputs.end(), [v](const RunInputRec& in) { return in.Variable == v; }))
      outputs.push_back(v);
  }
  return outputs;
}

std::string NewTableMacroLine(const std::string& name, int32_t runs, const std::vector<int32_t>& variables) {
  std::string line = "NewTable '" + name + "'" + "  Runs=" + IntToShortStr(runs) + " ";
  for (const int32_t v : variables) {
    if (const VariableRec* var = MainVariable(v)) line += var->Name + " ";
  }
  return line;
}
