#include "solver/SolverState.h"

#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "solver/SolverServices.h"
#include "solver/SolverSettings.h"

void ResetSolverState() {
  ResetSearchSettings();
  ResetMinMaxCounters();
  StopCriteria = StopCriteriaRec{};
  DefaultStopCriteria = StopCriteriaRec{};
  IntegrationSettings = IntegrationSettingsRec{};
  InstallSolverServices(nullptr);
}
