// Keys on a real desktop, where the system hands them to the native window
// first: Esc answers the box or dialog it was typed in and stops a
// calculation only where no box is asking.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "diagram/DiagramContent.h"
#include "diagram/ui/DiagramForm.h"
#include "foundation/CalcProgress.h"
#include "foundation/Preferences.h"
#include "foundation/SolverSettings.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/CommandServer.h"
#include "platform/qt/CommandServerQt.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class DesktopKeysTest : public DesktopTest {};

// Boxes that F2 raises: a compile error, an evaluation error and a question.
struct SolveBoxCase {
  const char* name;
  const char* equations;
};
void PrintTo(const SolveBoxCase& c, std::ostream* os) { *os << c.name; }

class SolveBoxTest : public DesktopKeysTest, public ::testing::WithParamInterface<SolveBoxCase> {};

TEST_P(SolveBoxTest, EscClosesTheBoxWithoutCancellingAnything) {
  TypeEquations(QString::fromLatin1(GetParam().equations));
  QString caption;
  EscInNextModal(&caption);
  Press(Qt::Key_F2);
  QTest::qWait(20);
  EXPECT_EQ(modalsSeen, 1) << "no box came up";
  EXPECT_EQ(modalsLeftOpen, 0) << "Esc left the box " << caption.toStdString() << " open";
  EXPECT_FALSE(CancelFlag);
  EXPECT_NE(ErrCode, 58);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SolveBoxTest,
                         ::testing::Values(SolveBoxCase{"TwoEqualSigns", "x=3y=2"},
                                           SolveBoxCase{"UnbalancedParenthesis", "x=(3"},
                                           SolveBoxCase{"SquareRootOfNegative", "x=sqrt(y)\ny=-4"},
                                           SolveBoxCase{"MoreUnknownsThanEquations", "y=x^2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopKeysTest, EscInTheSolveTableDialogCancelsItAndInTheRunErrorClosesIt) {
  TypeEquations(QStringLiteral("y=x^2"));
  MakeParametricTable();
  ASSERT_NE(Children.ChildWindows[kParametricSlot], nullptr);
  QTest::qWait(20);
  // The dialog first: Esc is its Cancel and nothing is solved.
  EscInNextModal();
  Press(Qt::Key_F3);
  QTest::qWait(20);
  EXPECT_EQ(modalsSeen, 1);
  EXPECT_EQ(modalsLeftOpen, 0) << "Esc left the Solve Table dialog open";
  EXPECT_FALSE(CancelFlag);
  EXPECT_FALSE(RunState.SolutionAvailable);

  // Then Return starts the runs; the first asks whether to see why it cannot
  // be solved.
  WhenModal([this](QWidget* dialog) { QTimer::singleShot(0, dialog, [dialog] { PressIn(dialog, Qt::Key_Return); }); });
  QString caption;
  EscInNextModal(&caption);
  Press(Qt::Key_F3);
  QTest::qWait(20);
  EXPECT_EQ(modalsSeen, 2) << "no box came up for the first run";
  EXPECT_EQ(modalsLeftOpen, 0) << "Esc left the box " << caption.toStdString() << " open";
  // The run's error ends the runs by itself; Esc only answered its box, as No.
  EXPECT_TRUE(boxText.startsWith(QStringLiteral("Error in Run 1:"))) << boxText.toStdString();
  EXPECT_EQ(Children.ChildWindows[kDebugSlot], nullptr);
  EXPECT_NE(ErrCode, 58);
}

// Esc stops a calculation that runs long in the steps of one integral as it
// stops any other: message 58, no solution, no box. It is pressed once the
// calculation has been under way for a second, by then deep inside the
// integral's steps, in whichever window has the keyboard; a key only arrives
// while the calculation lets the program read its events, so a press that
// the integral never let in would wait for the time limit.
TEST_F(DesktopKeysTest, EscStopsALongIntegral) {
  const StopCriteriaRec criteria = StopCriteria;
  StopCriteria.Elapsed = 60;
  TypeEquations(QStringLiteral("g = INTEGRAL(t^2, t, 0, 1, 1E-9)"));
  QTest::qWait(20);
  bool pressed = false;
  QElapsedTimer underWay;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, window.get(), [&] {
    if (pressed || ActiveCalcProgress() == nullptr) return;
    if (!underWay.isValid()) underWay.start();
    if (underWay.elapsed() < 1000) return;
    pressed = true;
    Press(Qt::Key_Escape);
  });
  user.start(50);
  WhenModal([this](QWidget* modal) {
    ++modalsSeen;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) boxText = box->text();
    QTimer::singleShot(0, modal, [modal] { PressIn(modal, Qt::Key_Return); });
  });
  QElapsedTimer clock;
  clock.start();
  Press(Qt::Key_F2);
  ASSERT_TRUE(QTest::qWaitFor([] { return !MainWindowState.Calculating; }, Patience(90000)));
  user.stop();
  EXPECT_TRUE(pressed);
  EXPECT_LT(clock.elapsed(), Patience(10000));
  EXPECT_TRUE(CancelFlag);
  EXPECT_EQ(ErrCode, 58);
  EXPECT_EQ(modalsSeen, 0) << boxText.toStdString();
  EXPECT_FALSE(RunState.SolutionAvailable);
  StopCriteria = criteria;
}

// Sends Lines as a client and reads until Answers lines came or none came
// for Seconds: what it heard.
std::string ServedAnswers(const std::string& socket, const std::string& lines, int answers, int seconds) {
  std::string heard;
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size());
  timeval patience{seconds, 0};
  ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    ::send(descriptor, lines.data(), lines.size(), MSG_NOSIGNAL);
    char buffer[512];
    while (std::count(heard.begin(), heard.end(), '\n') < answers) {
      const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      heard.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(descriptor);
  return heard;
}

// A served calculation is the desktop's too: Esc pressed there ends it, and
// its client hears message 58. Meanwhile another client is told at once that
// ZOL is busy (each of its lines, QUIT among them, is refused and not run),
// instead of waiting in silence for the calculation's time limit.
TEST_F(DesktopKeysTest, EscEndsAServedIntegralAndAnotherClientHearsThatZolIsBusy) {
  const StopCriteriaRec criteria = StopCriteria;
  const ServerStateRec serverState = ServerState;
  StopCriteria.Elapsed = 60;
  ServerState.BusyAfter = std::chrono::milliseconds(1000);
  TypeEquations(QStringLiteral("g = INTEGRAL(t^2, t, 0, 1, 1E-9)"));
  const ScratchFolder runtime("served", ScratchFolder::ForSockets{});
  const std::string socket = (runtime.path() / "ZOL.DDE").string();
  TCommandServer server(ServeCommandLine, ClassifyCommandLine, nullptr, RefuseCommandLine);
  ASSERT_TRUE(server.Listen(QString::fromStdString(socket)));
  std::atomic<bool> servedDone = false, otherDone = false;
  std::string served, other;
  std::thread servedClient([&] {
    served = ServedAnswers(socket, "INITIATE ZOL DDE\nEXECUTE SOLVE\n", 2, 90);
    servedDone = true;
  });
  std::thread otherClient;
  bool pressed = false;
  QElapsedTimer underWay;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, window.get(), [&] {
    if (pressed || ActiveCalcProgress() == nullptr) return;
    if (!underWay.isValid()) underWay.start();
    if (underWay.elapsed() < 1500) return;
    if (!otherClient.joinable()) {
      otherClient = std::thread([&] {
        other = ServedAnswers(socket, "INITIATE ZOL DDE\nEXECUTE SOLVE\nEXECUTE QUIT\n", 3, 20);
        otherDone = true;
      });
      return;
    }
    if (!otherDone) return;
    pressed = true;
    Press(Qt::Key_Escape);
  });
  user.start(50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return servedDone.load(); }, Patience(90000)));
  user.stop();
  servedClient.join();
  if (otherClient.joinable()) otherClient.join();
  EXPECT_TRUE(pressed);
  EXPECT_EQ(served, "ACK ZOL DDE\nNACK " + Windows1252ToUtf8(GetMessageText(kMsgCancelled)) + "\n");
  const std::string busy = "NACK " + Windows1252ToUtf8(GetMessageText(kMsgServedDuringCalculation)) + "\n";
  EXPECT_EQ(other, "ACK ZOL DDE\n" + busy + busy);
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_FALSE(MainWindowState.Calculating);
  StopCriteria = criteria;
  ServerState = serverState;
}

// Dialogs closed with Esc change nothing: each row opens one, and remembers
// beforehand what its Cancel must leave as it was.
struct DialogCase {
  const char* name;
  std::function<void(TZOL_D&)> open;
  std::function<std::function<bool()>()> remember;
  // The command marks the document changed whatever the dialog's answer.
  bool commandMarksChanged = false;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// Space held down on the About box: one press, the system's repeats, one
// release, each sent to the window that has the keyboard at that moment. The
// box closes, and no repeat reaches the equations.
TEST_F(DesktopKeysTest, HoldingTheKeyThatClosesTheAboutBoxTypesNothing) {
  RunState.DocumentSaved = true;
  struct Step {
    QEvent::Type type;
    bool repeat;
  };
  std::vector<Step> steps{{QEvent::KeyPress, false}};
  for (int i = 0; i < 6; ++i) {
    steps.push_back({QEvent::KeyRelease, true});
    steps.push_back({QEvent::KeyPress, true});
  }
  steps.push_back({QEvent::KeyRelease, false});
  size_t sent = 0;
  bool boxUp = false;
  QTimer keys;
  keys.setInterval(20);
  QPointer<QWidget> box;
  bool leftOpen = false;
  QObject::connect(&keys, &QTimer::timeout, [&] {
    if (sent == steps.size()) {
      // A box that the release left open is closed, so that the fault fails
      // the test instead of hanging it.
      if (box != nullptr && box->isVisible()) {
        leftOpen = true;
        qobject_cast<QDialog*>(box.data())->done(QDialog::Rejected);
      }
      return;
    }
    QWindow* target = QGuiApplication::focusWindow();
    if (target == nullptr) target = window->windowHandle();
    qt_handleKeyEvent(target, steps[sent].type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), steps[sent].repeat);
    ++sent;
  });
  // The box waits in its own loop; it is found among the windows that are up.
  QTimer find;
  find.setInterval(10);
  QObject::connect(&find, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != QStringLiteral("AboutBox") || !top->isVisible()) continue;
      find.stop();
      boxUp = true;
      box = top;
      EXPECT_TRUE(Activated(top));
      keys.start();
      return;
    }
  });
  find.start();
  window->RunCommand(QStringLiteral("AboutZOL1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent == steps.size(); }, Patience(3000)));
  QTest::qWait(50);
  EXPECT_TRUE(boxUp);
  EXPECT_FALSE(leftOpen) << "letting the key go left the box open";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(EquationsEditorWidget()->toPlainText(), QString());
  EXPECT_TRUE(RunState.DocumentSaved) << "the document was marked changed";
}

// After F6's dialog, answered with its keys, the keyboard is back with a ZOL
// window: the next shortcut works without a click first.
TEST_F(DesktopKeysTest, TheKeyboardComesBackAfterTheUncertaintyDialog) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  EquationsEditorWidget()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == EquationsEditorWidget(); }, Patience(2000)));
  for (const Qt::Key answer : {Qt::Key_Escape}) {
    bool seen = false;
    WhenModal([&seen, answer](QWidget* modal) {
      seen = true;
      EXPECT_TRUE(Activated(modal));
      QTimer::singleShot(0, modal, [modal, answer] { PressIn(modal, answer); });
    });
    Press(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen && QApplication::activeModalWidget() == nullptr; }, Patience(5000)));
    const std::string how = answer == Qt::Key_Escape ? "cancelled" : "solved";
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, Patience(2000)))
        << "no ZOL window is active after the dialog was " << how;
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, Patience(2000)))
        << "no ZOL widget has the keyboard after the dialog was " << how;
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr) << how;
  }
  // The Equations window comes to the front on its shortcut, typed without
  // a click.
  Press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == EquationsEditorWidget(); }, Patience(2000)));
}

template <typename T>
std::function<bool()> Unchanged(const T& value) {
  return [&value, saved = value] { return value == saved; };
}

class DialogEscTest : public DesktopKeysTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogEscTest, EscIsTheCancelButton) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  QTest::qWait(20);
  RunState.DocumentSaved = true;
  const std::function<bool()> unchanged = GetParam().remember();
  QString caption;
  EscInNextModal(&caption);
  GetParam().open(*window);
  QTest::qWait(20);
  EXPECT_EQ(modalsSeen, 1) << "the dialog did not come up";
  EXPECT_EQ(modalsLeftOpen, 0) << "Esc left the dialog open";
  EXPECT_TRUE(unchanged());
  if (!GetParam().commandMarksChanged) {
    EXPECT_TRUE(RunState.DocumentSaved) << "the document was marked changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogEscTest,
    ::testing::Values(
        DialogCase{"Preferences", [](TZOL_D& w) { w.RunCommand(QStringLiteral("Preferences1")); },
                   [] { return Unchanged(Preferences); }},
        DialogCase{"Tolerances", [](TZOL_D& w) { w.RunCommand(QStringLiteral("StopCriteria1")); },
                   [] { return Unchanged(StopCriteria); }},
        DialogCase{"NewParametricTable", [](TZOL_D& w) { w.RunCommand(QStringLiteral("NewParametricTable1")); },
                   [] { return Unchanged(Children.ChildWindows[kParametricSlot]); }, true},
        DialogCase{"AddDiagramTextItem",
                   [](TZOL_D&) {
                     TDiagramForm* diagram = DiagramForm();
                     diagram->ShowInFront();
                     // Showing the diagram window is not what is tested.
                     RunState.DocumentSaved = true;
                     diagram->TextButtonClick();
                   },
                   []() -> std::function<bool()> {
                     return [count = TheDiagram().Texts.size()] { return TheDiagram().Texts.size() == count; };
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
