#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "frame/ui/ProgressDlg.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class ProgressDlgTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    // This platform's clock starts anew; so do the box's times.
    ProgressTimes.LastDisplayTick = ProgressTimes.ProgressTick = ProgressTimes.CalcStartTick = 0;
    InstallProgressSource(&source);
    InstallProgressBoxes(&owner);
    owner.show();
    source.info.equationCount = 1;
    source.info.blockCount = 1;
  }
  void TearDown() override {
    EndCalcProgress();
    InstallProgressViewFactory(nullptr);
    InstallProgressSource(nullptr);
    ResetFoundationState();
  }
  TProgressDlg* Dialog() const { return owner.findChild<TProgressDlg*>(); }
  QString Text(const char* label) const { return Dialog()->findChild<QLabel*>(QLatin1String(label))->text(); }
  bool Shown(const char* widget) const { return Dialog()->findChild<QWidget*>(QLatin1String(widget))->isVisible(); }
  // The next drawing is due.
  void LetTimePass() { QTest::qWait(kProgressRedrawMs + 20); }

  QtPlatform platform;
  QWidget owner;
  FixedProgressSource source;
};

TEST_F(ProgressDlgTest, ShowsTheIterationOfTheBlockBeingSolved) {
  BeginCalcProgress();
  ASSERT_NE(Dialog(), nullptr);
  source.info.current = {12, 3, 2.5e-4L, 1.0e-9L};
  LetTimePass();
  ReportProgress();
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Calculation Progress"));
  EXPECT_EQ(Text("LabelRight"), QStringLiteral("12"));
  EXPECT_EQ(Text("BlockV"), QStringLiteral("3   "));
  EXPECT_TRUE(Text("residualV").startsWith(QStringLiteral("2.5")));
  EXPECT_TRUE(Text("seconds").endsWith(QStringLiteral(" sec")));
  for (const char* visible : {"IterLabel", "Residual", "VarChange", "BlockL", "TimeV", "Abort"}) EXPECT_TRUE(Shown(visible)) << visible;
  for (const char* hidden : {"MinMaxVar", "FuncCalls", "Continue", "Summary", "Grid"}) EXPECT_FALSE(Shown(hidden)) << hidden;

  const QImage image = Dialog()->grab().toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), Dialog()->findChild<QLabel*>(QStringLiteral("VarChange"))->width());

  QTest::mouseClick(Dialog()->Abort, Qt::LeftButton);
  EXPECT_TRUE(CancelFlag);
}

// Between two reports a box that gets painted (uncovered, say) shows the
// calculation as it stands, not as it was last reported.
TEST_F(ProgressDlgTest, PaintingBetweenReportsRedrawsTheTexts) {
  BeginCalcProgress();
  source.info.current = {4, 1, 1e-3L, 1e-3L};
  LetTimePass();
  ReportProgress();
  ASSERT_EQ(Text("LabelRight"), QStringLiteral("4"));
  source.info.current = {9, 2, 1e-6L, 1e-7L};
  LetTimePass();
  Dialog()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(Text("LabelRight"), QStringLiteral("9"));
  EXPECT_EQ(Text("BlockV"), QStringLiteral("2   "));
}

TEST_F(ProgressDlgTest, MinMaxListsTheIndependentVariables) {
  source.info.minMaxMode = true;
  source.info.objectiveName = "cost";
  source.info.minMaxRows = {{"D", "0.25"}, {"L", "3.5"}};
  BeginCalcProgress();
  source.info.minMaxCalls = 9;
  source.info.minMaxBestText = "1234";
  LetTimePass();
  ReportProgress();
  EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Minimization of cost"));
  EXPECT_EQ(Text("MinMaxVar"), QStringLiteral("cost = "));
  EXPECT_EQ(Text("MinMaxVal"), QStringLiteral("1234 "));
  EXPECT_EQ(Text("FuncCallsV"), QStringLiteral("9 "));
  EXPECT_EQ(Text("GridLabel1"), QStringLiteral("Independent Variable"));
  EXPECT_FALSE(Shown("IterLabel"));
  ASSERT_TRUE(Shown("Grid"));
  QTableWidget* grid = Dialog()->Grid;
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 0)->text().trimmed(), QStringLiteral("L"));
  EXPECT_EQ(grid->item(1, 1)->text().trimmed(), QStringLiteral("3.5"));
}

TEST_F(ProgressDlgTest, ContinueEndsTheWaitEarly) {
  BeginCalcProgress();
  // The user clicks Continue as soon as it is there.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [this] {
    if (Dialog()->Continue->isVisible()) QTest::mouseClick(Dialog()->Continue, Qt::LeftButton);
  });
  user.start(50);
  QElapsedTimer clock;
  clock.start();
  CompleteCalcProgress();
  // Left alone the box waits its whole time; a loaded machine may be slow
  // to deliver the click, never that slow.
  EXPECT_LT(clock.elapsed(), static_cast<qint64>(kProgressWaitMs));
  EXPECT_TRUE(ActiveCalcProgress()->Continued);
  EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Calculations Completed"));
  EXPECT_EQ(Text("Summary"), QStringLiteral("1 equation in 1 block "));
  EXPECT_TRUE(Shown("Summary"));
  EXPECT_TRUE(Shown("Continue"));
  for (const char* hidden : {"Abort", "IterLabel", "BlockL", "SubProgram"}) EXPECT_FALSE(Shown(hidden)) << hidden;
}

TEST_F(ProgressDlgTest, EscDoesNothingInTheBox) {
  BeginCalcProgress();
  LetTimePass();
  ReportProgress();
  QTest::keyClick(Dialog(), Qt::Key_Escape);
  EXPECT_TRUE(Dialog()->isVisible());
}

TEST_F(ProgressDlgTest, ASilentRunNeverShowsTheBox) {
  source.info.silentMode = true;
  BeginCalcProgress();
  LetTimePass();
  ReportProgress();
  QElapsedTimer clock;
  clock.start();
  CompleteCalcProgress();
  // Not the wait a shown box makes for its Continue.
  EXPECT_LT(clock.elapsed(), static_cast<qint64>(kProgressWaitMs));
  EXPECT_FALSE(Dialog()->isVisible());
}

}  // namespace
