// Curves that follow their tables: each time the plot window shows a plot,
// and each time a calculation ends, curves with AutoUpdate read their table
// columns again and automatically scaled axes take new limits from the data
// of their curves.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"

class TableStore;
struct TableColumn;

// Refreshes the shown plot; true when something changed (the plot was then
// stored back, repainted and its undo snapshot dropped).
bool CheckHotWire();
// Every plot reads again the tables its curves follow, as the end of each
// calculation has it: the shown plot by CheckHotWire, and redrawn when it
// changed; the others in their records.
void FollowTablesInEveryPlot();
// Makes the plot window run CheckHotWire whenever it loads a plot, and every
// plot follow its tables when a calculation ends.
void InstallCheckHotWire();

// The axis settings of Slot (1 lower X, 2 left Y, 3 right Y) that Source
// now holds go to the other curves on that axis.
void ShareAxisRange(MPR& plot, int32_t slot, const PlotLine& source);

// The error value of row Row of a Parametric column holding V: the
// variable's uncertainty, or the row's propagated uncertainty for the
// variable whose uncertainty is propagated, times V when relative. False
// when the variable cannot be read.
bool RowErrorValue(const TableStore& store, const TableColumn& column, int32_t row, Extended v, Extended& error);
