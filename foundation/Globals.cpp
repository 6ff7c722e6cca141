#include "foundation/Globals.h"

void ResetFoundationState() {
  ErrCode = 0;
  for (auto& param : ErrParam) param.clear();
  MessageText.clear();
  HelpContextId = 0;
  CancelFlag = false;
  LastBeepTime = 0;
  DecimalSeparator = '.';
  ArgSeparator = ',';
  EquationSeparator = ';';
  SourceDecimalSeparator = '.';
  AutoFormatDigits = 4;
  DefaultDisplayFormat = 3 + 256 * 4;
  MemoryErrorReported = 0;
  StringConstList.assign(1, "??");
  SearchDirList.clear();
  LastAbortPoll = -999;
  BusyCursorShown = false;
  LastCursorSwitch = 0;
}
