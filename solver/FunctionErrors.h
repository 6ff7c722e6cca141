// How the built-in functions of the evaluator raise their errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/MessageIds.h"

// Sets the pending error: ErrCode := Code, %%1 := Param1 (cut to the length of
// a message argument) and the help topic of the next message box.
void RaiseFunctionError(int32_t code, std::string_view param1 = {}, int32_t helpContext = 0);
