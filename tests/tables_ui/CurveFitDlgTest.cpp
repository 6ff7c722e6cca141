// The Curve Fit dialog offscreen on a shown plot: fitting, the statistics,
// plotting the fitted curve with its legend, and the user equation's checks.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "plots/PlotModel.h"
#include "tables/ui/CurveFitDlg.h"
#include "tests/common/UserClicks.h"
#include "tests/tables/TablesFixture.h"

namespace {

class CurveFitDlgTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    InitCurveFitSettings();
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    ThePlotWindow().FormCreate();
    ThePlotWindow().CreateMPRPtr();
    ThePlotWindow().SelectTab(0);
  }
  void TearDown() override {
    ThePlotWindow().DisposeAll();
    InitCurveFitSettings();
    TablesTest::TearDown();
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
  static void AddCurve(std::vector<Extended> x, std::vector<Extended> y) {
    PlotLine curve;
    curve.PointCount = static_cast<int16_t>(x.size());
    curve.XValues = std::move(x);
    curve.YValues = std::move(y);
    curve.Source = kLookupTable;
    curve.XName = "X";
    curve.YName = "Y";
    plot().Lines.push_back(curve);
  }
};

TEST_F(CurveFitDlgTest, FitsThenPlotsTheCurveWithItsLegend) {
  AddCurve({0, 1, 2, 3, 4, 5}, {1.1L, 2.9L, 9.2L, 19.1L, 32.8L, 51.2L});
  TCurveFitDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.XName->text(), QStringLiteral("X"));
  dialog.SpinDIG->setValue(2);
  EXPECT_TRUE(dialog.KindButtons[kFitPolynomial]->isChecked());
  UserClick(dialog.OKBtn);
  ASSERT_TRUE(dialog.PlotMode);
  EXPECT_EQ(dialog.OKBtn->text(), QStringLiteral("Plot"));
  EXPECT_EQ(dialog.PaintEqn->Text, "Y=1.0786 - 0.050714\xB7X + 2.0107\xB7X\\u2\\");

  TCFStatsDlg stats(dialog.Fit);
  EXPECT_EQ(stats.rms->text(), QStringLiteral("rms = 1.6160E-01"));
  EXPECT_EQ(stats.R2->text(), QStringLiteral("R^2 = 99.99%"));
  EXPECT_EQ(stats.Grid->item(2, 0)->text(), QStringLiteral("    a2"));
  EXPECT_EQ(stats.Grid->item(2, 1)->text(), QStringLiteral("  2.010714E+00"));
  EXPECT_EQ(stats.Grid->item(2, 2)->text(), QStringLiteral("  2.644787E-02"));
  EXPECT_EQ(stats.Grid->item(3, 1)->text(), QString());

  UserSetChecked(dialog.LegendBox, true);
  UserSetChecked(dialog.CopyBox, true);
  UserClick(dialog.OKBtn);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(plot().Lines.size(), 2u);
  EXPECT_EQ(plot().Lines[1].PointCount, 31);
  EXPECT_EQ(plot().Lines[1].Source, kLookupTable - 1000);
  ASSERT_EQ(plot().Texts.size(), 1u);
  EXPECT_EQ(plot().Texts[0].LegendCurve, 2);
  EXPECT_EQ(platform.clipboard, "Y=1.0786 - 0.050714*X + 2.0107*X^2");
  EXPECT_TRUE(CurveFitSettings.CopyEquation);
  EXPECT_EQ(CurveFitSettings.PolyOrder, 2);
}

TEST_F(CurveFitDlgTest, TooFewPointsForTheOrderAreRefused) {
  AddCurve({0, 1, 2, 3}, {1, 2, 4, 8});
  TCurveFitDlg dialog;
  dialog.show();
  dialog.SpinDIG->setValue(4);
  UserClick(dialog.OKBtn);
  EXPECT_FALSE(dialog.PlotMode);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "A mininum of 5 data points are required.");
}

TEST_F(CurveFitDlgTest, UserEquationFitShowsItsIterations) {
  AddCurve({0, 1, 2, 3, 4}, {2.0L, 2.7L, 3.6L, 4.9L, 6.7L});
  TCurveFitDlg dialog;
  dialog.show();
  UserClick(dialog.KindButtons[kFitUserEquation]);
  dialog.UserEqn->setPlainText(QStringLiteral("Y=a0+a1"));
  UserClick(dialog.OKBtn);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Equation does not use independent variable X.");

  dialog.UserEqn->setPlainText(QStringLiteral("Y=a0*exp(a1*X)"));
  dialog.RunGuesses = [](TCurveFitDlg& d) {
    TcfGuessDlg guesses(d.Fit);
    guesses.show();
    guesses.Grid->item(0, 1)->setText(QStringLiteral("1"));
    guesses.Grid->item(1, 1)->setText(QStringLiteral("0"));
    guesses.Grid->item(0, 2)->setText(QStringLiteral("-1E30"));
    guesses.Grid->item(1, 2)->setText(QStringLiteral("-1E30"));
    guesses.Grid->item(0, 3)->setText(QStringLiteral("1E30"));
    guesses.Grid->item(1, 3)->setText(QStringLiteral("1E30"));
    UserClick(guesses.findChild<QPushButton*>(QStringLiteral("OKBtn")));
    return guesses.result() == QDialog::Accepted;
  };
  UserClick(dialog.OKBtn);
  ASSERT_TRUE(dialog.PlotMode);
  EXPECT_NEAR(static_cast<double>(dialog.Fit.Coefficients[1]), 0.30452768402, 1e-6);
  TCFStatsDlg stats(dialog.Fit);
  EXPECT_TRUE(stats.R2->text().startsWith(QStringLiteral("No. iterations = ")));

  // An iteration limit below 2 is refused with a beep.
  TcfGuessDlg guesses(dialog.Fit);
  guesses.show();
  guesses.MaxIt->setText(QStringLiteral("1"));
  platform.beeps.clear();
  platform.AdvanceClock(2000);
  UserClick(guesses.findChild<QPushButton*>(QStringLiteral("OKBtn")));
  EXPECT_NE(guesses.result(), QDialog::Accepted);
  EXPECT_EQ(platform.beeps.size(), 1u);
}

// Y = a0 sin(a1 X) + a2 (degrees) on 3 sin(45 X) + 1 with a ripple, from
// guesses of 1 with 20 iterations: the fit is still far from a flat sum of
// squares when the limit comes. It says so and the dialog stays in its Fit
// state: the coefficients reached are no fit to plot.
TEST_F(CurveFitDlgTest, AFitStoppedShortOfTheMinimumIsNotOffered) {
  std::vector<Extended> x;
  for (int i = 0; i <= 20; ++i) x.push_back(0.25L * i);
  AddCurve(x, {0.9L,          1.585270966L,  2.248050297L, 2.616710699L, 3.171320344L, 3.394408837L, 3.771638598L,
               4.042355841L,  3.95L,         3.992355841L, 3.671638598L, 3.494408837L, 3.221320344L, 2.616710699L,
               2.198050297L,  1.485270966L,  1.0L,         0.514729034L, -0.198050297L, -0.616710699L,
               -1.221320344L});
  TCurveFitDlg dialog;
  dialog.show();
  UserClick(dialog.KindButtons[kFitUserEquation]);
  dialog.UserEqn->setPlainText(QStringLiteral("Y=a0*sin(a1*X)+a2"));
  dialog.RunGuesses = [](TCurveFitDlg& d) {
    TcfGuessDlg guesses(d.Fit);
    guesses.show();
    for (int row = 0; row < 3; ++row) {
      guesses.Grid->item(row, 1)->setText(QStringLiteral("1"));
      guesses.Grid->item(row, 2)->setText(QStringLiteral("-1E30"));
      guesses.Grid->item(row, 3)->setText(QStringLiteral("1E30"));
    }
    guesses.MaxIt->setText(QStringLiteral("20"));
    UserClick(guesses.findChild<QPushButton*>(QStringLiteral("OKBtn")));
    return guesses.result() == QDialog::Accepted;
  };
  UserClick(dialog.OKBtn);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Maximum number of iterations exceeded.");
  EXPECT_FALSE(dialog.PlotMode);
  EXPECT_EQ(dialog.OKBtn->text(), QStringLiteral("Fit"));
}

}  // namespace
