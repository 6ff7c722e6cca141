#include "results/ui/FormatSolnDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "WindowTestSupport.h"
#include "tests/common/UserClicks.h"
#include "tests/results/ResultsFixture.h"

namespace {

class FormatSolnDlgTest : public ResultsTest {};

TEST_F(FormatSolnDlgTest, BoxesFollowTheWorkingValues) {
  const int32_t s = AddVariable("s$", 1);
  Var(s).Style = kStyleString;
  {
    FormatSolnDlg dialog(s);
    EXPECT_EQ(dialog.windowTitle(), "Format Selected Variables");
    EXPECT_EQ(dialog.StyleBox()->text(), "String Var");
    EXPECT_FALSE(dialog.StyleBox()->isEnabled());
    EXPECT_FALSE(dialog.DigitBox()->isEnabled());
    EXPECT_TRUE(dialog.ComplexStyleBox()->isHidden());
  }
  const int32_t x = AddVariable("x", 1, "m");
  FormatSolnDlg dialog(x);
  dialog.show();
  EXPECT_EQ(dialog.StyleBox()->text(), "Auto format");
  EXPECT_FALSE(dialog.DigitBox()->isEnabled());
  UserChooseFromMenu(dialog.StyleBox(), dialog.StyleMenu(), dialog.StyleMenu()->actions().at(1));
  EXPECT_EQ(dialog.StyleBox()->text(), "Fixed decimal");
  EXPECT_TRUE(dialog.DigitBox()->isEnabled());
  QList<QAction*> highlights = dialog.HiliteMenu()->actions();
  UserChooseFromMenu(dialog.HiliteBox(), dialog.HiliteMenu(), highlights.last());
  EXPECT_EQ(dialog.HiliteBox()->text(), "Hidden");
  EXPECT_FALSE(dialog.StyleBox()->isEnabled());
  EXPECT_FALSE(dialog.DigitBox()->isEnabled());

  UserChooseFromMenu(dialog.HiliteBox(), dialog.HiliteMenu(), highlights.at(2));
  dialog.ForegroundBox()->setCurrentIndex(2);
  dialog.BackgroundBox()->setCurrentIndex(1);
  dialog.UnitsEdit()->setText("km");
  dialog.accept();
  EXPECT_EQ(Var(x).DisplayCode, EncodeDisplayCode(2, 1, kHighlightBold, 0));
  EXPECT_EQ(Var(x).Units, "km");
  EXPECT_EQ(Var(x).Style, kStyleFixed);
}

TEST_F(FormatSolnDlgTest, CancelChangesNothing) {
  const int32_t x = AddVariable("x", 1, "m");
  FormatSolnDlg dialog(x);
  dialog.show();
  dialog.UnitsEdit()->setText("km");
  UserChooseFromMenu(dialog.StyleBox(), dialog.StyleMenu(), dialog.StyleMenu()->actions().at(2));
  dialog.reject();
  EXPECT_EQ(Var(x).Units, "m");
  EXPECT_EQ(Var(x).Style, kStyleAutomatic);
}

}  // namespace
