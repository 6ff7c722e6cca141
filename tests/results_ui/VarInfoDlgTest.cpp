#include "results/ui/VarInfoDlg.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include "results/DefaultVarInfo.h"

#include "WindowTestSupport.h"
#include "documents/MacroRecorder.h"
#include "results/VarInfoModel.h"
#include "results/ui/DVarInfoDlg.h"
#include "results/ui/VarInfoEntry.h"
#include "results/ui/VarInfoPrint.h"
#include "tests/common/UserClicks.h"
#include "tests/results/ResultsFixture.h"

namespace {

class VarInfoDlgTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    InstallMacroWindowLines(&macroLines);
  }
  void TearDown() override {
    InstallMacroWindowLines(nullptr);
    RunState.MacroRecording = false;
    ResultsTest::TearDown();
  }
  // Types Text into a cell through its editor, as the user would.
  static void Type(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    if (editor == nullptr) editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The closed editor goes only when deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Clicks the cell of Row and Column, whose menu pops up, and its item
  // Caption.
  static void Choose(QTableWidget* grid, int row, int column, const QString& caption) {
    QTableWidgetItem* cell = grid->item(row, column);
    ASSERT_NE(cell, nullptr);
    grid->scrollToItem(cell);
    UserClick(grid->viewport(), grid->visualItemRect(cell).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu on cell " << row << ", " << column;
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) return UserClickItem(menu, action);
    }
    FAIL() << caption.toStdString();
  }
  int32_t Add(const std::string& name, Extended value) {
    const int32_t v = AddVariable(name, value);
    Var(v).Guess = 1;
    return v;
  }

  PlainMacroLines macroLines;
};

TEST_F(VarInfoDlgTest, TypingANameLinksTheGuessAndAnUnknownOneKeepsTheDialogOpen) {
  const int32_t x = Add("x", 5);
  Add("y", 42);
  TVarInfoDlg dialog;
  EXPECT_TRUE(PrintState.PreviewActive);
  EXPECT_EQ(dialog.windowTitle(), "Variable Information");
  Type(dialog.Grid(), 0, kVarInfoGuess, "y");
  EXPECT_EQ(dialog.Grid()->item(0, kVarInfoGuess)->text(), "y");
  EXPECT_EQ(Var(x).Guess, 42);
  EXPECT_EQ(Var(x).GuessLink, 2);

  Type(dialog.Grid(), 1, kVarInfoLower, "nosuch");
  EXPECT_EQ(dialog.Model().badCol, kVarInfoLower);
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(platform.beeps.empty());

  dialog.reject();
  EXPECT_EQ(Var(x).Guess, 1);
  EXPECT_EQ(Var(x).GuessLink, 0);
}

TEST_F(VarInfoDlgTest, OkRecordsTheChangedFieldsWhileRecording) {
  Add("T", 300);
  RunState.MacroRecording = true;
  {
    TVarInfoDlg dialog;
    Type(dialog.Grid(), 0, kVarInfoGuess, "300");
    dialog.show();
    Choose(dialog.Grid(), 0, kVarInfoStyle, "&Fixed decimal");
    Choose(dialog.Grid(), 0, kVarInfoDigits, "1");
    Type(dialog.Grid(), 0, kVarInfoUnits, "K");
    EXPECT_EQ(dialog.Grid()->item(0, kVarInfoStyle)->text(), "F");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(PrintState.PreviewActive);
  ASSERT_EQ(macroLines.lines.size(), 1u);
  EXPECT_EQ(macroLines.lines[0], "VARINFO  T   GUESS=300 DISPLAY=F1 UNITS='K'");
}

TEST_F(VarInfoDlgTest, ABlocksVariablesStandInForTheUsedListWhileTheDialogIsUp) {
  Add("a", 1);
  const int32_t b = Add("b", 1);
  Add("c", 1);
  const std::vector<int16_t> block = {static_cast<int16_t>(b)};
  int shownRows = -1;
  bool mainOnly = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TVarInfoDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shownRows = dialog->Model().ShownCount();
    mainOnly = !dialog->BlocksBox()->isVisibleTo(dialog);
    dialog->reject();
  });
  EXPECT_FALSE(ShowVariableInfo(nullptr, MainProblem, true, &block));
  EXPECT_EQ(shownRows, 1);
  EXPECT_TRUE(mainOnly);
  EXPECT_EQ(MainProblem->UsedCount, 3);
  EXPECT_EQ(MainProblem->UsedList[3], 3);
  EXPECT_FALSE(VarInfoOptions.VarInfoMainOnly);
}

TEST_F(VarInfoDlgTest, ThePrintedTableHasItsHeadingsRuleAndRows) {
  Add("x", 1);
  Add("pressure", 2);
  TVarInfoDlg dialog;
  QImage page(600, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setPen(Qt::black);
  const int bottom = DrawVarInfoTable(painter, dialog.Model(), QRect(10, 10, 580, 180));
  painter.end();
  const int line = QFontMetrics(QApplication::font()).height();
  EXPECT_GT(bottom, 10 + 4 * line);
  for (int row = 0; row < 4; ++row) {
    // Headings, rule, and one line per variable: each band holds ink at the left margin.
    const QRect band(10, 10 + line + row * line - (row > 1 ? line / 2 : 0), 100, line);
    EXPECT_TRUE(AnyPixel(page, band, IsDark)) << "band " << row;
  }
}

TEST_F(VarInfoDlgTest, DefaultInfoPassesALetterChangeToItsVariablesAndRecordsIt) {
  const int32_t q1 = Add("q1", 1);
  const int32_t q2 = Add("Qmax", 1);
  const int32_t p = Add("p", 1);
  const Extended pLower = Var(p).Lower;
  RunState.MacroRecording = true;
  TDVarInfoDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Default Variable Information");
  Type(dialog.Grid(), 'Q' - 'A', 2, "0");
  Type(dialog.Grid(), 'R' - 'A', 1, "abc");
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);  // the bad cell blocks OK
  EXPECT_FALSE(platform.beeps.empty());
  Type(dialog.Grid(), 'R' - 'A', 1, "2");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Var(q1).Lower, 0);
  EXPECT_EQ(Var(q2).Lower, 0);
  EXPECT_EQ(Var(p).Lower, pLower);
  EXPECT_EQ(macroLines.lines, (std::vector<std::string>{"DEFVARINFO Q  LOWER=0", "DEFVARINFO R  GUESS=2"}));
}

TEST_F(VarInfoDlgTest, DefaultInfoCancelUndoesALoad) {
  const LetterDefaultsArray before = Letters.LetterDefaults;
  LetterDefaultsArray other = Letters.LetterDefaults;
  other[0].Units = "kJ";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("zol-dlg-" + std::to_string(getpid()) + ".DVI");
  ASSERT_TRUE(StoreDviFile(file, other));
  TDVarInfoDlg dialog;
  dialog.LoadFrom(file);
  EXPECT_EQ(dialog.Grid()->item(0, 6)->text(), "kJ");
  dialog.reject();
  EXPECT_EQ(Letters.LetterDefaults, before);
  std::filesystem::remove(file);
}

}  // namespace
