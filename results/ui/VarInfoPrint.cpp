#include "results/ui/VarInfoPrint.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/DrawingLayer.h"
#include "language/VarInfoFormat.h"
#include "platform/qt/QtPlatform.h"
#include "results/DisplayCode.h"
#include "results/VarInfoModel.h"

namespace {

constexpr int32_t kMsgFirstHeading = 539;  // "Variable" .. "Units" follow in order

// "F3 B": style letter, digits for the exponential and fixed styles, and the
// highlight letter.
std::string DisplayText(const VariableRec& var) {
  std::string text = StyleLetter(var.Style, 0);
  text += var.Style == kStyleExponential || var.Style == kStyleFixed ? std::to_string(var.Digits) : "  ";
  static constexpr const char* kHighlights[] = {"", " N", " U", " B", " X"};
  const int32_t highlight = HighlightOf(var.DisplayCode);
  return text + (highlight <= 4 ? kHighlights[highlight] : "");
}

void DrawAt(QPainter& painter, int x, int y, const std::string& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), FromZolText(text));
}

}  // namespace

int DrawVarInfoTable(QPainter& painter, const VarInfoModel& model, const QRect& page) {
  const int w = std::max(1, TextWidthOf(&painter, "0", 1));
  const int line = painter.fontMetrics().height();
  size_t longest = 9;
  for (int32_t row = 0; row < model.ShownCount(); ++row) longest = std::max(longest, model.RowVariable(row)->Name.size());
  const int g = page.left() + w * static_cast<int>(longest + 20);
  const int columns[] = {page.left(), g, g + 18 * w, g + 36 * w, g + 54 * w, g + 64 * w};
  int y = page.top() + line;
  for (int k = 0; k < 6; ++k) DrawAt(painter, columns[k], y, GetMessageText(kMsgFirstHeading + k));
  y += line;
  MoveToPoint(&painter, page.left(), y);
  LineToPoint(&painter, page.right(), y);
  y += line / 2;
  const QFont regular = painter.font();
  for (int32_t row = 0; row < model.ShownCount(); ++row) {
    const VariableRec& var = *model.RowVariable(row);
    DrawAt(painter, columns[0], y, var.Name);
    if (var.IsString) {
      DrawAt(painter, g, y, FormatNumber(PackDisplayFormat(var.Style, var.Digits), var.Value));
    } else {
      DrawAt(painter, g, y, model.CellText(row, kVarInfoGuess));
      QFont limits = regular;
      limits.setItalic(var.Column < 0 && CurrentProblem != nullptr && CurrentProblem->Index == 0);
      painter.setFont(limits);
      DrawAt(painter, columns[2], y, model.CellText(row, kVarInfoLower));
      DrawAt(painter, columns[3], y, model.CellText(row, kVarInfoUpper));
      painter.setFont(regular);
    }
    DrawAt(painter, columns[4], y, DisplayText(var));
    DrawAt(painter, columns[5], y, var.Units);
    y += line;
  }
  return y;
}

void PrintVarInfoTable(const VarInfoModel& model) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(1);
  const std::string title = MainDocument.DocumentName.empty() ? "(Untitled)"
                                                              : ZolTextFromPath(MainDocument.DocumentName.filename());
  printer.setDocName(FromZolText(title));
  QPrintDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  PrintState.Printing = true;
  DrawVarInfoTable(painter, model, printer.pageLayout().paintRectPixels(printer.resolution()));
  painter.end();
  PrintState.Printing = false;
}
