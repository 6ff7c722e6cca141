// Where a diagram window lands on a printed page: the scale from screen to
// printer pixels (shrunk to fit the page between the margins), the page
// offsets that centre it, and the mapping of each content coordinate.
#pragma once

#include <cstdint>

#include "diagram/DiagramEditing.h"

struct DiagramPageRec {
  int32_t PixelsPerInch = 96, PixelsPerInchY = 96;
  int32_t PageWidth = 0, PageHeight = 0;
  int32_t LeftMargin = 0, RightMargin = 0;
  // The height below the header of a page, 0 when not known: a diagram is
  // never taller, so that one page holds it whole.
  int32_t Room = 0;
};

struct DiagramPrintPlacementRec {
  double Scale = 1;
  int32_t X0 = 0;
  int32_t OffsetY = 0;  // the print line's top, set once the diagram's page is known
  int32_t OriginX = 0;
  int32_t ScaledTop = 0;  // the extent's top in printer pixels
  int32_t MapX(int32_t x) const;
  int32_t MapY(int32_t y) const;
};

// Extent is the content's, OriginX the picture's origin (0 without one).
DiagramPrintPlacementRec PlaceDiagramOnPage(DiagramBoundsRec extent, int32_t originX, const DiagramPageRec& page);
