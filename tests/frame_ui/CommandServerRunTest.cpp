// The running program driven through its socket, as another program and as
// another local user would meet it. Every wait is for a condition, under a
// time limit, so a fault shows as a failure rather than a hang.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "tests/common/FileText.h"
#include "tests/common/MinMaxEntryCases.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The longest a copy takes for a job of these tests, scaled for the build and
// the machine's load.
const int kPatienceMs = Patience(45000);

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Polls Ready until it holds; false when it did not within the time limit.
bool WaitUntil(const std::function<bool()>& ready, int limitMs = kPatienceMs) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > limitMs) return false;
    QThread::msleep(20);
  }
  return true;
}

// One client's connection.
class Client {
 public:
  bool Connect(const fs::path& socket) {
    socket_.connectToServer(QString::fromStdString(socket.string()));
    return socket_.waitForConnected(Patience(5000));
  }
  void Send(const std::string& lines) {
    socket_.write(QByteArray::fromStdString(lines));
    socket_.waitForBytesWritten(Patience(5000));
  }
  // Sends Line and waits for its answer.
  std::string Answer(const std::string& line) {
    Send(line);
    return Answer();
  }
  // The next answer line; empty when none came within the time limit.
  std::string Answer() {
    QElapsedTimer clock;
    clock.start();
    while (!socket_.canReadLine()) {
      if (clock.elapsed() > kPatienceMs) return {};
      if (!socket_.waitForReadyRead(Patience(1000)) && socket_.state() != QLocalSocket::ConnectedState) return {};
    }
    return socket_.readLine().trimmed().toStdString();
  }

 private:
  QLocalSocket socket_;
};

// A program folder with the defaults file and a runtime folder for the
// copies' locks and sockets; each copy runs offscreen, started with /HIDE so
// that no start-up box waits for a key.
class CommandServerRunTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zol-server-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "job");
    runtimeFolder = MakeSocketScratchFolder("runtime");
    ASSERT_FALSE(runtimeFolder.empty());
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name);
    std::error_code error;
    fs::create_hard_link(ZOL_PROGRAM, folder / "zol", error);
    if (error) fs::copy_file(ZOL_PROGRAM, folder / "zol");
    // A calculation of many seconds: a fixed step of a few million.
    WriteFile(Job("busy.txt"), "y = INTEGRAL(sin(t)*exp(-t/1000), t, 0, 1000, 0.0005)\r\n");
  }
  void TearDown() override {
    for (const auto& copy : copies) {
      if (copy->state() == QProcess::NotRunning) continue;
      copy->kill();
      copy->waitForFinished(Patience(10000));
    }
    copies.clear();
    fs::remove_all(folder);
    if (!runtimeFolder.empty()) fs::remove_all(runtimeFolder);
  }

  fs::path runtime() const { return runtimeFolder; }
  fs::path Socket(const std::string& name) const { return runtime() / "zol" / name; }
  fs::path Job(const std::string& name) const { return folder / "job" / name; }

  // Starts a copy with Arguments; ignoring: the copy inherits SIGINT and
  // SIGTERM ignored, as from a shell that started it in the background;
  // descriptors: the copy may open at most that many files (0: as the test).
  QProcess& Start(const QStringList& arguments, bool ignoring = false, rlim_t descriptors = 0) {
    auto copy = std::make_unique<QProcess>();
    copy->setWorkingDirectory(QString::fromStdString((folder / "job").string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime().string()));
    // None of these tests is about the busy answer (the desktop's tests
    // are): on a loaded machine a calculation here can outlast the usual
    // ten seconds, and the lines waiting for it must still be served.
    environment.insert(QStringLiteral("ZOL_SERVER_BUSY_AFTER_MS"), QStringLiteral("86400000"));
    // Under AddressSanitizer freed memory is filled, so that Qt, which is not
    // instrumented, fails where it reads an object ZOL deleted too early.
    QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty()) sanitizer += QLatin1Char(':');
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral("max_free_fill_size=65536"));
    copy->setProcessEnvironment(environment);
    copy->setChildProcessModifier([ignoring, descriptors] {
      if (ignoring) {
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, SIG_IGN);
      }
      if (descriptors > 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = descriptors;
        ::setrlimit(RLIMIT_NOFILE, &limit);
      }
    });
    copy->start(QString::fromStdString((folder / "zol").string()), arguments);
    copies.push_back(std::move(copy));
    return *copies.back();
  }
  // A copy serving on Name, with a client in conversation with it.
  QProcess& StartServing(Client& client, const std::string& name, const QStringList& arguments = {"/HIDE"},
                         bool ignoring = false, rlim_t descriptors = 0) {
    QProcess& copy = Start(arguments, ignoring, descriptors);
    // The socket's file may stand a moment before the copy listens on it (or
    // be an earlier copy's, not yet cleared), so the client tries until one
    // answers, as a user's client would.
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Socket(name)) && client.Connect(Socket(name)); })) << name;
    client.Send("INITIATE ZOL DDE\n");
    EXPECT_EQ(client.Answer(), "ACK ZOL DDE");
    return copy;
  }

  fs::path folder;
  fs::path runtimeFolder;
  std::vector<std::unique_ptr<QProcess>> copies;
};

TEST_F(CommandServerRunTest, AFailedRunIsAnsweredOtherClientsAreServedAndQuitEndsWithoutAsking) {
  WriteFile(Job("doc.txt"), "x + y = 3\r\nx - y = 1\r\n");
  Client first, second;
  QProcess& copy = StartServing(first, "ZOL.DDE");
  // The second client's lines are sent before the first one's answer came.
  first.Send("EXECUTE RUN /missing/PUMP.ZOL\n");
  ASSERT_TRUE(second.Connect(Socket("ZOL.DDE")));
  second.Send("INITIATE ZOL DDE\nEXECUTE [OPEN " + Job("doc.txt").string() + "]\nEXECUTE SOLVE\n");
  EXPECT_EQ(first.Answer(), "NACK File /missing/PUMP.ZOL was not found.");
  EXPECT_EQ(second.Answer(), "ACK ZOL DDE");
  EXPECT_EQ(second.Answer(), "ACK CalcsDone");
  EXPECT_EQ(second.Answer(), "ACK CalcsDone");
  // A text document would be offered for saving by the Exit command.
  first.Send("EXECUTE QUIT\n");
  ASSERT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
  EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << copy.readAllStandardError().toStdString();
  EXPECT_EQ(copy.exitCode(), 0);
}

// A client learns where its equations failed: the line, counted after a
// DUPLICATE loop from the loop's END as the text shows it.
// A save that fails is answered with the whole name of its file, though the
// copy started in a folder above it, and with the real cause: a folder that
// does not exist, or a folder where the file should be.
TEST_F(CommandServerRunTest, AFailedSaveNamesTheWholeFileAndWhy) {
  Client client;
  StartServing(client, "ZOL.DDE");
  fs::create_directory(Job("afolder.ZOL"));
  const struct Case {
    fs::path file;
    const char* cause;
  } cases[] = {
      {Job("nofolder/d.ZOL"), "Unexpected I/O error: number 3 (No such folder)"},
      {Job("nofolder/d.txt"), "Unexpected I/O error: number 3 (No such folder)"},
      {Job("afolder.ZOL"), "Unexpected I/O error: number 21 (Is a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    client.Send("EXECUTE [SAVE " + c.file.string() + "]\n");
    EXPECT_EQ(client.Answer(), "NACK " + c.file.string() + ": " + c.cause);
  }
  EXPECT_TRUE(fs::is_directory(Job("afolder.ZOL")));
  EXPECT_FALSE(fs::exists(Job("nofolder")));
}

TEST_F(CommandServerRunTest, AnErrorAfterALoopIsAnsweredWithItsLine) {
  WriteFile(Job("loop.txt"), "DUPLICATE i=1,3\r\nx[i] = i\r\nEND\r\nq = 1\r\nr = 2\r\ny = sin(1,2)\r\n");
  Client client;
  QProcess& copy = StartServing(client, "ZOL.DDE");
  client.Send("EXECUTE [OPEN " + Job("loop.txt").string() + "]\nEXECUTE SOLVE\nEXECUTE QUIT\n");
  EXPECT_EQ(client.Answer(), "ACK CalcsDone");
  // The file is named whole: the client need not share ZOL's folder.
  EXPECT_EQ(client.Answer(), "NACK " + Job("loop.txt").string() +
                                 ":6: The sin function should have 1 argument(s).  See the on-line help (press F1) "
                                 "for details.");
  ASSERT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
}

// The answer to a SOLVE served with no document open.
constexpr const char* kNothingToSolve = "NACK The problem is underspecified and cannot be solved.";

// A solve served to another program is judged as any other: equations whose
// terms all lie below the residual criterion give their root, or a refusal
// with its reason, never "solved" at a point near the root; what has no
// answer at all is refused too.
TEST_F(CommandServerRunTest, ServedSolveGivesTheRootOrARefusal) {
  const struct Case {
    const char* equations;
    const char* answer;  // to SOLVE
  } cases[] = {
      {"1e-9*(x^3-8)=0\r\n", "ACK CalcsDone"},
      {"1e-9*(x^3 - 8*y) = 0\r\nx + y = 3\r\n", "ACK CalcsDone"},
      {"1e-9*(x^2 + y^2 + 1) = 0\r\nx - y = 0\r\n",
       "NACK @eqs.txt:1: Block 1 could not be settled: its residuals pass, but its Newton step is still larger than "
       "the Stop Criteria allow.  In the equation shown all terms are below the criterion.  Scale it, or allow more "
       "iterations (Stop Criteria)."},
      // Nobody at the server can update the guesses and go on: the error,
      // not a cancel, and no question.
      {"x^2 + y^2 = -1\r\nx = y\r\n",
       "NACK @eqs.txt:2: The problem failed to converge in the allowable number of iterations."},
      {"x = 2\r\nb = 0^(-1)\r\n", "NACK @eqs.txt:2: This statement produced a division by zero exception."},
      {"x = 2\r\n2 = 3\r\n", "NACK @eqs.txt:2: This equation does not contain a variable."},
      {"2 = 3\r\n", "NACK @eqs.txt:1: This equation does not contain a variable."},
      // No document opened at all.
      {"", kNothingToSolve},
  };
  for (const Case& c : cases) {
    WriteFile(Job("eqs.txt"), c.equations);
    fs::remove(Job("sol.txt"));
    Client client;
    QProcess& copy = StartServing(client, "ZOL.DDE");
    // A refusal comes of the equations alone: x's format matters only to
    // a solution, and a VARINFO of a name unused would be refused itself.
    const bool open = *c.equations != 0, solved = std::string(c.answer) == "ACK CalcsDone";
    if (open) client.Send("EXECUTE [OPEN " + Job("eqs.txt").string() + "]\n");
    if (solved) client.Send("EXECUTE [VARINFO X DISPLAY=F4]\n");
    client.Send("EXECUTE SOLVE\n");
    if (open) EXPECT_EQ(client.Answer(), "ACK CalcsDone");
    if (solved) EXPECT_EQ(client.Answer(), "ACK CalcsDone");
    // "@" stands for the folder of the equations, named whole in the answer.
    std::string answer = c.answer;
    if (const size_t at = answer.find('@'); at != std::string::npos) answer.replace(at, 1, Job("").string());
    EXPECT_EQ(client.Answer(), answer) << c.equations;
    client.Send("EXECUTE [SAVESOL " + Job("sol.txt").string() + "]\n");
    if (solved) {
      EXPECT_EQ(client.Answer(), "ACK CalcsDone");
      EXPECT_NE(FileText(Job("sol.txt")).find("x=2.0000\r\n"), std::string::npos) << c.equations;
    } else {
      // No values are written as if solved.
      EXPECT_EQ(client.Answer(), "NACK There is no solution to save.  Solve the equations first.") << c.equations;
      EXPECT_FALSE(fs::exists(Job("sol.txt"))) << c.equations;
    }
    client.Send("EXECUTE QUIT\n");
    EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
  }
}

// The Min/Max problems engineers write, searched by a MINIMIZE line in a
// job and by the same line served: the optimum, written by SAVESOL, or the
// refusal with the equation it concerns (exit 1, NACK), never a point
// passed off as an optimum. The job ended with exit 0 at a point whose
// equations were not solved where no point of the search could be, and
// with y = x broken where two names stood for one degree of freedom. The
// searches that find their optimum run in one job; each refusal ends a job
// of its own.
TEST_F(CommandServerRunTest, MinimizeInAJobAndServedGivesTheOptimumOrARefusal) {
  const std::vector<MinMaxEntryCase>& cases = AllMinMaxEntryCases();
  const auto equations = [](size_t k) { return "eqs" + std::to_string(k) + ".txt"; };
  const auto solution = [](size_t k) { return "sol" + std::to_string(k) + ".txt"; };
  std::string found;
  for (size_t k = 0; k < cases.size(); ++k) {
    WriteFile(Job(equations(k)), cases[k].equations);
    fs::remove(Job(solution(k)));
    if (*cases[k].refusal != 0) continue;
    for (const std::string& line : MinMaxEntryLines(cases[k], equations(k))) found += line + "\r\n";
    found += "SAVESOL " + solution(k) + "\r\n";
  }
  WriteFile(Job("found.zmf"), found + "QUIT\r\n");
  QProcess& run = Start({"found.zmf"});
  ASSERT_TRUE(run.waitForFinished(kPatienceMs));
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  std::vector<std::string> jobSolutions(cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    const MinMaxEntryCase& c = cases[k];
    SCOPED_TRACE(c.name);
    if (*c.refusal != 0) {
      const std::vector<std::string> lines = MinMaxEntryLines(c, equations(k));
      std::string job;
      for (const std::string& line : lines) job += line + "\r\n";
      WriteFile(Job("refused.zmf"), job + "SAVESOL " + solution(k) + "\r\nQUIT\r\n");
      QProcess& refused = Start({"refused.zmf"});
      ASSERT_TRUE(refused.waitForFinished(kPatienceMs));
      const std::string err = refused.readAllStandardError().toStdString();
      EXPECT_EQ(refused.exitCode(), 1) << err;
      const std::string place = c.refusalLine > 0 ? equations(k) + ":" + std::to_string(c.refusalLine)
                                                  : "refused.zmf:" + std::to_string(lines.size());
      EXPECT_NE(err.find(place + ": " + c.refusal), std::string::npos) << err;
    }
    // A job that failed wrote no values as if they were a solution.
    jobSolutions[k] = fs::exists(Job(solution(k))) ? FileText(Job(solution(k))) : "";
    EXPECT_EQ(jobSolutions[k].empty(), *c.refusal != 0);
    for (const char* value : c.values)
      EXPECT_NE(jobSolutions[k].find(std::string(value) + "\r\n"), std::string::npos) << value;
    fs::remove(Job(solution(k)));
  }
  // The same lines served, each problem saved before the next is opened:
  // the limits a problem's lines give are changes to its document.
  Client client;
  QProcess& server = StartServing(client, "ZOL.DDE");
  for (size_t k = 0; k < cases.size(); ++k) {
    const MinMaxEntryCase& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = MinMaxEntryLines(c, Job(equations(k)).string());
    for (size_t j = 0; j + 1 < lines.size(); ++j)
      EXPECT_EQ(client.Answer("EXECUTE [" + lines[j] + "]\n"), "ACK CalcsDone") << lines[j];
    const std::string answer = client.Answer("EXECUTE [" + lines.back() + "]\n");
    if (*c.refusal == 0)
      EXPECT_EQ(answer, "ACK CalcsDone");
    else if (c.refusalLine > 0)
      EXPECT_EQ(answer, "NACK " + Job(equations(k)).string() + ":" + std::to_string(c.refusalLine) + ": " + c.refusal);
    else
      EXPECT_EQ(answer, std::string("NACK ") + c.refusal);
    EXPECT_EQ(client.Answer("EXECUTE [SAVESOL " + Job(solution(k)).string() + "]\n"),
              *c.refusal == 0 ? "ACK CalcsDone" : "NACK There is no solution to save.  Solve the equations first.");
    EXPECT_EQ(fs::exists(Job(solution(k))) ? FileText(Job(solution(k))) : "", jobSolutions[k]);
    EXPECT_EQ(client.Answer("EXECUTE [SAVE " + Job("case" + std::to_string(k) + ".ZOL").string() + "]\n"),
              "ACK CalcsDone");
  }
  client.Send("EXECUTE QUIT\n");
  EXPECT_TRUE(server.waitForFinished(kPatienceMs)) << server.readAllStandardError().toStdString();
}

// The time limit of the Stop Criteria ends a calculation wherever it is,
// also in the steps of one integral of a billion fixed steps: a job ends
// with the message and exit 1, a served line is answered with it, within
// the limit and a second. The bound allows a sanitized copy on a busy
// machine more; the exact one is checked with the program's own clock.
TEST_F(CommandServerRunTest, TheTimeLimitEndsACalculationInsideAnIntegral) {
  constexpr int kLimitMs = 1000;
  const int kAllowanceMs = Patience(2000);
  WriteFile(Job("slow.txt"), "g = INTEGRAL(t^2, t, 0, 1, 1E-9)\r\n");
  WriteFile(Job("runs.txt"), "g = A*INTEGRAL(t^2, t, 0, 1, 1E-9)\r\n");
  const std::string limit = "STOPCRIT IT=100 TIME=1";
  const std::string table = "NEWTABLE 'RUNS' RUNS=3 A g|ALTERVAL 'RUNS' A ROWS 1..3 FIRST 1 MULT 2";
  const std::string exceeded = "The maximum time specified in the Stop Criteria has been exceeded.";
  const struct Case {
    const char* name;
    std::string lines;  // separated by '|', the calculation last
  } cases[] = {
      {"SOLVE", "OPEN slow.txt|" + limit + "|SOLVE"},
      {"SOLVETABLE", "OPEN runs.txt|" + limit + "|" + table + "|SOLVETABLE 'RUNS' 1..3"},
  };
  const auto split = [](const std::string& lines) {
    std::vector<std::string> parts;
    for (size_t from = 0, bar = 0; from <= lines.size(); from = bar + 1) {
      bar = std::min(lines.find('|', from), lines.size());
      parts.push_back(lines.substr(from, bar - from));
    }
    return parts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = split(c.lines);
    // A job: the whole run, start-up included.
    std::string macro;
    for (const std::string& line : lines) macro += line + "\r\n";
    WriteFile(Job("slow.zmf"), macro + "SAVESOL sol.txt\r\n");
    fs::remove(Job("sol.txt"));
    QElapsedTimer clock;
    clock.start();
    QProcess& job = Start({"slow.zmf"});
    ASSERT_TRUE(job.waitForFinished(kLimitMs + kAllowanceMs)) << "the job ran past its time limit";
    EXPECT_LT(clock.elapsed(), kLimitMs + kAllowanceMs);
    EXPECT_EQ(job.exitCode(), 1);
    const std::string err = job.readAllStandardError().toStdString();
    EXPECT_NE(err.find(exceeded), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(Job("sol.txt")));

    // Served: the calculation's line is answered within the limit.
    Client client;
    QProcess& copy = StartServing(client, "ZOL.DDE");
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
      const std::string line = lines[k].starts_with("OPEN ") ? "OPEN " + Job(lines[k].substr(5)).string() : lines[k];
      EXPECT_EQ(client.Answer("EXECUTE [" + line + "]\n"), "ACK CalcsDone") << line;
    }
    clock.restart();
    const std::string answer = client.Answer("EXECUTE [" + lines.back() + "]\n");
    EXPECT_LT(clock.elapsed(), kLimitMs + kAllowanceMs);
    EXPECT_NE(answer.find("NACK "), std::string::npos) << answer;
    EXPECT_NE(answer.find(exceeded), std::string::npos) << answer;
    client.Send("EXECUTE QUIT\n");
    EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
  }
}

TEST_F(CommandServerRunTest, SigtermOrSigintEndsACopyInTheMiddleOfACalculation) {
  WriteFile(Job("busy.zmf"), "SAVE started.zol\r\nOPEN busy.txt\r\nSOLVE\r\nSAVE finished.zol\r\n");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    fs::remove(Job("started.zol"));
    // The killed copy of the round before left its socket behind.
    fs::remove(Socket("ZOL.DDE"));
    Client client;
    QProcess& copy = StartServing(client, "ZOL.DDE", {"/HIDE"}, true);
    client.Send("EXECUTE PLAY busy.zmf\n");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Job("started.zol")); }));
    ::kill(static_cast<pid_t>(copy.processId()), signal);
    EXPECT_TRUE(copy.waitForFinished(Patience(10000)));
    EXPECT_EQ(copy.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(fs::exists(Job("finished.zol")));
  }
}

// Another local user who made the folder first could take the socket's
// place and read what clients send, or hold the locks; one who owns the
// runtime folder, or may write it as its group or anybody may, could move the socket's
// folder away and put his own in its place.
TEST_F(CommandServerRunTest, ASocketFolderThatAnotherUserCouldUseIsRefused) {
  const fs::path shared = runtime() / "zol";
  const struct Case {
    const char* name;
    fs::path folder;  // the one spoiled
    fs::perms mode;
    bool otherOwner;
    const char* why;
  } cases[] = {
      {"open to everybody", shared, fs::perms(0777), false, "may be written by other users"},
      {"another user's", shared, fs::perms::owner_all, true, "belongs to another user"},
      {"a runtime folder open to everybody", runtime(), fs::perms(0777), false, "may be written by other users"},
      {"a runtime folder open to its group", runtime(), fs::perms(0770), false, "may be written by other users"},
      {"another user's runtime folder", runtime(), fs::perms::owner_all, true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && getuid() != 0) continue;
    fs::remove_all(shared);
    if (c.folder == shared) fs::create_directory(shared);
    fs::permissions(c.folder, c.mode);
    if (c.otherOwner) {
      ASSERT_EQ(chown(c.folder.c_str(), 65534, 65534), 0);
    }
    QProcess& copy = Start({"/HIDE"});
    std::string err;
    EXPECT_TRUE(WaitUntil([&] {
      copy.waitForReadyRead(100);
      err += copy.readAllStandardError().toStdString();
      return err.find("no other program can drive this copy") != std::string::npos;
    })) << err;
    EXPECT_NE(err.find("ZOL: " + c.folder.string() + " " + c.why), std::string::npos) << err;
    // Nothing was made in the folder: no socket, no lock.
    EXPECT_TRUE(fs::is_empty(c.folder));
    copy.kill();
    copy.waitForFinished(Patience(10000));
    ASSERT_EQ(chown(runtime().c_str(), getuid(), getgid()), 0);
    fs::permissions(runtime(), fs::perms::owner_all);
  }
}

TEST_F(CommandServerRunTest, AMultCopyTakesTheNextNameAndTheFirstStaysReachable) {
  Client first, multiple;
  QProcess& one = StartServing(first, "ZOL.DDE");
  QProcess& two = StartServing(multiple, "ZOL(2).DDE", {"/HIDE", "/MULT"});
  first.Send("EXECUTE QUIT\n");
  ASSERT_TRUE(one.waitForFinished(kPatienceMs));
  // Served: with no document, the solve says there is nothing to solve.
  multiple.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(multiple.Answer(), kNothingToSolve);
  multiple.Send("EXECUTE QUIT\n");
  EXPECT_TRUE(two.waitForFinished(kPatienceMs));
}

// Twenty clients at once, each opening its conversation, running a document
// of its own and closing as soon as it has its answer, three rounds over:
// every client hears its answer, every solution file holds its own
// document's values, and the copy serves on.
TEST_F(CommandServerRunTest, ManyClientsRunningDocumentsAtOnceAreEachAnswered) {
  constexpr int kClients = 20;
  // x + y = 2j + 1, x - y = 1: x = j + 1, y = j.
  for (int j = 1; j <= kClients; ++j)
    WriteFile(Job("d" + std::to_string(j) + ".txt"), "x + y = " + std::to_string(2 * j + 1) + "\r\nx - y = 1\r\n");
  Client first;
  QProcess& copy = StartServing(first, "ZOL.DDE");
  const std::string socket = Socket("ZOL.DDE").string();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> heard(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.emplace_back([&, i] {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.c_str(), socket.size());
        // The last of the twenty waits for the nineteen runs before its own.
        timeval patience{kPatienceMs / 1000, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
          const std::string document = Job("d" + std::to_string(i + 1) + ".txt").string();
          for (const std::string& line : {std::string("INITIATE ZOL DDE\n"), "EXECUTE RUN " + document + "\n"}) {
            ::send(descriptor, line.data(), line.size(), MSG_NOSIGNAL);
            const auto lines = [&] { return std::count(heard[i].begin(), heard[i].end(), '\n'); };
            const auto wanted = lines() + 1;
            char buffer[256];
            while (lines() < wanted) {
              const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
              if (got <= 0) break;
              heard[i].append(buffer, static_cast<size_t>(got));
            }
          }
        }
        ::close(descriptor);
      });
    }
    for (std::thread& client : clients) client.join();
    for (int j = 1; j <= kClients; ++j) {
      EXPECT_EQ(heard[j - 1], "ACK ZOL DDE\nACK CalcsDone\n") << j;
      EXPECT_EQ(FileText(Job("d" + std::to_string(j) + ".txt.TXT")),
                "x=" + std::to_string(j + 1) + "\r\ny=" + std::to_string(j) + "\r\n\r\n")
          << j;
    }
  }
  first.Send("EXECUTE [NEW]\n");
  EXPECT_EQ(first.Answer(), "ACK CalcsDone");
  first.Send("EXECUTE QUIT\n");
  ASSERT_TRUE(copy.waitForFinished(kPatienceMs));
  EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
}

// The server's folder cleaned away while a copy runs comes back with the
// socket and with the copy's lock files, so that a copy started later with
// /MULT still finds the first name held and serves under the next; once the
// copies have ended, no lock file of theirs is left behind.
TEST_F(CommandServerRunTest, AFolderCleanedAwayComesBackWithItsLocksAndEndedCopiesLeaveNone) {
  const fs::path locks = runtime() / "zol";
  Client first, multiple;
  QProcess& one = StartServing(first, "ZOL.DDE");
  fs::remove_all(locks);
  EXPECT_TRUE(WaitUntil([&] {
    return fs::exists(Socket("ZOL.DDE")) && fs::exists(locks / "ZOLApp.lock") && fs::exists(locks / "ZOL.DDE.lock");
  }));
  QProcess& two = StartServing(multiple, "ZOL(2).DDE", {"/HIDE", "/MULT"});
  multiple.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(multiple.Answer(), kNothingToSolve);
  // The first copy is still the one at the first name.
  first.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(first.Answer(), kNothingToSolve);
  first.Send("EXECUTE QUIT\n");
  multiple.Send("EXECUTE QUIT\n");
  ASSERT_TRUE(one.waitForFinished(kPatienceMs));
  ASSERT_TRUE(two.waitForFinished(kPatienceMs));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(locks)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"names.guard"});
}

// What "printf ... | socat" and "nc -N" do: the lines in one go, then the
// end of the client's input. Each line is run and answered, and then the
// copy closes the connection.
TEST_F(CommandServerRunTest, AClientThatEndsItsInputAfterItsLinesIsAnsweredAndClosed) {
  WriteFile(Job("doc.txt"), "x + y = 3\r\nx - y = 1\r\n");
  Client first;
  QProcess& copy = StartServing(first, "ZOL.DDE");
  const std::string socket = Socket("ZOL.DDE").string();
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size());
  timeval patience{kPatienceMs / 1000, 0};
  ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  ASSERT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string lines = "INITIATE ZOL DDE\nEXECUTE [OPEN " + Job("doc.txt").string() +
                            "]\nEXECUTE SOLVE\nEXECUTE [SAVESOL " + Job("sol.txt").string() + "]\n";
  ASSERT_EQ(::send(descriptor, lines.data(), lines.size(), MSG_NOSIGNAL), static_cast<ssize_t>(lines.size()));
  ASSERT_EQ(::shutdown(descriptor, SHUT_WR), 0);
  std::string heard;
  bool closed = false;
  char buffer[512];
  for (;;) {
    const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
    if (got <= 0) {
      closed = got == 0;
      break;
    }
    heard.append(buffer, static_cast<size_t>(got));
  }
  ::close(descriptor);
  EXPECT_EQ(heard, "ACK ZOL DDE\nACK CalcsDone\nACK CalcsDone\nACK CalcsDone\n");
  EXPECT_TRUE(closed);
  EXPECT_EQ(FileText(Job("sol.txt")), "x=2\r\ny=1\r\n\r\n");
  first.Send("EXECUTE QUIT\n");
  EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
}

// A "?" that would ask for a file is refused at its line, at once, since
// nobody at the server could choose one; the copy goes on serving.
TEST_F(CommandServerRunTest, AServedFileQuestionIsRefusedAtItsLineAndTheCopyServesOn) {
  const struct Case {
    const char* line;
    const char* directive;
  } cases[] = {{"$OPENLOOKUP ?", "$OpenLookup"}, {"$OPENLOOKUP ??", "$OpenLookup"}, {"$SAVELOOKUP 'data' ?", "$SaveLookup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(Job("ask.txt"), std::string("x = 2\r\n") + c.line + "\r\ny = x + 1\r\n");
    Client client;
    QProcess& copy = StartServing(client, "ZOL.DDE");
    client.Send("EXECUTE [OPEN " + Job("ask.txt").string() + "]\nEXECUTE [NEWLOOK 'data' ROWS 1 COLS 1]\n");
    EXPECT_EQ(client.Answer(), "ACK CalcsDone");
    EXPECT_EQ(client.Answer(), "ACK CalcsDone");
    const std::string refusal = "NACK " + Job("ask.txt").string() + ":2: The " + c.directive +
                                " directive asks for a file with ?, but nobody is there to choose one: name the "
                                "file in the directive.";
    // Asked twice: the first answer did not leave the copy waiting.
    for (int time = 0; time < 2; ++time) {
      QElapsedTimer clock;
      clock.start();
      client.Send("EXECUTE SOLVE\n");
      EXPECT_EQ(client.Answer(), refusal);
      EXPECT_LT(clock.elapsed(), 30000);
    }
    client.Send("EXECUTE QUIT\n");
    EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
  }
}

// A copy started with too few descriptors to start, to serve or to run its
// job says why on standard error and ends with status 1; with enough it
// serves, or does its job. It never ends by a signal, nor runs on without a
// socket and without a word, leaving a program that wants to drive it
// waiting.
//
// The sanitizers' own checks open files, and fail on their own below a few
// descriptors: in the sanitized build the program named by
// ZOL_UNSANITIZED_PROGRAM (a release build's zol) is run, and nothing without
// it.
TEST_F(CommandServerRunTest, ACopyWithTooFewDescriptorsServesOrSaysWhyAndEnds) {
#if defined(__SANITIZE_ADDRESS__)
  const char* unsanitized = std::getenv("ZOL_UNSANITIZED_PROGRAM");
  if (unsanitized == nullptr || *unsanitized == 0)
    GTEST_SKIP() << "a sanitized program cannot run on so few descriptors; ZOL_UNSANITIZED_PROGRAM names one that can";
  fs::remove(folder / "zol");
  fs::copy_file(unsanitized, folder / "zol");
#endif
  WriteFile(Job("eqs.txt"), "x + y = 3\r\nx - y = 1\r\n");
  WriteFile(Job("job.zmf"), "OPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\n");
  int served = 0, ended = 0, done = 0;
  for (const bool job : {false, true}) {
    for (const rlim_t descriptors : {4, 5, 6, 7, 8, 9, 10, 12, 16}) {
      SCOPED_TRACE(std::to_string(descriptors) + (job ? " descriptors, job" : " descriptors, served"));
      fs::remove(Job("sol.txt"));
      QProcess& copy = Start({job ? "job.zmf" : "/HIDE"}, false, descriptors);
      Client client;
      bool connected = false;
      ASSERT_TRUE(WaitUntil([&] {
        // Waiting a moment for its end lets the process object see it.
        if (copy.state() == QProcess::NotRunning || copy.waitForFinished(20)) return true;
        connected = !job && fs::exists(Socket("ZOL.DDE")) && client.Connect(Socket("ZOL.DDE"));
        return connected;
      })) << copy.readAllStandardError().toStdString();
      if (connected) {
        client.Send("INITIATE ZOL DDE\n");
        const std::string answer = client.Answer();
        EXPECT_EQ(answer, "ACK ZOL DDE");
        ++served;
        copy.kill();
        copy.waitForFinished(kPatienceMs);
        continue;
      }
      const std::string err = copy.readAllStandardError().toStdString();
      // Too few for the system to load the program's libraries: ZOL never ran.
      if (err.find("error while loading shared libraries") != std::string::npos) continue;
      ASSERT_EQ(copy.exitStatus(), QProcess::NormalExit) << err;
      if (job && copy.exitCode() == 0) {
        EXPECT_NE(FileText(Job("sol.txt")).find("x=2"), std::string::npos);
        ++done;
        continue;
      }
      EXPECT_EQ(copy.exitCode(), 1) << err;
      EXPECT_TRUE(err.find("ZOL: ") != std::string::npos || err.find("job.zmf:") != std::string::npos) << err;
      ++ended;
    }
  }
  EXPECT_GT(ended, 0);
  EXPECT_GT(served, 0);
  EXPECT_GT(done, 0);
}

// Idle connections of the same user, many more than the copy may open
// descriptors: each newcomer takes the place of the silent connection that
// waited longest, which is told to come back later and closed, while the
// client in conversation keeps its place; once the crowd has gone the copy
// serves again at the same name. The socket is never lost.
TEST_F(CommandServerRunTest, AFloodOfConnectionsUnderALowDescriptorLimitLeavesTheServerServing) {
  Client first;
  QProcess& copy = StartServing(first, "ZOL.DDE", {"/HIDE"}, false, 48);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = Socket("ZOL.DDE").string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.data(), path.size());
  std::vector<int> crowd;
  QElapsedTimer clock;
  clock.start();
  while (crowd.size() < 400 && clock.elapsed() < Patience(20000)) {
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(connection, 0);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      crowd.push_back(connection);
    } else {
      // The queue is full for a moment: the copy is still taking them.
      ::close(connection);
      QThread::msleep(5);
    }
  }
  EXPECT_EQ(crowd.size(), 400u);
  // The copy has met them: the first ones made room and were told to come
  // back later.
  std::string told;
  EXPECT_TRUE(WaitUntil(
      [&] {
        char buffer[256];
        const ssize_t got = ::recv(crowd.front(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) told.append(buffer, static_cast<size_t>(got));
        return told.find('\n') != std::string::npos;
      },
      Patience(20000)));
  EXPECT_EQ(told, "NACK ZOL serves as many clients as it can; try again later.\n");
  EXPECT_TRUE(fs::exists(Socket("ZOL.DDE")));
  first.Send("EXECUTE SOLVE\n");
  EXPECT_EQ(first.Answer(), kNothingToSolve);
  for (const int connection : crowd) ::close(connection);

  // A client turned away while the copy had not yet seen the crowd leave
  // comes back, as it was told.
  std::unique_ptr<Client> later;
  EXPECT_TRUE(WaitUntil(
      [&] {
        later = std::make_unique<Client>();
        if (!later->Connect(Socket("ZOL.DDE"))) return false;
        later->Send("INITIATE ZOL DDE\n");
        return later->Answer() == "ACK ZOL DDE";
      },
      Patience(20000)));
  later->Send("EXECUTE SOLVE\n");
  EXPECT_EQ(later->Answer(), kNothingToSolve);
  later->Send("EXECUTE QUIT\n");
  EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
}

// Served sequences as a driving program sends them, each to a copy of its
// own. A solution that ZOL computed is no work anybody could lose, so the
// next document replaces a solved one unasked; a table the client made is
// such work, and a macro's OPEN is refused over it as a single line is. A
// RUN that finds no solution leaves the text file as it was, and a PLAY of
// what is no plain file runs nothing and says so. "@" stands for the job
// folder, named whole.
TEST_F(CommandServerRunTest, ServedSequencesReplaceSolvedDocumentsAndRefuseToDropWork) {
  WriteFile(Job("a.txt"), "x + y = 3\r\nx - y = 1\r\n");
  WriteFile(Job("b.txt"), "u = 2*3\r\n");
  WriteFile(Job("bad.txt"), "x = 1\r\ny^2 = -4\r\n");
  // An included file's variables are hidden in the Solution window.
  WriteFile(Job("hidden.txt"), "$INCLUDE part.txt\r\nx = 1\r\n");
  WriteFile(Job("part.txt"), "w = x/4\r\n");
  // The job's own SAVESOL, for the served one to match.
  WriteFile(Job("prepare.zmf"),
            "OPEN a.txt\r\nSAVE a.ZOL\r\nOPEN b.txt\r\nSAVE b.ZOL\r\nOPEN bad.txt\r\nSAVE bad.ZOL\r\n"
            "OPEN hidden.txt\r\nSOLVE\r\nSAVESOL job.txt\r\n");
  QProcess& prepare = Start({"prepare.zmf"});
  ASSERT_TRUE(prepare.waitForFinished(kPatienceMs));
  ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAllStandardError().toStdString();
  WriteFile(Job("m.zmf"), "OPEN a.ZOL\r\nSOLVE\r\nSAVESOL m.txt\r\n");
  ASSERT_EQ(::mkfifo(Job("fifo.zmf").c_str(), 0600), 0);
  fs::create_directory(Job("afolder.zmf"));

  const std::string a = "x=2\r\ny=1\r\n\r\n";
  const std::string b = "u=6\r\n\r\n";
  const std::string old = "an earlier run's\r\n";
  const std::string hidden = "w=0.25\r\nx=1\r\n\r\n";
  const struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> steps;  // line, answer
    std::vector<std::pair<std::string, std::optional<std::string>>> files;  // none: not written
  } cases[] = {
      {"RUN a, RUN b",
       {{"EXECUTE RUN @a.ZOL", "ACK CalcsDone"}, {"EXECUTE RUN @b.ZOL", "ACK CalcsDone"}},
       {{"a.TXT", a}, {"b.TXT", b}}},
      {"OPEN a, SOLVE, OPEN b",
       {{"EXECUTE [OPEN @a.ZOL]", "ACK CalcsDone"},
        {"EXECUTE SOLVE", "ACK CalcsDone"},
        {"EXECUTE [OPEN @b.ZOL]", "ACK CalcsDone"},
        {"EXECUTE SOLVE", "ACK CalcsDone"},
        {"EXECUTE [SAVESOL @s.txt]", "ACK CalcsDone"}},
       {{"s.txt", b}}},
      {"PLAY m (opens and solves), NEW, RUN b",
       {{"EXECUTE PLAY @m.zmf", "ACK PLAY @m.zmf"},
        {"EXECUTE [NEW]", "ACK CalcsDone"},
        {"EXECUTE RUN @b.ZOL", "ACK CalcsDone"}},
       {{"m.txt", a}, {"b.TXT", b}}},
      {"a served table, then PLAY of a macro that opens",
       {{"EXECUTE [OPEN @b.ZOL]", "ACK CalcsDone"},
        {"EXECUTE [NEWTABLE 'T' 2 u]", "ACK CalcsDone"},
        {"EXECUTE PLAY @m.zmf", "NACK @m.zmf:1: File @b.ZOL has changed.  Save?"},
        {"EXECUTE RUN @a.ZOL", "NACK File @b.ZOL has changed.  Save?"}},
       {{"m.txt", std::nullopt}, {"a.TXT", std::nullopt}}},
      {"RUN of a document without a solution",
       {{"EXECUTE RUN @bad.ZOL",
         "NACK @bad.ZOL:2: Convergence not obtained in attempting the solution of this equation.  Try changing the "
         "guess value."}},
       {{"bad.TXT", old}}},
      {"SAVESOL of a hidden variable, served as by a job",
       {{"EXECUTE [OPEN @hidden.txt]", "ACK CalcsDone"},
        {"EXECUTE SOLVE", "ACK CalcsDone"},
        {"EXECUTE [SAVESOL @s.txt]", "ACK CalcsDone"}},
       {{"s.txt", hidden}, {"job.txt", hidden}}},
      {"PLAY of a FIFO or a folder",
       {{"EXECUTE PLAY @fifo.zmf", "NACK Unexpected error (not a regular file) occurred while reading @fifo.zmf"},
        {"EXECUTE PLAY @afolder.zmf",
         "NACK Unexpected error (not a regular file) occurred while reading @afolder.zmf"},
        {"EXECUTE RUN @b.ZOL", "ACK CalcsDone"}},
       {{"b.TXT", b}}},
  };
  const auto placed = [this](std::string text) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
      text.replace(at, 1, Job("").string());
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* made : {"a.TXT", "b.TXT", "s.txt", "m.txt"}) fs::remove(Job(made));
    WriteFile(Job("bad.TXT"), old);
    Client client;
    QProcess& copy = StartServing(client, "ZOL.DDE");
    for (const auto& [line, answer] : c.steps) EXPECT_EQ(client.Answer(placed(line) + "\n"), placed(answer)) << line;
    for (const auto& [file, text] : c.files) {
      if (text) EXPECT_EQ(FileText(Job(file)), *text) << file;
      else EXPECT_FALSE(fs::exists(Job(file))) << file;
    }
    client.Send("EXECUTE QUIT\n");
    EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
  }
}

// Temporaries that an earlier program of the same process number left
// beside the files (numbers come round again; in a container every start
// may get the same one) stand in the way of no save, and stay: they are not
// this copy's to remove.
TEST_F(CommandServerRunTest, TemporariesLeftUnderTheCopysOwnNumberBlockNoSave) {
  WriteFile(Job("a.txt"), "x + y = 3\r\nx - y = 1\r\n");
  Client client;
  QProcess& copy = StartServing(client, "ZOL.DDE");
  const std::string number = std::to_string(copy.processId());
  std::vector<fs::path> planted;
  for (const char* file : {"sol.txt", "d.ZOL"}) {
    for (int count = 0; count < 200; ++count) {
      planted.push_back(Job("." + std::string(file) + "." + number + "." + std::to_string(count) + ".tmp"));
      WriteFile(planted.back(), "left");
    }
  }
  EXPECT_EQ(client.Answer("EXECUTE [OPEN " + Job("a.txt").string() + "]\n"), "ACK CalcsDone");
  EXPECT_EQ(client.Answer("EXECUTE SOLVE\n"), "ACK CalcsDone");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(client.Answer("EXECUTE [SAVESOL " + Job("sol.txt").string() + "]\n"), "ACK CalcsDone");
    EXPECT_EQ(FileText(Job("sol.txt")), "x=2\r\ny=1\r\n\r\n");
    EXPECT_EQ(client.Answer("EXECUTE [SAVE " + Job("d.ZOL").string() + "]\n"), "ACK CalcsDone");
    EXPECT_TRUE(FileText(Job("d.ZOL")).find("x + y = 3") != std::string::npos);
  }
  for (const fs::path& file : planted) EXPECT_EQ(FileText(file), "left") << file;
  client.Send("EXECUTE QUIT\n");
  EXPECT_TRUE(copy.waitForFinished(kPatienceMs)) << copy.readAllStandardError().toStdString();
}

TEST_F(CommandServerRunTest, APlaySentWhileOnePlaysIsDropped) {
  // A few seconds of calculation, long enough for the second PLAY to come.
  WriteFile(Job("play.txt"), "y = INTEGRAL(sin(t)*exp(-t/1000), t, 0, 1000, 0.002)\r\n");
  WriteFile(Job("busy.zmf"), "SAVE started.zol\r\nOPEN play.txt\r\nSOLVE\r\n");
  WriteFile(Job("other.zmf"), "SAVE other.zol\r\n");
  Client player, latecomer;
  StartServing(player, "ZOL.DDE");
  player.Send("EXECUTE PLAY busy.zmf\n");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Job("started.zol")); }));
  ASSERT_TRUE(latecomer.Connect(Socket("ZOL.DDE")));
  latecomer.Send("INITIATE ZOL DDE\nEXECUTE PLAY other.zmf\nEXECUTE SOLVE\n");
  EXPECT_EQ(player.Answer(), "ACK PLAY busy.zmf");
  // The latecomer's answers keep their order: its PLAY has none.
  EXPECT_EQ(latecomer.Answer(), "ACK ZOL DDE");
  EXPECT_EQ(latecomer.Answer(), "ACK CalcsDone");
  EXPECT_FALSE(fs::exists(Job("other.zol")));
}

}  // namespace
