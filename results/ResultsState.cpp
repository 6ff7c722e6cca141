#include "results/ResultsState.h"

#include "language/LetterDefaults.h"
#include "results/DefaultVarInfo.h"
#include "results/FormattedPage.h"
#include "results/SolutionOutput.h"
#include "results/SolutionState.h"
#include "results/VarInfoModel.h"

void ResetResultsState() {
  SolutionState = SolutionStateRec{};
  SolutionRun = SolutionRunRec{};
  Letters = {};
  VarInfoOptions = {};
  // Installed by the main window, which a new start has not made yet.
  RefreshAfterVarInfo = nullptr;
  ForgetEquationOffsets();
}
