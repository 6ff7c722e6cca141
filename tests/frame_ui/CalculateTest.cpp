#include <gtest/gtest.h>

#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <typeinfo>
#include <vector>

#include "documents/DocumentFiles.h"
#include "documents/MacroInterpreter.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Globals.h"
#include "frame/CalcProgressSource.h"
#include "frame/MainWindowState.h"
#include "language/DriverWindows.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/SolverServices.h"
#include "results/SolutionOutput.h"
#include "results/VarInfoModel.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionForm.h"
#include "results/ui/VarInfoDlg.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "solver/ui/DebugForm.h"
#include "solver/ui/MeasuredUncertaintiesDlg.h"
#include "solver/ui/MinMaxDlg.h"
#include "solver/ui/UncertDlg.h"
#include "tables/TableStore.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/MinMaxEntryCases.h"
#include "tests/common/ModalAnswers.h"
#include "tests/common/Patience.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/common/UserClicks.h"

namespace {

// Blocking as the structure analysis does it for the problems below: the
// first two equations form block 1, any further one is left over.
class FirstTwoInOneBlock : public SolverServices {
 public:
  void BlockEquations() override {
    int32_t k = 0;
    for (EquationNode* eq = MainProblem->FirstEquation.get(); eq != nullptr; eq = eq->Next.get())
      eq->BlockNo = k++ < 2 ? 1 : 0;
    MainProblem->BlockCount = 1;
  }
};

class CalculateTest : public MainWindowFixture {
 protected:
  void TearDown() override {
    InstallSolverServices(nullptr);
    MainWindowFixture::TearDown();
  }
  // Types the lines into the Equations window as the keyboard would.
  void TypeLines(const QStringList& lines) {
    memo->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
      QTest::keyClicks(memo, lines[i]);
    }
  }
  const VariableRec* Var(const char* name) const {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) return MainProblem->Variables[v].get();
    return nullptr;
  }
};

TEST_F(CalculateTest, SolveFindsTheSolutionOfTwoTypedEquations) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("x+y=3"), QStringLiteral("x-y=1")});
  QTest::keyClick(memo, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(RunState.SolutionAvailable);
  ASSERT_NE(Var("x"), nullptr);
  ASSERT_NE(Var("y"), nullptr);
  EXPECT_NEAR(static_cast<double>(Var("x")->Value), 2.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(Var("y")->Value), 1.0, 1e-9);
  EXPECT_TRUE(SolutionForm()->shown);
  // The finished box waited its ten seconds for Continue; they are not the
  // calculation's time.
  EXPECT_LT(SolutionRun.CalcMilliseconds, 1000u);
}

// A solution that ZOL computed is no work of the user's: a document saved
// and then solved from the desktop, by the key or the menu, is still saved,
// and leaving it asks nothing.
TEST_F(CalculateTest, ASolveFromTheDesktopLeavesASavedDocumentSaved) {
  const struct Case {
    const char* name;
    const char* equations;
    std::function<void()> solve;
  } cases[] = {
      // The solution fills the Arrays table too.
      {"F2 with arrays", "x[1]=2\r\nx[2]=x[1]*3\r\ny=x[2]+1", [this] {
         memo->setFocus();
         QTest::keyClick(memo, Qt::Key_F2);
       }},
      {"F2", "x+y=3\r\nx-y=1", [this] { QTest::keyClick(memo, Qt::Key_F2); }},
      {"Calculate menu", "x+y=3\r\nx-y=1",
       [this] { UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo->SetZolText(c.equations);
    RunState.DocumentSaved = true;
    c.solve();
    QApplication::processEvents();
    ASSERT_TRUE(RunState.SolutionAvailable);
    EXPECT_TRUE(RunState.DocumentSaved);
    EXPECT_FALSE(window->isWindowModified());
  }
  // What the user types afterwards is a change, as ever.
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("y=1"));
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(CalculateTest, ASolveWithoutSolutionLeavesTheSolutionWindowAtLastIterationValues) {
  SolverServices nothingSolved;
  InstallSolverServices(&nothingSolved);
  TypeLines({QStringLiteral("x+y=3"), QStringLiteral("x-y=1")});
  QTest::keyClick(memo, Qt::Key_F2);
  EXPECT_TRUE(RunState.CompiledOK);
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_FALSE(MainWindowState.Calculating);
  EXPECT_EQ(SolutionForm()->windowTitle(), QStringLiteral("Last Iteration Values"));
  EXPECT_FALSE(SolutionForm()->shown);
}

TEST_F(CalculateTest, ThreeEquationsForTwoUnknownsOfferTheDiagnosticsWindow) {
  FirstTwoInOneBlock solver;
  InstallSolverServices(&solver);
  memo->SetZolText("x+y=3\r\nx-y=1\r\n2*x+y=5");
  platform.QueueAnswer(kButtonYes);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));

  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].kind, kKindErrorYesNo);
  EXPECT_NE(platform.boxes[0].text.find("Show Debug information?"), std::string::npos);
  TDebugForm* debug = DebugForm();
  ASSERT_NE(debug, nullptr);
  EXPECT_TRUE(debug->shown);
  EXPECT_EQ(debug->Mode, 0);
  EXPECT_EQ(CompileState.DebugProblem, MainProblem);

  // The window names the variables of the third equation, the extra one.
  const DebugReportRec& report = debug->View->Report();
  ASSERT_EQ(report.variables.size(), 2u);
  for (const DebugVariableLineRec& listed : report.variables) EXPECT_EQ(listed.equationLine, 3);
  EXPECT_EQ(report.texts[0].text, "Your problem definition contains 1 too many equations.  The extraneous");

  // A click on a variable jumps to its name in that equation, but not in the
  // first 100 ms after the window became active.
  debug->FormActivate();
  const QPoint onX(5, report.variables[0].line * debug->View->LineHeight() + 2);
  debug->FormMouseDown(onX);
  EXPECT_EQ(memo->SelLength(), 0);
  platform.AdvanceClock(100);
  debug->FormMouseDown(onX);
  EXPECT_EQ(memo->SelectedZolText(), "x");
  EXPECT_EQ(memo->LineFromChar(memo->SelStart()), 2);

  // Solving again releases it before compiling; what that compile makes
  // stays when the old window is finally destroyed.
  platform.QueueAnswer(kButtonYes);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  TDebugForm* second = DebugForm();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, debug);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(MainProblem->FirstEquation, nullptr);

  // Typing releases it, and the next command compiles again.
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Space);
  EXPECT_EQ(DebugForm(), nullptr);
  EXPECT_FALSE(RunState.CompiledOK);
  EXPECT_EQ(MainProblem->FirstEquation, nullptr);
}

TEST_F(CalculateTest, CheckFormatShowsTheStatisticsAndEndsTheCalculation) {
  memo->SetZolText("x+y=3\r\nx-y=1");
  window->RunCommand(QStringLiteral("CheckFormat1"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find('2'), std::string::npos);
  EXPECT_FALSE(MainWindowState.Calculating);
  EXPECT_EQ(ErrCode, 0);
}

// x wants to be 1.56 but may not pass 1: the solve offers the constrained
// view, which lists x at its upper limit and opens Variable Information on
// that limit when x is clicked.
TEST_F(CalculateTest, AVariableHeldAtItsLimitIsShownInTheConstrainedView) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  memo->SetZolText("x^2+y=5\r\ny-x=1");
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  ASSERT_TRUE(RunState.SolutionAvailable);
  VariableRec* x = const_cast<VariableRec*>(Var("x"));
  x->Guess = 0.5L;
  x->Lower = -1;
  x->Upper = 1;
  RunState.CompiledOK = false;
  platform.boxes.clear();
  platform.QueueAnswer(kButtonYes);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));

  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_NE(platform.boxes.back().text.find("constrained"), std::string::npos);
  TDebugForm* debug = DebugForm();
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->Mode, kConstrainedMode);
  EXPECT_EQ(debug->windowTitle(), QStringLiteral("Constrained Variable Information"));
  const DebugReportRec& report = debug->View->Report();
  ASSERT_EQ(report.variables.size(), 1u);
  EXPECT_EQ(MainProblem->Variables[report.variables[0].variable]->Name, "x");

  debug->FormActivate();
  platform.AdvanceClock(100);
  int currentColumn = -1;
  QTimer::singleShot(0, [&] {
    auto* grid = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QTableWidget*>()
                                                   : nullptr;
    if (grid != nullptr) currentColumn = grid->currentColumn();
    if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
  });
  debug->FormMouseDown(QPoint(5, report.variables[0].line * debug->View->LineHeight() + 2));
  EXPECT_EQ(currentColumn, kVarInfoUpper);
}

TEST_F(CalculateTest, ResetGuessesAsksUnlessSilent) {
  memo->SetZolText("x=y+1\r\ny=2*x");
  window->RunCommand(QStringLiteral("CheckFormat1"));
  platform.boxes.clear();
  MainProblem->Variables[1]->Guess = 7;
  platform.QueueAnswer(kButtonNo);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("ResetGuesses1")));
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(MainProblem->Variables[1]->Guess, 7);
  RunState.SilentMode = true;
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("ResetGuesses1")));
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(MainProblem->Variables[1]->Guess, 7);
}

// The file chosen in the dialog that "$OPENLOOKUP ?" opens is written into
// its line, so the next F2 opens it without asking again.
TEST_F(CalculateTest, TheLookupFileChosenForAQuestionMarkIsWrittenIntoItsLine) {
  const std::filesystem::path file = folder / "points.txt";
  std::ofstream(file, std::ios::binary) << "1 -1\r\nA3 p\r\n4.5\r\n";
  TypeLines({QStringLiteral("$OPENLOOKUP ?"), QStringLiteral("x = 3")});
  ModalAnswers answers;
  QString title;
  answers.WhenModal([&title, &file](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The user has gone to the folder and types the file's name.
    dialog->setDirectory(QString::fromStdString(file.parent_path().string()));
    QTest::keyClicks(name, QString::fromStdString(file.filename().string()));
    QTest::keyClick(name, Qt::Key_Return);
    if (dialog->isVisible()) {
      dialog->reject();
      FAIL() << "the dialog did not take the typed name";
    }
  });
  QTest::keyClick(memo, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(title, QStringLiteral("Open Lookup File"));
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_EQ(memo->ZolText(), "$OPENLOOKUP " + file.string() + " \r\nx = 3");
  EXPECT_EQ(TheTables().TableCount(kLookupTable), 1);
  answers.Clear();

  int32_t askedAgain = 0;
  answers.WhenModal([&askedAgain](QWidget* modal) {
    ++askedAgain;
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::keyClick(memo, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(askedAgain, 0);
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_EQ(TheTables().TableCount(kLookupTable), 1);
  ASSERT_NE(Var("x"), nullptr);
  EXPECT_EQ(Var("x")->Value, 3);
}

}  // namespace

namespace {

// What the Formatted Equations window draws: one selection per equation and
// routine or module line, and the texts of the page.
struct FormattedShownRec {
  size_t selections = 0;
  std::string texts;
};
FormattedShownRec FormattedShown() {
  FormattedShownRec shown;
  auto* form = dynamic_cast<TFormattedForm*>(Children.ChildWindows[kFormattedSlot]);
  if (form == nullptr || !form->shown) return shown;
  form->View()->viewport()->grab();  // a paint lays the page out
  const FormattedPageRec& page = form->View()->Page();
  shown.selections = page.Selections.size();
  for (const FormatDrawOp& op : page.Ops)
    if (op.Kind == FormatOpKind::Text) shown.texts += op.Text + " ";
  return shown;
}

// F2 refuses a problem with more unknowns than equations; the Formatted
// Equations window opened afterwards still shows every equation, those of
// the main program beside the module's.
TEST_F(CalculateTest, FormattedEquationsAfterARefusedSolveShowEveryEquation) {
  if (typeid(TheSolver()) == typeid(SolverServices)) GTEST_SKIP() << "no solver is installed yet";
  const struct Case {
    const char* name;
    const char* text;
    size_t selections;  // equations, and a module's header and END line
    const char* shows;
  } cases[] = {
      {"Main", "x + y = 3\r\nw = 2*x", 2, "w"},
      {"Module", "MODULE Twice(a : b)\r\nb = 2*a\r\nEND\r\nCALL Twice(x : y)\r\nw = x + y + q", 5, "w"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo->SetZolText(c.text);
    platform.boxes.clear();
    platform.QueueAnswer(kButtonNo);  // no debug information
    QTest::keyClick(memo, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].kind, kKindErrorYesNo);
    EXPECT_FALSE(RunState.SolutionAvailable);
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    const FormattedShownRec shown = FormattedShown();
    EXPECT_EQ(shown.selections, c.selections) << shown.texts;
    EXPECT_NE(shown.texts.find(c.shows), std::string::npos) << shown.texts;
  }
}

// A solve refused for too few equations leaves them compiled: Formatted
// Equations shows each of them, at main level and in a module.
TEST_F(CalculateTest, AfterARefusedSolveFormattedEquationsShowsEveryEquation) {
  TypeLines({QStringLiteral("MODULE twice(a : b)"), QStringLiteral("b = 2*a"), QStringLiteral("END"),
             QStringLiteral("x + y = 3"), QStringLiteral("CALL twice(x : w)")});
  platform.QueueAnswer(kButtonNo);
  QTest::keyClick(memo, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_FALSE(RunState.SolutionAvailable);
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_NE(platform.boxes.back().text.find("underspecified"), std::string::npos) << platform.boxes.back().text;
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
  QApplication::processEvents();
  TFormattedForm* formatted = FormattedForm();
  ASSERT_NE(formatted, nullptr);
  ASSERT_TRUE(formatted->isVisible());
  formatted->View()->viewport()->repaint();
  std::string drawn;
  for (const FormatDrawOp& op : formatted->View()->Page().Ops) drawn += op.Text + "|";
  for (const char* text : {"b", "2", "a", "x", "y", "3", "w"})
    EXPECT_NE(drawn.find(std::string(text) + "|"), std::string::npos) << text << " in " << drawn;
}

// The texts the Residuals window draws when it is painted now.
std::vector<std::string> ResidualsTexts() {
  std::vector<std::string> texts;
  TResidualForm* residuals = ResidualForm();
  if (residuals == nullptr || !residuals->isVisible()) return texts;
  residuals->View()->viewport()->repaint();
  for (const DrawOpRec& op : residuals->View()->LastOps())
    if (op.Kind == DrawOpKind::Text) texts.push_back(op.Text);
  return texts;
}

// Check Units compiles the equations afresh to read their units; a solution
// on show stays on show, and so do the residuals it was found with, whether
// the check is chosen from the menu or by its key.
TEST_F(CalculateTest, CheckUnitsLeavesTheShownResidualsWhole) {
  const struct Entry {
    const char* name;
    std::function<void()> check;
  } entries[] = {
      {"F8", [this] { QTest::keyClick(memo, Qt::Key_F8); }},
      {"menu", [this] { UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("CheckUnits"))); }},
  };
  TypeLines({QStringLiteral("x+y=3"), QStringLiteral("x-y=1*z"), QStringLiteral("z=sqrt(1)")});
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(RunState.SolutionAvailable);
    UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Residuals1")));
    QApplication::processEvents();
    ASSERT_NE(ResidualForm(), nullptr);
    ASSERT_TRUE(ResidualForm()->shown);
    const std::vector<std::string> before = ResidualsTexts();
    ASSERT_FALSE(before.empty());
    EXPECT_NE(std::find(before.begin(), before.end(), "There are a total of 3 equations in 2 blocks."), before.end())
        << before.front();
    entry.check();
    QApplication::processEvents();
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_EQ(ResidualsTexts(), before);
    // Closed and asked for again, the Residuals window still lists the
    // equations of the solution on show, once Check Units is closed too.
    UserCloseSubWindow(DebugForm());
    // Brought to the front by its key, so that no window covers its title.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    UserCloseSubWindow(ResidualForm());
    QApplication::processEvents();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(ResidualForm(), nullptr);
    EXPECT_TRUE(ResidualForm()->isVisible());
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_EQ(ResidualsTexts(), before);
  }
}

class CheckUnitsTest : public CalculateTest {
 protected:
  // The texts of the Check Units window after F8.
  std::vector<std::string> CheckUnits() {
    QTest::keyClick(memo, Qt::Key_F8);
    QApplication::processEvents();
    std::vector<std::string> texts;
    TDebugForm* debug = DebugForm();
    if (debug == nullptr) return texts;
    EXPECT_EQ(debug->Mode, kCheckUnitsMode);
    EXPECT_EQ(debug->windowTitle(), QStringLiteral("Check Units"));
    for (const DebugTextRec& text : debug->View->Report().texts) texts.push_back(text.text);
    return texts;
  }
  void SetUnits(const char* name, const char* units) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) MainProblem->Variables[v]->Units = units;
  }
};

TEST_F(CheckUnitsTest, F8ListsTheEquationsWhoseUnitsDisagree) {
  TypeLines({QStringLiteral("d = v*t"), QStringLiteral("e = v + t")});
  CheckUnits();
  for (const auto& [name, units] : {std::pair{"d", "m"}, {"e", "m"}, {"v", "m/s"}, {"t", "s"}}) SetUnits(name, units);
  EXPECT_EQ(CheckUnits(), (std::vector<std::string>{
                              "e=v+t", "The dimensions of v [m/s] and t [s] are inconsistent.",
                              GetMessageText(556), GetMessageText(462)}));
  EXPECT_EQ(ErrCode, 0);

  // A click on the listed equation's message selects the equation.
  TDebugForm* debug = DebugForm();
  debug->FormActivate();
  platform.AdvanceClock(100);
  debug->FormMouseDown(QPoint(5, debug->View->LineHeight() + 2));
  EXPECT_EQ(memo->SelectedZolText(), "e = v + t");
}

TEST_F(CheckUnitsTest, AConsistentSetShowsThatNothingWasFound) {
  TypeLines({QStringLiteral("d = v*t")});
  CheckUnits();
  for (const auto& [name, units] : {std::pair{"d", "m"}, {"v", "m/s"}, {"t", "s"}}) SetUnits(name, units);
  EXPECT_EQ(CheckUnits(), std::vector<std::string>{"No dimensional or unit conversion problems were detected."});
}

}  // namespace

namespace {

// Min/Max with the program's solver: the dialog chooses a maximisation; the
// progress box's source reports the best value, the calls and the variable.
TEST_F(CalculateTest, MinMaxMaximisesAndTheBoxShowsTheBestValueTheCallsAndTheVariable) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("V = x*(10-2*x)^2")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  ASSERT_NE(Var("x"), nullptr);
  auto* x = const_cast<VariableRec*>(Var("x"));
  x->Lower = 0.1L;
  x->Upper = 4.9L;
  x->Guess = 2.5L;

  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TMinMaxDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("V"), Qt::MatchExactly)[0]);
    QListWidgetItem* item = dialog->ListBox2->findItems(QStringLiteral("x"), Qt::MatchExactly)[0];
    dialog->ListBox2->setCurrentItem(item);
    item->setSelected(true);
    dialog->ListBox2Click();
    dialog->MaximizeB->setChecked(true);
    dialog->OKBtnClick();
  });
  user.start(20);
  QTest::keyClick(memo, Qt::Key_F4);
  user.stop();
  ASSERT_EQ(ErrCode, 0);
  EXPECT_TRUE(RunState.SolutionAvailable);
  EXPECT_NEAR(static_cast<double>(Var("x")->Value), 5.0 / 3, 1e-3);
  EXPECT_EQ(SolutionRun.MinMaxText, "Maximization of V(x)");

  ProblemProgressSource source;
  const ProgressInfoRec info = source.Gather();
  EXPECT_TRUE(info.minMaxMode);
  EXPECT_EQ(info.minMaxSign, -1);
  EXPECT_EQ(info.objectiveName, "V");
  EXPECT_EQ(info.minMaxBestText.substr(0, 5), "74.07");
  EXPECT_GT(info.minMaxCalls, 3);
  ASSERT_EQ(info.minMaxRows.size(), 1u);
  EXPECT_EQ(info.minMaxRows[0].name, "x");
  EXPECT_EQ(info.minMaxRows[0].value.substr(0, 4), "1.66");
}

}  // namespace

namespace {

// Uncertainty Propagation: the uncertainty typed in the grid is switched to
// relative and back, and the propagation's result captions the Solution window.
TEST_F(CalculateTest, UncertaintyPropagationFromTheMeasuredUncertaintiesGrid) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("y = 4"), QStringLiteral("z = 2"), QStringLiteral("F = y*z")});
  QStringList seen;
  QTimer user;
  bool gridDone = false;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* grid = qobject_cast<TMeasuredUncertainties*>(modal)) {
      QTableWidget* cells = grid->Grid;
      cells->item(0, kMeasuredAbsolute)->setText(QStringLiteral("0.2"));
      seen << cells->item(0, kMeasuredAbsolute)->text();
      grid->GridMouseDown(0, kMeasuredRelative);
      seen << cells->item(0, kMeasuredRelative)->text() << cells->item(0, kMeasuredAbsolute)->text();
      grid->GridMouseDown(0, kMeasuredAbsolute);
      seen << cells->item(0, kMeasuredAbsolute)->text();
      gridDone = true;
      grid->OKClick();
    } else if (auto* dialog = qobject_cast<TUncert*>(modal)) {
      dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("F"), Qt::MatchExactly)[0]);
      dialog->ListBox2->findItems(QStringLiteral("y"), Qt::MatchExactly)[0]->setSelected(true);
      // The grid's own modal loop must not run inside this timer's handler.
      QTimer::singleShot(0, dialog, [dialog, &gridDone] {
        if (!gridDone)
          dialog->SetUncertBClick();
        else
          dialog->OKClick();
      });
    }
  });
  user.start(20);
  QTest::keyClick(memo, Qt::Key_F6);
  user.stop();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("0.2"), QStringLiteral("0.05"), QString(), QStringLiteral("0.2")}));
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(Var("F")->Value), 8, 1e-9);
  EXPECT_NEAR(static_cast<double>(Var("F")->Uncertainty), 0.4, 1e-6);
  EXPECT_EQ(SolutionForm()->windowTitle(), QStringLiteral("Results of uncertainty analysis for F"));
  EXPECT_TRUE(SolutionRun.UncertaintyMode);
  EXPECT_EQ(SolutionRun.MeasuredVariables.size(), 1u);
}

// F7: every chosen run is solved and its result gets the uncertainty that
// the run's measured column gives it; runs left out show none.
TEST_F(CalculateTest, UncertaintyTablePropagatesEachChosenRun) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("P = V^2/R"), QStringLiteral("R = 4")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  bool handled = false;
  DoMacroCommand("NEWTABLE 'Runs' RUNS=4 V P", handled);
  DoMacroCommand("ALTERVAL 'Runs' V ROWS 1..4 FIRST 10 LAST 13", handled);
  ASSERT_EQ(ErrCode, 0);

  QStringList calculated, measured;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TUncert*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    for (int row = 0; row < dialog->ListBox1->count(); ++row) calculated << dialog->ListBox1->item(row)->text();
    for (int row = 0; row < dialog->ListBox2->count(); ++row) measured << dialog->ListBox2->item(row)->text();
    auto* v = const_cast<VariableRec*>(Var("V"));
    v->Uncertainty = 0.1;
    v->RelativeUncertainty = 0;
    dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("P"), Qt::MatchExactly)[0]);
    dialog->ListBox2->findItems(QStringLiteral("V"), Qt::MatchExactly)[0]->setSelected(true);
    dialog->ListBox2Click();
    dialog->SpinFirst->setValue(1);
    dialog->SpinLast->setValue(3);
    dialog->OKClick();
  });
  user.start(20);
  window->Idle();
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("UncertaintyPropagationTable1")));
  user.stop();
  EXPECT_EQ(calculated, QStringList{QStringLiteral("P")});
  EXPECT_EQ(measured, QStringList{QStringLiteral("V")});
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_TRUE(Calc.WithUncertainties);
  TableStore* store = TableFormOf(kParametricTable);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->UncertaintyValues.size(), 4u);
  // P = V^2/4 moves by V/2 per unit of V.
  for (int32_t run = 1; run <= 3; ++run) {
    EXPECT_NEAR(static_cast<double>(store->UncertaintyValues[run - 1]), (9 + run) * 0.05, 1e-6) << run;
    EXPECT_NE(store->CellText(run, 2).find('\xB1'), std::string::npos) << store->CellText(run, 2);
    EXPECT_NE(store->CellText(run, 1).find("\xB1" "0.1"), std::string::npos) << store->CellText(run, 1);
  }
  EXPECT_EQ(store->UncertaintyValues[3], BlankValue);
  EXPECT_TRUE(store->CellText(4, 2).empty());
}

// Before the runs a column's variable has no value of its own: the grid of
// measured uncertainties shows the column's value in the first run chosen,
// never the marker of a blank.
TEST_F(CalculateTest, UncertaintyTableGridShowsTheFirstChosenRunsValue) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("P = V^2/R"), QStringLiteral("R = 4")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  bool handled = false;
  DoMacroCommand("NEWTABLE 'Runs' RUNS=4 V P", handled);
  DoMacroCommand("ALTERVAL 'Runs' V ROWS 1..4 FIRST 10 LAST 13", handled);
  ASSERT_EQ(ErrCode, 0);
  QStringList shown;
  bool gridSeen = false, clicked = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* grid = qobject_cast<TMeasuredUncertainties*>(modal)) {
      shown << grid->Grid->item(0, kMeasuredName)->text() << grid->Grid->item(0, kMeasuredValue)->text();
      gridSeen = true;
      grid->CancelClick();
    } else if (auto* dialog = qobject_cast<TUncert*>(modal)) {
      if (gridSeen) return dialog->reject();
      if (clicked) return;
      clicked = true;
      dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("P"), Qt::MatchExactly)[0]);
      dialog->ListBox2->findItems(QStringLiteral("V"), Qt::MatchExactly)[0]->setSelected(true);
      dialog->ListBox2Click();
      dialog->SpinFirst->setValue(2);
      // The grid's own modal loop must not run inside this timer's handler.
      QTimer::singleShot(0, dialog, [dialog] { QTest::mouseClick(dialog->SetUncertB, Qt::LeftButton); });
    }
  });
  user.start(20);
  window->Idle();
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("UncertaintyPropagationTable1")));
  user.stop();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("V"), QStringLiteral("11")}));
}

}  // namespace

namespace {

// The table form: the table's caption and group, the runs limited to the
// table, and only the table's columns without values as candidates.
// Bounds opens Variable Information on the independent variable alone; a
// guess left outside the bounds typed there is reported and the dialog comes
// back until the guess fits; OK then searches within those bounds.
TEST_F(CalculateTest, MinMaxBoundsAreSetThroughVariableInformation) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("V = x*(10-2*x)^2")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  ASSERT_NE(Var("x"), nullptr);
  const_cast<VariableRec*>(Var("x"))->Guess = 2.5L;

  // Each showing of Variable Information: the rows it lists, then the bounds
  // typed (the first pair leaves the guess of 2.5 below them).
  const QStringList bounds[] = {{QStringLiteral("3"), QStringLiteral("4.9")},
                                {QStringLiteral("0.1"), QStringLiteral("4.9")}};
  std::vector<QStringList> listed;
  auto type = [](QTableWidget* grid, int column, const QString& text) {
    grid->setCurrentCell(0, column);
    grid->editItem(grid->item(0, column));
    // The editor over this cell: the one of the cell before waits for its
    // deletion.
    const QRect cell = grid->visualItemRect(grid->item(0, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible() && cell.contains(e->geometry().center())) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits and closes the editor through a queued call; run it now,
    // or the next cell's edit can find this one still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  };
  QTimer info;
  QObject::connect(&info, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TVarInfoDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    QStringList names;
    for (int row = 0; row < dialog->Grid()->rowCount(); ++row) names << dialog->Grid()->item(row, 0)->text();
    // Shown once too often, it gets the bounds that fit, so that it ends.
    const QStringList& typed = bounds[std::min(listed.size(), std::size(bounds) - 1)];
    listed.push_back(names);
    type(dialog->Grid(), kVarInfoLower, typed[0]);
    type(dialog->Grid(), kVarInfoUpper, typed[1]);
    dialog->accept();
  });
  QTimer user;
  bool boundsPressed = false;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TMinMaxDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr || boundsPressed) return;
    boundsPressed = true;
    dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("V"), Qt::MatchExactly)[0]);
    QListWidgetItem* item = dialog->ListBox2->findItems(QStringLiteral("x"), Qt::MatchExactly)[0];
    dialog->ListBox2->setCurrentItem(item);
    item->setSelected(true);
    dialog->ListBox2Click();
    info.start(20);
    UserClick(dialog->BoundsB);
    info.stop();
    UserSetChecked(dialog->MaximizeB, true);
    UserClick(dialog->findChild<QPushButton*>(QStringLiteral("OKBtn")));
  });
  user.start(20);
  platform.boxes.clear();
  QTest::keyClick(memo, Qt::Key_F4);
  user.stop();

  ASSERT_EQ(listed.size(), 2u);
  for (const QStringList& names : listed) EXPECT_EQ(names, QStringList{QStringLiteral("x")});
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("x"), std::string::npos) << platform.boxes[0].text;
  EXPECT_EQ(Var("x")->Lower, 0.1L);
  EXPECT_EQ(Var("x")->Upper, 4.9L);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(Var("x")->Value), 5.0 / 3, 1e-3);
}

TEST_F(CalculateTest, MinMaxDialogOfATableSearch) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("f = (x - p)^2 + p")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  auto* x = const_cast<VariableRec*>(Var("x"));
  ASSERT_NE(x, nullptr);
  x->Lower = -10;
  x->Upper = 10;
  Calc.MinMaxMode = true;
  MinMaxTableFixedCount = [] { return 1; };
  ASSERT_TRUE(TheSolver().CheckDegreesOfFreedom(true));
  MinMaxTableFixedCount = nullptr;
  MinMaxTableRec table{"Table 1", 3, {}};
  for (const char* name : {"x", "f"})
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) table.variables.push_back(v);

  TMinMaxDlg dialog(window.get(), &table);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Minimize or Maximize Table Table 1"));
  EXPECT_FALSE(dialog.TableGroupBox->isHidden());
  EXPECT_EQ(dialog.Algorithm1->text(), QStringLiteral("Golden Section search"));
  ASSERT_EQ(dialog.ListBox1->count(), 2);
  dialog.ListBox1->setCurrentItem(dialog.ListBox1->findItems(QStringLiteral("f"), Qt::MatchExactly)[0]);
  QListWidgetItem* item = dialog.ListBox2->findItems(QStringLiteral("x"), Qt::MatchExactly)[0];
  dialog.ListBox2->setCurrentItem(item);
  item->setSelected(true);
  dialog.ListBox2Click();
  dialog.SpinFirst->setValue(9);
  dialog.SpinLast->setValue(7);
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.FirstRun(), 1);
  EXPECT_EQ(dialog.LastRun(), 3);
}

// F5: one search per run of the shown table; the result columns get the
// optimum of each run.
TEST_F(CalculateTest, MinMaxTableSearchesEveryRunOfTheShownTable) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("f = (x - p)^2 + p")});
  QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
  auto* x = const_cast<VariableRec*>(Var("x"));
  ASSERT_NE(x, nullptr);
  x->Lower = -10;
  x->Upper = 10;
  bool handled = false;
  DoMacroCommand("NEWTABLE 'Runs' RUNS=3 p x f", handled);
  DoMacroCommand("ALTERVAL 'Runs' p ROWS 1..3 FIRST 1 LAST 3", handled);
  ASSERT_EQ(ErrCode, 0);

  bool shown = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TMinMaxDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    shown = true;
    dialog->ListBox1->setCurrentItem(dialog->ListBox1->findItems(QStringLiteral("f"), Qt::MatchExactly)[0]);
    QListWidgetItem* item = dialog->ListBox2->findItems(QStringLiteral("x"), Qt::MatchExactly)[0];
    dialog->ListBox2->setCurrentItem(item);
    item->setSelected(true);
    dialog->ListBox2Click();
    dialog->MinimizeB->setChecked(true);  // the last search's choice is preselected
    dialog->OKBtnClick();
  });
  user.start(20);
  window->Idle();
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("MinMaxTable1")));
  user.stop();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ErrCode, 0) << MessageText;
  EXPECT_FALSE(Calc.MinMaxMode);
  TableStore* store = TableFormOf(kParametricTable);
  ASSERT_NE(store, nullptr);
  for (int32_t run = 1; run <= 3; ++run) {
    std::string text;
    uint8_t state = 0;
    const Extended xv = store->GetMyCell(store->ShownTable, run, 2, text, 255, state, kCellNumber);
    EXPECT_NEAR(static_cast<double>(xv), run, 1e-3) << run;
  }
}

}  // namespace

namespace {

// Renaming in Variable Information, typed into the Variable cell and taken by
// OK as a user does it. A name the compiler would not read as that very
// variable is refused (message 472) before any equation is rewritten; a name
// it reads so rewrites the equations, which then solve to the same values.
// Closing the dialog empties the Equations window's undo, so Undo cannot
// give the text its old name while the variable's information keeps the
// new one: renaming again takes the name back.
TEST_F(CalculateTest, RenamingInVariableInformationTakesOnlyNamesTheCompilerReadsAsTheVariable) {
  ASSERT_TRUE(typeid(TheSolver()) != typeid(SolverServices)) << "the main window installs no solver";
  TypeLines({QStringLiteral("x = 2"), QStringLiteral("y = x + 1 {x}")});
  QTest::keyClick(memo, Qt::Key_F2);
  QApplication::processEvents();
  ASSERT_EQ(ErrCode, 0);
  const std::string original = memo->ZolText();

  std::vector<std::string> refused, accepted = {"flow", "Fl\xFCss", "x_2", "q.b", "T1", "L", std::string(30, 'w')};
  // One character in the middle of a name: each ends the name, opens a string
  // or comment, is an operator, or is a byte the compiler keeps for itself.
  for (const char c : std::string(" %'\"{}()+-*/^=,;:<>[]\xC0\xC1\xA0")) refused.push_back(std::string("fl") + c + "ow");
  // Letters outside names' rules first, a name too long, words the compiler
  // reads as something else, and a variable that would become a string.
  for (const char* name : {"2flow", "\xE9lan", "_flow", "flow#", "flow&", "pi", "End", "CALL", "Functional",
                           "moduleA", "DUPLICATEs", "flow$", "fl[1"})
    refused.push_back(name);
  refused.push_back(std::string(31, 'w'));

  // Types Name into the Variable cell of x (row 0) with the keyboard, then
  // clicks OK; a refused name leaves the dialog open, which Cancel then closes.
  std::string typing;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<TVarInfoDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr || typing.empty()) return;
    const std::string name = typing;
    typing.clear();
    QTableWidget* grid = dialog->Grid();
    const QRect cell = grid->visualItemRect(grid->item(0, kVarInfoName));
    UserClick(grid->viewport(), cell.center());
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
      if (e->isVisible() && cell.contains(e->geometry().center())) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Letters beyond ASCII have no key code of QTest's: each character is a
    // key press carrying its text, as a keyboard layout sends it.
    for (const QChar c : FromZolText(name))
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) UserClick(button);
    if (dialog->isVisible()) {
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Cancel")) UserClick(button);
    }
  });
  user.start(20);
  const auto rename = [&](const std::string& name) {
    typing = name;
    platform.boxes.clear();
    UserShow(memo->window());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F9);
    QApplication::processEvents();
  };

  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    rename(name);
    ASSERT_EQ(platform.boxes.size(), 1u);
    ErrParam[1] = name;
    EXPECT_EQ(platform.boxes[0].text, GetMessageText(472));
    EXPECT_EQ(memo->ZolText(), original);
  }
  for (const std::string& name : accepted) {
    SCOPED_TRACE(name);
    platform.QueueAnswer(kButtonYes);
    rename(name);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Change every occurrence of variable x to " + name + "?");
    EXPECT_EQ(memo->ZolText(), name + " = 2\r\ny = " + name + " + 1 {x}");
    QTest::keyClick(memo, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(ErrCode, 0) << MessageText;
    ASSERT_NE(Var(name.c_str()), nullptr);
    EXPECT_EQ(Var(name.c_str())->Value, 2);
    EXPECT_EQ(Var("y")->Value, 3);
    const std::string renamed = memo->ZolText();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->ZolText(), renamed);
    platform.QueueAnswer(kButtonYes);
    rename("x");
    EXPECT_EQ(memo->ZolText(), original);
    QTest::keyClick(memo, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(Var("x"), nullptr);
    EXPECT_EQ(Var("x")->Value, 2);
  }
  user.stop();
}

}  // namespace

namespace {

// The Min/Max dialog, driven by the user's clicks and keys.
class MinMaxDialogTest : public CalculateTest {
 protected:
  // Compiles the equations and gives the variables the limits and guesses
  // that a VARINFO line would.
  void Prepare(const MinMaxEntryCase& c) {
    memo->SetZolText(c.equations);
    // The user goes back to the Equations window from the Solution window
    // that the last search left in front.
    UserShow(memo);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
    for (const MinMaxLimitRec& l : c.limits) {
      std::string name = l.variable;
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      auto* var = const_cast<VariableRec*>(Var(name.c_str()));
      ASSERT_NE(var, nullptr) << l.variable;
      if (*l.guess) var->Guess = std::stold(l.guess);
      var->Lower = *l.lower ? std::stold(l.lower) : -InfinityValue;
      var->Upper = *l.upper ? std::stold(l.upper) : InfinityValue;
    }
  }
  // F4, then in the dialog: the objective, the independent variables (and
  // no other), the maximum function calls when given, the method, OK.
  void Search(const char* objective, const std::vector<const char*>& independents, const char* maxCalls = nullptr,
              bool directSearch = false, bool maximize = false) {
    ModalAnswers answers;
    answers.WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<TMinMaxDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      UserClickItem(dialog->ListBox1, dialog->ListBox1->findItems(QString::fromLatin1(objective), Qt::MatchExactly)[0]);
      // The choice left from the last search is taken back first: a
      // selection beyond the degrees of freedom gives way to the oldest,
      // which may be one still wanted.
      for (const bool selecting : {false, true}) {
        for (int row = 0; row < dialog->ListBox2->count(); ++row) {
          QListWidgetItem* item = dialog->ListBox2->item(row);
          const bool wanted = std::any_of(independents.begin(), independents.end(), [item](const char* name) {
            return item->text() == QString::fromLatin1(name);
          });
          if (item->isSelected() != wanted && wanted == selecting) UserClickItem(dialog->ListBox2, item);
        }
      }
      for (const char* name : independents)
        EXPECT_EQ(dialog->ListBox2->findItems(QString::fromLatin1(name), Qt::MatchExactly).size(), 1)
            << name << " is not offered";
      if (maxCalls) {
        UserClick(dialog->MaxItV);
        QTest::keyClick(dialog->MaxItV, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->MaxItV, QString::fromLatin1(maxCalls));
      }
      UserSetChecked(maximize ? dialog->MaximizeB : dialog->MinimizeB, true);
      UserSetChecked(directSearch ? dialog->Algorithm1 : dialog->Algorithm2, true);
      UserClick(dialog->findChild<QPushButton*>(QStringLiteral("OKBtn")));
      // A choice the dialog refuses keeps it open, as it does for a user,
      // who then cancels.
      if (dialog->isVisible()) UserClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn")));
    });
    platform.boxes.clear();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F4);
  }
};

// The problems of the job and served test, searched from the dialog: the
// same optimum, or the refusal in a box, and no solution. The desktop
// said "Calculations Completed" and then showed a box of constrained
// equations where no point of the search could be solved.
TEST_F(MinMaxDialogTest, GivesTheOptimumOrTheRefusalThatAJobGives) {
  for (const MinMaxEntryCase& c : AllMinMaxEntryCases()) {
    if (!c.throughTheDialog) continue;
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Prepare(c));
    ASSERT_NO_FATAL_FAILURE(Search(c.objective, c.independents, nullptr, false, c.maximize));
    if (*c.refusal != 0) {
      EXPECT_FALSE(RunState.SolutionAvailable);
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text, c.refusal);
      continue;
    }
    EXPECT_EQ(ErrCode, 0) << MessageText;
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_TRUE(platform.boxes.empty()) << platform.boxes[0].text;
    for (const char* value : c.values) {
      const std::string text = value;
      const std::string name = text.substr(0, text.find('='));
      ASSERT_NE(Var(name.c_str()), nullptr) << name;
      EXPECT_NEAR(static_cast<double>(Var(name.c_str())->Value), std::stod(text.substr(text.find('=') + 1)), 5e-4)
          << name;
    }
  }
}

// The maximum function calls typed in the dialog are saved with the
// document, and a job that opens it searches with them; when they run out
// the job is told to raise them there. In a job the call limit was a
// refusal with nothing to change.
TEST_F(MinMaxDialogTest, TheCallLimitTypedInTheDialogIsKeptForAJobThatOpensTheDocument) {
  const MinMaxEntryCase valley{"Valley",
                               "f = (1-x)^2 + 100*(y-x^2)^2\r\n",
                               {{"X", "-1.2", "-2", "2"}, {"Y", "1", "-2", "2"}},
                               "f",
                               {"x", "y"},
                               {},
                               "",
                               0};
  const struct {
    const char* maxCalls;
    int status;
    const char* err;
  } limits[] = {{"40", 1,
                 "Convergence was not attained within the 40 function calls that Maximum function calls allows.  "
                 "Raise that number in the Min/Max dialog and save the document: a job or a served command that "
                 "opens the document searches with it."},
                {"3000", 0, ""}};
  for (const auto& limit : limits) {
    SCOPED_TRACE(limit.maxCalls);
    ASSERT_NO_FATAL_FAILURE(Prepare(valley));
    // Asked whether to double the calls, the user declines.
    platform.QueueAnswer(kButtonNo);
    ASSERT_NO_FATAL_FAILURE(Search(valley.objective, valley.independents, limit.maxCalls));
    EXPECT_EQ(MinMaxSettings.MaxCalls, std::stoi(limit.maxCalls));
    const std::filesystem::path document = folder / "valley.ZOL";
    ASSERT_TRUE(SaveDocument(document, false, false, false));
    std::ofstream(folder / "job.zmf", std::ios::binary)
        << "OPEN valley.ZOL\r\nVARINFO F DISPLAY=F3\r\nMINIMIZE f x y\r\nSAVESOL sol.txt\r\nQUIT\r\n";
    std::filesystem::remove(folder / "sol.txt");
    QProcess job;
    job.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    job.setProcessEnvironment(environment);
    job.start(QStringLiteral(ZOL_PROGRAM), {QStringLiteral("job.zmf")});
    ASSERT_TRUE(job.waitForFinished(Patience(60000)));
    const std::string err = job.readAllStandardError().toStdString();
    EXPECT_EQ(job.exitCode(), limit.status) << err;
    if (*limit.err) {
      EXPECT_NE(err.find(std::string("job.zmf:3: ") + limit.err), std::string::npos) << err;
    } else {
      std::ifstream solution(folder / "sol.txt", std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(solution)), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("f=0.000\r\n"), std::string::npos) << text;
    }
  }
}

}  // namespace
