#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <unistd.h>

#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "frame/SecondCopyGuard.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "frame/ui/Startup.h"
#include "frame/ui/StartupDialogs.h"
#include "language/CompilingBox.h"
#include "language/ProblemData.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/UserClicks.h"

namespace {

// Lets a test act each time the program pumps its events.
class PumpingPlatform : public ScriptPlatform {
 public:
  void ProcessPendingEvents() override {
    ScriptPlatform::ProcessPendingEvents();
    if (onPump) onPump();
  }
  std::function<void()> onPump;
};

// A program folder with the defaults file, and a runtime folder of its own
// for the locks of running copies.
class StartupTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    folder = std::filesystem::temp_directory_path() / ("zol-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      std::filesystem::copy_file(std::filesystem::path(ZOL_RESOURCES_DIR) / name, folder / name);
    Program.ProgramDir = Program.UserDir = folder;
    runtime.emplace("XDG_RUNTIME_DIR", runtimeFolder.path().string());
    MainDocument = {};
  }
  void TearDown() override {
    program = {};
    runtime.reset();
    ResetMacroState();
    MainDocument = {};
    std::filesystem::remove_all(folder);
    ResetFoundationState();
  }

  void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  // Answers the second-copy question as soon as it is up.
  void AnswerSecondCopy(bool yes, bool dontAskAgain) {
    answerer.disconnect();
    QObject::connect(&answerer, &QTimer::timeout, [this, yes, dontAskAgain] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* question = qobject_cast<TWarnMultCopy*>(widget);
        if (question == nullptr || !question->isVisible()) continue;
        ++questions;
        answerer.stop();
        UserSetChecked(question->nomoreWarnCB, dontAskAgain);
        UserClick(yes ? question->YesBtn : question->NoBtn);
        return;
      }
    });
    answerer.start(10);
  }

  std::string EquationsText() const { return EquationForm()->Memo->ZolText(); }

  PumpingPlatform platform;
  std::filesystem::path folder;
  // The runtime folder, where copies keep their locks and sockets.
  ScratchFolder runtimeFolder{"runtime", ScratchFolder::ForSockets{}};
  std::optional<ScopedEnvironment> runtime;
  ProgramRec program;
  QTimer answerer;
  int questions = 0;
};

TEST_F(StartupTest, TheStartupDocumentIsOpenedAndCompiled) {
  Write(folder / "HELLO.ZOL", "x=2\r\n{greeting} y=3*x\r\n");
  program = StartProgram({}, false);
  ASSERT_FALSE(program.ended);
  EXPECT_EQ(EquationsText(), "x=2\r\n{greeting} y=3*x\r\n");
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_TRUE(RunState.CompiledOK);
  EXPECT_TRUE(program.mainWindow->isVisible());
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL");
}

TEST_F(StartupTest, ADocumentOnTheCommandLineTakesThePlaceOfTheStartupDocument) {
  Write(folder / "HELLO.ZOL", "hello=1\r\n");
  // An absolute path whose folder begins like an option is a document.
  std::filesystem::create_directories(folder / "multi");
  Write(folder / "multi" / "a.txt", "a=5\r\n");
  program = StartProgram({(folder / "multi" / "a.txt").string()}, false);
  EXPECT_EQ(EquationsText(), "a=5\r\n");
  EXPECT_EQ(MainDocument.DocumentName, folder / "multi" / "a.txt");

  // A document that cannot be read is reported, and the start goes on.
  program = {};
  program = StartProgram({(folder / "missing.txt").string(), "/MULT"}, false);
  EXPECT_FALSE(program.ended);
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(EquationsText(), "");
}

TEST_F(StartupTest, AMacroFileRunsWithoutAWindowAndEndsTheProgram) {
  Write(folder / "eq.txt", "a=1\r\n");
  Write(folder / "job.zmf", "OPEN " + (folder / "eq.txt").string() + "\r\n");
  program = StartProgram({(folder / "job.zmf").string()}, false);
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(program.status, 0);
  EXPECT_FALSE(program.mainWindow->isVisible());
  EXPECT_EQ(EquationsText(), "a=1\r\n");
  EXPECT_EQ(program.commandServer, nullptr);
}

TEST_F(StartupTest, TheCommandServerSolvesADocumentForAnotherProgram) {
  Write(folder / "PUMP.ZOL", "x+y=3\r\nx-y=1\r\n");
  program = StartProgram({}, false);
  ASSERT_NE(program.commandServer, nullptr);
  const std::filesystem::path socketFile = runtimeFolder.path() / "zol" / "ZOL.DDE";
  EXPECT_EQ(program.commandServer->Path().toStdString(), socketFile.string());
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(socketFile.parent_path()).permissions() & (perms::group_all | perms::others_all),
            perms::none);

  QLocalSocket client;
  client.connectToServer(program.commandServer->Path());
  ASSERT_TRUE(client.waitForConnected(Patience(2000)));
  client.write(QByteArray("INITIATE Zola DDE\nINITIATE zol DDE\nEXECUTE RUN ") +
               QByteArray::fromStdString((folder / "PUMP.ZOL").string()) + "\n");
  QStringList answers;
  for (int turn = 0; turn < 1000 && answers.size() < 2; ++turn) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    while (client.canReadLine()) answers << QString::fromUtf8(client.readLine()).trimmed();
  }
  EXPECT_EQ(answers, (QStringList{"ACK ZOL DDE", "ACK CalcsDone"}));
  std::ifstream solution(folder / "PUMP.TXT");
  std::string text((std::istreambuf_iterator<char>(solution)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("x=2"), std::string::npos) << text;
  EXPECT_NE(text.find("y=1"), std::string::npos) << text;
}

// A line another program sends while the start-up compile runs waits for the
// compile to end, as during any calculation: served inside it, a RUN would
// replace the problem under the compiler.
TEST_F(StartupTest, ALineServedDuringTheStartupCompileWaitsForTheCompile) {
  std::string equations;
  for (int i = 1; i <= 30; ++i) equations += "x" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  Write(folder / "HELLO.ZOL", equations);
  Write(folder / "doc.txt", equations);
  Write(folder / "PUMP.ZOL", "x+y=3\r\nx-y=1\r\n");
  const QString socketFile = QString::fromStdString((runtimeFolder.path() / "zol" / "ZOL.DDE").string());
  struct CaseRec {
    const char* what;
    std::vector<std::string> arguments;
  };
  for (const CaseRec& start : {CaseRec{"the start-up document", {}}, CaseRec{"a document", {(folder / "doc.txt").string()}}}) {
    QLocalSocket client;
    QStringList answers;
    int pumpsInCompile = 0;
    qsizetype answeredInCompile = 0;
    platform.onPump = [&] {
      if (!CompileState.CompilingBoxShown) return;
      ++pumpsInCompile;
      if (client.state() == QLocalSocket::UnconnectedState) {
        client.connectToServer(socketFile);
        if (!client.waitForConnected(Patience(2000))) return;
        client.write(QByteArray("INITIATE zol DDE\nEXECUTE RUN ") + QByteArray::fromStdString((folder / "PUMP.ZOL").string()) + "\n");
        client.flush();
      }
      for (int turn = 0; turn < 5; ++turn) QApplication::processEvents(QEventLoop::AllEvents, 5);
      while (client.canReadLine()) answers << QString::fromUtf8(client.readLine()).trimmed();
      answeredInCompile = answers.size();
    };
    program = StartProgram(start.arguments, false);
    platform.onPump = nullptr;
    ASSERT_FALSE(program.ended) << start.what;
    EXPECT_GT(pumpsInCompile, 10) << start.what;
    EXPECT_EQ(client.state(), QLocalSocket::ConnectedState) << start.what;
    EXPECT_EQ(answeredInCompile, 0) << start.what << ": " << answers.join(QLatin1Char('|')).toStdString();
    // Once the compile is over, the waiting lines are served.
    const QDeadlineTimer deadline(20000);
    while (answers.size() < 2 && !deadline.hasExpired()) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
      while (client.canReadLine()) answers << QString::fromUtf8(client.readLine()).trimmed();
    }
    EXPECT_EQ(answers, (QStringList{"ACK ZOL DDE", "ACK CalcsDone"})) << start.what;
    EXPECT_EQ(EquationsText(), "x+y=3\r\nx-y=1\r\n") << start.what;
    client.abort();
    program = {};
  }
}

TEST_F(StartupTest, ASecondCopyAsksAndTakesNumberTwo) {
  // The first copy runs, as far as the locks can tell.
  SecondCopyGuard first(NamedLockFolder());
  ASSERT_TRUE(first.CheckOtherInstances(false, [](bool&) { return true; }));

  AnswerSecondCopy(true, false);
  program = StartProgram({}, false);
  ASSERT_FALSE(program.ended);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");
  EXPECT_TRUE(program.mainWindow->windowTitle().startsWith(QStringLiteral("ZOL(2)")));
  program = {};

  // With "/MULT" nothing is asked and the copy is titled like the first.
  program = StartProgram({"/mult"}, false);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL");
  program = {};

  // A batch run beside a running copy asks nobody either (were it to ask,
  // the answer would be No).
  Write(folder / "job.zmf", "NEW\r\n");
  AnswerSecondCopy(false, false);
  program = StartProgram({(folder / "job.zmf").string()}, false);
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");
}

// Without a display nobody could answer the second-copy question or close
// the start-up box: neither waits.
// While the start-up box waits, keys and clicks meant for the main window
// reach nothing there: the start-up that follows the wait begins an empty
// problem and would silently drop what they had typed or opened.
TEST_F(StartupTest, TheStartupWaitKeepsKeysAndClicksFromTheMainWindow) {
  SecondCopyGuard first(NamedLockFolder());
  ASSERT_TRUE(first.CheckOtherInstances(false, [](bool&) { return true; }));
  RunState.UnattendedRun = false;
  AnswerSecondCopy(true, false);
  std::string typed = "(the box never waited)";
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<TAboutBox*>(widget);
      if (box == nullptr || !box->isVisible() || !box->OKButton->isVisible()) continue;
      user.stop();
      TOwnerDrawMemo* memo = EquationForm()->Memo;
      UserClick(memo->viewport(), QPoint(20, 10));
      QTest::keyClicks(memo, QStringLiteral("x = 1"));
      QApplication::processEvents();
      typed = EquationsText();
      UserClick(box->OKButton);
      return;
    }
  });
  user.start(10);
  program = StartProgram({}, true);
  user.stop();
  EXPECT_EQ(typed, "") << "keys reached the Equations window during the wait";
  EXPECT_FALSE(program.ended);
}

TEST_F(StartupTest, WithoutADisplayNothingAtTheStartWaitsForAPerson) {
  SecondCopyGuard first(NamedLockFolder());
  ASSERT_TRUE(first.CheckOtherInstances(false, [](bool&) { return true; }));
  RunState.UnattendedRun = true;
  // Were the question asked, the copy would be declined.
  AnswerSecondCopy(false, false);
  int waits = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&waits] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<TAboutBox*>(widget);
      if (box == nullptr || !box->isVisible() || !box->OKButton->isVisible()) continue;
      ++waits;
      box->accept();
    }
  });
  closer.start(10);
  program = StartProgram({}, true);
  EXPECT_FALSE(program.ended);
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");
}

TEST_F(StartupTest, DecliningASecondCopyEndsItAndTheTickedBoxIsRemembered) {
  SecondCopyGuard first(NamedLockFolder());
  ASSERT_TRUE(first.CheckOtherInstances(false, [](bool&) { return true; }));
  AnswerSecondCopy(false, false);
  program = StartProgram({}, false);
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(program.mainWindow, nullptr);

  // Yes with "Do not show this dialog next time": the marker file is written
  // and the next copy starts without asking.
  AnswerSecondCopy(true, true);
  program = StartProgram({}, false);
  EXPECT_TRUE(std::filesystem::exists(folder / "ZOL.NWM"));
  program = {};
  program = StartProgram({}, false);
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(MainWindowState.WindowTitle, "ZOL(2)");
}

}  // namespace
