#include "solver/SolverState.h"

#include "foundation/SolverSettings.h"
#include "language/SolverServices.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"

void ResetSolverState() {
  ResetSearchSettings();
  ResetMinMaxCounters();
  StopCriteria = StopCriteriaRec{};
  DefaultStopCriteria = StopCriteriaRec{};
  IntegrationSettings = IntegrationSettingsRec{};
  SolverWindows = {};
  InstallSolverServices(nullptr);
}
