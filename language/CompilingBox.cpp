#include "language/CompilingBox.h"

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/DriverWindows.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"

void ShowCompilingBox() {
  CompileState.CompilingBoxShown = true;
  TheDriverWindows().ShowCompilingBox(true);
  UpdateCompilingBox(0);
}

void HideCompilingBox() {
  if (!CompileState.CompilingBoxShown) return;
  CompileState.CompilingBoxShown = false;
  TheDriverWindows().ShowCompilingBox(false);
}

void UpdateCompilingBox(int32_t number) {
  Platform& platform = ThePlatform();
  DriverWindows& windows = TheDriverWindows();
  ProgressTimes.LastDisplayTick = platform.TickCount();
  windows.ShowCompilingLine(number);
  // The Abort button has no handler of its own: its click, or a key, is
  // taken out of the queue here, before the pending messages run.
  const bool abort = windows.TakeCompilingBoxAbort();
  platform.ProcessPendingEvents();
  if (ErrCode == 0 && abort) CancelFlag = true;
  if (CancelFlag) {
    ErrCode = kMsgCancelled;
    if (CurrentProblem) CurrentProblem->LastEquation = nullptr;
  }
}
