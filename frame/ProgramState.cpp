#include "frame/ProgramState.h"

#include "diagram/DiagramContent.h"
#include "documents/DocumentsState.h"
#include "foundation/Globals.h"
#include "foundation/UnitSettings.h"
#include "frame/ChildWindows.h"
#include "frame/CommandServer.h"
#include "frame/ExternalLibraries.h"
#include "frame/LayerHooks.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "frame/UserLibraries.h"
#include "language/LanguageState.h"
#include "plots/PlotModel.h"
#include "real_fluids/RealFluidsState.h"
#include "results/ResultsState.h"
#include "solver/SolverState.h"
#include "substances/SubstancesState.h"
#include "tables/TableState.h"

void ResetFrameState() {
  ServerState = {};
  // The main window that installed its hooks is gone.
  MainWindowState = {};
  Children = {};
  FrameDialogs = {};
  ClearAllWindows = ClearAllWindowsRec{};
  ReleaseExternalLibraries();
}

void ResetProgramState() {
  // From the top down: the windows' and documents' state refers to the
  // tables, plots and problem below it, which go after it.
  ResetFrameState();
  ResetDocumentsState();
  ResetDiagramState();
  ResetPlotsState();
  ResetTablesState();
  ResetResultsState();
  ResetSolverState();
  ResetLanguageState();
  ResetRealFluidsState();
  ResetSubstancesState();
  ResetFoundationState();
  ResetFoundationServices();
  // The connections start-up makes between the layers.
  ConnectLayerHooks();
  // Caches that hold values in the user's units (property states, plotted
  // substances) follow the settings just reset.
  UnitSettingsChanged();
}
