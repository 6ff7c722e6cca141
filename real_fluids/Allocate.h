// The substance factory: objects for substance codes, and the call that a
// replacement object takes over.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "substances/SubstanceObj.h"

// A new object for substance code Code (0 to 139) in Obj, with SubstanceCode
// Code, HelpContext the table entry's for built-in codes (0 for files) and
// Next nullptr. Obj is nullptr only when no object could be made. A
// constructor may leave ErrCode set (an unreadable file, or a warning); the
// object is returned all the same and the caller deals with the code.
void AllocateSubstance(int32_t Code, TSubstanceObj*& Obj);

// Gives To the call of From: its function token, its argument count and
// kinds, and whether it is the compiler's trial.
void CopyPropertyCall(TSubstanceObj& To, const TSubstanceObj& From);
