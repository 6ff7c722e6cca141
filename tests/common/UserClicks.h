// Mouse clicks as a user's hand makes them. A press moves the focus as the
// widget's policy says before the widget acts on the release, so a widget
// that reads the selection of the one that had the focus sees it as the user
// would; a widget that is not shown, or is disabled, takes no click.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include "tests/common/Patience.h"

// Shows Widget's window and gives it the keyboard, as a dialog's exec and
// the window manager do: only then does a click move the focus.
inline void UserShow(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  widget->show();
  widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget->window(); }, Patience(2000)))
      << widget->objectName().toStdString() << " did not get the keyboard";
}

// Clicks Widget with the left button, in its middle unless At is given.
inline void UserClick(QWidget* widget, QPoint at = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is not shown";
  // A check box or radio button takes a click on its mark or caption only,
  // and a wide one is empty in its middle: the user clicks its mark.
  const bool marked = qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr;
  if (at.isNull() && marked) at = QPoint(std::min(widget->width() / 2, widget->height() / 2 + 2), widget->height() / 2);
  if (at.isNull()) at = widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, modifiers, at);
}

// Clicks the button Which (close, maximise, ...) on the title bar of Child,
// a window of the document area. The click lands on whatever window is in
// front there, as a user's does: Child's title bar must not be covered.
inline void UserClickTitleBarButton(QMdiSubWindow* child, QStyle::SubControl which) {
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(child->isVisible()) << child->windowTitle().toStdString() << " is not shown";
  QStyleOptionTitleBar bar;
  bar.initFrom(child);
  bar.rect = QRect(0, 0, child->width(), child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child));
  bar.subControls = QStyle::SC_All;
  bar.titleBarFlags = child->windowFlags();
  bar.titleBarState = child->windowState();
  const QRect button = child->style()->subControlRect(QStyle::CC_TitleBar, &bar, which, child);
  ASSERT_TRUE(button.isValid()) << child->windowTitle().toStdString() << " has no such button";
  // The window learns what is under the pointer from its moves, which on a
  // desktop arrive a moment later.
  QTest::mouseMove(child, button.center());
  (void)QTest::qWaitFor([child] { return child->underMouse(); }, Patience(2000));
  QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, button.center());
}

inline void UserCloseSubWindow(QMdiSubWindow* child) {
  UserClickTitleBarButton(child, QStyle::SC_TitleBarCloseButton);
  EXPECT_TRUE(QTest::qWaitFor([child] { return !child->isVisible(); }, Patience(2000)))
      << child->windowTitle().toStdString() << " is still shown";
}

// Clicks the OK button of Dialog's button box.
inline void UserClickOk(QWidget* dialog) {
  ASSERT_NE(dialog, nullptr);
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr) << dialog->objectName().toStdString() << " has no button box";
  UserClick(buttons->button(QDialogButtonBox::Ok));
}

// Clicks the header of Section, as a user does to sort by a column.
inline void UserClickHeader(QHeaderView* header, int section) {
  ASSERT_NE(header, nullptr);
  const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                            : QPoint(header->width() / 2, middle);
  UserClick(header->viewport(), at);
}

// Clicks Action's item in Menu, popped up first where it is not open yet.
inline void UserClickItem(QMenu* menu, QAction* action) {
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(action, nullptr);
  ASSERT_EQ(action->menu(), nullptr) << action->text().toStdString() << " opens a submenu: choose in it";
  if (!menu->isVisible()) menu->popup(QPoint(0, 0));
  ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString() << " is not open";
  const QRect item = menu->actionGeometry(action);
  ASSERT_FALSE(item.isEmpty()) << action->text().toStdString() << " is not in the menu";
  UserClick(menu, item.center());
}

// Clicks Item of List, scrolled into view first: in a list that keeps several
// chosen items this turns the item's choice over; Shift reaches it from the
// item clicked before.
inline void UserClickItem(QListWidget* list, QListWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(list, nullptr);
  ASSERT_NE(item, nullptr);
  list->scrollToItem(item);
  UserClick(list->viewport(), list->visualItemRect(item).center(), modifiers);
}

// Sets Box as the user does, with a click where it is not as wanted.
inline void UserSetChecked(QAbstractButton* box, bool checked) {
  ASSERT_NE(box, nullptr);
  if (box->isChecked() != checked) UserClick(box);
  EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
}

// Clicks Opener, whose Menu pops up, and then Action's item in it.
inline void UserChooseFromMenu(QWidget* opener, QMenu* menu, QAction* action) {
  ASSERT_NE(menu, nullptr);
  UserClick(opener);
  ASSERT_TRUE(menu->isVisible()) << "no menu from " << opener->objectName().toStdString();
  UserClickItem(menu, action);
  EXPECT_FALSE(menu->isVisible());
}

// Opens Menu with a click on its title in Bar, and clicks Action's item in
// it, or in the submenu of it that holds Action.
inline void UserChooseFromMenuBar(QMenuBar* bar, QMenu* menu, QAction* action) {
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(menu, nullptr);
  const QRect title = bar->actionGeometry(menu->menuAction());
  ASSERT_FALSE(title.isEmpty()) << menu->title().toStdString() << " is not on the menu bar";
  UserClick(bar, title.center());
  ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString() << " did not open";
  if (menu->actions().contains(action)) return UserClickItem(menu, action);
  for (QAction* item : menu->actions()) {
    QMenu* sub = item->menu();
    if (sub == nullptr || !sub->actions().contains(action)) continue;
    UserClick(menu, menu->actionGeometry(item).center());
    ASSERT_TRUE(sub->isVisible()) << sub->title().toStdString() << " did not open";
    return UserClickItem(sub, action);
  }
  FAIL() << action->text().toStdString() << " is not in " << menu->title().toStdString();
}

// The same for the menu of Bar that holds Action.
inline void UserChooseFromMenuBar(QMenuBar* bar, QAction* action) {
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(action, nullptr);
  for (QAction* top : bar->actions()) {
    QMenu* menu = top->menu();
    if (menu == nullptr) continue;
    bool holds = menu->actions().contains(action);
    for (QAction* item : menu->actions()) holds = holds || (item->menu() != nullptr && item->menu()->actions().contains(action));
    if (holds) return UserChooseFromMenuBar(bar, menu, action);
  }
  FAIL() << action->text().toStdString() << " is in no menu";
}

// Opens Combo's list with a click and picks its entry Row there with the
// arrow keys and Return: a click in a list that has just opened is taken for
// the end of the click that opened it.
inline void UserChooseRow(QComboBox* combo, int row) {
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(row >= 0 && row < combo->count()) << row;
  UserClick(combo);
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible()) << "the list of " << combo->objectName().toStdString() << " did not open";
  for (int at = list->currentIndex().row(); at != row; at += at < row ? 1 : -1)
    QTest::keyClick(list, at < row ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(combo->currentIndex(), row) << combo->objectName().toStdString();
}

// The same for the entry that reads Text.
inline void UserChoose(QComboBox* combo, const QString& text) {
  ASSERT_NE(combo, nullptr);
  const int row = combo->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  UserChooseRow(combo, row);
}

// Picks File in Dialog: the dialog goes to File's folder, File's name goes
// into the file name field, and the dialog takes it as Enter there does. The
// field is set whether or not it has the keyboard: selectFile alone leaves a
// field that has it as it was, and the dialog then takes the folder, or a
// file still chosen in its list, so what was picked hung on how soon the
// dialog's window came up.
inline void UserChooseFile(QFileDialog* dialog, const std::filesystem::path& file) {
  ASSERT_NE(dialog, nullptr);
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  dialog->selectFile(QString::fromStdString(file.string()));
  name->setText(QString::fromStdString(file.filename().string()));
  static_cast<QDialog*>(dialog)->accept();
  if (dialog->isVisible()) {
    const QString kept = name->text();
    dialog->reject();
    FAIL() << "the file dialog did not take " << file << "; its name field holds " << kept.toStdString();
  }
}
