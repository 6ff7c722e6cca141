#include "foundation/StringValues.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "resources/MessageTable.h"

std::string GetStringConst(int32_t value) {
  if (value >= 1 && static_cast<size_t>(value) <= StringConstList.size())
    return StringConstList[static_cast<size_t>(value) - 1];
  ErrCode = kMsgStringIndexRange;
  MessageText = FindMessage(kMsgStringIndexRange);
  return "??";
}
