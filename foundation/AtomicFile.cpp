#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"

namespace {

// A file name may take the whole of the system's 255 bytes, which leaves no
// room for the temporary name's dot, process, count and ".tmp": so long a
// name is stood for by its first bytes, a hash of the whole and its
// extension, which still tell the file's temporaries from any other file's.
constexpr size_t kLongestKeptName = 200;
constexpr size_t kKeptNameStart = 64;
constexpr size_t kLongestKeptExtension = 16;

std::string TemporaryKey(const std::string& name) {
  if (name.size() <= kLongestKeptName) return name;
  uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  size_t start = kKeptNameStart;
  // The cut falls before a character, not inside one of UTF-8's.
  while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) --start;
  std::string extension = std::filesystem::path(name).extension().string();
  if (extension.size() > kLongestKeptExtension) extension.clear();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return name.substr(0, start) + "~" + hex + extension;
}

// A temporary name for File: the file's key, the writing process and a
// random part. The process number alone is no guarantee: a temporary left by
// an earlier process of the same number (numbers come round again, and a
// container starts every program under the same few) would stand in the way
// of every save, so the name is made afresh until one is free.
std::filesystem::path TemporaryName(const std::filesystem::path& file) {
  static std::atomic<uint64_t> counter{0};
  uint64_t random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's randomness, the clock and a count still differ
    // from one call to the next.
    random = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ull;
  }
  random ^= counter++;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
  const std::string name = "." + TemporaryKey(file.filename().string()) + "." + std::to_string(::getpid()) + "." + hex + ".tmp";
  return file.parent_path() / name;
}

// Creates a temporary file beside File that no other writer has; the
// descriptor, or -1 with errno set.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  constexpr int kTries = 64;
  for (int tried = 0; tried < kTries; ++tried) {
    temporary = TemporaryName(file);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool AllHexDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The process that wrote Name and the file it was written for, when Name is
// a temporary name; 0 otherwise.
pid_t WriterOfTemporary(const std::string& name, std::string& file) {
  if (!name.starts_with(".") || !name.ends_with(".tmp")) return 0;
  const std::string_view inner = std::string_view(name).substr(1, name.size() - 5);
  const size_t countDot = inner.rfind('.');
  if (countDot == std::string_view::npos || countDot == 0) return 0;
  const size_t pidDot = inner.rfind('.', countDot - 1);
  if (pidDot == std::string_view::npos || pidDot == 0) return 0;
  const std::string_view pid = inner.substr(pidDot + 1, countDot - pidDot - 1);
  if (!AllDigits(pid) || !AllHexDigits(inner.substr(countDot + 1)) || pid.size() > 9) return 0;
  file = std::string(inner.substr(0, pidDot));
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// A write of File that was killed part-way left its temporary file behind.
// Removes each such file of this user's whose process is gone. Those of a
// process still running (another copy of ZOL saving the same file) stay, and
// so do another user's: a shared folder is no licence to delete his files,
// and a process number says nothing across users.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path folder = FolderOf(file);
  const std::string key = TemporaryKey(file.filename().string());
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string target;
    const pid_t writer = WriterOfTemporary(it->path().filename().string(), target);
    if (writer <= 0 || writer == ::getpid() || target != key) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    struct stat status {};
    if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) continue;
    stale.push_back(it->path());
  }
  for (const std::filesystem::path& path : stale) ::unlink(path.c_str());
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = ThePlatform().WriteFileBlock(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself last; a folder that cannot be synced loses nothing
// of what is already written, so its failure is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, int32_t& ioCode,
                         int32_t permissions) {
  return WriteFileAtomically(
      file, [bytes](const AtomicFileWriter& write) { return write(bytes); }, ioCode, permissions);
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::function<bool(const AtomicFileWriter&)>& produce,
                         int32_t& ioCode, int32_t permissions) {
  // A link is followed, so that the link stays and its target changes.
  std::error_code ignored;
  std::filesystem::path target = file;
  if (std::filesystem::is_symlink(file, ignored)) target = std::filesystem::weakly_canonical(file, ignored);

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    // A folder under the name is not a file that happens to be read-only.
    ioCode = IOResultFromErrno(S_ISDIR(old.st_mode) ? EISDIR : EACCES);
    return false;
  }

  RemoveStaleTemporaries(target);
  std::filesystem::path temporary;
  const int descriptor = CreateTemporary(target, temporary);
  if (descriptor < 0) {
    // Creating a file finds nothing missing but the folder it goes into.
    ioCode = errno == ENOENT ? kIOPathNotFound : IOResultFromErrno(errno);
    return false;
  }
  // The mode is set before the rename, so the file never appears without it.
  if (permissions < 0 && existed) permissions = static_cast<int32_t>(old.st_mode & 07777);
  // The producer may go on after a piece failed: the failure's number is
  // kept from that moment.
  int writeError = 0;
  bool ok = produce([descriptor, &writeError](std::string_view piece) {
    if (writeError != 0) return false;
    if (WriteAll(descriptor, piece)) return true;
    writeError = errno != 0 ? errno : EIO;
    return false;
  });
  if (!ok && writeError == 0) writeError = EIO;
  ok = ok && (permissions < 0 || ::fchmod(descriptor, static_cast<mode_t>(permissions)) == 0) &&
       ::fsync(descriptor) == 0;
  int error = ok ? 0 : (writeError != 0 ? writeError : errno);
  if (::close(descriptor) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    ioCode = IOResultFromErrno(error);
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

namespace {

// An advisory lock on a folder, held while it lives. The folder rather than
// the file: the file is replaced under its name, so a lock on it would be
// held on a file that no longer has the name, while the next appender locks
// the new one. A folder that cannot be opened is not locked; the append
// then goes on as a whole-file save. An append takes a moment, so a lock
// held far longer belongs to some other program, which must not hang ZOL:
// after the wait the append fails and says so. The wait is counted on the
// program's clock, which a test can run fast.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    const uint32_t start = ThePlatform().TickCount();
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EINTR) continue;
      // Unsigned, so the difference holds when the tick count wraps.
      const uint32_t waited = ThePlatform().TickCount() - start;
      if (error != EWOULDBLOCK || waited > kLongestWaitMs) {
        refused_ = error == EWOULDBLOCK;
        ::close(descriptor_);
        descriptor_ = -1;
        return;
      }
      ::usleep(2000);
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another holds the lock beyond the wait.
  bool Refused() const { return refused_; }

 private:
  static constexpr uint32_t kLongestWaitMs = 30000;
  int descriptor_;
  bool refused_ = false;
};

}  // namespace

bool AppendFileAtomically(const std::filesystem::path& file, std::string_view bytes, int32_t& ioCode) {
  std::error_code ignored;
  std::filesystem::path target = file;
  if (std::filesystem::is_symlink(file, ignored)) target = std::filesystem::weakly_canonical(file, ignored);
  const FolderLock lock(FolderOf(target));
  if (lock.Refused()) {
    ioCode = IOResultFromErrno(EWOULDBLOCK);
    return false;
  }
  std::string whole;
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0 && !ReadFileBytes(target, whole, ioCode)) return false;
  whole += bytes;
  return WriteFileAtomically(target, whole, ioCode);
}

void RemoveStaleTemporariesBeside(const std::filesystem::path& document) { RemoveStaleTemporaries(document); }
