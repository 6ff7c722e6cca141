#include "language/SubstanceCopy.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "substances/Allocate.h"

void CopySubstanceList(const TSubstanceObj* source, TSubstanceObj*& copy) {
  TSubstanceObj** link = &copy;
  for (const TSubstanceObj* old = source; old; old = old->Next) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(old->SubstanceCode, obj);
    // The original's constructor already warned when its equation was compiled.
    if (ErrCode < 0) ErrCode = 0;
    if (!obj) {
      if (ErrCode == 0) ErrCode = kMsgOutOfMemory;
      return;
    }
    obj->Token = old->Token;
    obj->SubstanceCode = old->SubstanceCode;
    obj->HelpContext = old->HelpContext;
    obj->NameIndex = old->NameIndex;
    obj->CheckOnly = old->CheckOnly;
    obj->ArgCount = old->ArgCount;
    obj->ArgKind = old->ArgKind;
    obj->Next = nullptr;
    *link = obj;
    link = &obj->Next;
    if (ErrCode > 0) return;
  }
}
