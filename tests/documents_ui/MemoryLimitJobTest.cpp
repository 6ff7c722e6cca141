// Jobs that run into the memory they may take, as "ulimit -v" limits it: at
// every limit a job either does its work or ends with the message of a failed
// allocation and status 1, never with a crash, an abort or a wait.
//
// A program built with AddressSanitizer cannot run under such a limit (the
// sanitizer reserves far more address space than any limit here), so in the
// sanitized build this test runs the program named by ZOL_UNSANITIZED_PROGRAM
// (a release build's zol), and has nothing to run without it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/FileText.h"
#include "tests/common/ScratchFolder.h"
#include "tests/documents_ui/CommandLineRunFixture.h"

namespace {

constexpr const char* kNoMemory = "There is not enough memory to complete this process.  Sorry...";

// The program the jobs run: this build's, unless that one carries the
// sanitizer; empty when no program can run under a limit.
fs::path UnlimitableProgram() {
  if (const char* named = std::getenv("ZOL_UNSANITIZED_PROGRAM"); named != nullptr && *named != 0) return named;
#if defined(__SANITIZE_ADDRESS__)
  return {};
#else
  return ZOL_PROGRAM;
#endif
}

class MemoryLimitJobTest : public CommandLineRunTest {
 protected:
  void SetUp() override {
    CommandLineRunTest::SetUp();
    const fs::path program = UnlimitableProgram();
    if (program.empty()) GTEST_SKIP() << "a sanitized program cannot run under a memory limit; "
                                         "ZOL_UNSANITIZED_PROGRAM names one that can";
    limited = folder / "limited";
    fs::create_directories(limited);
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"}) fs::copy_file(folder / name, limited / name);
    std::error_code error;
    fs::create_hard_link(program, limited / "zol", error);
    if (error) fs::copy_file(program, limited / "zol");
  }

  // The job Macro run with its address space limited to Kilobytes.
  JobRec RunLimited(const std::string& macro, rlim_t kilobytes) const {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(Job("").string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([kilobytes] {
      const rlimit limit{kilobytes * 1024, kilobytes * 1024};
      ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QString::fromStdString((limited / "zol").string()), {QString::fromStdString(macro)});
    // A job ended by a signal (an abort, a fault) or still running after a
    // minute has no status.
    return Finish(process, 60000);
  }

  // The copy started to be driven (/HIDE), with its runtime folder Runtime,
  // its address space limited to Kilobytes.
  std::unique_ptr<QProcess> StartServedLimited(const fs::path& runtime, rlim_t kilobytes) const {
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(QString::fromStdString(Job("").string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    process->setProcessEnvironment(environment);
    process->setChildProcessModifier([kilobytes] {
      const rlimit limit{kilobytes * 1024, kilobytes * 1024};
      ::setrlimit(RLIMIT_AS, &limit);
    });
    process->start(QString::fromStdString((limited / "zol").string()), {QStringLiteral("/HIDE")});
    return process;
  }

  fs::path limited;
};

// The first line a server at Socket answers to INITIATE; empty when nothing
// listens there.
std::string Initiated(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socket.string();
  if (path.size() >= sizeof address.sun_path) return {};
  std::memcpy(address.sun_path, path.data(), path.size());
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return {};
  std::string answer;
  if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const timeval wait{Patience(20000) / 1000, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const char line[] = "INITIATE ZOL DDE\n";
    if (::send(connection, line, sizeof line - 1, MSG_NOSIGNAL) > 0) {
      char c = 0;
      while (::recv(connection, &c, 1, 0) == 1 && c != '\n') answer += c;
    }
  }
  ::close(connection);
  return answer;
}

// A copy started to be driven by another program, at limits from where it
// serves down to where its libraries no longer load: it serves, or says why
// and ends with status 1. It never waits on without its socket (a thread of
// the drawing that could not be made left a repaint waiting for ever).
TEST_F(MemoryLimitJobTest, AServedCopyServesOrSaysWhyAndEndsAtEveryLimit) {
  ScratchFolder runtime("runtime", ScratchFolder::ForSockets{});
  ASSERT_FALSE(runtime.path().empty());
  const fs::path socket = runtime.path() / "zol" / "ZOL.DDE";
  int served = 0, ended = 0;
  for (rlim_t kilobytes = 400 * 1024; kilobytes >= 40 * 1024; kilobytes -= 8 * 1024) {
    SCOPED_TRACE(kilobytes);
    const std::unique_ptr<QProcess> copy = StartServedLimited(runtime, kilobytes);
    std::string answer;
    QElapsedTimer clock;
    clock.start();
    // Waiting a moment for its end lets the process object see it.
    while (copy->state() != QProcess::NotRunning && !copy->waitForFinished(20) && answer.empty() &&
           clock.elapsed() < Patience(60000)) {
      answer = Initiated(socket);
    }
    if (!answer.empty()) {
      EXPECT_EQ(answer, "ACK ZOL DDE");
      ++served;
      copy->kill();
      copy->waitForFinished(Patience(30000));
      continue;
    }
    ASSERT_TRUE(copy->state() == QProcess::NotRunning || copy->waitForFinished(Patience(30000)))
        << "neither serving nor ended";
    const std::string err = copy->readAllStandardError().toStdString();
    if (err.find("error while loading shared libraries") != std::string::npos) break;
    EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(copy->exitCode(), 1) << err;
    EXPECT_NE(err.find("ZOL: "), std::string::npos) << err;
    ++ended;
  }
  EXPECT_GT(served, 0);
  EXPECT_GT(ended, 0);
}

TEST_F(MemoryLimitJobTest, AtEveryLimitAJobDoesItsWorkOrEndsWithItsMessage) {
  // A block of 10,000 unknowns that no equation solves alone, and the
  // document of 1.3 MB that it is saved in.
  WriteFile(Job("block.txt"), "DUPLICATE i=1,9999\r\nx[i] - 0.5*x[i+1] = i\r\nEND\r\nx[10000] - 0.5*x[1] = 1\r\n");
  WriteFile(Job("block.zmf"), "OPEN block.txt\r\nSOLVE\r\nSAVE block.zol\r\n");
  ASSERT_EQ(Run("block.zmf").status, 0) << Log();
  const std::string document = FileText(Job("block.zol"));
  ASSERT_GT(document.size(), 1000000u);
  WriteFile(Job("document.zmf"), "OPEN block.zol\r\nSOLVE\r\nSAVE copy.zol\r\n");
  // A document of 660 KB, most of it a Lookup table of 30,000 rows, opened
  // and saved over itself: where memory runs out in the OPEN, the SAVE must
  // not write what the OPEN left over the user's file.
  WriteFile(Job("lookup.txt"), "y = 2*x\r\nx = 1\r\n");
  WriteFile(Job("lookup.zmf"), "OPEN lookup.txt\r\nNEWLOOK 'L' ROWS 30000 COLS 2\r\nSAVE lookup.zol\r\n");
  ASSERT_EQ(Run("lookup.zmf").status, 0) << Log();
  const std::string lookup = FileText(Job("lookup.zol"));
  ASSERT_GT(lookup.size(), 600000u);
  WriteFile(Job("resave.zmf"), "OPEN lookup.zol\r\nSAVE lookup.zol\r\n");

  const struct CaseRec {
    const char* macro;
    const char* written;  // the file the job writes
    const std::string& before;  // what that file holds when the job starts
    bool mayBeMissing;  // a file the job makes may not be there when it fails
  } cases[] = {
      {"block.zmf", "block.zol", document, true},
      {"document.zmf", "copy.zol", document, true},
      {"resave.zmf", "lookup.zol", lookup, false},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.macro);
    const auto prepare = [&] {
      fs::remove(Job("copy.zol"));
      WriteFile(Job("block.zol"), document);
      WriteFile(Job("lookup.zol"), lookup);
    };
    // The least limit in steps of 16 MB at which the job does its work...
    rlim_t enough = 64 * 1024;
    JobRec job;
    for (; enough <= 4 * 1024 * 1024; enough += 16 * 1024) {
      prepare();
      job = RunLimited(c.macro, enough);
      if (job.status == 0) break;
    }
    ASSERT_EQ(job.status, 0) << job.err;
    // ...and the limits below it, where memory runs out at one step or
    // another of the job. Some 25 MB further down the libraries the program
    // is made of no longer start, whatever the program does.
    for (rlim_t kilobytes = enough - 1024; kilobytes + 20 * 1024 > enough; kilobytes -= 1024) {
      SCOPED_TRACE(kilobytes);
      prepare();
      job = RunLimited(c.macro, kilobytes);
      // Below some limit the system's libraries cannot even be loaded.
      if (job.err.find("error while loading shared libraries") != std::string::npos) break;
      ASSERT_TRUE(job.status == 0 || job.status == 1) << job.status << "\n" << job.err;
      if (job.status == 1) {
        EXPECT_NE(job.err.find(kNoMemory), std::string::npos) << job.err;
      }
      // A document is written whole or not at all, and never over the
      // user's file after a line that failed.
      const std::string written = FileText(Job(c.written));
      EXPECT_TRUE((c.mayBeMissing && written.empty()) || written == c.before) << written.size() << "\n" << job.err;
    }
  }
}

}  // namespace
