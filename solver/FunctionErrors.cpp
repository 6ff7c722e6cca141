#include "solver/FunctionErrors.h"

#include "foundation/Globals.h"

void RaiseFunctionError(int32_t code, std::string_view param1, int32_t helpContext) {
  ErrCode = code;
  ErrParam[1] = std::string(param1);
  HelpContextId = helpContext;
}
