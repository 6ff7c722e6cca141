// The SAVE line of a job: alone it saves the document where it came from,
// an untitled one is refused naming what it tried, and a library name writes
// a library even before any compile.
#include <gtest/gtest.h>

#include "tests/plots/RunsPlotFixture.h"

namespace {

class SaveCommandTest : public RunsPlotTest {};

TEST_F(SaveCommandTest, EachSaveWritesWhatItNamesOrIsRefused) {
  const std::string routine = "MODULE cube(a: b)\r\n  b = a^3\r\nEND\r\nCALL cube(2: y)\r\n";
  struct CaseRec {
    const char* name;
    std::string lines;
    int status;
    const char* file;          // the file the job writes, or must not write
    std::string written;       // its bytes from the second on; empty: not written
    const char* message;       // on standard error
  };
  const CaseRec cases[] = {
      {"alone, after opening a document", "OPEN doc.txt\nSAVE\n", 0, "doc.txt",
       std::string("$DS.}") + routine, nullptr},
      {"alone, untitled", "NEW\nSAVE\n", 1, "doc.txt", "", "'' is too short for a file name"},
      // The routines are known after a compile: the library holds them
      // with the stored variables of each.
      {"a library before any compile", "OPEN doc.txt\nSAVE x.LIB\n", 0, "x.LIB", "$SB1-X", nullptr},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    Write("doc.txt", routine);
    fs::remove(root / "x.LIB");
    RunState.CompiledOK = false;
    if (c.written.empty()) fs::remove(root / c.file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.lines), c.status);
    const std::string errors = testing::internal::GetCapturedStderr();
    if (c.message != nullptr) EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    else EXPECT_EQ(errors, "");
    if (c.written.empty()) {
      EXPECT_FALSE(fs::exists(root / c.file));
    } else {
      // The first byte is "{" of a text, the header's length in a library.
      EXPECT_EQ(Read(root / c.file).substr(1, c.written.size()), c.written);
    }
  }
}

}  // namespace
