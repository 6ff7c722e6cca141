// Program-wide state that the windows read but whose owners (start-up and
// defaults, documents and printing, the solver, tables) keep elsewhere. Until
// an owner provides a cell, it is declared here, and each cell moves to its
// owner when that lands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// ---- Run-state flags ----

inline bool SilentMode = false;          // started with a macro file: no dialogs
inline bool DistributableMode = false;   // a distributable program runs its documents
inline bool MacroRunning = false;
inline bool MacroRecording = false;
inline bool DocumentSaved = true;        // the document equals its file
inline bool CompiledOK = false;
inline bool SolutionAvailable = false;
inline bool ResidualsAvailable = false;
inline bool LoadingLibrary = false;
inline bool ProgramDirWritable = false;
inline bool DialogOpen = false;          // a modeless editing dialog is open

// ---- Calculation state ----

inline bool MinMaxMode = false;
inline bool UncertaintyMode = false;
inline bool WithUncertainties = false;
inline bool QuietCalculation = false;    // started by a diagram button
inline bool DiagramWindowOption = true;
inline int32_t CurrentRun = 0;           // the table run being solved

// ---- Printing ----

inline bool Printing = false;            // output goes to the printer or the preview
inline bool PreviewActive = false;       // a print preview is up
inline bool PreviewMode = false;         // drawing goes to the preview page
inline int32_t PrintPixelsPerInch = 96;  // of the output device

// The folder of the program's data files.
inline std::filesystem::path ProgramDir;

// ---- Preferences read by the windows ----

struct WindowPreferencesRec {
  bool warnings = true;
  bool speedbarHidden = false;
  bool complexMode = false;
  bool printInColour = true;
  int32_t recentFileCount = 8;
  int32_t autoSaveMinutes = 0;
  bool englishUnits = false;
  int32_t namedConstants = 0;
};
inline WindowPreferencesRec WindowPreferences;

bool WarningsPreferenceOn();       // display warning messages
bool SpeedbarHiddenPreference();   // the tool bar is hidden
bool ComplexModePreference();
bool PrintInColourPreference();
int32_t RecentFileCountPreference();
int32_t AutoSaveMinutesPreference();
bool EnglishUnitsInForce();        // the unit system is English, not SI
int32_t NamedConstantCount();      // entries of the named-constant list

// ---- Start-up and the problem data ----

// Builds the program-wide tables and reads the defaults.
void InitializeProgram();
// Creates the problem list with the main program as current problem.
void CreateMainProblem();
// The current problem has at least one variable.
bool CurrentProblemHasVariables();
// The text of the current problem's last equation; false when it has none.
bool LastEquationOfCurrentProblem(std::string& text);

// ---- Plots ----

// The plot window holds at least one plot.
bool PlotWindowHasPlots();
