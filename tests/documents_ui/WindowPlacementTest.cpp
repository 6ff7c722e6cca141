// The child windows stand where the saved document had them.
#include <QMdiSubWindow>
#include <cstdlib>

#include "documents/DocumentFiles.h"
#include "frame/ChildWindows.h"
#include "tests/common/FileText.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class WindowPlacementTest : public DocumentWindowTest {};

TEST_F(WindowPlacementTest, ADocumentPutsItsWindowsBackWhereTheyStood) {
  TypeEquations(QStringLiteral("x = 1"));
  auto* equations = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kEquationsSlot]);
  ASSERT_NE(equations, nullptr);
  equations->showNormal();
  equations->setGeometry(30, 50, 400, 300);
  QApplication::processEvents();
  const QRect saved = equations->geometry();
  const std::filesystem::path file = folder / "placed.zol";
  ASSERT_TRUE(SaveDocument(file, false, false, false));

  equations->setGeometry(5, 5, 200, 120);
  ASSERT_TRUE(OpenDocument(file));
  QApplication::processEvents();
  equations = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kEquationsSlot]);
  ASSERT_NE(equations, nullptr);
  // Where it stood, as tall as whole lines of the editor and a small margin
  // make it, which is what opening the document gives it.
  const QRect opened = equations->geometry();
  EXPECT_EQ(opened.topLeft(), saved.topLeft());
  EXPECT_EQ(opened.width(), saved.width());
  EXPECT_LT(std::abs(opened.height() - saved.height()), DisplayMetrics.DisplayLineHeight);
  EXPECT_EQ((Editor()->viewport()->height() - 8) % DisplayMetrics.DisplayLineHeight, 0)
      << Editor()->viewport()->height();
  EXPECT_TRUE(equations->isVisible());
  EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("x = 1"));
}

// A solved document opened and saved again, with its windows shown as the
// solve left them and with the last active window hidden, as in a run
// without windows: the second file is the first.
TEST_F(WindowPlacementTest, AnOpenedDocumentSavesTheBytesItWasReadFrom) {
  TypeEquations(QStringLiteral("x = 2\ny = 2*x"));
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  QApplication::processEvents();
  ASSERT_EQ(ErrCode, 0);
  for (const bool hideActive : {false, true}) {
    SCOPED_TRACE(hideActive);
    if (hideActive && Children.ActiveChild != nullptr) Children.ActiveChild->Hide();
    QApplication::processEvents();
    const std::filesystem::path first = folder / "first.zol", second = folder / "second.zol";
    ASSERT_TRUE(SaveDocument(first, false, false, false));
    ASSERT_TRUE(OpenDocument(first));
    QApplication::processEvents();
    ASSERT_TRUE(SaveDocument(second, false, false, false));
    EXPECT_TRUE(FileText(first) == FileText(second));
  }
}

// The user moved and sized the Solution window after the solve: opening the
// document in a new session puts it there again instead of sizing it to its
// text, and saving at once writes the same bytes.
TEST_F(WindowPlacementTest, TheSolutionWindowOpensWhereTheUserLeftIt) {
  TypeEquations(QStringLiteral("x = 2\ny = 2*x"));
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  QApplication::processEvents();
  ASSERT_EQ(ErrCode, 0);
  auto* solution = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kSolutionSlot]);
  ASSERT_NE(solution, nullptr);
  ASSERT_TRUE(solution->isVisible());
  solution->showNormal();
  solution->setGeometry(60, 70, 420, 310);
  QApplication::processEvents();
  const QRect saved = solution->geometry();
  const std::filesystem::path first = folder / "first.zol", second = folder / "second.zol";
  ASSERT_TRUE(SaveDocument(first, false, false, false));

  // Opened by the next session of ZOL, whose Solution window was never shown.
  window.reset();
  window = std::make_unique<TZOL_D>();
  window->resize(1000, 700);
  window->show();
  QApplication::processEvents();
  ASSERT_TRUE(OpenDocument(first));
  QApplication::processEvents();
  solution = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kSolutionSlot]);
  ASSERT_NE(solution, nullptr);
  EXPECT_TRUE(solution->isVisible());
  EXPECT_EQ(solution->geometry(), saved);
  ASSERT_TRUE(SaveDocument(second, false, false, false));
  EXPECT_TRUE(FileText(first) == FileText(second));
}

}  // namespace
