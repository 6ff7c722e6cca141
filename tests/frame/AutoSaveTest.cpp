// The auto-save copy beside the open document.
#include "frame/AutoSave.h"

#include <gtest/gtest.h>

#include "frame/MainWindowState.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class AutoSaveTest : public DocumentsTest {};

TEST_F(AutoSaveTest, CopyOfAChangedDocumentLeavesItsStateAndGoesAtExit) {
  MainDocument.DocumentName = root / "PUMP.ZOL";
  window.SetEquationsText("x+y=3\r\n");
  RunState.DocumentSaved = false;

  EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kSaved);
  EXPECT_EQ(MainDocument.AutoSaveName, root / "~PUMP.ZOL");
  EXPECT_NE(Read(root / "~PUMP.ZOL").find("x+y=3"), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "PUMP.ZOL"));
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_EQ(MainDocument.DocumentName, root / "PUMP.ZOL");

  RunState.SilentMode = true;  // Exit asks nothing
  EXPECT_TRUE(Exit1Click());
  EXPECT_FALSE(fs::exists(root / "~PUMP.ZOL"));
}

TEST_F(AutoSaveTest, NothingIsWrittenWhileSomethingElseRuns) {
  struct Case {
    const char* name;
    bool* flag;
  } cases[] = {
      {"silent", &RunState.SilentMode},
      {"recording", &RunState.MacroRecording},
      {"macro", &RunState.MacroRunning},
      {"served", &RunState.DDEMode},
      {"distributable", &RunState.DistributableMode},
  };
  MainDocument.DocumentName = root / "PUMP.ZOL";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *c.flag = true;
    EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kSkipped);
    *c.flag = false;
  }
  ++MainWindowState.CalculationDepth;
  EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kSkipped);
  --MainWindowState.CalculationDepth;
  EXPECT_FALSE(fs::exists(root / "~PUMP.ZOL"));

  MainDocument.DocumentName.clear();
  EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kNeedsName);
}

// A run without a display (driven through the command server) has nobody
// to ask for the name of a new document: its copy is skipped instead of
// asked for, while a named document keeps getting its copy.
TEST_F(AutoSaveTest, ANewDocumentWithNobodyToNameItIsNotAskedFor) {
  RunState.UnattendedRun = true;
  EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kSkipped);
  MainDocument.DocumentName = root / "PUMP.ZOL";
  window.SetEquationsText("x+y=3\r\n");
  EXPECT_EQ(AutoSaveTick(), AutoSaveOutcome::kSaved);
  EXPECT_NE(Read(root / "~PUMP.ZOL").find("x+y=3"), std::string::npos);
}

}  // namespace
