// The superuser passes every file and folder mode, so a test run as the
// superuser shows what a mode does to a user only in a process that has
// given up that power. For the child of a fork, which then works as user
// "nobody"; a test run by anyone else is already an ordinary user.
#pragma once

#include <grp.h>
#include <unistd.h>

// False when the superuser's power could not be given up.
inline bool BecomeAnOrdinaryUser() {
  if (::geteuid() != 0) return true;
  constexpr gid_t kNobodyGroup = 65534;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() == kNobody;
}
