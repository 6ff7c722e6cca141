#include "plots/ui/ModPlotParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "frame/ui/DrawingLayer.h"
#include "plots/ui/ObjectDlgParts.h"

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
