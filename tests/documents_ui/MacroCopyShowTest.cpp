// COPY and SHOW lines played in the macro window against the real windows,
// and the lines that the windows' Copy and the Windows menu record.
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

#include "foundation/MacroLog.h"
#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "results/SolutionOutput.h"
#include "results/ui/SolutionForm.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class MacroCopyShowTest : public DocumentWindowTest {
 protected:
  void OpenMacroWindow() {
    AnswerFileDialog(folder / "job.zmf");
    window->RunCommand(QStringLiteral("MakeMacro1"));
    ASSERT_NE(MacroWindow, nullptr);
  }
  // Plays Lines in the macro window; its recorded lines are kept apart.
  void Play(const std::vector<std::string>& lines) {
    MacroWindow->SetLines(lines);
    UserClick(MacroWindow->PlayB);
  }
  bool InFront(int32_t slot) const {
    return window->MdiArea()->activeSubWindow() == dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[slot]);
  }
  std::vector<std::string> LogLines() const {
    std::string text;
    int32_t ioCode = 0;
    ReadTextFile(MacroLogPath(), text, ioCode);
    return SplitTextLines(text);
  }
  static QString Clipboard() { return QApplication::clipboard()->text(); }
};

TEST_F(MacroCopyShowTest, TheEquationsCopyRecordsALineThatCopiesTheSameCharacters) {
  TypeEquations(QStringLiteral("a=1\nb=22\nc=3"));
  OpenMacroWindow();
  Activate(kEquationsSlot);
  EquationForm()->Memo->SetSelection(7, 6);
  window->RunCommand(QStringLiteral("Copy1"));
  ASSERT_EQ(Recorded(), std::vector<std::string>{"COPY Equations L2 C3:L3 C2"});
  EXPECT_EQ(Clipboard(), QStringLiteral("22\r\nc="));

  QApplication::clipboard()->clear();
  EquationForm()->Memo->SetSelection(0, 0);
  Play(Recorded());
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Clipboard(), QStringLiteral("22\r\nc="));
  EXPECT_EQ(EquationForm()->Memo->SelStart(), 7);
  EXPECT_EQ(EquationForm()->Memo->SelLength(), 6);
}

TEST_F(MacroCopyShowTest, TheSolutionCopiesAsItsWindowsCopyDoes) {
  TypeEquations(QStringLiteral("x+y=3\nx-y=1"));
  ContinueFinishedCalculations();
  window->RunCommand(QStringLiteral("Solve1"));
  ASSERT_TRUE(RunState.SolutionAvailable);
  OpenMacroWindow();
  Activate(kSolutionSlot);
  window->RunCommand(QStringLiteral("Copy1"));
  ASSERT_EQ(Recorded(), std::vector<std::string>{"COPY SolutionWindow"});
  const QString copied = Clipboard();
  EXPECT_EQ(copied.toStdString(), SolutionCopyText());

  QApplication::clipboard()->clear();
  Play({"COPY SOLUTION"});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Clipboard(), copied);
}

TEST_F(MacroCopyShowTest, ShowBringsAWindowToTheFrontOnlyWhenTheMenuWouldOfferIt) {
  TypeEquations(QStringLiteral("x+y=3\nx-y=1"));
  OpenMacroWindow();
  Activate(kEquationsSlot);
  // What the menu does not offer stops the run with the reason.
  const struct Refused {
    const char* line;
    const char* message;
  } refused[] = {
      {"SHOW RESIDUALS", "There are no residuals to show."},
      {"SHOW SOLUTION", "There is no solution to show."},
      {"SHOW PARAM", "A Parametric table must exist to use this command."},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.line);
    boxText.clear();
    AnswerBox(QMessageBox::Ok);
    Play({r.line, "SHOW FORMAT"});
    EXPECT_EQ(boxText, r.message);
    EXPECT_FALSE(dynamic_cast<QWidget*>(Children.ChildWindows[kResidualsSlot])->isVisible());
    EXPECT_TRUE(InFront(kEquationsSlot));
    const std::vector<std::string> before = LogLines();
    EXPECT_EQ(std::find(before.begin(), before.end(), r.line), before.end());
  }

  Play({"SOLVE", "SHOW RESIDUALS"});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(InFront(kResidualsSlot));
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "SHOW RESIDUALS"), log.end());

  // The Windows menu's Lookup Tables records the line that brings the window
  // back to the front.
  Play({"NEWLOOK 'Data' ROWS 2 COLS 2"});
  ASSERT_NE(Children.ChildWindows[kLookupSlot], nullptr);
  MacroWindow->SetLines({});
  window->RunCommand(QStringLiteral("LookupTable1"));
  ASSERT_EQ(Recorded(), std::vector<std::string>{"Show LookupTable"});
  Activate(kEquationsSlot);
  Play(Recorded());
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(InFront(kLookupSlot));
}

}  // namespace
