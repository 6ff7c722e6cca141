// Where the print preview puts the page and its buttons on the screen.
#pragma once

#include <cstdint>

struct PreviewRectRec {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const PreviewRectRec&) const = default;
};

struct PreviewLayoutRec {
  PreviewRectRec Area;  // the scrolled page area
  PreviewRectRec Image;  // the page's picture inside the area
  PreviewRectRec Next, Back, Cancel, Zoom;
  bool ZoomShown = false;
  // The picture's pixels per page pixel.
  double ZoomFactor = 1.0;
};

struct PreviewScreenRec {
  int32_t Width = 0, Height = 0;  // the screen the preview covers
  int32_t PixelsPerInch = 96;
  int32_t ButtonWidth = 75, ButtonHeight = 25;
  int32_t ScrollBar = 16;  // room the zoomed area gives its vertical bar
};

// The layout for a page of PageWidth x PageHeight printer pixels. A portrait
// page stands at the left with the buttons in a column at the right, and may
// be zoomed to twice the area's height, as wide as the area; a landscape
// page lies under a row of buttons and is never zoomed.
PreviewLayoutRec PreviewLayout(const PreviewScreenRec& screen, int32_t pageWidth, int32_t pageHeight, bool zoomed);
