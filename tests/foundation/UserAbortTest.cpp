#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class UserAbortTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    RunState.LastCursorSwitch = static_cast<int32_t>(platform.clock);
  }
  void TearDown() override { ResetFoundationState(); }

  ScriptPlatform platform;
};

TEST_F(UserAbortTest, PollsTheKeyboardAtMostEveryQuarterSecond) {
  CheckUserAbort();
  EXPECT_EQ(platform.keyPolls, 1);
  platform.AdvanceClock(100);
  CheckUserAbort();
  EXPECT_EQ(platform.keyPolls, 1);
  platform.AdvanceClock(149);
  CheckUserAbort();
  EXPECT_EQ(platform.keyPolls, 1);
  platform.AdvanceClock(1);
  CheckUserAbort();
  EXPECT_EQ(platform.keyPolls, 2);
}

TEST_F(UserAbortTest, PollsAtOnceWhenTheClockWentBack) {
  CheckUserAbort();
  platform.clock -= 10000;
  CheckUserAbort();
  EXPECT_EQ(platform.keyPolls, 2);
}

TEST_F(UserAbortTest, OnlyEscKeyDownCancels) {
  struct Case {
    const char* name;
    bool queued, keyDown, isEscape, cancelBefore;
    bool cancels;
  };
  const Case cases[] = {
      {"Esc down", true, true, true, false, true},
      {"Esc up", true, false, true, false, false},
      {"other key down", true, true, false, false, false},
      {"no key", false, false, false, false, false},
      {"Abort button before the poll", false, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFoundationState();
    platform.keyMessages.clear();
    if (c.queued) platform.QueueKeyMessage(c.keyDown, c.isEscape);
    CancelFlag = c.cancelBefore;
    CheckUserAbort();
    EXPECT_EQ(CancelFlag, c.cancels);
    EXPECT_EQ(ErrCode, c.cancels ? 58 : 0);
    EXPECT_TRUE(platform.keyMessages.empty());
  }
}

TEST_F(UserAbortTest, TakesOneKeyMessagePerPoll) {
  platform.QueueKeyMessage(true, false);
  platform.QueueKeyMessage(false, false);
  platform.QueueKeyMessage(true, true);
  for (int poll = 1; poll <= 2; ++poll) {
    CheckUserAbort();
    platform.AdvanceClock(250);
    EXPECT_FALSE(CancelFlag) << "poll " << poll;
  }
  EXPECT_EQ(platform.keyMessages.size(), 1u);
  CheckUserAbort();
  EXPECT_TRUE(CancelFlag);
  EXPECT_EQ(ErrCode, 58);
}

TEST_F(UserAbortTest, BusyCursorShowsHourglassFiveSecondsAndAlternateOne) {
  struct Step {
    uint32_t advance;
    bool alternate;
  };
  // Times after the last switch; a switch needs strictly more than the period.
  const Step steps[] = {{5000, false}, {250, true}, {1000, true}, {250, false}, {4750, false}, {500, true}};
  platform.busyCursor = true;
  for (const Step& step : steps) {
    platform.AdvanceClock(step.advance);
    CheckUserAbort();
    EXPECT_TRUE(platform.busyCursor);
    EXPECT_EQ(platform.alternateBusyCursor, step.alternate) << "at " << platform.clock;
    EXPECT_EQ(RunState.BusyCursorShown, step.alternate);
  }
}

TEST_F(UserAbortTest, KeyStateTestsAskForTheirOwnKey) {
  platform.ctrlDown = true;
  EXPECT_TRUE(CtrlKeyDown());
  EXPECT_FALSE(ShiftKeyDown());
  EXPECT_FALSE(EscKeyDown());
  platform.ctrlDown = false;
  platform.shiftDown = true;
  EXPECT_FALSE(CtrlKeyDown());
  EXPECT_TRUE(ShiftKeyDown());
  platform.shiftDown = false;
  platform.escDown = true;
  EXPECT_TRUE(EscKeyDown());
  EXPECT_FALSE(CtrlKeyDown());
}

}  // namespace
