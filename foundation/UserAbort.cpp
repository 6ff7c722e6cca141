#include "foundation/UserAbort.h"

#include <cstdint>
#include <cstdlib>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/SolverSettings.h"
#include "platform/Platform.h"

namespace {

constexpr int64_t kPollInterval = 250;
constexpr int64_t kHourglassTime = 5000;
constexpr int64_t kAlternateCursorTime = 1000;

// The poll times are kept as int32 but hold the bits of the unsigned tick
// count; reading them back as unsigned keeps the difference small once the
// tick count passes 2^31 ms (about 25 days after boot), where a signed read
// would make every call look at the keyboard.
int64_t TicksSince(uint32_t now, int32_t then) {
  return static_cast<int64_t>(now) - static_cast<int64_t>(static_cast<uint32_t>(then));
}

int32_t AsStoredTick(uint32_t tick) { return static_cast<int32_t>(tick); }

}  // namespace

bool CtrlKeyDown() { return ThePlatform().KeyIsDown(PlatformKey::Control); }

bool ShiftKeyDown() { return ThePlatform().KeyIsDown(PlatformKey::Shift); }

bool EscKeyDown() { return ThePlatform().KeyIsDown(PlatformKey::Escape); }

void CheckUserAbort() {
  Platform& platform = ThePlatform();
  uint32_t now = platform.TickCount();
  // The absolute value lets a clock that wrapped poll at once instead of
  // waiting 49 days.
  if (std::llabs(TicksSince(now, RunState.LastAbortPoll)) < kPollInterval) return;

  // Only one message is taken and none is dispatched, so no window redraws and
  // no command starts in the middle of a calculation; keys typed meanwhile are
  // dropped, one per poll.
  KeyMessageRec key = platform.TakeKeyMessage();
  if (key.present && key.keyDown && key.isEscape) CancelFlag = true;

  // Five seconds of hourglass, then one second of the alternate cursor, in turn.
  if (RunState.BusyCursorShown && TicksSince(now, RunState.LastCursorSwitch) > kAlternateCursorTime) {
    platform.SetBusyCursor(true);
    RunState.LastCursorSwitch = AsStoredTick(now);
    RunState.BusyCursorShown = false;
  } else if (!RunState.BusyCursorShown && TicksSince(now, RunState.LastCursorSwitch) > kHourglassTime) {
    platform.ShowAlternateBusyCursor();
    RunState.LastCursorSwitch = AsStoredTick(now);
    RunState.BusyCursorShown = true;
  }

  CheckCancel();
  RunState.LastAbortPoll = AsStoredTick(platform.TickCount());
}

bool TimeLimitPassed(uint32_t start, int32_t limitSeconds) {
  const uint32_t elapsed = ThePlatform().TickCount() - start;
  return static_cast<int64_t>(elapsed) > static_cast<int64_t>(limitSeconds) * 1000;
}

bool CalculationMustStop(uint32_t start) {
  // Keys and clicks reach the program only while its events are read, which
  // the box's redraw does; a single long evaluation (the loop of a procedure,
  // the steps of an integral) may draw nowhere else, and Esc or Abort would
  // go unseen until the time limit.
  ReportProgress();
  CheckUserAbort();
  // The Abort button may have been clicked since the last poll.
  CheckCancel();
  if (ErrCode > 0) return true;
  if (!TimeLimitPassed(start, StopCriteria.Elapsed)) return false;
  ErrCode = kMsgTimeLimit;
  return true;
}

bool CalculationMustStop() { return CalculationMustStop(ProgressTimes.ProgressTick); }
