#include "foundation/FolderChanges.h"

#include <sys/syscall.h>
#include <unistd.h>

std::atomic<uint64_t> FolderChanges{0};

namespace {

void (*GiveBack)() = nullptr;

}  // namespace

void SetBorrowedFolderReturn(void (*giveBack)()) { GiveBack = giveBack; }

void GiveBackBorrowedFolder() {
  if (GiveBack) GiveBack();
}

// These stand in for the C library's: the linker exports them from the
// program, so that every shared library's calls come here. The system call
// itself is made directly; the count rises first, so a change is never
// missed by a check that follows it.
extern "C" int chdir(const char* path) {
  FolderChanges.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(::syscall(SYS_chdir, path));
}

extern "C" int fchdir(int fd) {
  FolderChanges.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(::syscall(SYS_fchdir, fd));
}
