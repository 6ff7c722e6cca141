// The $INTEGRALTABLE order carried out before a solve: the integration
// variable's slot learns which variables to tabulate and how far apart the
// rows are, and a fresh Integral table gets one column for each of them.
#include "tables/IntegralTableSetup.h"

#include <string>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/LineHandlers.h"
#include "language/ListItems.h"
#include "language/OutputOrders.h"
#include "language/ProblemData.h"
#include "language/SolverServices.h"
#include "language/VariableFormat.h"
#include "language/VariableLookup.h"
#include "platform/Platform.h"
#include "solver/Integration.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

// Variables one slot can list besides its integration variable.
constexpr int32_t kMaxListedVariables = 500;
constexpr int32_t kIntegralTableRows = 21;

std::string LeftTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The directive is refused: the solve does not go on.
void Refuse(int32_t message, int32_t kind) {
  ShowMessageKind(GetMessageText(message), kind, true);
  ErrCode = kMsgCancelled;
}

// The directive is dropped with a warning until the next compile.
void Drop(int32_t message, const std::string& name) {
  ErrParam[1] = name;
  ShowMessageKind(GetMessageText(message), kKindWarning, true);
  OutputOrders.IntegralTableSpec.clear();
}

void AddIntegralTableVariable(IntegrationSlotRec& slot, std::string name) {
  // Never cut: the first 30 characters of a longer name may be another
  // variable's whole name.
  TrimShortStr(name, std::string::npos);
  if (name.find_first_of("+-*/") != std::string::npos) {
    Refuse(kMsgIntegralTableSyntax, kKindError);
    return;
  }
  int32_t v = FindVariableIndex(name);
  // In complex mode a name stands for its real part.
  if (v == 0 && MainProblem->ComplexMode && name.size() + 2 <= kMaxNameLength) v = FindVariableIndex(name + "_r");
  if (v == 0) {
    ErrParam[1] = name;
    // Nobody can answer in a run without a person: the name stops the job
    // as itself, not as a cancel nobody gave.
    if (NobodyToAsk()) {
      ErrCode = kMsgIntegralTableMissing;
      return;
    }
    if (ShowMessageKind(GetMessageText(kMsgIntegralTableMissing), kKindWarningOkCancel, true) != kButtonOk)
      ErrCode = kMsgCancelled;
    return;
  }
  if (slot.OutputCount == kMaxListedVariables) {
    Refuse(kMsgIntegralTableSyntax, kKindWarning);
    return;
  }
  ++slot.OutputCount;
  slot.OutputVars.push_back(static_cast<int16_t>(v));
  slot.OutputRow = 0;
}

void AddIntegralTableArray(IntegrationSlotRec& slot, const std::string& range) {
  ForEachArrayElement(range, [&slot](const std::string& name) { AddIntegralTableVariable(slot, name); });
  if (ErrCode > 0 && ErrCode != kMsgCancelled) Refuse(ErrCode, kKindError);
}

void CreateIntegralTable(const IntegrationSlotRec& slot, int32_t k) {
  TableState.TableForms[kIntegralTable].reset();
  TableStore* table = AddTable(kIntegralTable, kIntegralTableRows, slot.OutputCount + 1, std::string());
  if (!table || ErrCode != 0 || !table->Columns) return;
  ThePlatform().ProcessPendingEvents();
  table->IntegralSlot = k;
  int32_t i = 0;
  for (auto& column : *table->Columns) {
    if (i > slot.OutputCount) break;
    column->VarNo = slot.OutputVars[static_cast<size_t>(i++)];
    if (const VariableRec* var = VariableOf(*MainProblem, column->VarNo)) {
      column->Name = var->Name.substr(0, kMaxNameLength);
      column->Format = VariableFormat(*var);
      column->IsString = var->IsString;
    }
  }
}

}  // namespace

void SetupIntegralTable() {
  if (OutputOrders.IntegralTableSpec.empty()) return;
  IntegralTableSpecParts parts;
  SplitIntegralTableSpec(OutputOrders.IntegralTableSpec, parts);
  std::string rest = parts.list;
  const std::string& name = parts.name;
  Extended increment = 0;
  if (parts.hasIncrement) {
    bool ok = false;
    increment = ParseNumber(parts.incrementText, ok);
    if (!ok) {
      Drop(kMsgIntegralTableIncrement, parts.incrementText);
      return;
    }
  }

  CurrentProblem = MainProblem;
  int32_t v = FindVariableIndex(name);
  if (v == 0 && MainProblem->ComplexMode && name.size() + 2 <= kMaxNameLength) v = FindVariableIndex(name + "_r");
  TheSolver().CountIntegrals(MainProblem->Work.IntegralCount);
  const int32_t k = v == 0 ? 0 : FindIntegrationVariable(v);
  if (k == 0) {
    // Nobody in a run without a person reads the warning: the job would go
    // on without the table it asked for.
    if (NobodyToAsk()) {
      ErrParam[1] = name;
      ErrCode = kMsgIntegralTableVariable;
      return;
    }
    Drop(kMsgIntegralTableVariable, name);
    return;
  }
  IntegrationSlotRec& slot = IntegrationSlot(*MainProblem, k);
  slot.OutputCount = 0;
  slot.OutputVars.assign(1, static_cast<int16_t>(v));
  slot.OutputIncrement = increment;

  do {
    const std::string item = TakeListItem(rest);
    if (item.empty()) {
      if (slot.OutputCount == 0) Refuse(kMsgIntegralTableSyntax, kKindWarning);
      if (rest.empty()) break;
      if (rest[0] == Numbers.ArgSeparator) rest = LeftTrim(rest.substr(1));
      continue;
    }
    if (item.find("..") != std::string::npos)
      AddIntegralTableArray(slot, item);
    else
      AddIntegralTableVariable(slot, item);
  } while (!rest.empty() && ErrCode <= 0);

  if (slot.OutputCount > 0 && ErrCode <= 0) CreateIntegralTable(slot, k);
}
