// A diagram window printed as one block of the print job, on the current
// page or, when the rest of it is too short, the next: measured on the
// screen, scaled to the printer's resolution (shrunk to the printable width
// and to a page's height below its header), centred between the page's edges.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramPrintLayout.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/DiagramPainter.h"
#include "documents/PrintEngine.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"

void TDiagramForm::Print() {
  if (PrintCanvas == nullptr) return;
  DiagramContent& content = TheDiagram();
  // Measure at screen size first: the extent is what the window shows.
  const bool wasPrinting = PrintState.Printing;
  PrintState.Printing = false;
  if (!content.Texts.empty() || !content.Objects.empty()) DiagramState.ShowDiagramHint = false;
  {
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter measure(&scratch);
    PaintContent(measure, true);
  }
  PrintState.Printing = wasPrinting;
  const QRect extent = ContentExtent;
  if (extent.isEmpty()) return;

  const DiagramWindowRec& window = content.Window(WindowNumber);
  AdvanceLines(1);
  DiagramPageRec page;
  page.PixelsPerInch = PrintState.PrintPixelsPerInch;
  page.PixelsPerInchY = PrintJob.PrintPixelsPerInchY;
  page.PageWidth = PrintJob.PrintPageWidth;
  page.PageHeight = PrintJob.PrintPageHeight;
  page.LeftMargin = PrintJob.PrintLeftMargin;
  page.RightMargin = PrintJob.PrintRightMargin;
  const int32_t lineHeight = std::max(1, PrintJob.PrintLineHeight);
  // The lines of a page below its header, less the one an item begins with.
  const int32_t pageLines = PrintJob.LinesPerPage - 3 - (PrintJob.PageTopLine + 2);
  page.Room = pageLines * lineHeight;
  const DiagramBoundsRec bounds = BoundsOf(extent);
  DiagramPrintPlacementRec placed = PlaceDiagramOnPage(bounds, window.Picture ? window.OriginX : 0, page);
  // The diagram is printed whole: on the next page when the rest of this one
  // is too short.
  const int32_t lines =
      (static_cast<int32_t>(std::lround((bounds.Bottom - bounds.Top) * placed.Scale)) + lineHeight - 1) / lineHeight;
  MakeRoom(lines);
  if (PageIsEmpty()) AdvanceLines(1);
  placed.OffsetY = PrintJob.PrintLine * lineHeight;

  QPainter& painter = *PrintCanvas;
  painter.save();
  // The transform is the placement's mapping of content coordinates.
  painter.translate(placed.MapX(0), placed.MapY(0));
  painter.scale(placed.Scale, placed.Scale);
  PaintContent(painter, true);
  painter.restore();

  // The next item begins its page when it needs one: a diagram that ends a
  // print leaves no empty page after it.
  LeaveLines(lines + 3);
}
