#include "foundation/Globals.h"

#include <random>

#include "foundation/CalcProgress.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/MacroServices.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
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
  MemoryErrorReported = 0;
  ClearStringConsts();
  SetMacroFolder({});
  // The hooks stay: they were installed at start-up, not by a document.
  Numbers = {};
  Program = {};
  RunState = {};
  PrintState = {};
  MainDocument = {};
  DisplayMetrics = {};
  Calc = {};
  ProgressTimes = {};
  WarningsState = {};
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
