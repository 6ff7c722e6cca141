// Where a plot drawn for the screen lands on a clipboard copy or a printed
// page: its extent, the scale and the mapping of its frame, texts and
// objects. The drawing itself goes through PlotPainter on a mapped copy of
// the plot, so the plot in the window is never touched.
#pragma once

#include <cstdint>

#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"
#include "plots/PlotAxes.h"
#include "plots/PlotRecords.h"

// (x, y) becomes (Round((x - OriginX) * Scale) + OffsetX, Round((y - OriginY)
// * Scale) + OffsetY).
struct PlotMappingRec {
  Extended Scale = 1;
  int32_t OriginX = 0, OriginY = 0;
  int32_t OffsetX = 0, OffsetY = 0;

  PointRec Map(int32_t x, int32_t y) const;
};

// A plot ready to be drawn on an output: a copy with its frame, texts and
// objects mapped; texts are measured again where they are drawn.
struct MappedPlotRec {
  MPR Plot;
  PlotFrameRec Frame;
  PlotSettingsRec Settings;
};

MappedPlotRec MapPlot(const MPR& plot, const PlotFrameRec& frame, const PlotSettingsRec& settings,
                      const PlotMappingRec& mapping);

// The scale of a copy by the copy-resolution preference (1 to 4); other
// values give 6 for the picture and 3 for the image.
Extended CopyScale(int32_t resolution, bool picture);

// The extent a copy starts from: the origin grown by the lower right corners
// of the texts and objects; for the picture its top reaches 25 pixels above
// the frame.
RectRec CopyExtent(const MPR& plot, const PlotFrameRec& frame, bool picture);

// The copy's mapping: scale Scale from the extent's corner, 5 pixels down.
PlotMappingRec CopyMapping(const RectRec& extent, Extended scale);

// A plot's place on the printed page.
struct PrintPlacementRec {
  Extended Scale = 1;
  int32_t Lines = 0;          // print lines the plot claims
  PlotMappingRec Mapping;     // centred on the page
  int32_t ShiftX = 0;         // of the centring
};

struct PrintPageRec {
  int32_t PageWidth = 0;
  int32_t LeftMargin = 0, RightMargin = 0;
  int32_t PixelsPerInch = 96;
  int32_t LineHeight = 16;
};

// The scale (the page width at most 8/7 of the screen size) and the number
// of lines of a printed plot.
PrintPlacementRec ScalePrintedPlot(const MPR& plot, const PlotFrameRec& frame, const PrintPageRec& page);
// Completes Placement once the lines were claimed: PrintLine is the engine's
// line after them; the plot is centred on the page.
void PlacePrintedPlot(PrintPlacementRec& placement, const MPR& plot, const PlotFrameRec& frame,
                      const PrintPageRec& page, int32_t printLine);
