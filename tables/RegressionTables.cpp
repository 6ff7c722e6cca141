#include "tables/RegressionTables.h"

#include <algorithm>

#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

std::vector<std::string> RegressionColumnTexts(const TableStore& store) {
  std::vector<std::string> texts;
  if (!store.Columns) return texts;
  for (const auto& column : *store.Columns) {
    std::string text;
    if (ColumnsShowVariables(store.TableKind)) {
      // The Integral table's variables are the main program's.
      ProblemRec* problem = store.TableKind == kIntegralTable ? MainProblem : CurrentProblem;
      const size_t v = static_cast<size_t>(column->VarNo);
      if (problem && v > 0 && v < problem->Variables.size() && problem->Variables[v])
        text = problem->Variables[v]->Name;
    } else {
      text = column->Name.substr(0, column->Name.find('\r'));
    }
    texts.push_back(text);
  }
  return texts;
}

RegressionRowRangeRec RegressionRowRange(int32_t kind) {
  RegressionRowRangeRec range;
  const int32_t rows = std::max(TableState.RowsPerKind[kind], 1);
  range.SpinMax = range.MaxRow = rows;
  if (kind == kParametricTable) {
    range.MinRow = std::max(Calc.FirstRun, 1);
    range.MaxRow = std::clamp(Calc.LastRun, range.MinRow, rows);
  } else if (kind == kArraysTable) {
    const int32_t base = TableState.RowNumberBase;
    range.SpinMin = range.MinRow = base;
    range.SpinMax = range.MaxRow = rows + base - 1;
    range.RowOffset = 1 - base;
  }
  return range;
}
