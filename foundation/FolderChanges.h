// Every change of the process's current folder is counted, whoever makes it:
// ZOL itself, the standard library, or a routine of a user library. The
// program exports its own chdir and fchdir, which the shared libraries bind
// to, so that "is the folder still the one I made current?" is answered
// without a system call, which costs microseconds under some kernels.
#pragma once

#include <atomic>
#include <cstdint>

// Rises with every chdir and fchdir of the process, failed ones included.
// Defined beside the two functions, so that a program that reads it also
// links them.
extern std::atomic<uint64_t> FolderChanges;

inline uint64_t FolderChangeCount() { return FolderChanges.load(std::memory_order_relaxed); }

// Code that makes a folder of its own current and leaves it so from one call
// to the next (a library routine's folder, kept through a solve run) installs
// how the caller's folder comes back. Whoever then works with the user's
// relative file names gives it back first; the borrower sets its folder up
// again at its next call.
void SetBorrowedFolderReturn(void (*giveBack)());
void GiveBackBorrowedFolder();
