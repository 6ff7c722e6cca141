#include "foundation/StackRoom.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"

namespace {

struct StackBoundsRec {
  bool read = false;
  uintptr_t low = 0;   // the lowest address the stack may reach
  uintptr_t high = 0;  // its top
};

// Read once per thread: for the main thread the library looks the stack up
// in the process's map and takes its size from the stack limit.
thread_local StackBoundsRec bounds;

const StackBoundsRec& Bounds() {
  if (bounds.read) return bounds;
  bounds.read = true;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return bounds;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &low, &size) == 0 && low != nullptr && size > 0) {
    bounds.low = reinterpret_cast<uintptr_t>(low);
    bounds.high = bounds.low + size;
  }
  pthread_attr_destroy(&attr);
  return bounds;
}

}  // namespace

size_t StackBytesLeft() {
  const StackBoundsRec& b = Bounds();
  // The frame itself, not the address of a local: a sanitizer may keep
  // locals elsewhere.
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (b.high == 0 || here <= b.low || here > b.high) return std::numeric_limits<size_t>::max();
  return here - b.low;
}

size_t StackSize() {
  const StackBoundsRec& b = Bounds();
  // The main thread's stack is what "ulimit -s" gave the process, of which
  // the program's arguments and environment take the top.
  rlimit limit{};
  if (gettid() == getpid() && getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur >= b.high - b.low)
    return limit.rlim_cur;
  return b.high - b.low;
}

bool RoomToNest() {
  if (StackBytesLeft() >= kNestingReserve) return true;
  ErrParam[1] = std::to_string(StackSize() / 1024);
  ErrCode = kMsgNestedTooDeep;
  return false;
}
