#include "foundation/Handles.h"

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"

namespace detail {

void ReportHandleFailure() {
  MemoryErrorReported = 1;
  ReportOutOfMemory();
}

void ReportMemCheckedFailure() { ReportOutOfMemory(); }

void ReportEmptyHandleDisposed() { ErrorBeep(); }

}  // namespace detail

ListNode::~ListNode() {
  std::unique_ptr<ListNode> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

void FreeNodeList(std::unique_ptr<ListNode>& head) { head.reset(); }
