#include "tables/ui/ColumnNames.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "foundation/DisplayNames.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"

namespace {

struct NameRunRec {
  QString text;
  QFont font;
  int32_t lift;
};

std::vector<NameRunRec> NameRuns(const std::string& name, const QFont& base, const QFont& small,
                                 const QPaintDevice* device) {
  const bool subscripts = Preferences.ShowSubscripts != 0;
  bool greek = false;
  std::string form = name;
  if (subscripts && form.ends_with("]")) {
    form.pop_back();
    std::replace(form.begin(), form.end(), '[', '_');
  }
  DisplayVariableName(form, static_cast<int32_t>(kMaxNameLength), greek, subscripts);
  const QFontMetrics metrics(base, device);
  std::vector<NameRunRec> runs;
  for (const NamePieceRec& piece : DisplayNamePieces(form, greek)) {
    if (piece.text.empty()) continue;
    const bool raisedOrLowered = piece.level != NameLevel::Base;
    const int32_t lift = raisedOrLowered ? (piece.level == NameLevel::Subscript ? -1 : 1) * metrics.height() / 3 : 0;
    runs.push_back({piece.symbolFont ? FromSymbolText(piece.text) : FromZolText(piece.text), raisedOrLowered ? small : base,
                    lift});
  }
  return runs;
}

}  // namespace

int32_t DrawColumnName(QPainter* painter, const QPaintDevice* device, const std::string& name, const QFont& base,
                       const QFont& small, int32_t x, int32_t baseline) {
  int32_t width = 0;
  for (const NameRunRec& run : NameRuns(name, base, small, device)) {
    const QFontMetrics metrics(run.font, device);
    if (painter != nullptr) {
      painter->setFont(run.font);
      painter->drawText(QPoint(x + width, baseline - run.lift), run.text);
    }
    width += metrics.horizontalAdvance(run.text);
  }
  if (painter != nullptr) painter->setFont(base);
  return width;
}
