// Program-wide state that the windows read but whose owners (documents and
// printing, the solver, tables, plots, the problem data) keep elsewhere. Until
// an owner provides a cell, it is declared here, and each cell moves to its
// owner when that lands.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// ---- Calculation state ----

inline bool UncertaintyMode = false;
inline bool WithUncertainties = false;
inline bool DiagramWindowOption = true;
// Plot curves that follow their tables re-read them when the plot window is
// next activated.
inline bool PlotRefreshPending = false;
inline int32_t CurrentRun = 0;           // the table run being solved
inline bool DialogOpen = false;          // a modeless editing dialog is open
inline bool UpdateGuessesOption = true;  // a table run updates the guesses

// ---- Printing ----

// Drawing goes to the preview page; the print engine sets and clears it.
inline bool PreviewMode = false;
// Pixels per inch of the output device, which the font sizes follow.
inline int32_t PrintPixelsPerInch = 96;

// ---- Named constants ----

// Entries of the named-constant list.
int32_t NamedConstantCount();

// ---- Plots ----

// The plot window holds at least one plot.
bool PlotWindowHasPlots();
