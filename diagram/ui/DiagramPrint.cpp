// A diagram window printed as one block on the current page of the print
// job: measured on the screen, scaled to the printer's resolution (shrunk to
// the printable width and height), centred between the page's edges.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "diagram/DiagramPrintLayout.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/DiagramPainter.h"
#include "foundation/PrintEngine.h"
#include "foundation/Globals.h"
#include "frame/ui/DrawingLayer.h"

void TDiagramForm::Print() {
  if (PrintCanvas == nullptr) return;
  DiagramContent& content = TheDiagram();
  // Measure at screen size first: the extent is what the window shows.
  const bool wasPrinting = Printing;
  Printing = false;
  if (!content.Texts.empty() || !content.Objects.empty()) ShowDiagramHint = false;
  {
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter measure(&scratch);
    PaintContent(measure, true);
  }
  Printing = wasPrinting;
  const QRect extent = ContentExtent;
  if (extent.isEmpty()) return;

  const DiagramWindowRec& window = content.Window(WindowNumber);
  AdvanceLines(1);
  DiagramPageRec page;
  page.PixelsPerInch = PrintPixelsPerInch;
  page.PixelsPerInchY = PrintJob.PrintPixelsPerInchY;
  page.PageWidth = PrintJob.PrintPageWidth;
  page.PageHeight = PrintJob.PrintPageHeight;
  page.LeftMargin = PrintJob.PrintLeftMargin;
  page.RightMargin = PrintJob.PrintRightMargin;
  page.OffsetY = PrintJob.PrintLine * PrintJob.PrintLineHeight;
  const DiagramBoundsRec bounds = BoundsOf(extent);
  const DiagramPrintPlacementRec placed = PlaceDiagramOnPage(bounds, window.Picture ? window.OriginX : 0, page);

  QPainter& painter = *PrintCanvas;
  painter.save();
  // The transform is the placement's mapping of content coordinates.
  painter.translate(placed.MapX(0), placed.MapY(0));
  painter.scale(placed.Scale, placed.Scale);
  PaintContent(painter, true);
  painter.restore();

  const int32_t lineHeight = std::max(1, PrintJob.PrintLineHeight);
  const int32_t lines = static_cast<int32_t>(std::lround((bounds.Bottom - bounds.Top) * placed.Scale)) / lineHeight;
  if (PrintJob.LinesPerPage - 8 < lines + 3) {
    NewPrintPage();
  } else {
    AdvanceLines(lines + 3);
  }
}
