#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/script/ScriptPlatform.h"
#include "resources/MessageTable.h"
#include "tests/common/LongPaths.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class MessagesTest : public ProgramStateTest {
 protected:
  void SetUp() override { ResetFoundationState(); }
  void TearDown() override {
    FoundationHooks.MessageBoxHook = nullptr;
    FoundationHooks.CancelCompileHook = nullptr;
    ResetFoundationState();
  }

  ScriptPlatform platform;
};

// ---- The table ----

constexpr MessageRec kTableAsWritten[] = {
#include "resources/messages.inc"
};

TEST(MessageTable, EveryEntryIsFoundSortedUniqueAndShort) {
  int32_t previous = 0;
  for (const MessageRec& rec : kTableAsWritten) {
    SCOPED_TRACE(rec.id);
    EXPECT_GT(rec.id, previous) << "ids must rise strictly";
    EXPECT_LE(rec.text.size(), kMaxShortString);
    EXPECT_EQ(FindMessage(rec.id), rec.text);
    previous = rec.id;
  }
}

TEST(MessageTable, UnknownIdsGiveAnEmptyText) {
  for (int32_t id : {0, -5, 10, 999, 1049, 99999}) EXPECT_TRUE(FindMessage(id).empty()) << id;
}

// ---- Placeholders ----

struct PlaceholderCase {
  const char* name;
  int32_t id;
  std::vector<std::string> params;  // slots 1, 2, ...
  std::string expected;
};

void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << c.name; }

class GetMessageTextTest : public MessagesTest,
                           public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(GetMessageTextTest, ReplacesEachPlaceholderOnce) {
  const PlaceholderCase& c = GetParam();
  for (size_t k = 0; k < c.params.size(); ++k) ErrParam[k + 1] = c.params[k];
  EXPECT_EQ(GetMessageText(c.id), c.expected);
}

const std::string k120(120, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, GetMessageTextTest,
    ::testing::Values(
        PlaceholderCase{"OneArgument", kMsgUnexpectedIOError, {"2"}, "Unexpected I/O error: number 2"},
        PlaceholderCase{"TwoArguments", 510, {"A.ZOL", "B.ZOL"},
                        "This file has been saved as A.ZOL.  Do you wish to save it as B.ZOL?"},
        PlaceholderCase{"EmptyArgumentRemovesPlaceholder", 515, {""}, " no longer exists"},
        PlaceholderCase{"ArgumentHoldingItsOwnPlaceholder", kMsgUnexpectedIOError, {"%%1"},
                        "Unexpected I/O error: number %%1"},
        PlaceholderCase{"ArgumentNamingALaterSlotIsNotExpanded", 510, {"%%2", "x"},
                        "This file has been saved as %%2.  Do you wish to save it as x?"},
        PlaceholderCase{"RepeatedPlaceholder", 367, {"Plot"},
                        "Error encountered while attempting to print the Plot.  Perhaps the Plot does "
                        "not exist."},
        PlaceholderCase{"NoPlaceholders", kMsgCancelled, {"unused"}, "Calculations cancelled by user."},
        PlaceholderCase{"UnknownId", 999, {"x"}, ""},
        PlaceholderCase{"LongArgumentIsWhole", kMsgUnexpectedIOError, {k120 + "bbb"},
                        "Unexpected I/O error: number " + k120 + "bbb"},
        PlaceholderCase{"ResultLongerThan255KeepsItsEnd", 52, {k120, k120, k120, k120},
                        "The guess value for " + k120 + " (" + k120 + ") is not within the specified lower (" + k120 +
                            ") and upper (" + k120 +
                            ") limits.  Use the Variable Info command (Options menu) to change the guess and/or "
                            "limits."},
        PlaceholderCase{"OnlyAnArgumentBeyondAnyPathIsCut", kMsgUnexpectedIOError,
                        {std::string(kMaxParamLength, 'p') + "cut"},
                        "Unexpected I/O error: number " + std::string(kMaxParamLength, 'p')}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

// ---- Long paths ----

// The lengths of the paths tried: either side of the old cuts and up to the
// longest path the system takes, with a few drawn between.
std::vector<size_t> LongPathLengths(std::mt19937& random) {
  std::vector<size_t> lengths = {100, 119, 120, 121, 130, 255, 256, 1000, 4000};
  for (int k = 0; k < 4; ++k) lengths.push_back(100 + random() % 3901);
  return lengths;
}

// Every message of the table, its placeholders filled with four different
// paths of the same length, is its text with each path in its place: neither
// a path nor what follows it is cut, whatever the message.
TEST_F(MessagesTest, EveryMessageNamesLongPathsWhole) {
  std::mt19937 random(20261215);
  for (const size_t length : LongPathLengths(random)) {
    std::string paths[5];
    for (int k = 1; k <= 4; ++k) {
      paths[k] = ZolTextFromPath(LongFolderPath(random, "/", length));
      ASSERT_LE(paths[k].size(), length);
      ErrParam[k] = paths[k];
    }
    for (const MessageRec& rec : kTableAsWritten) {
      // The table's text with each placeholder replaced; the paths hold
      // percent signs too, which stay as they are.
      std::string expected;
      for (size_t at = 0; at < rec.text.size(); ++at) {
        if (rec.text.substr(at, 2) == "%%" && at + 2 < rec.text.size() && rec.text[at + 2] >= '1' &&
            rec.text[at + 2] <= '4') {
          expected += paths[rec.text[at + 2] - '0'];
          at += 2;
        } else {
          expected += rec.text[at];
        }
      }
      ASSERT_EQ(GetMessageText(rec.id), expected) << "message " << rec.id << ", paths of " << length << " bytes";
    }
  }
}

// A message that names a file reaches whoever reads it whole: in a box on
// the desktop, on the error stream of a job, in the answer to a served
// command; the file first and the text after it.
TEST_F(MessagesTest, AMessageNamingALongPathIsShownWrittenAndAnsweredWhole) {
  std::mt19937 random(4096);
  enum Reader { kBox, kStream, kAnswer };
  for (const size_t length : LongPathLengths(random)) {
    const std::filesystem::path file = LongFolderPath(random, "/", length, 8) / "work.ZOL";
    ASSERT_EQ(file.string().size(), length);
    const std::string missing = "File " + file.string() + " was not found.";
    const std::string denied = file.string() + ": " + FindMessage(kMsgFileAccessDenied).data();
    for (const Reader reader : {kBox, kStream, kAnswer}) {
      SCOPED_TRACE(testing::Message() << length << " bytes, reader " << reader);
      platform.boxes.clear();
      RunState.SilentMode = reader == kStream;
      RunState.DDEMode = reader == kAnswer;
      ResetMessagePlaces();
      TakeServedMessages();
      testing::internal::CaptureStderr();
      RaiseFileReadError(file, kIOFileNotFound);
      ShowPendingError();
      ReportIOError(kIOAccessDenied, file);
      const std::string stream = testing::internal::GetCapturedStderr();
      const std::vector<ServedMessageRec> answers = TakeServedMessages();
      RunState.SilentMode = false;
      RunState.DDEMode = false;
      std::vector<std::string> read;
      if (reader == kBox) {
        for (const auto& box : platform.boxes) read.push_back(Windows1252ToUtf8(box.text));
      } else if (reader == kStream) {
        for (size_t from = 0, end; (end = stream.find('\n', from)) != std::string::npos; from = end + 1)
          read.push_back(stream.substr(from, end - from));
      } else {
        EXPECT_TRUE(platform.boxes.empty());
        for (const auto& answer : answers) read.push_back(answer.text);
      }
      const std::string prefix = reader == kStream ? "ZOL: " : "";
      EXPECT_EQ(read, (std::vector<std::string>{prefix + missing, denied}));
      ErrCode = 0;
    }
  }
}

// ---- The message box ----

TEST_F(MessagesTest, ShowMessageKindShowsTextAndReturnsTheButton) {
  platform.QueueAnswer(kButtonNo);
  EXPECT_EQ(ShowMessageKind("Save?", kKindWarningYesNo, false), kButtonNo);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Save?");
  EXPECT_EQ(platform.boxes[0].kind, kKindWarningYesNo);
  EXPECT_EQ(platform.eventPumps, 1);
  EXPECT_TRUE(platform.beeps.empty());
}

TEST_F(MessagesTest, HelpButtonOnlyForAPendingTopicWhichEveryBoxResets) {
  struct Case {
    int32_t helpContextId;
    int32_t answer;
  };
  for (const Case c : {Case{0, kButtonOk}, Case{362, kButtonOk}, Case{35, kButtonNo}}) {
    SCOPED_TRACE(c.helpContextId);
    platform.boxes.clear();
    HelpContextId = c.helpContextId;
    platform.QueueAnswer(c.answer);
    ShowMessageKind("text", kKindErrorYesNo, false);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].helpContextId, c.helpContextId);
    EXPECT_EQ(HelpContextId, 0);
  }
}

ScriptPlatform* hookPlatform = nullptr;
std::vector<std::string> hookCalls;

void RecordBoxHook(bool boxOpen) {
  hookCalls.push_back(std::string(boxOpen ? "open" : "closed") + " after " +
                      std::to_string(hookPlatform->boxes.size()) + " boxes");
}

TEST_F(MessagesTest, MessageBoxHookBracketsTheBox) {
  hookPlatform = &platform;
  hookCalls.clear();
  FoundationHooks.MessageBoxHook = RecordBoxHook;
  ShowMessageKind("text", kKindInformation, false);
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"open after 0 boxes", "closed after 1 boxes"}));
}

// ---- The error beep ----

TEST_F(MessagesTest, ErrorBoxesBeepAtMostOnceASecond) {
  struct Case {
    uint32_t gapMs;
    size_t beeps;
  };
  for (const Case c : {Case{0, 1}, Case{999, 1}, Case{1000, 1}, Case{1001, 2}, Case{1100, 2}}) {
    SCOPED_TRACE(c.gapMs);
    RunState.LastBeepTime = 0;
    platform.beeps.clear();
    ShowMessageKind("first", kKindError, true);
    platform.AdvanceClock(c.gapMs);
    ShowMessageKind("second", kKindError, true);
    EXPECT_EQ(platform.beeps, std::vector<uint32_t>(c.beeps, 25u));
  }
}

TEST_F(MessagesTest, ErrorBeepSurvivesTheTickCounterWrapping) {
  RunState.LastBeepTime = 0xFFFFFE00u;
  platform.clock = 3000;  // 3.5 s after the last beep, past the wrap
  ErrorBeep();
  EXPECT_EQ(platform.beeps.size(), 1u);
  EXPECT_EQ(RunState.LastBeepTime, 3000u);
}

// ---- Input/output errors ----

TEST_F(MessagesTest, ReportIOErrorShowsTheTextOfItsCode) {
  struct Case {
    int32_t code;
    std::string text;
  };
  const Case cases[] = {
      {5, "File access denied.  Either the file is marked read-only or the drive is write-protected."},
      // The system's reason follows the number it stands for; the readers'
      // own numbers say it themselves.
      {2, "Unexpected I/O error: number 2 (No such file or directory)"},
      {3, "Unexpected I/O error: number 3 (No such folder)"},
      {21, "Unexpected I/O error: number 21 (Is a directory)"},
      {103, "Unexpected I/O error: number 103 (Software caused connection abort)"},
      {100, "Unexpected I/O error: number 100"},
      {0, "0:  Disk full"},
      {101, "101:  Disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    platform.boxes.clear();
    platform.beeps.clear();
    RunState.LastBeepTime = 0;
    ErrCode = 0;
    ReportIOError(c.code);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, c.text);
    EXPECT_EQ(platform.boxes[0].kind, kKindError);
    EXPECT_EQ(platform.beeps.size(), 1u);
    EXPECT_EQ(ErrCode, 0);
  }
}

// ---- Cancel ----

int cancelHookCalls = 0;

TEST_F(MessagesTest, CheckCancelTurnsARequestIntoErrorFiftyEight) {
  cancelHookCalls = 0;
  FoundationHooks.CancelCompileHook = [] { ++cancelHookCalls; };

  ErrCode = 0;
  CheckCancel();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(cancelHookCalls, 0);

  CancelFlag = true;
  CheckCancel();
  EXPECT_EQ(ErrCode, kMsgCancelled);
  EXPECT_EQ(cancelHookCalls, 1);
  EXPECT_TRUE(CancelFlag);
}

}  // namespace
