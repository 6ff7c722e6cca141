#include "real_fluids/Allocate.h"

#include <new>

#include "real_fluids/SubstanceTypes.h"
#include "substances/SubstanceFactorySeam.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

void AllocateSubstance(int32_t Code, TSubstanceObj*& Obj) {
  Obj = SubstanceFactoryOverride ? SubstanceFactoryOverride(Code) : ConstructSubstance(Code);
  if (Obj == nullptr) return;
  Obj->SubstanceCode = Code;
  const bool builtIn = Code <= kLastBuiltinSubstance && Code < static_cast<int32_t>(SubstanceTable.size());
  Obj->HelpContext = builtIn ? SubstanceTable[Code].HelpContext : 0;
  Obj->Next = nullptr;
}

void CopyPropertyCall(TSubstanceObj& To, const TSubstanceObj& From) {
  To.Token = From.Token;
  To.ArgCount = From.ArgCount;
  To.ArgKind = From.ArgKind;
  To.CheckOnly = From.CheckOnly;
}
