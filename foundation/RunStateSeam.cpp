#include "foundation/RunStateSeam.h"

bool WarningsPreferenceOn() { return WindowPreferences.warnings; }
bool SpeedbarHiddenPreference() { return WindowPreferences.speedbarHidden; }
bool ComplexModePreference() { return WindowPreferences.complexMode; }
bool PrintInColourPreference() { return WindowPreferences.printInColour; }
int32_t RecentFileCountPreference() { return WindowPreferences.recentFileCount; }
int32_t AutoSaveMinutesPreference() { return WindowPreferences.autoSaveMinutes; }
bool EnglishUnitsInForce() { return WindowPreferences.englishUnits; }
int32_t NamedConstantCount() { return WindowPreferences.namedConstants; }

void InitializeProgram() {}
void CreateMainProblem() {}
bool CurrentProblemHasVariables() { return false; }
bool LastEquationOfCurrentProblem(std::string&) { return false; }
bool PlotWindowHasPlots() { return false; }
