#include "plots/PlotPlacement.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"

namespace {

int16_t Short(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

void Grow(RectRec& r, int32_t x, int32_t y) {
  r.Left = std::min(r.Left, x);
  r.Top = std::min(r.Top, y);
  r.Right = std::max(r.Right, x);
  r.Bottom = std::max(r.Bottom, y);
}

// The drawn extent of a printed plot: its frame and the measured rectangles
// of its texts (a text never drawn has only its corner).
RectRec PrintExtent(const MPR& plot, const PlotFrameRec& frame) {
  RectRec e{frame.Left, frame.Top, frame.Right, frame.Bottom};
  for (const PlotText& t : plot.Texts) {
    Grow(e, t.Left, t.Top);
    if (t.Right != kUnmeasured && t.Bottom != kUnmeasured) Grow(e, t.Right, t.Bottom);
  }
  return e;
}

}  // namespace

PointRec PlotMappingRec::Map(int32_t x, int32_t y) const {
  return {RoundToInt((x - OriginX) * Scale) + OffsetX, RoundToInt((y - OriginY) * Scale) + OffsetY};
}

MappedPlotRec MapPlot(const MPR& plot, const PlotFrameRec& frame, const PlotSettingsRec& settings,
                      const PlotMappingRec& mapping) {
  MappedPlotRec mapped{plot, frame, settings};
  const PointRec topLeft = mapping.Map(frame.Left, frame.Top);
  const PointRec bottomRight = mapping.Map(frame.Right, frame.Bottom);
  mapped.Frame = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  mapped.Settings.Frame = {Short(topLeft.X), Short(topLeft.Y), Short(bottomRight.X), Short(bottomRight.Y)};
  MPR& p = mapped.Plot;
  p.XLeft = mapped.Settings.Frame[0];
  p.YTop = mapped.Settings.Frame[1];
  p.XRight = mapped.Settings.Frame[2];
  p.YBottom = mapped.Settings.Frame[3];
  p.Settings = mapped.Settings;
  for (PlotText& t : p.Texts) {
    t.SavedRect = {t.Left, t.Top, t.Right, t.Bottom};
    const PointRec corner = mapping.Map(t.Left, t.Top);
    t.Left = Short(corner.X);
    t.Top = Short(corner.Y);
    t.Right = t.Bottom = kUnmeasured;
  }
  for (DrawObject& o : p.Objects) {
    o.SavedX1 = o.X1, o.SavedY1 = o.Y1, o.SavedX2 = o.X2, o.SavedY2 = o.Y2;
    const PointRec a = mapping.Map(o.X1, o.Y1);
    const PointRec b = mapping.Map(o.X2, o.Y2);
    o.X1 = Short(a.X), o.Y1 = Short(a.Y), o.X2 = Short(b.X), o.Y2 = Short(b.Y);
  }
  return mapped;
}

Extended CopyScale(int32_t resolution, bool picture) {
  switch (resolution) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 6;
    case 4: return 12;
    default: return picture ? 6 : 3;
  }
}

RectRec CopyExtent(const MPR& plot, const PlotFrameRec& frame, bool picture) {
  RectRec e;
  for (const PlotText& t : plot.Texts) Grow(e, t.Right, t.Bottom);
  for (const DrawObject& o : plot.Objects) Grow(e, o.X2, o.Y2);
  if (picture && frame.Top - 25 < e.Top) e.Top = frame.Top - 25;
  return e;
}

PlotMappingRec CopyMapping(const RectRec& extent, Extended scale) { return {scale, extent.Left, extent.Top, 0, 5}; }

PrintPlacementRec ScalePrintedPlot(const MPR& plot, const PlotFrameRec& frame, const PrintPageRec& page) {
  const RectRec e = PrintExtent(plot, frame);
  PrintPlacementRec placement;
  const Extended usable = page.PageWidth - page.LeftMargin - page.RightMargin - page.LeftMargin;
  const Extended largest = page.PixelsPerInch * 8.0L / 7.0L / 96.0L;
  placement.Scale = largest;
  if (e.Right > e.Left) placement.Scale = std::min(usable / (e.Right - e.Left) * 0.95L, largest);
  if (placement.Scale <= 0) placement.Scale = largest;
  placement.Lines = RoundToInt((e.Bottom - e.Top) * placement.Scale / std::max(1, page.LineHeight) + 2);
  return placement;
}

void PlacePrintedPlot(PrintPlacementRec& placement, const MPR& plot, const PlotFrameRec& frame,
                      const PrintPageRec& page, int32_t printLine) {
  const RectRec e = PrintExtent(plot, frame);
  const int32_t top = page.LineHeight * (printLine - placement.Lines + 2);
  placement.Mapping = {placement.Scale, e.Left, e.Top, page.LeftMargin + page.LeftMargin / 2, top};
  const PointRec left = placement.Mapping.Map(frame.Left, frame.Top);
  const PointRec right = placement.Mapping.Map(frame.Right, frame.Bottom);
  const int32_t centred = (page.PageWidth + page.RightMargin - (right.X - left.X)) / 2;
  placement.ShiftX = centred - left.X;
  placement.Mapping.OffsetX += placement.ShiftX;
}
