// The plots section of a document: the plot window's plots made into the
// blocks the document codec writes, and the blocks of a file of any version
// made into plots again, with what older versions stored brought up to date.
#pragma once

#include <vector>

#include "documents/DocumentImage.h"
#include "plots/PlotRecords.h"

// One block per plot in tab order, in the current layout; the shown plot's
// window state is stored into it first. A plot without curves gives a block
// without curves, which the codec writes as a count of 0.
std::vector<PlotBlockRec> WritePlots();

// Empties PlotList and rebuilds it, with the window's tabs, from Plots as a
// file of Header's version stored them; the first plot is loaded. False, with
// ErrCode 405 after messages 75 and 405, when a curve's values find no memory:
// that plot ends after the curve and no further plot is read.
bool ReadPlots(const std::vector<PlotBlockRec>& plots, const DocumentHeaderRec& header);

// Makes the curves of Plot agree on each axis: the first curve that uses an
// axis gives its range, interval, digits and format to every later one.
void ShareAxisSettings(MPR& plot);
