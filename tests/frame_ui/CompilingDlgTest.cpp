#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "language/ui/CompilingDlg.h"

namespace {

TEST(CompilingDlg, AKeyButShiftOrAClickOnAbortAsksToAbort) {
  TCompiling box(nullptr);
  box.show();
  box.ShowLine(12);
  EXPECT_EQ(box.LineL->text(), QStringLiteral("12"));

  QTest::keyClick(&box, Qt::Key_Shift);
  EXPECT_FALSE(box.TakeAbort());
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_FALSE(box.TakeAbort());

  QTest::keyClick(box.OKBtn, Qt::Key_A);
  EXPECT_TRUE(box.TakeAbort());
  EXPECT_FALSE(box.TakeAbort());  // taken
  QTest::mouseClick(box.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(box.TakeAbort());
  // Esc asks to abort like any key, and leaves the box up.
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_TRUE(box.TakeAbort());
  EXPECT_TRUE(box.isVisible());
}

}  // namespace
