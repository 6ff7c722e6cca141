// The Insert/Modify Array dialog offscreen: it opens on an array the
// equations set and writes a typed array into the equations text.
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>

#include "foundation/Globals.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "tables/ui/InsertArrayDlg.h"
#include "tests/tables/TablesFixture.h"

namespace {

class InsertArrayDlgTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    InstallEquationsEditor(&editor);
    ArrayDialog = {};
    DisplayMetrics.DisplayCharWidth = 8;
  }
  void TearDown() override {
    InstallEquationsEditor(nullptr);
    TablesTest::TearDown();
  }
  static void Type(QTableWidget* grid, int row, int col, const char* text) {
    grid->setItem(row, col, new QTableWidgetItem(QString::fromLatin1(text)));
  }
  // P as a 2 x 2 grid: First, 5 / empty, 7.25; then OK.
  static void EnterP(TInsertArrayDlg& dialog, const char* first) {
    dialog.ArrayNameList->setEditText(QStringLiteral("P"));
    dialog.RowEdit->setValue(2);
    dialog.ColEdit->setValue(2);
    Type(dialog.Grid, 0, 0, first);
    Type(dialog.Grid, 0, 1, "5");
    Type(dialog.Grid, 1, 1, "7.25");
    dialog.OKBtnClick();
  }
  PlainEquationsEditor editor;
};

TEST_F(InsertArrayDlgTest, OpensOnTheArrayTheEquationsSet) {
  Known("Q[1,1]", 2);
  Known("Q[1,2]", 4);
  Known("Q[1,3]", 8);
  TInsertArrayDlg dialog(150);
  EXPECT_EQ(dialog.ArrayNameList->currentText(), QStringLiteral("Q"));
  ASSERT_EQ(dialog.Grid->rowCount(), 1);
  ASSERT_EQ(dialog.Grid->columnCount(), 3);
  EXPECT_EQ(dialog.Grid->item(0, 2)->text(), QStringLiteral("8"));
  EXPECT_EQ(dialog.Grid->horizontalHeaderItem(1)->text(), QStringLiteral("Q[i,2]"));
  EXPECT_EQ(dialog.RowEdit->value(), 1);
}

TEST_F(InsertArrayDlgTest, WritesTheBlockAndReplacesItOnTheNextOk) {
  editor.text = "X=1\r\n";
  {
    TInsertArrayDlg dialog(150);
    EXPECT_EQ(dialog.ArrayNameList->currentText(), QStringLiteral("-> Enter Array Name"));
    EnterP(dialog, "4");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(editor.text, "X=1\r\n{Array P}\r\nP[1,1]=4;  P[1,2]=5\r\nP[2,2]=7.25\r\n{Array P end}\r\n");
  EXPECT_EQ(ArrayDialog.LastArrayName, "P");

  editor.text += "Y=2\r\n";
  TInsertArrayDlg again(150);
  EnterP(again, "6");
  EXPECT_EQ(editor.text, "X=1\r\n{Array P}\r\nP[1,1]=6;  P[1,2]=5\r\nP[2,2]=7.25\r\n{Array P end}\r\nY=2\r\n");
}

TEST_F(InsertArrayDlgTest, BadNameKeepsTheDialogOpenAndPasteFillsCells) {
  TInsertArrayDlg dialog(150);
  dialog.ArrayNameList->setEditText(QStringLiteral("2X"));
  Type(dialog.Grid, 0, 0, "1");
  dialog.OKBtnClick();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Please enter a valid name (without brackets) for the array.");
  EXPECT_EQ(editor.text, "");

  dialog.RowEdit->setValue(2);
  dialog.ColEdit->setValue(2);
  dialog.Grid->setCurrentCell(0, 0);
  platform.clipboard = "1\t2\n3\tx";
  platform.beeps.clear();
  platform.AdvanceClock(2000);
  dialog.PasteButtonClick();
  EXPECT_EQ(dialog.Grid->item(1, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog.Grid->item(1, 1)->text(), QString());
  EXPECT_EQ(platform.beeps.size(), 1u);
}

}  // namespace
