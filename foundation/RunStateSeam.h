// Program-wide state that the windows read but whose owners (documents and
// printing, the solver, tables, plots, the problem data) keep elsewhere. Until
// an owner provides a cell, it is declared here, and each cell moves to its
// owner when that lands.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// ---- Calculation state ----

inline bool UncertaintyMode = false;
inline bool WithUncertainties = false;
inline bool DiagramWindowOption = true;
inline int32_t CurrentRun = 0;           // the table run being solved
inline bool DialogOpen = false;          // a modeless editing dialog is open
inline bool UpdateGuessesOption = true;  // a table run updates the guesses

// ---- Printing ----

inline bool PreviewMode = false;         // drawing goes to the preview page
inline int32_t PrintPixelsPerInch = 96;  // of the output device

// ---- Named constants ----

// Entries of the named-constant list.
int32_t NamedConstantCount();

// ---- Plots ----

// The plot window holds at least one plot.
bool PlotWindowHasPlots();
