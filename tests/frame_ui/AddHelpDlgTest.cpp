#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest/QTest>

#include "foundation/Preferences.h"
#include "frame/ui/AddHelpDlg.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class AddHelpDlgTest : public ProgramStateTest {
 protected:
  void SetUp() override { Preferences.ShowWarnings = 1; }
  void TearDown() override {
    Preferences = PreferencesRec{};
    WarningsState.WarningLines.clear();
  }
  QtPlatform platform;
  TAddHelpDlg dialog{nullptr};
};

TEST_F(AddHelpDlgTest, WarningsWindowShows125WarningsAndTheNotice) {
  dialog.SetupForWarnings();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warnings"));
  EXPECT_EQ(dialog.HelpMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
  for (int i = 1; i <= 127; ++i) dialog.AddWarning("Warning " + std::to_string(i));
  dialog.AddWarning("WARNING 3");
  QTextDocument* text = dialog.HelpMemo->document();
  ASSERT_EQ(text->blockCount(), 126);
  EXPECT_EQ(text->findBlockByNumber(124).text(), QStringLiteral("Warning 125"));
  EXPECT_EQ(text->lastBlock().text(), QStringLiteral("Additional warnings are not displayed..."));

  // A new compile starts an empty list.
  dialog.SetupForWarnings();
  dialog.AddWarning("fresh");
  EXPECT_EQ(dialog.HelpMemo->toPlainText(), QStringLiteral("fresh"));
}

TEST_F(AddHelpDlgTest, CopyIsThereExactlyWhileTextIsSelected) {
  dialog.show();
  dialog.SetupForWarnings();
  dialog.AddWarning("x is near its lower limit");
  EXPECT_FALSE(dialog.CopyB->isEnabled());
  dialog.HelpMemo->selectAll();
  EXPECT_TRUE(dialog.CopyB->isEnabled());
  QTest::mouseClick(dialog.CopyB, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("x is near its lower limit"));
  QTextCursor cursor = dialog.HelpMemo->textCursor();
  cursor.clearSelection();
  dialog.HelpMemo->setTextCursor(cursor);
  EXPECT_FALSE(dialog.CopyB->isEnabled());
}

}  // namespace
