#include "tables/ui/TablePrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "documents/PrintEngine.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "tables/TablePrintLayout.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/ColumnNames.h"

namespace {

// Table texts are two points smaller than the printed text; Smaller takes
// two points more off, for subscripts.
QFont TableFont(bool bold, bool underline, bool italic = false, int32_t smaller = 0) {
  std::string face;
  FontNameByNumber(Preferences.PrinterFont, face);
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::SansSerif);
  const int32_t points = std::max(4, PointsForSizeCode(Preferences.PrinterFontSize) - 2 - smaller);
  font.setPixelSize(std::max(1, static_cast<int>(PrintState.PrintPixelsPerInch * points / 72)));
  font.setBold(bold);
  font.setUnderline(underline);
  font.setItalic(italic);
  return font;
}

// A printed style preference: 0 plain, 1 bold, 2 italic.
QFont StyledTableFont(int32_t style) { return TableFont(style == 1, false, style == 2); }

struct PrintedCellRec {
  std::string text;
  bool entered = false;
};

struct TableTextRec {
  std::vector<std::string> names, units;
  std::vector<std::vector<PrintedCellRec>> cells;  // by row, then column
  std::vector<std::string> labels;
  std::vector<bool> sumRow;
  std::vector<bool> border;  // a rule under the row
};

class TablePrinter {
 public:
  TablePrinter(TableStore& store, int32_t firstCol, int32_t lastCol, int32_t firstRow, int32_t lastRow)
      : store_(store),
        plain_(TableFont(false, false)),
        bold_(TableFont(true, false)),
        title_(TableFont(true, true)),
        small_(TableFont(false, false, false, 2)),
        entered_(StyledTableFont(Preferences.PrintedEnteredTableStyle)),
        calculated_(StyledTableFont(Preferences.PrintedCalculatedTableStyle)) {
    const int32_t rows = store.GridRows - 1 - store.SumRows;
    const std::string prefix = TableRowLabelPrefix(store.TableKind);
    for (int32_t col = firstCol; col <= lastCol; ++col) {
      std::string name, units;
      store.HeaderInfo(col, name, units);
      if (store.TableKind == kParametricTable) {
        if (!units.empty()) units = "[" + units + "]";
      } else {
        // The units as the column's name holds them, brackets and all.
        const TableColumn* column = store.Columns == nullptr ? nullptr : FindColumn(*store.Columns, col);
        const size_t cr = column == nullptr ? std::string::npos : column->Name.find('\r');
        units = cr == std::string::npos ? std::string() : column->Name.substr(cr + 1);
      }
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
      const bool border = store.RowInfo != nullptr && row - 1 < static_cast<int32_t>(store.RowInfo->size()) &&
                          (*store.RowInfo)[static_cast<size_t>(row - 1)].Border != 0;
      text_.border.push_back(border);
      std::vector<PrintedCellRec> cells;
      for (int32_t col : cols_) cells.push_back(Cell(row, col));
      text_.cells.push_back(std::move(cells));
    }
    const QFontMetrics metrics(plain_, PrintCanvas->device());
    margin_ = 4 * std::max(1, metrics.averageCharWidth());
    label_ = Width(bold_, prefix) + TableLabelDigits(rows) * Width(plain_, "9") + 2 * margin_;
    for (size_t c = 0; c < cols_.size(); ++c) {
      int32_t w = std::max(NameWidth(text_.names[c]), Width(plain_, text_.units[c]));
      for (size_t r = 0; r < text_.cells.size(); ++r) w = std::max(w, Width(CellFont(r, c), text_.cells[r][c].text));
      widths_.push_back(w + margin_);
    }
  }

  void Print() {
    const int32_t room =
        PrintJob.PrintPageWidth - PrintJob.PrintLeftMargin - PrintJob.PrintRightMargin - label_;
    for (const ColumnBlockRec& block : SplitColumnBlocks(widths_, room)) {
      if (Stopped()) return;
      // The header never stands at a page's foot without a row under it.
      MakeRoom(kHeaderLines + 1);
      PrintHeader(block);
      for (size_t r = 0; r < text_.cells.size() && !Stopped(); ++r) {
        // A row that would pass the page's end goes on the next page, under
        // the header printed again there.
        const int32_t page = PrintJob.PrintPageNumber;
        MakeRoom(1);
        if (PrintJob.PrintPageNumber != page) PrintHeader(block);
        AdvanceLines(1);
        DrawLeft(text_.sumRow[r] ? bold_ : plain_, PrintJob.PrintLeftMargin, text_.labels[r]);
        int32_t x = PrintJob.PrintLeftMargin + label_;
        for (size_t c = block.first; c <= block.last; ++c) {
          x += widths_[c];
          PrintCanvas->setPen(CellColour(r, c));
          DrawRight(CellFont(r, c), x - margin_ / 2, text_.cells[r][c].text);
        }
        // The rule right of the labels grows row by row, so that it ends
        // with the table on every page.
        PrintCanvas->setPen(QPen(Qt::black, RuleWidth()));
        const int32_t labelRule = PrintJob.PrintLeftMargin + label_;
        PrintCanvas->drawLine(labelRule, Top(), labelRule, Top() + PrintJob.PrintLineHeight);
        PrintCanvas->setPen(Qt::black);
        if (text_.border[r]) {
          const int32_t under = Top() + PrintJob.PrintLineHeight;
          PrintCanvas->setPen(QPen(Qt::black, std::max(1, RuleWidth() / 2)));
          PrintCanvas->drawLine(PrintJob.PrintLeftMargin, under, x, under);
          PrintCanvas->setPen(Qt::black);
        }
      }
      LeaveLines(1);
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
  // The pen of the header's rules.
  static int32_t RuleWidth() { return std::max(2, PrintState.PrintPixelsPerInch / 150); }

  PrintedCellRec Cell(int32_t row, int32_t col) {
    PrintedCellRec cell;
    uint8_t state = 0;
    const int32_t saved = ErrCode;
    store_.GetMyCell(store_.ShownTable, row, col, cell.text, kMaxShortString, state, kCellEither);
    ErrCode = saved;
    cell.text = PrintedCellText(cell.text);
    cell.entered = state != 0;
    return cell;
  }
  // Only the Parametric table tells entered from calculated values on paper.
  bool Styled(size_t r) const { return store_.TableKind == kParametricTable && !text_.sumRow[r]; }
  const QFont& CellFont(size_t r, size_t c) const {
    if (text_.sumRow[r]) return bold_;
    if (!Styled(r)) return plain_;
    return text_.cells[r][c].entered ? entered_ : calculated_;
  }
  QColor CellColour(size_t r, size_t c) const {
    if (!Styled(r) || Preferences.PrintInColor == 0) return Qt::black;
    return QColorByNumber(text_.cells[r][c].entered ? Preferences.EnteredTableColor : Preferences.CalculatedTableColor);
  }
  // The name by the formatted-name rules.
  int32_t NameWidth(const std::string& name) const {
    return DrawColumnName(nullptr, PrintCanvas->device(), name, plain_, small_, 0, 0);
  }
  void DrawName(int32_t right, const std::string& name) {
    const int32_t baseline = Top() + QFontMetrics(plain_, PrintCanvas->device()).ascent();
    DrawColumnName(PrintCanvas, PrintCanvas->device(), name, plain_, small_, right - NameWidth(name), baseline);
  }

  // The title, the names and the units.
  static constexpr int32_t kHeaderLines = 3;

  void PrintHeader(const ColumnBlockRec& block) {
    PrintCanvas->setPen(Qt::black);
    AdvanceLines(1);
    DrawLeft(title_, PrintJob.PrintLeftMargin, TablePrintTitle(store_.TableKind, store_.TabTitle));
    AdvanceLines(1);
    const int32_t top = Top();
    int32_t x = PrintJob.PrintLeftMargin + label_;
    for (size_t c = block.first; c <= block.last; ++c) {
      x += widths_[c];
      DrawName(x - margin_ / 2, text_.names[c]);
    }
    AdvanceLines(1);
    x = PrintJob.PrintLeftMargin + label_;
    for (size_t c = block.first; c <= block.last; ++c) {
      x += widths_[c];
      DrawRight(plain_, x - margin_ / 2, text_.units[c]);
    }
    const int32_t rule = Top() + PrintJob.PrintLineHeight;
    const int32_t left = PrintJob.PrintLeftMargin;
    PrintCanvas->setPen(QPen(Qt::black, RuleWidth()));
    PrintCanvas->drawLine(left, rule, x, rule);
    PrintCanvas->drawLine(left + label_, top, left + label_, rule);
    PrintCanvas->setPen(Qt::black);
  }

  TableStore& store_;
  QFont plain_, bold_, title_, small_, entered_, calculated_;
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
