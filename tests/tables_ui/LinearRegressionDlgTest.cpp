// The Linear Regression dialog on a Lookup table: choosing columns, clicking
// a term out of the drawn equation, fitting, and the coefficients dialog.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "language/TableServices.h"
#include "tables/ui/LinearRegressionDlg.h"
#include "tests/common/UserClicks.h"
#include "tests/tables_ui/TableWindowsFixture.h"

namespace {

class LinearRegressionDlgTest : public TableWindowsTest {
 protected:
  void SetUp() override {
    TableWindowsTest::SetUp();
    TableStore& store = MakeTable(kLookupTable, 9, 3, "Data");
    const char* names[] = {"X", "Z", "Y"};
    const Extended y[] = {2.22L, 3.74L, 5.53L, 1.78L, 3.60L, 5.61L, 0.77L, 2.87L, 5.09L};
    for (int c = 1; c <= 3; ++c) (*FindColumn(*store.Columns, c)).Name = std::string(names[c - 1]) + "\r[m]";
    for (int r = 1; r <= 9; ++r) {
      (*FindColumn(*store.Columns, 1)).Values[r] = 1 + (r - 1) / 3;
      (*FindColumn(*store.Columns, 2)).Values[r] = (r - 1) % 3;
      (*FindColumn(*store.Columns, 3)).Values[r] = y[r - 1];
    }
  }
  // Y on X and Z, order 2 with cross terms.
  void Choose(TLinearRegressionDlg& dialog) {
    dialog.show();
    QApplication::processEvents();
    UserClickItem(dialog.ListBox1, dialog.ListBox1->item(2));
    UserClickItem(dialog.ListBox2, dialog.ListBox2->item(0));
    UserClickItem(dialog.ListBox2, dialog.ListBox2->item(1));
    UserClick(dialog.CrossTermsBox);
  }
};

TEST_F(LinearRegressionDlgTest, FitsAndShowsTheCoefficients) {
  TLinearRegressionDlg dialog;
  ASSERT_EQ(dialog.ListBox1->count(), 3);
  EXPECT_EQ(dialog.ListBox1->item(2)->text(), QStringLiteral("Y"));
  EXPECT_EQ(dialog.SpinLast->value(), 9);
  Choose(dialog);
  EXPECT_EQ(dialog.EquationBuffer, "Y=a0+a1*X+a2*X^2+a3*Z+a4*Z^2+a5*X*Z");
  // Choosing the dependent column among the independents drops it as dependent.
  UserClickItem(dialog.ListBox2, dialog.ListBox2->item(2));
  EXPECT_FALSE(dialog.OKBtn->isEnabled());
  UserClickItem(dialog.ListBox2, dialog.ListBox2->item(2));
  UserClickItem(dialog.ListBox1, dialog.ListBox1->item(2));
  ASSERT_TRUE(dialog.OKBtn->isEnabled());

  UserClick(dialog.OKBtn);
  ASSERT_TRUE(dialog.Fitted);
  EXPECT_EQ(dialog.OKBtn->text(), QStringLiteral("Copy"));
  EXPECT_EQ(dialog.Cancel->text(), QStringLiteral("Done"));
  EXPECT_EQ(dialog.EquationBuffer, "Y=2.0372+0.46083*X-0.29333*X^2+1.2117*Z+0.096667*Z^2+0.2525*X*Z");
  UserClick(dialog.OKBtn);
  EXPECT_EQ(platform.clipboard, dialog.EquationBuffer);

  TLinRegressStatsDlg stats(dialog);
  EXPECT_EQ(stats.NoPts->text(), QStringLiteral("No. points = 9"));
  EXPECT_EQ(stats.rms->text(), QStringLiteral("rms = 1.6702E-02"));
  EXPECT_EQ(stats.R2->text(), QStringLiteral("R^2 = 99.99%"));
  ASSERT_EQ(stats.Grid->rowCount(), 6);
  EXPECT_EQ(stats.Grid->item(5, 0)->text(), QStringLiteral("    a5"));
  EXPECT_EQ(stats.Grid->item(5, 1)->text(), QStringLiteral("  2.525000E-01"));
}

TEST_F(LinearRegressionDlgTest, AClickedTermIsLeftOutOfTheFit) {
  TLinearRegressionDlg dialog;
  Choose(dialog);
  ASSERT_TRUE(dialog.TermRects[4].isValid());
  UserClick(dialog.Image, dialog.TermRects[4].center());
  EXPECT_EQ(dialog.SelectedTerm, 4);
  ASSERT_TRUE(dialog.ExcludeBtn->isEnabled());
  UserClick(dialog.ExcludeBtn);
  EXPECT_TRUE(dialog.Fit.ExcludedTerms[4]);
  UserClick(dialog.Image, dialog.TermRects[4].center());
  EXPECT_EQ(dialog.ExcludeBtn->text(), QStringLiteral("Include"));
  UserClick(dialog.Image, dialog.TermRects[4].center());
  EXPECT_EQ(dialog.SelectedTerm, -1);

  UserClick(dialog.OKBtn);
  ASSERT_TRUE(dialog.Fitted);
  EXPECT_NEAR(static_cast<double>(dialog.Fit.RegCoefficients[3]), 1.405, 1e-9);
  TLinRegressStatsDlg stats(dialog);
  EXPECT_EQ(stats.Grid->item(4, 1)->text(), QStringLiteral("  *****"));
  EXPECT_EQ(stats.Grid->item(4, 2)->text(), QStringLiteral("  *****"));

  // A changed order goes back to the unfitted state without the exclusion.
  dialog.SpinDIG->setValue(1);
  EXPECT_FALSE(dialog.Fitted);
  EXPECT_FALSE(dialog.Fit.ExcludedTerms[4]);
  EXPECT_EQ(dialog.OKBtn->text(), QStringLiteral("Fit"));
}

TEST_F(LinearRegressionDlgTest, RowsOutsideTheTableAreRefused) {
  TLinearRegressionDlg dialog;
  Choose(dialog);
  dialog.SpinFirst->setValue(8);
  UserClick(dialog.OKBtn);
  EXPECT_FALSE(dialog.Fitted);
  EXPECT_EQ(platform.beeps.size(), 1u);
  dialog.SpinFirst->setValue(6);
  UserClick(dialog.OKBtn);
  EXPECT_FALSE(dialog.Fitted);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "You can not fit 6 coefficients to 4 data points.");
}
}  // namespace
