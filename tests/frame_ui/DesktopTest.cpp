// What a desktop user sees of the main window: pictures on the tool bar,
// shortcuts that work without opening their menu, and result windows drawn
// as their own commands say, not as the key that opened them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

#include "frame/ChildWindows.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionForm.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

using DesktopTest = MainWindowFixture;

TEST_F(DesktopTest, ToolBarButtonsShowPicturesAndFollowTheirMenuItems) {
  for (QAction* action : window->Speedbar()->actions()) {
    if (action->isSeparator()) continue;
    SCOPED_TRACE(action->objectName().toStdString());
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_FALSE(action->icon().pixmap(24, 24).isNull());
  }
  // No Parametric table exists: its button is off like its menu item.
  window->Idle();
  EXPECT_FALSE(window->Command(QStringLiteral("ParametricWindowButton1"))->isEnabled());
  EXPECT_FALSE(window->Command(QStringLiteral("ParametricTable1"))->isEnabled());
}

TEST_F(DesktopTest, FindFollowsTheActiveWindowWithoutTheSearchMenuOpened) {
  RunState.ResidualsAvailable = true;
  window->ShowChildSlot(kResidualsSlot);
  window->Idle();
  EXPECT_TRUE(window->Command(QStringLiteral("Find1"))->isEnabled());
  window->ShowChildSlot(kSolutionSlot);
  window->Idle();
  EXPECT_FALSE(window->Command(QStringLiteral("Find1"))->isEnabled());
  window->ShowChildSlot(kEquationsSlot);
  window->Idle();
  EXPECT_TRUE(window->Command(QStringLiteral("Find1"))->isEnabled());
}

TEST_F(DesktopTest, ResidualsOpenedByTheirShortcutKeepTheirColours) {
  RunState.ResidualsAvailable = true;
  window->Idle();
  QAction* residuals = window->Command(QStringLiteral("Residuals1"));
  ASSERT_TRUE(residuals->isEnabled());
  QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(ResidualForm()->shown);
  EXPECT_FALSE(ResidualForm()->View()->State().PlainColours);
}

TEST_F(DesktopTest, TheResidualsWindowGivesTheEquationsWindowBackItsSelection) {
  memo->SetZolText("x+y=3\r\nx-y=1");
  memo->SetSelection(2, 3);
  RunState.ResidualsAvailable = true;
  window->ShowChildSlot(kResidualsSlot);
  QApplication::processEvents();
  // While the residuals are read the selection is not shown.
  EXPECT_EQ(memo->SelLength(), 0);
  window->ShowChildSlot(kEquationsSlot);
  QApplication::processEvents();
  EXPECT_EQ(memo->SelStart(), 2);
  EXPECT_EQ(memo->SelectedZolText(), "y=3");
}

}  // namespace
