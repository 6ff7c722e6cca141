#include "results/ui/SolutionView.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "WindowTestSupport.h"
#include "results/ui/FormatSolnDlg.h"
#include "results/ui/ResultPainter.h"
#include "tests/common/UserClicks.h"
#include "tests/results/ResultsFixture.h"

namespace {

class SolutionViewTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    RunState.SolutionAvailable = true;
    view = std::make_unique<SolutionView>();
    view->resize(420, 300);
  }
  void TearDown() override {
    view.reset();
    ResultsTest::TearDown();
  }
  // Clicks at a drawing point once the click guard after activation is over.
  void ClickAt(QPoint point) {
    platform.AdvanceClock(200);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  }
  static QPoint Centre(int32_t v) { return QRectOfRect(Var(v).DisplayRect).center(); }

  std::unique_ptr<SolutionView> view;
};

TEST_F(SolutionViewTest, ShowsTheVariablesWithTheirValuesInColumns) {
  const int32_t x = AddVariable("x", 2);
  const int32_t y = AddVariable("y", 1);
  view->Activate();
  const QImage image = GrabView(*view);

  const DrawOpRec* valueX = FindTextOp(view->LastOps(), " = 2 ");
  const DrawOpRec* nameY = FindTextOp(view->LastOps(), "y");
  ASSERT_NE(FindTextOp(view->LastOps(), "x"), nullptr);
  ASSERT_NE(FindTextOp(view->LastOps(), " = 1 "), nullptr);
  ASSERT_TRUE(valueX && nameY);
  // Two entries side by side on one line, each drawn in its rectangle, the
  // second in the next column.
  const RectRec& rx = Var(x).DisplayRect;
  const RectRec& ry = Var(y).DisplayRect;
  EXPECT_EQ(rx.Top, ry.Top);
  ASSERT_GT(nameY->X, valueX->X + valueX->Width);
  EXPECT_TRUE(AnyPixel(image, QRectOfRect(rx), IsDark));
  EXPECT_TRUE(AnyPixel(image, QRectOfRect(ry), IsDark));
  EXPECT_FALSE(AnyPixel(image, QRect(QPoint(ry.Right + 1, ry.Top), QPoint(image.width() - 1, ry.Bottom - 1)), IsDark));
  // Below them, the calculation time in green.
  const DrawOpRec* time = FindTextOp(view->LastOps(), "Calculation time = .0 sec");
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(AnyPixel(image, QRect(time->X, time->Y, time->Width, 14),
                       [](QColor c) { return c.green() > 80 && c.red() < 60 && c.blue() < 60; }));
}

TEST_F(SolutionViewTest, CaptionSaysLastIterationValuesAfterAFailure) {
  AddVariable("x", 2);
  RunState.SolutionAvailable = false;
  view->Activate();
  EXPECT_EQ(view->windowTitle(), "Last Iteration Values");
  RunState.SolutionAvailable = true;
  view->Activate();
  EXPECT_EQ(view->windowTitle(), "Solution");
}

TEST_F(SolutionViewTest, FormatDialogApplyChangesTheDigitsAndUndoRestoresThem) {
  const int32_t x = AddVariable("x", 1.23456L);
  Var(x).Style = kStyleFixed;
  Var(x).Digits = 2;
  view->show();
  view->Activate();
  GrabView(*view);
  ASSERT_NE(FindTextOp(view->LastOps(), " = 1.23 "), nullptr);

  ClickAt(Centre(x));
  EXPECT_LT(Var(x).DisplayCode, 0);
  bool dialogSeen = false;
  QTimer::singleShot(0, [&]() {
    auto* dialog = qobject_cast<FormatSolnDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialogSeen = true;
    EXPECT_EQ(dialog->DigitBox()->text(), "2");
    UserChooseFromMenu(dialog->DigitBox(), dialog->DigitMenu(), dialog->DigitMenu()->actions().at(4));
    EXPECT_EQ(dialog->DigitBox()->text(), "4");
    dialog->accept();
  });
  QTest::keyClick(view.get(), Qt::Key_Return);
  EXPECT_TRUE(dialogSeen);
  EXPECT_GT(Var(x).DisplayCode, 0);  // the selection is gone
  GrabView(*view);
  EXPECT_NE(FindTextOp(view->LastOps(), " = 1.2346 "), nullptr);

  view->Undo();
  GrabView(*view);
  EXPECT_NE(FindTextOp(view->LastOps(), " = 1.23 "), nullptr);
  view->Undo();
  GrabView(*view);
  EXPECT_NE(FindTextOp(view->LastOps(), " = 1.2346 "), nullptr);
}

TEST_F(SolutionViewTest, CopyPutsTheTextAndThePictureOnTheClipboard) {
  const int32_t x = AddVariable("x", 2);
  AddVariable("T", 300, "K");
  view->Activate();
  GrabView(*view);
  Var(x).DisplayCode = -1;
  view->Copy();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text(), "x=2\r\nT=300 [K]\r\n");
  EXPECT_TRUE(mime->hasFormat("image/png"));
  EXPECT_TRUE(mime->data("image/svg+xml").contains("<svg"));
  const QImage picture = view->PictureImage();
  EXPECT_EQ(picture.width(), view->viewport()->width());
  EXPECT_LT(picture.height(), view->viewport()->height());
  EXPECT_TRUE(AnyPixel(picture, picture.rect(), IsDark));
  EXPECT_GT(Var(x).DisplayCode, 0);
}

TEST_F(SolutionViewTest, KeysScrollByLinesAndPages) {
  for (int32_t i = 1; i <= 120; ++i) AddVariable("v" + std::to_string(i), i);
  view->resize(160, 200);
  view->show();
  view->Activate();
  GrabView(*view);
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QTest::keyClick(view.get(), Qt::Key_Down);
  EXPECT_EQ(bar->value(), bar->singleStep());
  QTest::keyClick(view.get(), Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), view->viewport()->height());
  QTest::keyClick(view.get(), Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  QTest::keyClick(view.get(), Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(SolutionViewTest, TabsShowTheMainProgramAndEachModule) {
  Preferences.ShowLocalValues = 1;
  AddVariable("x", 2);
  AddModule("Pump");
  AddVariable("W", 4, "kW");
  CurrentProblem = MainProblem;
  view->Activate();
  ASSERT_EQ(view->Tabs()->count(), 2);
  EXPECT_EQ(view->Tabs()->tabText(1), "Pump");
  GrabView(*view);
  EXPECT_NE(FindTextOp(view->LastOps(), "x"), nullptr);
  view->Tabs()->setCurrentIndex(1);
  GrabView(*view);
  EXPECT_NE(FindTextOp(view->LastOps(), "Variables in Module Pump"), nullptr);
  EXPECT_EQ(FindTextOp(view->LastOps(), "x"), nullptr);
}

TEST_F(SolutionViewTest, GreekLettersAreDrawnAsUnicode) {
  AddVariable("theta_2", 1);
  view->Activate();
  GrabView(*view);
  const DrawOpRec* theta = FindTextOp(view->LastOps(), "q");
  ASSERT_NE(theta, nullptr);
  EXPECT_EQ(theta->Font, ResultFont::Symbol);
  EXPECT_EQ(OpText(theta->Text, theta->Font), QString::fromUtf8("θ"));
}

}  // namespace
