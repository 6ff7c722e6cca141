// The main window maximised on a real X server with a window manager, and
// keys sent to native windows the way the system sends them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "foundation/ui/GForm.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "frame/ui/DocumentWindowServicesQt.h"
#include "frame/ui/MainWindow.h"
#include "platform/qt/QtPlatform.h"
#include "tables/ui/NewTableDlg.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramFolder.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/UserClicks.h"

// Texts of widgets read in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Ctrl held down on the X server, as by the user's hand, for code that asks
// the keyboard's state instead of reading an event's; xdotool presses it.
class HeldCtrl {
 public:
  HeldCtrl() { held_ = QProcess::execute(QStringLiteral("xdotool"), {"keydown", "Control_L"}) == 0; }
  ~HeldCtrl() {
    if (held_) QProcess::execute(QStringLiteral("xdotool"), {"keyup", "Control_L"});
  }
  HeldCtrl(const HeldCtrl&) = delete;
  HeldCtrl& operator=(const HeldCtrl&) = delete;
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

class DesktopTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    MainDocument = MainDocumentRec();
    folder = UseFreshProgramFolder("zol-desktop");
    OpenMainWindow();
  }
  // As a new start of ZOL: the work and the main window are gone, a new main
  // window opens on the same program folder. Unshown, it stays off the
  // screen, as in a run from the command line.
  void StartAgain(bool shown = true) {
    pending.clear();
    poll = nullptr;
    ClearAll();
    window.reset();
    MainDocument = MainDocumentRec();
    ResetFoundationState();
    Program.ProgramDir = Program.UserDir = folder;
    if (shown) {
      OpenMainWindow();
      return;
    }
    window = std::make_unique<TZOL_D>();
    ASSERT_TRUE(window->Initialized);
  }
  // Opens File from the running event loop, as File > Open does.
  void OpenAsTheMenuDoes(const std::filesystem::path& file) {
    bool opened = false;
    QTimer::singleShot(0, window.get(), [file, &opened] {
      OpenFileName(file);
      opened = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened; }, Patience(5000)));
  }
  // Starts ZOL again with Document: opened from the menu in a window already
  // shown, or given at start-up, before the main window shows.
  void StartAgainWith(const std::filesystem::path& document, bool fromTheMenu) {
    StartAgain(fromTheMenu);
    if (fromTheMenu) {
      OpenAsTheMenuDoes(document);
      return;
    }
    OpenFileName(document);
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Patience(5000)));
  }
  void OpenMainWindow() {
    window = std::make_unique<TZOL_D>();
    ASSERT_TRUE(window->Initialized);
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Patience(5000)));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Patience(5000)));
    QTest::qWait(50);
    RunState.DocumentSaved = true;
  }
  void TearDown() override {
    pending.clear();
    // Tables, plots and the diagram outlive a window; the next test starts
    // from an empty document as New would leave it.
    ClearAll();
    window.reset();
    std::filesystem::remove_all(folder);
    MainDocument = MainDocumentRec();
    ResetFoundationState();
  }

  // Types Key into the window that has the keyboard, through its QWindow.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* target = QGuiApplication::focusWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }
  // Sends Key to the native window of Widget (a box or dialog).
  static void PressIn(QWidget* widget, Qt::Key key) {
    ASSERT_NE(widget->windowHandle(), nullptr);
    QTest::keyClick(widget->windowHandle(), key);
  }

  // Waits until the window manager has given Widget's window the keyboard.
  // QTest's own wait counts the activation of a dialog's parent as the
  // dialog's.
  static bool Activated(QWidget* widget) {
    return QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget->window(); }, Patience(3000));
  }
  // Clicks Widget with the left button: the focus moves as the widget's
  // policy says, as for a user.
  static void Click(QWidget* widget, QPoint at = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    UserClick(widget, at, modifiers);
  }
  // Keys for the widget that has the keyboard.
  static void Keys(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
  }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }

  // Runs Answer on the next modal widget that no earlier answer took, as soon
  // as it is up; answers are used in the order they were given.
  void WhenModal(std::function<void(QWidget*)> answer) {
    pending.push_back(std::move(answer));
    if (poll != nullptr) return;
    poll = new QTimer(window.get());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == lastAnswered || pending.empty()) return;
      lastAnswered = modal;
      std::function<void(QWidget*)> answer = std::move(pending.front());
      pending.pop_front();
      answer(modal);
    });
    poll->start();
  }
  // Presses Esc in the next modal widget; one that Esc leaves open is closed
  // a moment later and counted, so that a fault fails the test instead of
  // hanging it.
  void EscInNextModal(QString* caption = nullptr) {
    WhenModal([this, caption](QWidget* modal) {
      if (caption != nullptr) *caption = modal->windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) boxText = box->text();
      ++modalsSeen;
      QTimer::singleShot(0, modal, [this, modal] {
        PressIn(modal, Qt::Key_Escape);
        QTimer::singleShot(1500, modal, [this, modal] {
          if (!modal->isVisible()) return;
          ++modalsLeftOpen;
          modal->close();
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        });
      });
    });
  }

  void TypeEquations(const QString& text) {
    EquationsEditorWidget()->setPlainText(text);
    window->MarkChanged();
  }
  // Runs one macro line as the macro window would.
  static void Run(const std::string& line) {
    bool handled = false;
    DoMacroCommand(line, handled);
    ASSERT_TRUE(handled) << line;
  }
  // Plot 1: y_1 = 3 + 2 x_1 + 0.5 x_1^2 over a Parametric table of eight runs.
  void MakeQuadraticPlot() {
    TypeEquations(QStringLiteral("y_1 = 3 + 2*x_1 + 0.5*x_1^2"));
    Run("NEWTABLE 'Runs' RUNS=8 x_1 y_1");
    Run("ALTERVAL 'Runs' x_1 ROWS 1..8 FIRST 1 LAST 8");
    Run("SOLVETABLE 'Runs' 1..8");
    Run("NEWPLOT TABLE=PAR1 X=x_1 Y=y_1");
  }
  // A Parametric table of every variable of the equations, made through its
  // dialog.
  void MakeParametricTable() {
    WhenModal([](QWidget* modal) {
      auto* dialog = qobject_cast<TNewTableDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(Activated(dialog));
      ASSERT_GT(dialog->VarList->count(), 0);
      UserClickItem(dialog->VarList, dialog->VarList->item(0));
      UserClickItem(dialog->VarList, dialog->VarList->item(dialog->VarList->count() - 1), Qt::ShiftModifier);
      Click(dialog->IncludeBtn);
      Click(dialog->OKBtn);
    });
    window->RunCommand(QStringLiteral("NewParametricTable1"));
    // The closed dialog hands the keyboard back through the window manager.
    EXPECT_TRUE(Activated(window.get()));
  }
  QRect Workspace() const { return window->MdiArea()->viewport()->rect(); }
  // The child windows that are up, with their slot's name for messages.
  std::vector<QMdiSubWindow*> ShownChildren() const {
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : window->MdiArea()->subWindowList())
      if (child->isVisible()) shown.push_back(child);
    return shown;
  }

  QtPlatform platform;
  std::deque<std::function<void(QWidget*)>> pending;
  QTimer* poll = nullptr;
  QPointer<QWidget> lastAnswered;
  std::filesystem::path folder;
  std::unique_ptr<TZOL_D> window;
  int modalsSeen = 0;
  int modalsLeftOpen = 0;
  QString boxText;
};
