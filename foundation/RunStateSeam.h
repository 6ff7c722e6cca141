// Program-wide state that the windows read but whose owners (documents and
// printing, the solver, tables, plots, the problem data) keep elsewhere. Until
// an owner provides a cell, it is declared here, and each cell moves to its
// owner when that lands.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "tables/TableState.h"

// ---- Calculation state ----

inline bool UncertaintyMode = false;
inline bool WithUncertainties = false;
inline bool DiagramWindowOption = true;
// The table run being solved and the Solve Table dialog's presence live with
// the tables; these names stay for the code that reads them here.
inline int32_t& CurrentRun = TableState.CurrentRun;
inline bool& DialogOpen = TableState.DialogOpen;
inline bool UpdateGuessesOption = true;  // a table run updates the guesses

// ---- Printing ----

inline bool PreviewMode = false;         // drawing goes to the preview page
inline int32_t PrintPixelsPerInch = 96;  // of the output device
// The page of the running print job in printer pixels, its margins, the
// current line (1 at the top) and the height of a line.
inline int32_t PrintPageWidth = 0;
inline int32_t PrintLeftMargin = 0;
inline int32_t PrintRightMargin = 0;
inline int32_t PrintLine = 1;
inline int32_t PrintLineHeight = 16;
// 2 once the user cancelled the print preview: printing routines stop early.
inline int32_t PreviewState = 0;
// The print engine: BeginPrint opens a job (false when none could start),
// AdvanceLines moves down N lines, beginning pages as needed, EndPrint ends
// the job.
bool BeginPrint(const std::string& title, int16_t copies);
void AdvanceLines(int32_t n);
void EndPrint();

// ---- Named constants ----

// Entries of the named-constant list.
int32_t NamedConstantCount();

// ---- Plots ----

// The plot window holds at least one plot.
bool PlotWindowHasPlots();
