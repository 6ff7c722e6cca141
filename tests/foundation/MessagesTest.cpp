#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "platform/script/ScriptPlatform.h"
#include "resources/MessageTable.h"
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
        PlaceholderCase{"ArgumentCutTo120", kMsgUnexpectedIOError, {k120 + "bbb"},
                        "Unexpected I/O error: number " + k120},
        PlaceholderCase{"ResultCutTo255", 52, {k120, k120, k120, k120},
                        ("The guess value for " + k120 + " (" + k120 + ") is not").substr(0, 255)}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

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
