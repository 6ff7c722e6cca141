#include "frame/SolveTableConnections.h"

#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "solver/Integration.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "solver/Uncertainty.h"
#include "tables/SolveTableHooks.h"
#include "tables/TableStore.h"

void ConnectSolveTableHooks() {
  SolveTableHooks.IntegrationStep = [](IntegralNode& node) { IntegrationStep(node); };
  SolveTableHooks.PrepareMinMaxTable = [] { ResetMinMaxCounters(); };
  SolveTableHooks.FindMinMax = [] { FindMinMax(); };
  SolveTableHooks.PropagateRunUncertainty = [](int32_t run) {
    PropagatePartials(LimitMoves::Refused);
    TableStore* table = TableFormOf(kParametricTable);
    const VariableRec* result = MainProblem != nullptr ? VariableOf(*MainProblem, UncertaintySettings.CalculatedVar)
                                                       : nullptr;
    if (ErrCode > 0 || table == nullptr || result == nullptr || run < 1) return;
    if (table->UncertaintyValues.size() < static_cast<size_t>(run)) table->UncertaintyValues.resize(run, BlankValue);
    table->UncertaintyValues[static_cast<size_t>(run - 1)] = result->Uncertainty;
  };
}
