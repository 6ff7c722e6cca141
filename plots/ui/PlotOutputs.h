// The whole plot leaving the window: printed into the open print job, and
// copied as an SVG picture and, on request, a PNG image.
#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>

// Draws plot N (from 1) into the print job on PrintCanvas, scaled to the page
// and centred, below the lines printed so far. The plot becomes the shown one
// and its curves that follow their tables are refreshed first. Nothing
// without a job or such a plot.
void PrintPlot(int32_t n);

struct PlotCopyRec {
  QByteArray Svg;
  QByteArray Png;        // empty: no image asked for, or none could be made
  QSize ScreenSize;      // the copy's drawing at the screen's scale
  QSize PngSize;
};

// The copy of plot N by the copy preferences (resolution, colour, image).
PlotCopyRec MakePlotCopy(int32_t n);

// Edit > Copy with nothing selected: the shown plot goes to the system
// clipboard; message 199 when the image cannot be made (the picture stays).
// Recorded as "Copy PlotWindow n".
void CopyWholePlot();
