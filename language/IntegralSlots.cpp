#include "language/IntegralSlots.h"

#include "foundation/MessageIds.h"
#include "language/IntegralNode.h"
#include "language/ProblemData.h"

std::unique_ptr<IntegralNode> InitIntegral() { return std::make_unique<IntegralNode>(); }

std::unique_ptr<IntegralNode> CopyIntegralChain(const IntegralNode* head) {
  std::unique_ptr<IntegralNode> first;
  std::unique_ptr<IntegralNode>* tail = &first;
  for (const IntegralNode* node = head; node; node = node->Next.get()) {
    auto copy = std::make_unique<IntegralNode>();
    copy->IntegralId = node->IntegralId;
    copy->Variable = node->Variable;
    copy->ColumnNumber = node->ColumnNumber;
    copy->FPrev = node->FPrev;
    copy->F = node->F;
    copy->DX = node->DX;
    copy->Sum = node->Sum;
    copy->IsTableIntegral = node->IsTableIntegral;
    copy->Adaptive = node->Adaptive;
    copy->Slot = node->Slot;
    copy->StepCount = node->StepCount;
    copy->ErrorEstimate = node->ErrorEstimate;
    copy->FullStepArea = node->FullStepArea;
    copy->Ordinal = node->Ordinal;
    copy->EvalCount = node->EvalCount;
    copy->OutputCount = node->OutputCount;
    copy->XLast = node->XLast;
    copy->XBefore = node->XBefore;
    copy->FBefore = node->FBefore;
    copy->LastArea = node->LastArea;
    copy->AbsoluteSum = node->AbsoluteSum;
    copy->ErrorSum = node->ErrorSum;
    copy->Estimated = node->Estimated;
    copy->Forced = node->Forced;
    copy->Warned = node->Warned;
    copy->Saved = node->Saved;
    *tail = std::move(copy);
    tail = &(*tail)->Next;
  }
  return first;
}

int32_t CountIntegralSlots(int32_t& count) {
  ProblemWorkRec& work = CurrentProblem->Work;
  work.IntegralCount = 0;
  for (IntegrationSlotRec& slot : work.Slots) slot.IntegralCount = 0;
  int32_t used = 0;
  for (EquationNode* e = CurrentProblem->FirstEquation.get(); e; e = e->Next.get()) {
    for (IntegralNode* node = e->Integrals.get(); node; node = node->Next.get()) {
      if (node->IsTableIntegral) continue;
      int32_t slot = 0;
      for (int32_t s = 1; s <= used; ++s)
        if (work.Slots[s - 1].Variable == node->Variable) slot = s;
      if (slot == 0) {
        if (used == kMaxIntegrationSlots) {
          ErrParam[1] = std::to_string(kMaxIntegrationSlots);
          ErrCode = kMsgTooManyIntegrationVariables;
          count = work.IntegralCount = 0;
          return 0;
        }
        slot = ++used;
        work.Slots[slot - 1].Variable = node->Variable;
      }
      IntegrationSlotRec& s = work.Slots[slot - 1];
      node->Ordinal = ++s.IntegralCount;
      node->Slot = slot;
    }
  }
  count = work.IntegralCount = used;
  return used;
}
