#include "tables/ui/FitStatsDlgBase.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "platform/qt/QtPlatform.h"

QString FitExponentText(Extended value, int digits) {
  if (value == BlankValue) return {};
  return FromZolText(FormatNumber(PackDisplayFormat(kStyleExponential, static_cast<int16_t>(digits - 1)), value));
}

QString FitFixedText(Extended value, int decimals) {
  if (value == BlankValue) return {};
  return FromZolText(FormatNumber(PackDisplayFormat(kStyleFixed, static_cast<int16_t>(decimals)), value));
}

QFont ArialFont(int points) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(points);
  return font;
}

FitStatsDlgBase::FitStatsDlgBase(const QString& caption, int helpTopic, int rows, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  setProperty("helpTopic", helpTopic);
  auto* layout = new QVBoxLayout(this);
  NoPts = new QLabel(this);
  rms = new QLabel(this);
  bias = new QLabel(this);
  R2 = new QLabel(this);
  for (QLabel* label : {NoPts, rms, bias, R2}) layout->addWidget(label);
  Grid = new QTableWidget(rows, 3, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("         Value"), QStringLiteral("     Std. Error")});
  // With the header row, a grid of 8 rows or more scrolls.
  Grid->setVerticalScrollBarPolicy(rows + 1 < 8 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  const double scale = logicalDpiY() / 96.0;
  Grid->verticalHeader()->setDefaultSectionSize(static_cast<int>(20 * scale));
  Grid->setColumnWidth(0, static_cast<int>(52 * scale));
  for (int column = 1; column < 3; ++column) Grid->setColumnWidth(column, static_cast<int>(108 * scale));
  for (int r = 0; r < rows; ++r) {
    Grid->setItem(r, 0, new QTableWidgetItem(QStringLiteral("    a%1").arg(r)));
    Grid->setItem(r, 1, new QTableWidgetItem());
    Grid->setItem(r, 2, new QTableWidgetItem());
  }
  layout->addWidget(Grid);
  FitGridWidth();
  Clipbox = new QCheckBox(QStringLiteral("Copy to Clipboard"), this);
  Clipbox->setObjectName(QStringLiteral("Clipbox"));
  layout->addWidget(Clipbox);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void FitStatsDlgBase::SetRow(int row, const QString& value, const QString& error) {
  Grid->item(row, 1)->setText(QStringLiteral("  ") + value);
  Grid->item(row, 2)->setText(QStringLiteral("  ") + error);
  FitGridWidth();
}

void FitStatsDlgBase::FitGridWidth() {
  // Every column as wide as its longest number or heading, and the grid as
  // wide as its columns: a number cut at the right edge reads as another.
  int width = 2 * Grid->frameWidth();
  for (int column = 0; column < Grid->columnCount(); ++column) {
    const int before = Grid->columnWidth(column);
    Grid->resizeColumnToContents(column);
    Grid->setColumnWidth(column, std::max(before, Grid->columnWidth(column)));
    width += Grid->columnWidth(column);
  }
  if (Grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) width += Grid->verticalScrollBar()->sizeHint().width();
  Grid->setMinimumWidth(width);
}
