#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "foundation/ui/DiagramFormBase.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "platform/qt/QtPlatform.h"
#include "tests/common/UserClicks.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class MainWindowTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    // A program folder of its own, with the defaults file the build wrote.
    folder = std::filesystem::temp_directory_path() / ("zol-mainwindow-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      std::filesystem::copy_file(std::filesystem::path(ZOL_RESOURCES_DIR) / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
    Program.ProgramDir = folder;
    Program.UserDir = folder;
    QApplication::clipboard()->clear();
    window = std::make_unique<TZOL_D>();
    window->resize(1000, 700);
    ASSERT_TRUE(window->Initialized);
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    std::filesystem::remove_all(folder);
    ResetFoundationState();
  }

  TGForm* Equations() const { return dynamic_cast<TGForm*>(Children.ChildWindows[kEquationsSlot]); }
  QPlainTextEdit* Editor() const { return window->findChild<QPlainTextEdit*>(QStringLiteral("Editor")); }
  bool Enabled(const char* name) const { return window->Command(QLatin1String(name))->isEnabled(); }
  QImage ButtonImage(const char* name) const {
    return window->Speedbar()->widgetForAction(window->Command(QLatin1String(name)))->grab().toImage();
  }

  QtPlatform platform;
  std::filesystem::path folder;
  std::unique_ptr<TZOL_D> window;
};

TEST_F(MainWindowTest, StartsWithTheEquationsWindowShownAndActive) {
  ASSERT_NE(Equations(), nullptr);
  EXPECT_EQ(Equations()->Tag, 1);
  EXPECT_TRUE(Equations()->shown);
  EXPECT_TRUE(Equations()->isVisible());
  EXPECT_EQ(window->MdiArea()->currentSubWindow(), Equations());
  window->Idle();
  EXPECT_EQ(Children.ActiveChild, Equations());

  const QImage image = window->grab().toImage();
  ASSERT_FALSE(image.isNull());
  // The equations window's editor is white inside the grey frame.
  const QPoint inside = Editor()->mapTo(window.get(), Editor()->rect().center());
  EXPECT_EQ(image.pixelColor(inside), Editor()->palette().color(QPalette::Base));
}

TEST_F(MainWindowTest, ClipboardButtonsFollowTheActiveWindow) {
  Editor()->setPlainText(QStringLiteral("x + y = 3"));
  window->Idle();
  EXPECT_FALSE(Enabled("Cutbutton1"));
  EXPECT_FALSE(Enabled("CopyButton1"));
  EXPECT_FALSE(Enabled("PasteButton1"));
  const QImage off = ButtonImage("CopyButton1");

  Editor()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("z = 1"));
  window->Idle();
  EXPECT_TRUE(Enabled("Cutbutton1"));
  EXPECT_TRUE(Enabled("CopyButton1"));
  EXPECT_TRUE(Enabled("PasteButton1"));
  EXPECT_NE(ButtonImage("CopyButton1"), off);

  // The tool buttons run the active window's own edit commands.
  QApplication::clipboard()->clear();
  window->RunCommand(QStringLiteral("CopyButton1"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("x + y = 3"));

  // With no active child window all three are off.
  Equations()->Hide();
  window->MdiArea()->setActiveSubWindow(nullptr);
  window->Idle();
  EXPECT_FALSE(Enabled("Cutbutton1"));
  EXPECT_FALSE(Enabled("CopyButton1"));
  EXPECT_FALSE(Enabled("PasteButton1"));
}

TEST_F(MainWindowTest, AnIdleTurnFollowsTheUsersActions) {
  Editor()->setPlainText(QStringLiteral("a = 1"));
  Editor()->setFocus();
  window->Idle();
  ASSERT_FALSE(Enabled("CopyButton1"));
  QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
  QTest::qWait(20);
  EXPECT_TRUE(Enabled("CopyButton1"));
}

TEST_F(MainWindowTest, SaveButtonFollowsTheDocumentState) {
  window->Idle();
  EXPECT_FALSE(window->Command(QStringLiteral("SaveButton1"))->property("zolRule").toBool());
  window->MarkChanged();
  window->Idle();
  EXPECT_TRUE(window->Command(QStringLiteral("SaveButton1"))->property("zolRule").toBool());
  // A new document is named once, the program once, and the desktop marks it
  // changed.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ZOL:  Untitled[*]"));
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(MainWindowTest, AutoSaveOfAnUntitledDocumentAsksAndDisableStopsTheTimer) {
  QTimer* timer = window->AutoSaveTimer();
  timer->start(60000);
  QString title;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    UserClick(box->findChild<QPushButton*>(QStringLiteral("DisableButton")));
  });
  window->RunCommand(QStringLiteral("AutoSaveTimer"));
  EXPECT_EQ(title, QStringLiteral("Message from  AutoSave"));
  EXPECT_FALSE(timer->isActive());
}

TEST_F(MainWindowTest, CommandsWithoutHandlersAreShownDisabled) {
  for (const char* name : {"MinMaxTable1", "ModifyPlot1", "CurveFit1"}) {
    ASSERT_NE(window->Command(QLatin1String(name)), nullptr) << name;
    EXPECT_FALSE(Enabled(name)) << name;
  }
  for (const char* name : {"Exit1", "New1", "Print1", "Merge1", "LoadLibrary1", "RetrieveParametricTable1", "Equations1",
                           "Tile1", "Cascade1", "SelectAll1", "Find1", "MinMax1", "MinMaxButton1",
                           "UncertaintyPropagation1"})
    EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(MainWindowTest, CommandsThatWouldDisturbACalculationWaitForIt) {
  int solves = 0;
  int tiles = 0;
  window->ConnectCommand(QStringLiteral("Solve1"), [&] { ++solves; });
  window->ConnectCommand(QStringLiteral("Tile1"), [&] { ++tiles; });
  window->Idle();
  ASSERT_TRUE(Enabled("Solve1"));
  ASSERT_TRUE(Enabled("SolveButton1"));
  const QImage idle = ButtonImage("SolveButton1");
  {
    CalculationScope calculation;
    // The progress box lets idle turns through; they disable the commands and
    // leave the calculation running.
    window->Idle();
    EXPECT_TRUE(MainWindowState.Calculating);
    for (const char* name : {"Solve1", "SolveButton1", "Exit1", "FormattedEquations1"}) EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_NE(ButtonImage("SolveButton1"), idle);
    EXPECT_TRUE(Enabled("Tile1"));
    window->RunCommand(QStringLiteral("Solve1"));
    QTest::keyClick(Editor(), Qt::Key_F2);
    window->RunCommand(QStringLiteral("Tile1"));
    EXPECT_EQ(solves, 0);
    EXPECT_EQ(tiles, 1);
    // Closing the main window waits for the calculation too.
    window->close();
    EXPECT_TRUE(window->isVisible());
  }
  window->Idle();
  EXPECT_TRUE(Enabled("Solve1"));
  EXPECT_EQ(ButtonImage("SolveButton1"), idle);
  QTest::keyClick(Editor(), Qt::Key_F2);
  EXPECT_EQ(solves, 1);
}

TEST_F(MainWindowTest, IdleClearsCalculatingLeftOverByACommand) {
  MainWindowState.Calculating = true;
  window->Idle();
  EXPECT_FALSE(MainWindowState.Calculating);
}

TEST_F(MainWindowTest, EscWhileCalculatingCancelsWithMessage58AndNoBox) {
  CalculationScope calculation;
  BeginCalcProgress();
  QApplication::postEvent(Editor(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  int steps = 0;
  while (ErrCode == 0 && steps < 1000) {
    ++steps;
    ReportProgress();
    CheckUserAbort();
    QTest::qWait(5);
  }
  EndCalcProgress();
  EXPECT_EQ(ErrCode, 58);
  EXPECT_TRUE(CancelFlag);
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QMessageBox*>(top), nullptr);
}

TEST_F(MainWindowTest, EscOutsideACalculationReachesTheControl) {
  QLineEdit probe;
  probe.show();
  int escapes = 0;
  struct Counter : QObject {
    int* count;
    explicit Counter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++*count;
      return false;
    }
  } counter(&escapes);
  probe.installEventFilter(&counter);
  QTest::keyClick(&probe, Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_FALSE(CancelFlag);
}

TEST_F(MainWindowTest, KeypadDecimalTypesTheDecimalSeparator) {
  QLineEdit field;
  field.show();
  for (char separator : {',', '.'}) {
    Numbers.DecimalSeparator = separator;
    field.clear();
    QTest::keyClick(&field, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&field, Qt::Key_Comma, Qt::KeypadModifier);
    EXPECT_EQ(field.text(), QString(2, QChar::fromLatin1(separator)));
  }
  // The main keyboard's keys stay what they are.
  Numbers.DecimalSeparator = ',';
  field.clear();
  QTest::keyClick(&field, Qt::Key_Period);
  EXPECT_EQ(field.text(), QStringLiteral("."));
}

TEST_F(MainWindowTest, ChildWindowsHideInsteadOfClosing) {
  TGForm* equations = Equations();
  equations->showMinimized();
  equations->Show();
  EXPECT_FALSE(equations->isMinimized());
  EXPECT_TRUE(equations->shown);

  const int before = equations->RepaintRequests;
  equations->Show();
  equations->Show();
  EXPECT_EQ(equations->RepaintRequests, before + 2);

  equations->close();
  EXPECT_FALSE(equations->isVisible());
  EXPECT_FALSE(equations->shown);
  EXPECT_EQ(Children.ChildWindows[kEquationsSlot], equations);
  equations->Hide();
  EXPECT_FALSE(equations->isVisible());
  EXPECT_FALSE(equations->shown);

  window->RunCommand(QStringLiteral("Equations1"));
  EXPECT_TRUE(equations->isVisible());
  EXPECT_EQ(window->MdiArea()->currentSubWindow(), equations);
}

TEST_F(MainWindowTest, ClearAllEmptiesTheDocument) {
  Editor()->setPlainText(QStringLiteral("x = 1"));
  RunState.DocumentSaved = false;
  RunState.SolutionAvailable = true;
  Calc.MinMaxMode = true;
  ErrCode = 57;
  Children.ActiveChild = nullptr;
  window->Command(QStringLiteral("Save1"))->setText(QStringLiteral("Save C:\\a.zol"));
  ClearAll();
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_FALSE(Calc.MinMaxMode);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(Children.ActiveChild, Equations());
  EXPECT_EQ(window->Command(QStringLiteral("Save1"))->text(), QStringLiteral("Save "));
}

TEST_F(MainWindowTest, MessageBoxesKeepActiveChildAtNone) {
  window->Idle();
  ASSERT_EQ(Children.ActiveChild, Equations());
  FoundationHooks.MessageBoxHook(true);
  EXPECT_EQ(Children.ActiveChild, nullptr);
  window->Idle();
  EXPECT_EQ(Children.ActiveChild, nullptr);
  FoundationHooks.MessageBoxHook(false);
  EXPECT_EQ(Children.ActiveChild, Equations());
}

// A diagram with one calculate button and one input field.
class StandInDiagram : public TDiagramFormBase {
 public:
  StandInDiagram() {
    auto* page = new QWidget;
    field = new QLineEdit(page);
    field->setGeometry(10, 10, 80, 24);
    calculate = new QPushButton(QStringLiteral("Calculate"), page);
    calculate->setGeometry(140, 80, 90, 30);
    setWidget(page);
    QObject::connect(calculate, &QPushButton::clicked, [this] { ++presses; });
  }
  void RespondtoTabKey() override { ++tabs; }
  bool ToolBarShown() const override { return editing; }
  QAbstractButton* FocusedDiagramButton() const override { return calculate->hasFocus() ? calculate : nullptr; }
  void ResetDiagramWindow() override { ++resets; }

  QLineEdit* field;
  QPushButton* calculate;
  bool editing = false;
  int tabs = 0, presses = 0, resets = 0;
};

TEST_F(MainWindowTest, KeysActOnTheDiagramWindow) {
  auto* diagram = new StandInDiagram;
  window->AddChildWindow(diagram);
  Children.ChildWindows[kDiagramSlot] = diagram;
  diagram->Show();
  window->MdiArea()->setActiveSubWindow(diagram);
  window->Idle();
  ASSERT_EQ(Children.ActiveChild, diagram);

  QTest::keyClick(diagram->field, Qt::Key_Tab);
  EXPECT_EQ(diagram->tabs, 1);

  // In use: Enter presses a focused calculate button; on an input field it passes on.
  diagram->calculate->setFocus();
  QTest::keyClick(diagram->calculate, Qt::Key_Return);
  EXPECT_EQ(diagram->presses, 1);
  diagram->field->setFocus();
  QTest::keyClick(diagram->field, Qt::Key_Return);
  EXPECT_EQ(diagram->presses, 1);

  // Being edited: the arrows move the focused button, with Ctrl they size it.
  diagram->editing = true;
  diagram->calculate->setFocus();
  RunState.DocumentSaved = true;
  QTest::keyClick(diagram->calculate, Qt::Key_Right);
  QTest::keyClick(diagram->calculate, Qt::Key_Up);
  EXPECT_EQ(diagram->calculate->geometry(), QRect(141, 79, 90, 30));
  QTest::keyClick(diagram->calculate, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(diagram->calculate, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(diagram->calculate->geometry(), QRect(141, 79, 91, 31));
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_EQ(diagram->presses, 1);

  // A modeless editing dialog keeps the keys for itself.
  RunState.DialogOpen = true;
  QTest::keyClick(diagram->calculate, Qt::Key_Tab);
  EXPECT_EQ(diagram->tabs, 1);
  RunState.DialogOpen = false;

  ClearAll();
  EXPECT_EQ(diagram->resets, 1);
}

}  // namespace
