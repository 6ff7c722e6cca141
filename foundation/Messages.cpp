#include "foundation/Messages.h"

#include "foundation/Globals.h"
#include "resources/MessageIds.h"

void CheckCancel() {
  if (CancelFlag) ErrCode = kMsgCancelled;
}
