#include "tables/ui/TablePrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "foundation/PrintEngine.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "frame/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "tables/TablePrintLayout.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

// Table texts are two points smaller than the printed text.
QFont TableFont(bool bold, bool underline) {
  std::string face;
  FontNameByNumber(Preferences.PrinterFont, face);
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::SansSerif);
  const int32_t points = std::max(4, PointsForSizeCode(Preferences.PrinterFontSize) - 2);
  font.setPixelSize(std::max(1, static_cast<int>(PrintPixelsPerInch * points / 72)));
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

struct TableTextRec {
  std::vector<std::string> names, units;
  std::vector<std::vector<std::string>> cells;  // by row, then column
  std::vector<std::string> labels;
  std::vector<bool> sumRow;
};

class TablePrinter {
 public:
  TablePrinter(TableStore& store, int32_t firstCol, int32_t lastCol, int32_t firstRow, int32_t lastRow)
      : store_(store), plain_(TableFont(false, false)), bold_(TableFont(true, false)), title_(TableFont(true, true)) {
    const int32_t rows = store.GridRows - 1 - store.SumRows;
    const std::string prefix = TableRowLabelPrefix(store.TableKind);
    for (int32_t col = firstCol; col <= lastCol; ++col) {
      std::string name, units;
      store.HeaderInfo(col, name, units);
      if (store.TableKind == kParametricTable && !units.empty()) units = "[" + units + "]";
      text_.names.push_back(name);
      text_.units.push_back(units);
      cols_.push_back(col);
    }
    for (int32_t row = firstRow; row <= lastRow; ++row) {
      const bool sum = row > rows;
      std::string label = sum ? "Sum" : prefix + std::to_string(row);
      if (!sum && store.TableKind == kArraysTable) label = prefix + std::to_string(row + TableState.RowNumberBase - 1);
      text_.labels.push_back(label);
      text_.sumRow.push_back(sum);
      std::vector<std::string> cells;
      for (int32_t col : cols_) cells.push_back(PrintedCellText(store.CellText(row, col)));
      text_.cells.push_back(std::move(cells));
    }
    const QFontMetrics metrics(plain_, PrintCanvas->device());
    margin_ = 4 * std::max(1, metrics.averageCharWidth());
    label_ = Width(bold_, prefix) + TableLabelDigits(rows) * Width(plain_, "9") + 2 * margin_;
    for (size_t c = 0; c < cols_.size(); ++c) {
      int32_t w = std::max(Width(plain_, text_.names[c]), Width(plain_, text_.units[c]));
      for (size_t r = 0; r < text_.cells.size(); ++r) {
        w = std::max(w, Width(text_.sumRow[r] ? bold_ : plain_, text_.cells[r][c]));
      }
      widths_.push_back(w + margin_);
    }
  }

  void Print() {
    const int32_t room =
        PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin - label_;
    for (const ColumnBlockRec& block : SplitColumnBlocks(widths_, room)) {
      if (Stopped()) return;
      PrintHeader(block);
      for (size_t r = 0; r < text_.cells.size() && !Stopped(); ++r) {
        const int32_t page = PrintJob.PrintPageNumber;
        AdvanceLines(1);
        if (PrintJob.PrintPageNumber != page) PrintHeader(block);
        const QFont& font = text_.sumRow[r] ? bold_ : plain_;
        DrawLeft(font, PrintJob.PrintLeftMargin, text_.labels[r]);
        int32_t x = PrintJob.PrintLeftMargin + label_;
        for (size_t c = block.first; c <= block.last; ++c) {
          x += widths_[c];
          DrawRight(font, x - margin_ / 2, text_.cells[r][c]);
        }
      }
      AdvanceLines(1);
    }
  }

 private:
  int32_t Width(const QFont& font, const std::string& text) const {
    return QFontMetrics(font, PrintCanvas->device()).horizontalAdvance(FromZolText(text));
  }
  int32_t Top() const { return PrintJob.PrintLine * PrintJob.PrintLineHeight; }
  void DrawLeft(const QFont& font, int32_t x, const std::string& text) {
    PrintCanvas->setFont(font);
    PrintCanvas->drawText(x, Top() + QFontMetrics(font, PrintCanvas->device()).ascent(), FromZolText(text));
  }
  void DrawRight(const QFont& font, int32_t right, const std::string& text) {
    DrawLeft(font, right - Width(font, text), text);
  }
  static bool Stopped() { return CancelFlag || PrintJob.PreviewState > kPreviewNext; }

  void PrintHeader(const ColumnBlockRec& block) {
    PrintCanvas->setPen(Qt::black);
    AdvanceLines(1);
    DrawLeft(title_, PrintJob.PrintLeftMargin, TablePrintTitle(store_.TableKind, store_.TabTitle));
    AdvanceLines(1);
    const int32_t top = Top();
    int32_t x = PrintJob.PrintLeftMargin + label_;
    for (size_t c = block.first; c <= block.last; ++c) {
      x += widths_[c];
      DrawRight(plain_, x - margin_ / 2, text_.names[c]);
    }
    AdvanceLines(1);
    x = PrintJob.PrintLeftMargin + label_;
    for (size_t c = block.first; c <= block.last; ++c) {
      x += widths_[c];
      DrawRight(plain_, x - margin_ / 2, text_.units[c]);
    }
    const int32_t rule = Top() + PrintJob.PrintLineHeight;
    const int32_t left = PrintJob.PrintLeftMargin;
    PrintCanvas->drawLine(left, rule, x, rule);
    // The rule right of the labels runs down the rows, to the page's end at most.
    const int32_t rows = static_cast<int32_t>(text_.cells.size());
    const int32_t bottom = std::min((PrintJob.LinesPerPage - 2) * PrintJob.PrintLineHeight,
                                    rule + PrintJob.PrintLineHeight * rows);
    PrintCanvas->drawLine(left + label_, top, left + label_, std::max(rule, bottom));
  }

  TableStore& store_;
  QFont plain_, bold_, title_;
  TableTextRec text_;
  std::vector<int32_t> cols_;
  std::vector<int32_t> widths_;
  int32_t margin_ = 0;
  int32_t label_ = 0;
};

}  // namespace

void PrintTable(TableStore& store, int32_t n, bool selectionOnly) {
  if (PrintCanvas == nullptr) return;
  const int32_t shown = store.TabIndex;
  const bool other = n >= 1 && n - 1 != shown && store.TableKind != kArraysTable && store.TableKind != kIntegralTable;
  if (other) store.ShowTab(n - 1);
  int32_t firstCol = 1, lastCol = store.GridCols - 1, firstRow = 1, lastRow = store.GridRows - 1;
  if (selectionOnly) {
    firstCol = std::max(1, store.Selection.Left);
    lastCol = std::min(lastCol, store.Selection.Right);
    firstRow = std::max(1, store.Selection.Top);
    lastRow = std::min(lastRow, store.Selection.Bottom);
  }
  if (firstCol <= lastCol && firstRow <= lastRow) {
    TablePrinter printer(store, firstCol, lastCol, firstRow, lastRow);
    printer.Print();
  }
  if (other) store.ShowTab(shown);
  PrintCanvas->setPen(Qt::black);
}
