#include "foundation/Globals.h"

#include <random>

#include "foundation/CalcProgress.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/MacroServices.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/RunStateSeam.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "foundation/Warnings.h"

void ResetFoundationState() {
  ErrCode = 0;
  for (auto& param : ErrParam) param.clear();
  MessageText.clear();
  HelpContextId = 0;
  CancelFlag = false;
  LastBeepTime = 0;
  DecimalSeparator = '.';
  ArgSeparator = ',';
  EquationSeparator = ';';
  SourceDecimalSeparator = '.';
  AutoFormatDigits = 4;
  DefaultDisplayFormat = 3 + 256 * 4;
  MemoryErrorReported = 0;
  ClearStringConsts();
  SearchDirList.clear();
  SetMacroFolder({});
  ProgramFileName.clear();
  ProgramDir.clear();
  UserDir.clear();
  DefaultDviPath.clear();
  FolderList.clear();
  VersionString = "6.111";
  DisplayCharWidth = 8;
  DisplayLineHeight = 16;
  MaxVariables = 10000;
  StartDecimalSeparator = '.';
  ImaginaryUnit = 'i';
  PolarSymbol = '<';
  SilentMode = false;
  UnattendedRun = false;
  DistributableMode = false;
  MacroRunning = false;
  MacroRecording = false;
  DDEMode = false;
  DocumentSaved = true;
  MainDocument = MainDocumentRec{};
  CompiledOK = false;
  SolutionAvailable = false;
  ResidualsAvailable = false;
  LoadingLibrary = false;
  Printing = false;
  PreviewActive = false;
  ProgramDirWritable = false;
  StopOnWarningOption = true;
  QuietCalculation = false;
  LastAbortPoll = -999;
  BusyCursorShown = false;
  LastCursorSwitch = 0;
  MinMaxMode = false;
  UncertaintyMode = false;
  WithUncertainties = false;
  DegreesOfFreedom = 0;
  CurrentRun = 0;
  DebugRequested = false;
  WarningsIssued = false;
  TrigFunctionsUsed = false;
  PlotRefreshPending = false;
  DiagramWindowOption = true;
  CalcStartTick = 0;
  CalcFinishTick = 0;
  CalcFinishNoted = false;
  ProgressTick = 0;
  LastDisplayTick = 0;
  DisplayFontName = "Arial";
  DisplayFontSize = 10;
  WarningLines.clear();
  DialogOpen = false;
  UpdateGuessesOption = true;
  PreviewMode = false;
  PrintPixelsPerInch = 96;
  StdAloneInfo.clear();
  DocumentIndex = 1;
  MacroArguments.reset();
  ResetMessagePlaces();
  // The settings as before the defaults file is read.
  UnitSettings = UnitSettingsRec{};
  DefaultUnitSettings = UnitSettingsRec{};
  ConvertUnitsOn = true;
  Preferences = PreferencesRec{};
  DefaultPreferences = PreferencesRec{};
  SeedRandomGenerator(std::mt19937_64::default_seed);
}

void ResetFoundationServices() {
  ResetMacroWindowLines();
  InstallProgressSource(nullptr);
  InstallWarningsView(nullptr);
}
