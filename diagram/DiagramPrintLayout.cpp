#include "diagram/DiagramPrintLayout.h"

#include <algorithm>
#include <cmath>

int32_t DiagramPrintPlacementRec::MapX(int32_t x) const {
  return static_cast<int32_t>(std::lround((x - OriginX) * Scale)) + X0;
}

int32_t DiagramPrintPlacementRec::MapY(int32_t y) const {
  return static_cast<int32_t>(std::lround(y * Scale - ScaledTop)) + OffsetY;
}

DiagramPrintPlacementRec PlaceDiagramOnPage(DiagramBoundsRec extent, int32_t originX, const DiagramPageRec& page) {
  DiagramPrintPlacementRec placed;
  placed.Scale = page.PixelsPerInch / 96.0;
  placed.OriginX = originX;
  const double w = extent.Right - extent.Left, h = extent.Bottom - extent.Top;
  const double printableWidth = page.PageWidth - page.LeftMargin - page.RightMargin;
  double printableHeight = page.PageHeight - 1.2 * page.PixelsPerInchY;
  if (page.Room > 0) printableHeight = std::min<double>(printableHeight, page.Room);
  const double rx = printableWidth > 0 ? w * placed.Scale / printableWidth : 0;
  const double ry = printableHeight > 0 ? h * placed.Scale / printableHeight : 0;
  if (rx > 1 || ry > 1) placed.Scale /= std::max(rx, ry);
  const auto scaled = [&](double v) { return static_cast<int32_t>(std::lround(v * placed.Scale)); };
  placed.X0 = (page.PageWidth - scaled(w)) / 2 + scaled(originX - extent.Left);
  placed.ScaledTop = scaled(extent.Top);
  return placed;
}
