#include "frame/LayerHooks.h"

#include "language/IntegralNode.h"
#include "language/LanguageHooks.h"
#include "language/ProblemData.h"
#include "plots/PlotModel.h"
#include "real_fluids/MartinHouRecords.h"
#include "solver/EvalFrame.h"
#include "solver/ExternalInvoke.h"
#include "solver/Integration.h"
#include "substances/SubstanceFiles.h"
#include "tables/IntegralTableRows.h"
#include "tables/IntegralTableSetup.h"
#include "tables/TableReshape.h"

void ConnectLayerHooks() {
  LanguageHooks.SetupIntegralTable = SetupIntegralTable;
  LanguageHooks.ExternalRoutineExample = ExternalRoutineExample;
  IntegralTableHooks.Present = IntegralTablePresent;
  IntegralTableHooks.Size = SizeIntegralTableRows;
  IntegralTableHooks.WriteRow = WriteIntegralRow;
  IntegralTableHooks.Value = IntegralValueFromTable;
  FluidFileRegistered = ClearMHCoefficientSlot;
  CurvesFollowColumns = [](int32_t kind, const ColumnMoves& moves) { RenumberTableCurves(kind, moves); };
}
