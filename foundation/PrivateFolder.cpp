#include "foundation/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Why the folder Parent, that Folder lies in, lets another user take Folder's
// place; empty when it does not. The system's folders (root's) are trusted as
// the system is, and a folder its group or everybody may write is safe only
// with the sticky bit, which keeps each user's hands off the others' names.
std::string ForeignParentFault(const std::string& parent, const struct stat& status) {
  if (status.st_uid != getuid() && status.st_uid != 0) return parent + " belongs to another user";
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
    return parent + " may be written by other users";
  }
  return {};
}

}  // namespace

bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why) {
  const std::string name = folder.string();
  const std::string parent = folder.parent_path().string();
  struct stat above {};
  if (!parent.empty() && ::stat(parent.c_str(), &above) == 0) {
    why = ForeignParentFault(parent, above);
    if (!why.empty()) return false;
  }
  if (::mkdir(name.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) {
    why = name + " cannot be made: " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0) {
    why = name + " cannot be examined: " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    why = name + " is not a folder";
  } else if (status.st_uid != getuid()) {
    why = name + " belongs to another user";
  } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = name + " may be written by other users";
  } else {
    return true;
  }
  return false;
}
