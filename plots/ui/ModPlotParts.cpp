#include "plots/ui/ModPlotParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "foundation/ui/DrawingLayer.h"
#include "plots/PlotCurves.h"
#include "plots/ui/ObjectDlgParts.h"
#include "plots/ui/QtPlotCanvas.h"

QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QCheckBox* NamedCheck(const char* caption, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

namespace {

// An item's picture: Draw paints it on white.
template <typename Draw>
QIcon PaintedIcon(QSize item, Draw draw) {
  QPixmap pixmap(item);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon SymbolIcon(int32_t symbol, int32_t colorNumber, int32_t size, QSize item) {
  return PaintedIcon(item, [&](QPainter& painter) {
    QtPlotCanvas canvas(painter);
    const RectRec inset{4, 2, item.width() - 4, item.height() - 2};
    DrawSymbol(canvas, item.width() / 2, item.height() / 2, symbol, colorNumber, size, 0, inset, PlotOutputRec{});
    if (symbol >= 16) {
      painter.setPen(Qt::black);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRect(inset.Left, inset.Top, inset.Right - inset.Left, inset.Bottom - inset.Top));
    }
  });
}

QIcon LineStyleIcon(int32_t lineType) {
  return PaintedIcon(kBoxItemSize, [lineType](QPainter& painter) {
    DrawLineStyleSample(&painter, lineType, QRect(QPoint(0, 0), kBoxItemSize), true, 0);
  });
}

QIcon LineWidthIcon(int32_t width, bool dotted) {
  return PaintedIcon(kBoxItemSize, [width, dotted](QPainter& painter) {
    painter.setPen(QPen(Qt::black, width, dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap));
    const int y = kBoxItemSize.height() / 2;
    painter.drawLine(5, y, kBoxItemSize.width() - 5, y);
  });
}

QIcon ColourIcon(int32_t n) {
  return PaintedIcon(kBoxItemSize, [n](QPainter& painter) {
    painter.fillRect(QRect(QPoint(1, 1), kBoxItemSize - QSize(2, 2)), QColorByNumber(n));
  });
}

QComboBox* ColourComboBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  const QSize size(40, 14);
  box->setIconSize(size);
  for (int32_t n = 0; n <= 15; ++n) {
    QPixmap pixmap(size);
    pixmap.fill(QColorByNumber(n));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    box->addItem(QIcon(pixmap), QString());
  }
  return box;
}

QToolButton* StyleMenuButton(QWidget* parent, std::function<void(char)> chosen, std::function<char()> current) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("Stylebox"));
  auto* menu = new QMenu(button);
  menu->setObjectName(QStringLiteral("StylePopUp"));
  const std::pair<const char*, char> items[] = {{"Automatic", 'A'}, {"Fixed decimal", 'F'}, {"Exponential", 'E'}};
  for (const auto& [caption, letter] : items) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setCheckable(true);
    const char style = letter;
    QObject::connect(action, &QAction::triggered, button, [chosen, style] { chosen(style); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, button, [menu, current] {
    const char style = current();
    const QList<QAction*> actions = menu->actions();
    actions[0]->setChecked(style == 'A');
    actions[1]->setChecked(style == 'F');
    actions[2]->setChecked(style != 'A' && style != 'F');
  });
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

QToolButton* DigitMenuButton(QWidget* parent, std::function<void(int16_t)> chosen, std::function<int16_t()> current) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("DigitBox"));
  auto* menu = new QMenu(button);
  menu->setObjectName(QStringLiteral("DigitPopUp"));
  for (int16_t d = 0; d <= 9; ++d) {
    QAction* action = menu->addAction(QString::number(d));
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, button, [chosen, d] { chosen(d); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, button, [menu, current] {
    const QList<QAction*> actions = menu->actions();
    for (int d = 0; d < actions.size(); ++d) actions[d]->setChecked(d == current());
  });
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  return button;
}

QHBoxLayout* OkCancelButtons(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  ok = DialogButton("OK", "OKBtn", parent);
  ok->setDefault(true);
  cancel = DialogButton("Cancel", "CancelBtn", parent);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QHBoxLayout* OkCancelRow(QWidget* parent, std::function<void()> ok, std::function<void()> cancel) {
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QHBoxLayout* row = OkCancelButtons(parent, okButton, cancelButton);
  QObject::connect(okButton, &QPushButton::clicked, parent, [ok] { ok(); });
  QObject::connect(cancelButton, &QPushButton::clicked, parent, [cancel] { cancel(); });
  return row;
}
