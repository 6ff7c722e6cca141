// The substance objects of a copied equation: one new object per object of
// the original, of the same substance, with the call's fields copied and
// linked in the same order, so that each copy is replaced and freed on its own.
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/EquationCopy.h"
#include "language/ProblemData.h"
#include "real_fluids/Allocate.h"

void CopySubstanceObjects(EquationNode& copy, const EquationNode& original) {
  TSubstanceObj** link = &copy.Substances;
  while (*link) link = &(*link)->Next;
  for (const TSubstanceObj* old = original.Substances; old; old = old->Next) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(old->SubstanceCode, obj);
    // The original's constructor warned when its equation was compiled.
    if (ErrCode < 0) ErrCode = 0;
    if (!obj) {
      if (ErrCode == 0) ErrCode = kMsgOutOfMemory;
      return;
    }
    CopyPropertyCall(*obj, *old);
    obj->SubstanceCode = old->SubstanceCode;
    obj->HelpContext = old->HelpContext;
    obj->NameIndex = old->NameIndex;
    obj->Next = nullptr;
    *link = obj;
    link = &obj->Next;
    if (ErrCode > 0) return;
  }
}
