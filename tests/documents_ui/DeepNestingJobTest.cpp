// Documents whose calls nest as deep as their author wrote them, run as jobs
// on small stacks: every job is solved or refused with its message and
// status 1, never ended by a signal. A crash that no test of ZOL's own can
// stop (a routine of a user's library that calls itself without end) still
// ends with the rescue of the document.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <vector>

#include "tests/common/FileText.h"
#include "tests/documents_ui/CommandLineRunFixture.h"

namespace {

constexpr const char* kTooDeep = "nest deeper than the ";

// A chain of Depth routines of one kind, each calling the one before and
// adding 1, and the main equation that calls the last: y is Depth.
std::string Chain(char kind, int depth) {
  std::string text;
  for (int k = 1; k <= depth; ++k) {
    const std::string name = std::string(1, kind) + std::to_string(k);
    const std::string inner = std::string(1, kind) + std::to_string(k - 1);
    if (kind == 'M') {
      text += "MODULE " + name + "(a : b)\r\n";
      text += k == 1 ? "  b = a + 1\r\n" : "  CALL " + inner + "(a : c)\r\n  b = c + 1\r\n";
    } else if (kind == 'F') {
      text += "FUNCTION " + name + "(x)\r\n";
      text += "  " + name + " := " + (k == 1 ? std::string("x") : inner + "(x)") + " + 1\r\n";
    } else {
      text += "PROCEDURE " + name + "(x : y)\r\n";
      text += k == 1 ? "  y := x + 1\r\n" : "  CALL " + inner + "(x : z)\r\n  y := z + 1\r\n";
    }
    text += "END\r\n";
  }
  const std::string last = std::string(1, kind) + std::to_string(depth);
  if (kind == 'F') return text + "y = " + last + "(0)\r\n";
  return text + "CALL " + last + "(0 : y)\r\n";
}

class DeepNestingJobTest : public CommandLineRunTest {
 protected:
  // The job Macro run on a stack of Kilobytes, as "ulimit -s" gives it.
  JobRec RunOnStack(const std::string& macro, rlim_t kilobytes) const {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(Job("").string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([kilobytes] {
      const rlimit limit{kilobytes * 1024, kilobytes * 1024};
      ::setrlimit(RLIMIT_STACK, &limit);
    });
    process.start(QString::fromStdString((folder / "zol").string()), {QString::fromStdString(macro)});
    return Finish(process);
  }
};

TEST_F(DeepNestingJobTest, EveryChainIsSolvedOrRefusedOnEveryStack) {
  struct Case {
    char kind;
    int depth;
  };
  // Functions and procedures may be at most 200; modules have no such limit.
  const Case chains[] = {{'F', 10}, {'F', 200}, {'P', 200}, {'M', 10}, {'M', 400}};
  for (const rlim_t kilobytes : {512, 1024, 8192}) {
    for (const Case& c : chains) {
      const std::string name = std::string(1, c.kind) + std::to_string(c.depth);
      SCOPED_TRACE(name + " on " + std::to_string(kilobytes) + " KB");
      WriteFile(Job(name + ".txt"), Chain(c.kind, c.depth));
      WriteFile(Job(name + ".zmf"), "OPEN " + name + ".txt\r\nSOLVE\r\nSAVESOL " + name + ".sol\r\n");
      const JobRec job = RunOnStack(name + ".zmf", kilobytes);
      ASSERT_TRUE(job.status == 0 || job.status == 1) << job.status << "\n" << job.err;
      if (job.status == 0) {
        EXPECT_NE(FileText(Job(name + ".sol")).find("y=" + std::to_string(c.depth) + "\r\n"), std::string::npos)
            << FileText(Job(name + ".sol"));
      } else {
        // Refused at the line of a call, naming the stack; nothing solved.
        EXPECT_NE(job.err.find(name + ".txt:"), std::string::npos) << job.err;
        EXPECT_NE(job.err.find(kTooDeep + std::to_string(kilobytes) + " KB stack"), std::string::npos) << job.err;
        EXPECT_FALSE(fs::exists(Job(name + ".sol")));
      }
      // What ZOL can always afford: a short chain on the usual stack; what
      // it cannot: a long one on half a megabyte.
      if (kilobytes == 8192 && c.depth == 10) EXPECT_EQ(job.status, 0) << job.err;
      if (kilobytes == 512 && c.depth >= 200) EXPECT_EQ(job.status, 1) << job.err;
    }
  }
}

// Included files that each include the next are read each inside the one
// before it: a chain too deep for the stack is refused at the file whose
// include line would not fit.
TEST_F(DeepNestingJobTest, AChainOfIncludedFilesIsReadOrRefused) {
  constexpr int kFiles = 1000;
  for (int k = 1; k <= kFiles; ++k) {
    const std::string next = k < kFiles ? "$INCLUDE inc" + std::to_string(k + 1) + ".txt\r\n" : "";
    WriteFile(Job("inc" + std::to_string(k) + ".txt"), next + "x" + std::to_string(k) + " = " + std::to_string(k) + "\r\n");
  }
  WriteFile(Job("chain.txt"), "$INCLUDE inc1.txt\r\ny = x1 + x" + std::to_string(kFiles) + "\r\n");
  WriteFile(Job("chain.zmf"), "OPEN chain.txt\r\nSOLVE\r\nSAVESOL chain.sol\r\n");
  for (const rlim_t kilobytes : {512, 8192}) {
    SCOPED_TRACE(kilobytes);
    fs::remove(Job("chain.sol"));
    const JobRec job = RunOnStack("chain.zmf", kilobytes);
    if (kilobytes == 8192) {
      ASSERT_EQ(job.status, 0) << job.err;
      EXPECT_NE(FileText(Job("chain.sol")).find("y=" + std::to_string(kFiles + 1) + "\r\n"), std::string::npos);
    } else {
      ASSERT_EQ(job.status, 1) << job.err;
      EXPECT_NE(job.err.find(".txt:1: "), std::string::npos) << job.err;
      EXPECT_NE(job.err.find(kTooDeep + std::string("512 KB stack")), std::string::npos) << job.err;
    }
  }
}

// A routine of a user's library that calls itself without end uses up the
// stack inside the library, where ZOL cannot look: the program ends, but on
// a stack of its own it still rescues the document into ZOLERROR.ZOL in the
// current folder (the library's, while its routine runs), says so where a
// job writes its messages and fails.
TEST_F(DeepNestingJobTest, AStackUsedUpInsideALibraryRoutineEndsWithTheRescue) {
  fs::create_directories(Job("lib"));
  fs::copy_file(ZOL_TEST_LIBZOLXT, Job("lib/RUNAWAY.DLF"));
  WriteFile(Job("eqs.txt"), "x = 2\r\ny = RUNAWAY(x)\r\n");
  WriteFile(Job("runaway.zmf"), "LOADLIB lib/RUNAWAY.DLF\r\nOPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\n");
  for (const rlim_t kilobytes : {1024, 8192}) {
    SCOPED_TRACE(kilobytes);
    fs::remove(Job("lib/ZOLERROR.ZOL"));
    const JobRec job = RunOnStack("runaway.zmf", kilobytes);
    EXPECT_EQ(job.status, 1) << job.err;
    EXPECT_NE(job.err.find("runaway.zmf:3: Unexpected fatal error #216: Error while processing the following "
                           "equation: y=RUNAWAY(x)"),
              std::string::npos)
        << job.err;
    EXPECT_NE(job.err.find("Your file has been saved in ZOLERROR.ZOL"), std::string::npos) << job.err;
    EXPECT_FALSE(fs::exists(Job("sol.txt")));
    // The rescue is the document as it stood.
    ASSERT_TRUE(fs::exists(Job("lib/ZOLERROR.ZOL")));
    WriteFile(Job("reopen.zmf"), "OPEN lib/ZOLERROR.ZOL\r\nSAVE back.txt\r\n");
    ASSERT_EQ(Run("reopen.zmf").status, 0);
    const std::string back = FileText(Job("back.txt"));
    EXPECT_NE(back.find("x = 2"), std::string::npos) << back;
    EXPECT_NE(back.find("y = RUNAWAY(x)"), std::string::npos) << back;
  }
}

}  // namespace
