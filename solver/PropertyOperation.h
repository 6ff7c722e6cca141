// One operation of a substance object, chosen by the property function's
// token: what a property call does once its object and arguments are known.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "substances/SubstanceObj.h"

// The operation of property token Token (with SubCode in the tokens that
// several functions share) on Obj; ErrCode 9 for a token that names none.
Extended CallPropertyOperation(TSubstanceObj& obj, int32_t token, int32_t subCode, const TPropArgs& args);
