#include <gtest/gtest.h>

#include <new>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/DocumentCommands.h"
#include "frame/RecentFiles.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class DocumentCommandsTest : public DocumentsTest {
 protected:
  // Opens Name (created with Text) as the File menu would, without compiling.
  fs::path OpenText(const std::string& name, const std::string& text) {
    const fs::path file = Write(name, "{$DS.}" + text);
    ReadaFile(file);
    return file;
  }
};

TEST_F(DocumentCommandsTest, SaveQuestionFollowsTheDocumentAndTheAnswer) {
  fs::create_directory(root / "v1.2");
  struct Case {
    const char* name;
    const char* document;  // under root; empty: untitled
    bool changed;
    std::vector<int32_t> answers;
    const char* saveAs;  // the Save As dialog's choice; empty: cancelled
    int32_t question;    // 0: nothing is asked
    bool cleared;        // CanClear's answer
    const char* savedTo; // the file written, under root; empty: none
  } cases[] = {
      {"unchanged document", "a.ZOL", false, {}, "", 0, true, ""},
      {"untitled, No", "", true, {kButtonNo}, "", kMsgSaveUntitled, true, ""},
      {"untitled, Cancel", "", true, {kButtonCancel}, "", kMsgSaveUntitled, false, ""},
      {"untitled, Yes, Save As cancelled", "", true, {kButtonYes}, "", kMsgSaveUntitled, false, ""},
      {"untitled, Yes, saved as", "", true, {kButtonYes}, "new.txt", kMsgSaveUntitled, true, "new.txt"},
      {"unchanged text file", "x.txt", false, {kButtonYes}, "", kMsgSaveAsDocument, true, "x.ZOL"},
      {"changed text file", "x.txt", true, {kButtonYes}, "", kMsgSaveChanged, true, "x.txt"},
      {"dotted folder", "v1.2/x.y.txt", false, {kButtonYes}, "", kMsgSaveAsDocument, true, "v1.2/x.ZOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainDocument.DocumentName = *c.document ? root / c.document : fs::path();
    RunState.DocumentSaved = !c.changed;
    window.SetEquationsText("x=1\r\n");
    window.questions.clear();
    window.saveAnswers.assign(c.answers.begin(), c.answers.end());
    window.saveAsChoice = *c.saveAs ? root / c.saveAs : fs::path();
    fs::remove(root / "x.ZOL");
    fs::remove(root / "v1.2/x.ZOL");

    EXPECT_EQ(CanClear(), c.cleared);

    if (c.question == 0) {
      EXPECT_TRUE(window.questions.empty());
    } else {
      ASSERT_EQ(window.questions.size(), 1u);
      EXPECT_EQ(window.questions[0].substr(0, 4), GetMessageText(c.question).substr(0, 4));
    }
    if (*c.savedTo) {
      // A .ZOL name is the binary document, anything else the text.
      const std::string saved = Read(root / c.savedTo);
      if (fs::path(c.savedTo).extension() == ".ZOL") {
        EXPECT_EQ(saved.substr(0, 7), "\x06X6.111");
      } else {
        EXPECT_EQ(saved, std::string("{$DS.}x=1\r\n\0", 12));
      }
      EXPECT_EQ(MainDocument.DocumentName, root / c.savedTo);
      EXPECT_TRUE(RunState.DocumentSaved);
    } else {
      EXPECT_EQ(RunState.DocumentSaved, !c.changed);
    }
  }
}

TEST_F(DocumentCommandsTest, QuestionNamesTheDocumentAndTheProposedName) {
  fs::create_directory(root / "v1.2");
  const fs::path file = OpenText("v1.2/pump.old.txt", "x=1");
  window.saveAnswers = {kButtonCancel};
  EXPECT_FALSE(CanClear());
  EXPECT_EQ(window.questions.at(0), "This file has been saved as " + file.string() +
                                         ".  Do you wish to save it as " + (root / "v1.2/pump.ZOL").string() + "?");
  EXPECT_EQ(MainDocument.DocumentName, file);
}

TEST_F(DocumentCommandsTest, YesThenCancellingSaveAsKeepsTheDocument) {
  window.SetEquationsText("x=1\r\n");
  RunState.DocumentSaved = false;
  window.openChoice = Write("other.txt", "y=2");

  for (void (*command)() : {New1Click, Open1Click}) {
    window.saveAnswers = {kButtonYes};
    command();
    EXPECT_EQ(window.EquationsText(), "x=1\r\n");
    EXPECT_EQ(window.clearAlls, 0);
    EXPECT_FALSE(RunState.DocumentSaved);
  }
}

TEST_F(DocumentCommandsTest, NewAndOpenReplaceTheDocument) {
  const fs::path file = Write("other.txt", "y=2");
  window.openChoice = file;
  MainDocument.AutoSaveName = Write("~old.ZOL", "x");
  Open1Click();
  EXPECT_EQ(window.EquationsText(), "y=2");
  EXPECT_EQ(MainDocument.DocumentName, file);
  EXPECT_EQ(window.compiles, 1);
  EXPECT_FALSE(fs::exists(root / "~old.ZOL"));
  EXPECT_TRUE(RunState.DocumentSaved);

  MarkChanged();
  window.saveAnswers = {kButtonNo};
  New1Click();
  EXPECT_EQ(window.EquationsText(), "");
  EXPECT_TRUE(MainDocument.DocumentName.empty());
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_EQ(window.clearAlls, 2);

  window.openChoice = root / "gone.txt";
  Open1Click();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "File " + (root / "gone.txt").string() + " was not found.");
}

// A document that memory ran out in the middle of reading is not left open
// under its file's name: the next Save would write the part that was read
// over the whole file. The user hears why, as of any failed allocation.
TEST_F(DocumentCommandsTest, ADocumentThatMemoryRanOutInIsNotLeftUnderItsName) {
  const fs::path first = OpenText("first.txt", "x=1");
  const fs::path file = Write("big.txt", "{$DS.}y=2\r\nz=3");
  const std::string bytes = FileText(file);
  window.memoryRunsOut = [] { throw std::bad_alloc(); };
  EXPECT_FALSE(OpenFileName(file));
  window.memoryRunsOut = nullptr;
  EXPECT_EQ(ErrCode, kMsgOutOfMemory);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "There is not enough memory to complete this process.  Sorry...");
  EXPECT_TRUE(MainDocument.DocumentName.empty());
  ClearError();
  EXPECT_FALSE(Save1Click());
  EXPECT_EQ(window.saveAsRequests.size(), 1u);
  EXPECT_EQ(FileText(file), bytes);
  EXPECT_EQ(FileText(first), "{$DS.}x=1");
}

TEST_F(DocumentCommandsTest, RecentFilesKeepTheNewestOnceAndWithinTheirLimits) {
  const fs::path a = OpenText("a.txt", "");
  const fs::path b = OpenText("b.txt", "");
  OpenText("a.txt", "");
  ReadaFile("x");  // three characters or fewer are never listed
  EXPECT_EQ(MainDocument.RecentFiles, (std::vector<fs::path>{b, a}));
  const std::vector<RecentFileItemRec> items = RecentFileItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].caption, "1. " + a.string());
  EXPECT_EQ(items[0].tag, 1);

  Preferences.RecentFileCount = 2;
  const fs::path c = OpenText("c.txt", "");
  EXPECT_EQ(MainDocument.RecentFiles, (std::vector<fs::path>{a, c}));

  // Save As lists a new name and drops one old name when more than six remain.
  for (size_t listed : {6u, 8u}) {
    MainDocument.RecentFiles.assign(listed, root / "old.txt");
    window.saveAsChoice = root / "saved.txt";
    EXPECT_TRUE(SaveAs1Click());
    EXPECT_EQ(MainDocument.RecentFiles.size(), listed);
    EXPECT_EQ(MainDocument.RecentFiles.back(), root / "saved.txt");
  }
}

TEST_F(DocumentCommandsTest, RecentFileThatIsGoneIsReportedAndDropped) {
  const fs::path kept = OpenText("kept.txt", "x=1");
  MainDocument.RecentFiles = {root / "gone.txt", kept};
  window.saveAnswers = {kButtonNo, kButtonNo};
  // The open document's solution stays with it: the next Save keeps it.
  RunState.SolutionAvailable = true;
  OpenFileItem(0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, (root / "gone.txt").string() + " no longer exists");
  EXPECT_EQ(MainDocument.RecentFiles, std::vector<fs::path>{kept});
  EXPECT_EQ(MainDocument.DocumentName, kept);
  EXPECT_TRUE(RunState.SolutionAvailable);

  OpenFileItem(0);
  EXPECT_EQ(window.EquationsText(), "x=1");
  EXPECT_EQ(MainDocument.DocumentName, kept);
}

// A document opened by a relative name (as "zol d1/arr2.txt" gives it)
// keeps naming its own file after another folder became current: Save
// writes it there, and Save As offers its name in its own folder.
TEST_F(DocumentCommandsTest, ADocumentOpenedByARelativeNameKeepsItsOwnFile) {
  fs::create_directory(root / "d1");
  const fs::path file = Write("d1/arr2.txt", "a=1");
  ASSERT_TRUE(OpenFileName("d1/arr2.txt"));
  EXPECT_EQ(MainDocument.DocumentName, file);
  fs::current_path(root / "d1");
  window.SetEquationsText("a=2");
  ASSERT_TRUE(Save1Click());
  EXPECT_EQ(Read(file), std::string("{$DS.}a=2\0", 10));
  EXPECT_FALSE(fs::exists(root / "d1" / "d1"));

  window.saveAsChoice.clear();
  EXPECT_FALSE(SaveAs1Click());
  ASSERT_EQ(window.saveAsRequests.size(), 1u);
  EXPECT_EQ(window.saveAsRequests[0].fileName, file);
  EXPECT_EQ(window.saveAsRequests[0].filterIndex, 4);
}

// A Save As that cannot write names the file it failed on, and the document
// keeps its name: the next Save must not aim at the same failure.
TEST_F(DocumentCommandsTest, AFailedSaveAsNamesTheFileAndKeepsTheDocumentsName) {
  const fs::path file = OpenText("a.txt", "x=1");
  window.SetEquationsText("x=2");
  MarkChanged();
  window.saveAsChoice = root / "missing" / "b.txt";
  EXPECT_FALSE(SaveAs1Click());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            (root / "missing" / "b.txt").string() + ": Unexpected I/O error: number 3 (No such folder)");
  EXPECT_EQ(MainDocument.DocumentName, file);
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_EQ(MainDocument.RecentFiles, std::vector<fs::path>{file});
}

TEST_F(DocumentCommandsTest, ExitKeepsTheListsUnlessSilent) {
  Program.FolderList = {root, "", root / "macros"};
  const fs::path a = OpenText("a.txt", "");

  MarkChanged();
  window.saveAnswers = {kButtonCancel};
  EXPECT_FALSE(Exit1Click());
  EXPECT_EQ(window.programEnds, 0);

  window.saveAnswers = {kButtonNo};
  EXPECT_TRUE(Exit1Click());
  EXPECT_EQ(window.programEnds, 1);
  EXPECT_EQ(Read(root / "ZOL.FNL"), a.string() + "\r\n");
  EXPECT_EQ(Read(root / "ZOL.DIR"), root.string() + "\r\n\r\n" + (root / "macros").string() + "\r\n");
  MainDocument.RecentFiles.clear();
  LoadRecentFiles();
  EXPECT_EQ(MainDocument.RecentFiles, std::vector<fs::path>{a});

  fs::remove(root / "ZOL.FNL");
  RunState.SilentMode = true;
  MarkChanged();
  EXPECT_TRUE(Exit1Click());
  EXPECT_FALSE(fs::exists(root / "ZOL.FNL"));
  EXPECT_EQ(window.questions.size(), 2u);
}

TEST_F(DocumentCommandsTest, CaptionNamesTheDocument) {
  MainDocument.DocumentName = root / "pump.txt";
  EXPECT_EQ(MainWindowCaption("ZOL"), "ZOL:  " + (root / "pump.txt").string());
  Preferences.ComplexMode = 1;
  EXPECT_EQ(MainWindowCaption("ZOL(2)"), "ZOL(2):  " + (root / "pump.txt").string() + " -  (Complex Mode)");
  EXPECT_EQ(SaveItemCaption(), "Save " + (root / "pump.txt").string());
}

TEST_F(DocumentCommandsTest, OpeningWhileRecordingRecordsTheOpen) {
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;
  const fs::path file = OpenText("a.txt", "");
  window.saveAnswers = {kButtonNo};
  New1Click();
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"Open " + file.string(), "NEW"}));
}

}  // namespace
