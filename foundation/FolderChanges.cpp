#include "foundation/FolderChanges.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<uint64_t> changes{0};

}  // namespace

uint64_t FolderChangeCount() { return changes.load(std::memory_order_relaxed); }

// These stand in for the C library's: the linker exports them from the
// program, so that every shared library's calls come here. The system call
// itself is made directly; the count rises first, so a change is never
// missed by a check that follows it.
extern "C" int chdir(const char* path) {
  changes.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(::syscall(SYS_chdir, path));
}

extern "C" int fchdir(int fd) {
  changes.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(::syscall(SYS_fchdir, fd));
}
