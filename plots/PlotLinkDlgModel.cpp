#include "plots/PlotLinkDlgModel.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "language/TableServices.h"
#include "platform/Platform.h"
#include "plots/PlotSetup.h"
#include "tables/TablePrintLayout.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr size_t kMaxMissingFor = 47;

}  // namespace

void CurveLinkModel::Preset(const PlotLine& c) {
  TableKind = c.Source;
  FirstRow = c.FirstRow;
  LastRow = c.LastRow;
  TableNumber = c.TableIndex;
  Table = c.Source == kParametricTable || c.Source == kLookupTable ? c.Table : nullptr;
  XColumn = c.XColumn;
  YColumn = c.YColumn;
}

void CurveLinkModel::FormActivate() {
  remembered_ = {};
  kindChosen_ = false;
  WhichTableItems.clear();
  for (int32_t kind = 1; kind <= 4; ++kind) {
    const TableStore* store = TableFormOf(kind);
    if (store == nullptr) continue;
    WhichTableItems.push_back({store->Caption.empty() ? TablePrintTitle(kind, "") : store->Caption, kind});
  }
  if (WhichTableItems.empty()) return;
  WhichTableIndex = 0;
  for (size_t i = 0; i < WhichTableItems.size(); ++i) {
    if (WhichTableItems[i].Kind == TableKind) WhichTableIndex = static_cast<int32_t>(i);
  }
  TableKind = WhichTableItems[static_cast<size_t>(WhichTableIndex)].Kind;
  kindChosen_ = true;
  TableStore& store = *TableFormOf(TableKind);
  LastRowMax = std::max(TableState.RowsPerKind[static_cast<size_t>(TableKind)], 1);
  TableIDShown = store.TabsOffered();
  if (TableIDShown) {
    TableIDItems = store.TabTitles();
    const int32_t preset = TableNumber - 1;
    TableIDBoxChange(preset >= 0 && preset < static_cast<int32_t>(TableIDItems.size()) ? preset : 0);
  }
  FirstRow = std::clamp(FirstRow, 1, LastRowMax);
  LastRow = std::clamp(LastRow, 1, LastRowMax);
  SetXList();
  SetYList();
  auto itemOf = [&](int32_t column, bool lastWhenMissing) {
    if (!ColumnsShowVariables(TableKind))
      return std::clamp(column - 1, 0, std::max<int32_t>(0, static_cast<int32_t>(XItems.size()) - 1));
    const TableColumnList* columns = store.Columns;
    if (columns != nullptr) {
      for (size_t i = 0; i < columns->size(); ++i) {
        if ((*columns)[i]->VarNo == column) return static_cast<int32_t>(i);
      }
    }
    return lastWhenMissing ? static_cast<int32_t>(XItems.size()) - 1 : 0;
  };
  XIndex = itemOf(XColumn, TableKind == kIntegralTable);
  YIndex = itemOf(YColumn, TableKind == kIntegralTable);
}

void CurveLinkModel::TableIDBoxChange(int32_t index) {
  TableStore* store = TableFormOf(TableKind);
  if (store == nullptr) return;
  TableIDIndex = index;
  store->TabIndex = index;
  store->TabControl1Change();
  LastRowMax = std::max(TableState.RowsPerKind[static_cast<size_t>(TableKind)], 1);
  const int32_t x = XIndex, y = YIndex;
  SetXList();
  SetYList();
  if (x >= 0 && x < static_cast<int32_t>(XItems.size())) XIndex = x;
  if (y >= 0 && y < static_cast<int32_t>(YItems.size())) YIndex = y;
}

void CurveLinkModel::WhichTableBoxChange(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(WhichTableItems.size())) return;
  if (kindChosen_ && TableIDShown) remembered_[static_cast<size_t>(TableKind)] = TableIDIndex;
  TableKind = WhichTableItems[static_cast<size_t>(index)].Kind;
  WhichTableIndex = index;
  kindChosen_ = true;
  XIndex = YIndex = -1;
  TableIDFill();
  SetXList();
  SetYList();
}

void CurveLinkModel::TableIDFill() {
  TableStore* store = TableFormOf(TableKind);
  if (store == nullptr) return;
  TableIDShown = store->TabsOffered();
  if (!TableIDShown) return;
  TableIDItems = store->TabTitles();
  TableIDBoxChange(remembered_[static_cast<size_t>(TableKind)]);
}

void CurveLinkModel::SetXList() {
  XItems.clear();
  const TableStore* store = TableFormOf(TableKind);
  if (store == nullptr) return;
  if (TableKind == kParametricTable) {
    for (int32_t i = 1; i <= TableState.ColsPerKind[kParametricTable]; ++i)
      XItems.push_back(PlotVariableName(TableState.ParametricVars[static_cast<size_t>(i)]));
  } else if (store->Columns != nullptr) {
    for (const auto& c : *store->Columns)
      XItems.push_back(TableKind == kIntegralTable ? PlotVariableName(c->VarNo) : ColumnHeading(c->Name));
  }
  if (XIndex < 0 && !XItems.empty()) XIndex = 0;
}

void CurveLinkModel::SetYList() {
  const int32_t x = XIndex;
  SetXList();
  YItems = XItems;
  XIndex = x < 0 && !XItems.empty() ? 0 : x;
  YIndex = YItems.empty() ? -1 : 0;
}

bool CurveLinkModel::TakeColumn(int32_t index, bool y, int32_t& column) {
  TableStore* store = TableFormOf(TableKind);
  if (store == nullptr || store->Columns == nullptr || index < 0) return false;
  const TableColumn* found = nullptr;
  std::string name;
  if (TableKind == kParametricTable) {
    column = TableState.ParametricVars[static_cast<size_t>(index + 1)];
    name = PlotVariableName(column);
    for (const auto& c : *store->Columns) {
      if (c->VarNo == column) found = c.get();
    }
    if (found == nullptr) {
      ShowMessageKind(y ? ("Missing data for " + name).substr(0, kMaxMissingFor) : "Missing data", kKindError, true);
      return false;
    }
  } else if (TableKind == kIntegralTable) {
    if (index >= static_cast<int32_t>(store->Columns->size())) return false;
    column = (*store->Columns)[static_cast<size_t>(index)]->VarNo;
    return true;
  } else {
    column = index + 1;
    found = FindColumn(*store->Columns, column);
    if (found == nullptr) return true;
    name = found->Name;
  }
  for (int32_t r = FirstRow; r <= LastRow; ++r) {
    if (static_cast<size_t>(r) >= found->Values.size() || found->Values[static_cast<size_t>(r)] != BlankValue) continue;
    ErrParam[1] = std::to_string(r) + " for " + name + ".  Continue?";
    return ShowMessageKind(GetMessageText(kMsgMissingData), kKindWarningYesNo, true) == kButtonYes;
  }
  return true;
}

bool CurveLinkModel::OKBtnClick() {
  if (WhichTableIndex < 0) return false;
  TableKind = WhichTableItems[static_cast<size_t>(WhichTableIndex)].Kind;
  TableStore* store = TableFormOf(TableKind);
  if (store == nullptr) return false;
  const int32_t rows = std::max(TableState.RowsPerKind[static_cast<size_t>(TableKind)], 1);
  FirstRow = std::clamp(FirstRow, 1, rows);
  LastRow = std::clamp(LastRow, 1, rows);
  const int32_t i = TableIDShown ? std::max(TableIDIndex, 0) : 0;
  if (TableKind == kParametricTable || TableKind == kLookupTable) {
    TableList* list = TableListOf(TableKind);
    Table = list != nullptr && i < static_cast<int32_t>(list->size()) ? (*list)[static_cast<size_t>(i)].get() : nullptr;
    TableNumber = i + 1;
  } else if (TableKind == kIntegralTable) {
    TableNumber = std::max(store->TabIndex, 0) + 1;
    Table = nullptr;
  } else {
    Table = nullptr;
  }
  int32_t x = 0, y = 0;
  if (!TakeColumn(XIndex, false, x)) return false;
  XName = AxisNameOfItem(XItems, XIndex);
  if (!TakeColumn(YIndex, true, y)) return false;
  YName = AxisNameOfItem(YItems, YIndex);
  XColumn = x;
  YColumn = y;
  return true;
}

LinkEditRec CurveLinkModel::Result() const {
  LinkEditRec e;
  e.Source = static_cast<int16_t>(TableKind);
  e.TableIndex = TableNumber;
  e.Table = Table;
  e.FirstRow = static_cast<int16_t>(FirstRow);
  e.LastRow = static_cast<int16_t>(LastRow);
  e.XColumn = static_cast<int16_t>(XColumn);
  e.YColumn = static_cast<int16_t>(YColumn);
  e.XName = XName;
  e.YName = YName;
  return e;
}
