#include "documents/PreviewLayout.h"

#include <algorithm>

namespace {

// The length that Across gives along the other side of a Width x Height page.
int32_t Proportional(int32_t across, int32_t from, int32_t to) {
  return from > 0 ? static_cast<int32_t>(static_cast<int64_t>(across) * to / from) : across;
}

}  // namespace

PreviewLayoutRec PreviewLayout(const PreviewScreenRec& screen, int32_t pageWidth, int32_t pageHeight, bool zoomed) {
  PreviewLayoutRec layout;
  const int32_t bw = screen.ButtonWidth, bh = screen.ButtonHeight;
  const bool portrait = pageWidth < pageHeight;
  layout.ZoomShown = portrait;
  PreviewRectRec& area = layout.Area;
  if (portrait) {
    area.Height = screen.Height - 20;
    area.Width = Proportional(area.Height, pageHeight, pageWidth);
    // The buttons' column needs room beside the page.
    if (screen.Width - area.Width < 2 * bw + 20) {
      area.Width = screen.Width - 2 * bw - 10;
      area.Height = Proportional(area.Width, pageWidth, pageHeight);
    }
    area.Left = (screen.Width - area.Width) / 2;
    area.Top = 5;
    const int32_t column = screen.Width - 100;
    int32_t top = bh + 20;
    for (PreviewRectRec* button : {&layout.Next, &layout.Back, &layout.Cancel, &layout.Zoom}) {
      *button = {column, top, bw, bh};
      top += bh + 20;
    }
  } else {
    const int32_t tenInches = 10 * screen.PixelsPerInch;
    area.Width = screen.Width > tenInches ? tenInches : screen.Width - 20;
    area.Height = Proportional(area.Width, pageWidth, pageHeight);
    const int32_t room = screen.Height - bh - 35;
    if (area.Height > room) {
      area.Height = room;
      area.Width = Proportional(area.Height, pageHeight, pageWidth);
    }
    area.Left = (screen.Width - area.Width) / 2;
    area.Top = 40;
    layout.Next = {24, 5, bw, bh};
    layout.Back = {24 + bw + 10, 5, bw, bh};
    layout.Zoom = {(screen.Width - bw) / 2, 5, bw, bh};
    layout.Cancel = {screen.Width - bw - 24, 5, bw, bh};
  }
  layout.Image = {0, 0, area.Width, area.Height};
  if (zoomed && portrait) {
    // Twice the page, as wide as the area less its vertical bar; the area
    // takes the screen's width beside the buttons.
    area.Left = 10;
    area.Width = screen.Width - 120 + screen.ScrollBar;
    layout.Image.Width = area.Width - screen.ScrollBar;
    layout.Image.Height = Proportional(layout.Image.Width, pageWidth, pageHeight);
  }
  layout.ZoomFactor = pageHeight > 0 ? static_cast<double>(layout.Image.Height) / pageHeight : 1.0;
  return layout;
}
