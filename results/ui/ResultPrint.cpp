#include "results/ui/ResultPrint.h"

#include <QPainter>
#include <algorithm>
#include <map>

#include "documents/PrintEngine.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/ui/DrawingLayer.h"
#include "results/ResultCanvas.h"
#include "results/ui/ResultPainter.h"

namespace {

QFont PrintFontOfSize(const std::string& face, int32_t pixels) {
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, pixels));
  return font;
}

ResultFontSet PrintResultFonts() {
  std::string face;
  FontNameByNumber(Preferences.PrinterFont, face);
  const int32_t pixels = -FontHeightForSize(Preferences.PrinterFontSize);
  const int32_t step = std::max(1, pixels / 8);
  ResultFontSet fonts;
  fonts.normal = PrintFontOfSize(face, pixels);
  fonts.bold = fonts.normal;
  fonts.bold.setBold(true);
  fonts.small = PrintFontOfSize(face, pixels - step);
  fonts.symbol = PrintFontOfSize(face, pixels + step / 2);
  fonts.smallSymbol = PrintFontOfSize(face, pixels - step / 2);
  return fonts;
}

int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int32_t PrintColumns() {
  const int32_t width = PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin;
  return std::max(1, width / std::max(1, PrintJob.PrintCharWidth));
}

void PrintResultPicture(const std::function<void(ResultCanvas&)>& layout) {
  if (PrintCanvas == nullptr) return;
  const ResultFontSet fonts = PrintResultFonts();
  QtTextMeasurer measurer(fonts, PrintCanvas->device());
  const int32_t lineHeight = std::max(1, PrintJob.PrintLineHeight);
  ResultCanvas canvas(measurer, PrintJob.PrintCharWidth, lineHeight);
  canvas.Printing = true;
  canvas.TopOffset = 0;
  canvas.UseColours = Preferences.PrintInColor != 0;
  canvas.DrawScale = PrintState.PrintPixelsPerInch / 96.0L;
  canvas.RightEdge = PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin;
  // The layouts estimate widths by the display's character width; on paper
  // that is the printer's.
  const int32_t displayCharWidth = DisplayMetrics.DisplayCharWidth;
  DisplayMetrics.DisplayCharWidth = PrintJob.PrintCharWidth;
  layout(canvas);
  DisplayMetrics.DisplayCharWidth = displayCharWidth;
  // Each operation goes with the line its top lies on.
  std::map<int32_t, std::vector<DrawOpRec>> lines;
  for (DrawOpRec& op : canvas.Ops) {
    const int32_t top = op.Kind == DrawOpKind::Line ? std::min(op.Y, op.Y2) : op.Y;
    lines[std::max(0, FloorDiv(top, lineHeight))].push_back(std::move(op));
  }
  int32_t next = 0;
  for (const auto& [line, ops] : lines) {
    while (next <= line && PrintJob.PreviewState <= kPreviewNext) {
      AdvanceLines(1);
      ++next;
    }
    if (PrintJob.PreviewState > kPreviewNext) return;
    // An item of several lines that would pass the page's end begins the
    // next page, when it fits on one.
    if (const auto kept = canvas.KeptLines.find(line); kept != canvas.KeptLines.end()) {
      const int32_t span = kept->second - line;
      const int32_t last = PrintJob.LinesPerPage - 3;
      if (PrintJob.PrintLine + span > last && span < last - 6) {
        NewPrintPage();
        if (PrintJob.PreviewState > kPreviewNext) return;
        ++PrintJob.PrintLine;
      }
    }
    PrintCanvas->save();
    PrintCanvas->translate(PrintJob.PrintLeftMargin, (PrintJob.PrintLine - line) * lineHeight);
    ReplayOps(*PrintCanvas, ops, fonts);
    PrintCanvas->restore();
  }
}
