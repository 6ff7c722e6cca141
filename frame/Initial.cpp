#include "frame/Initial.h"
#include "frame/SolveTableConnections.h"
#include "frame/UserLibraries.h"

#include "diagram/DiagramButtons.h"
#include "documents/DistributableWriter.h"
#include "documents/DocumentSeams.h"
#include "documents/EmbeddedDocuments.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/CalcProgressSource.h"
#include "frame/Defaults.h"
#include "frame/DocumentCommands.h"
#include "frame/LayerHooks.h"
#include "language/BuiltinFunctions.h"
#include "language/CharacterSets.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/UnitsTable.h"
#include "platform/Platform.h"
#include "plots/ContourSetup.h"
#include "plots/PlotHotWire.h"
#include "plots/PropPlotDialog.h"
#include "real_fluids/FluidState.h"
#include "solver/SolverInstall.h"
#include "substances/SubstanceTable.h"
#include "tables/CurveFitSettings.h"
#include "tables/WindowTableServices.h"

bool InitializeProgram() {
  PrintState.PreviewActive = false;
  Numbers.StartDecimalSeparator = ThePlatform().LocaleDecimalSeparator();
  Program.VersionString = "6.111";

  // Numbers are read and written with the point or the comma only.
  char separator = Numbers.StartDecimalSeparator;
  if (separator != '.' && separator != ',') {
    ShowMessageKind(GetMessageText(kMsgDecimalSeparatorReplaced), kKindWarning, true);
    separator = ',';
  }
  Numbers.DecimalSeparator = separator;
  BuildCharacterSets(separator);

  // The folders below the documents reach the documents' files and the macro
  // interpreter through these, the constants read below among them; the
  // caches of values in the user's units listen for a change of units.
  InstallDocumentSeams();
  JoinFluidStateToUnitSettings();
  JoinPropPlotToUnitSettings();
  InitMainProblem();
  InitCurveFitSettings();
  InstallWindowTableServices();
  ConnectLayerHooks();
  InstallCheckHotWire();
  InstallPlotButtonHooks();
  InitializeContourOptions();
  BuildFunctionList();
  BuildSubstanceList();
  // The units and constants of a distributable program come from its own file.
  if (ReadDistributableTrailer(Program.ProgramFileName) == ProgramFileKind::kDamaged) return false;
  if (!LoadUnitConversions()) return false;
  LoadConstants();
  InstallBlockSolver();
  ConnectSolveTableHooks();
  InstallDocumentCommandHooks();
  InstallIncludedRoutineLoader();
  DefaultsBlockWriter = DefaultsBlockBytes;
  InstallProblemProgressSource();

  PrintState.Printing = false;
  CancelFlag = false;
  RunState.ResidualsAvailable = false;
  Calc.StopOnWarningOption = true;
  RunState.LastAbortPoll = static_cast<int32_t>(ThePlatform().TickCount());
  ErrCode = 0;

  if (!ReadDefaults()) return false;
  ReadDefaultVarInfo();

  Calc.QuietCalculation = false;
  HelpContextId = 0;
  return true;
}
