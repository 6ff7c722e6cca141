// Blocks of problem data reached through handles. A handle is the one owner of
// its block; records that grow are reached through their owner, so everyone
// sees the block where it is now. What stays of the old habit is the report of
// a failed allocation, which the user sees as message 75.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Messages.h"

template <class T>
using Handle = std::unique_ptr<T>;

namespace detail {
// The reports of NewHandle, GetMemChecked and DisposeHandle.
void ReportHandleFailure();
void ReportMemCheckedFailure();
void ReportEmptyHandleDisposed();
}  // namespace detail

// A T built from Args behind a new handle: a record, or a container sized by
// its arguments (NewHandle<std::vector<int16_t>>(14001) for a name table).
// MemoryErrorReported is 0 before the allocation; when it fails it is 1,
// ErrCode is 75, message 75 has been shown and the handle is empty.
template <class T, class... Args>
Handle<T> NewHandle(Args&&... args) {
  MemoryErrorReported = 0;
  try {
    return std::make_unique<T>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a container asked for more than it can hold
  }
  detail::ReportHandleFailure();
  return nullptr;
}

// Frees the block and leaves the handle empty. A handle that holds nothing
// (disposed already) only sounds the error beep.
template <class T>
void DisposeHandle(Handle<T>& handle) {
  if (!handle) detail::ReportEmptyHandleDisposed();
  handle.reset();
}

// A work array of Count value-initialised elements, without a handle. When it
// cannot be allocated, message 75 is shown, ErrCode is 75 and the array is
// empty.
template <class T>
std::vector<T> GetMemChecked(size_t count) {
  try {
    return std::vector<T>(count);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  detail::ReportMemCheckedFailure();
  return {};
}

// Replaces V by Count value-initialised elements; false, with V unchanged,
// after the report of GetMemChecked.
template <class T>
bool ReplaceWithChecked(std::vector<T>& v, size_t count) {
  std::vector<T> fresh = GetMemChecked<T>(count);
  if (fresh.size() != count) return false;
  v = std::move(fresh);
  return true;
}

// Runs Command, a whole command of the user's; memory that runs out
// anywhere inside it ends the command with message 75 (ReportOutOfMemory)
// instead of ending the program. False when it did.
template <class Command>
bool WithinMemory(Command&& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a container asked for more than it can hold
  }
  ReportOutOfMemory();
  return false;
}

// A node of the evaluator's value lists.
struct ListNode {
  Extended value = 0;
  std::unique_ptr<ListNode> next;
  uint8_t flag = 0;

  ListNode() = default;
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;
  // Frees the rest of the list one node at a time: a recursive chain of
  // destructors would run out of stack on a long list.
  ~ListNode();
};

// Frees every node of the list that Head starts and leaves Head empty.
void FreeNodeList(std::unique_ptr<ListNode>& head);
