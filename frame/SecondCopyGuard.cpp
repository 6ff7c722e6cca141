#include "frame/SecondCopyGuard.h"

#include <cerrno>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "foundation/ProgramFolders.h"
#include "frame/CommandServer.h"
#include "frame/MainWindowState.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kLastCopyNumber = 10;

std::string CopyLockName(int32_t copyNumber) {
  return copyNumber <= 1 ? std::string("ZOLApp") : "ZOLApp(" + std::to_string(copyNumber) + ")";
}

// Every name a copy may hold.
std::vector<std::string> AllLockNames() {
  std::vector<std::string> names;
  for (int32_t n = 1; n <= kLastCopyNumber; ++n) {
    names.push_back(CopyLockName(n));
    names.push_back(CommandServerName(n));
  }
  return names;
}

}  // namespace

namespace {

// The system holds a socket's name in a field of fixed size (108 bytes with
// its closing NUL), and a copy binds its socket by the full name: in a folder
// too deep for the longest socket name no copy could serve at all.
bool SocketNamesFit(const std::filesystem::path& folder) {
  return (folder / CommandServerName(kLastCopyNumber)).string().size() < sizeof(sockaddr_un{}.sun_path);
}

}  // namespace

std::filesystem::path NamedLockFolder() {
  // A relative runtime folder is no folder of the user's session: the
  // base-directory rules have it ignored. The folder is always named in full,
  // for the socket's name is taken relative to the temporary folder
  // otherwise, outside the folder that was checked.
  const std::filesystem::path own = "zol-" + std::to_string(getuid());
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, error) &&
      SocketNamesFit(std::filesystem::path(runtime) / "zol"))
    return std::filesystem::path(runtime) / "zol";
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (!error) temporary = std::filesystem::absolute(temporary, error);
  if (error || !temporary.is_absolute() || !SocketNamesFit(temporary / own)) temporary = "/tmp";
  return temporary / own;
}

SecondCopyGuard::SecondCopyGuard(std::filesystem::path folder) : folder_(std::move(folder)) {}

SecondCopyGuard::~SecondCopyGuard() {
  for (const HeldName& held : held_) ThePlatform().CloseNamedLock(held.handle);
  // Files left by every copy that ever ran would pile up in the folder.
  if (!folder_.empty()) ThePlatform().RemoveUnheldNamedLocks(folder_, AllLockNames());
}

bool SecondCopyGuard::Open(const std::string& name) {
  bool existed = false;
  // Without a private folder the copy takes no lock and counts as the first.
  if (folder_.empty()) return false;
  const int32_t handle = ThePlatform().OpenNamedLock(folder_, name, existed);
  if (handle >= 0) held_.push_back({name, handle});
  return existed;
}

void SecondCopyGuard::Renew() {
  if (folder_.empty()) return;
  for (HeldName& held : held_) {
    std::error_code error;
    if (std::filesystem::exists(folder_ / (held.name + ".lock"), error) || error) continue;
    bool existed = false;
    const int32_t handle = ThePlatform().OpenNamedLock(folder_, held.name, existed);
    if (handle < 0) continue;
    ThePlatform().CloseNamedLock(held.handle);
    held.handle = handle;
  }
}

bool SecondCopyGuard::CheckOtherInstances(bool multipleCopies, const AskFn& ask) {
  MainWindowState.WindowTitle = "ZOL";
  MainWindowState.NoMultWarning = false;
  copy_ = 1;
  // What copies that crashed left.
  if (!folder_.empty()) ThePlatform().RemoveUnheldNamedLocks(folder_, AllLockNames());
  if (multipleCopies) return true;

  const bool firstTaken = Open(CopyLockName(1));
  if (!firstTaken) return true;
  // When every number is taken the copy is called number 2.
  int32_t copy = 2;
  bool taken = true;
  for (int32_t n = 2; n <= kLastCopyNumber && taken; ++n) {
    taken = Open(CopyLockName(n));
    if (!taken) copy = n;
  }

  if (!std::filesystem::exists(ReadableUserFilePath("ZOL.NWM"))) {
    bool dontAskAgain = false;
    const bool start = ask(dontAskAgain);
    MainWindowState.NoMultWarning = dontAskAgain;
    if (!start) return false;
  }
  copy_ = copy;
  MainWindowState.WindowTitle = "ZOL(" + std::to_string(copy) + ")";
  return true;
}

std::string SecondCopyGuard::ClaimServerName() {
  claimFailure_ = 0;
  if (folder_.empty()) return {};
  for (int32_t n = copy_; n <= kLastCopyNumber; ++n) {
    const std::string name = CommandServerName(n);
    bool existed = false;
    errno = 0;
    const int32_t handle = ThePlatform().OpenNamedLock(folder_, name, existed);
    if (handle < 0) {
      claimFailure_ = errno;
      return {};
    }
    if (!existed) {
      held_.push_back({name, handle});
      return name;
    }
    ThePlatform().CloseNamedLock(handle);
  }
  return {};
}
