#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The most links one name may pass through, as the kernel counts them.
constexpr int kMostLinks = 40;

// Whether the kernel, guarding links, would refuse to follow Link in Folder:
// a folder that everybody may write and whose sticky bit is set is where
// another user can leave a link for this one to follow, so only links of
// the user's own or of the folder's owner are followed there.
bool LinkIsUntrusted(const struct stat& link, const struct stat& folder) {
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & kShared) != kShared) return false;
  return link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// The file that writing File reaches: the links on its way are followed here
// rather than by the kernel, since the file is replaced by a rename onto
// what they name, and each is held to the kernel's rule for links in shared
// folders, which a rename onto the resolved name would otherwise go round.
// A name without links stays as given. False with the error number in IoCode
// for a link refused or a loop of links.
bool ResolveForWriting(const std::filesystem::path& file, std::filesystem::path& target, int32_t& ioCode) {
  // Done is the part walked so far, free of links; empty stands for the
  // current folder.
  std::filesystem::path done = file.is_absolute() ? file.root_path() : std::filesystem::path();
  std::vector<std::filesystem::path> left;  // the names still to walk, the next last
  for (const std::filesystem::path& part : file.relative_path()) left.push_back(part);
  std::reverse(left.begin(), left.end());
  int links = 0;
  while (!left.empty()) {
    const std::filesystem::path part = std::move(left.back());
    left.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Done holds no link, so its parent is the folder the kernel reaches.
      if (done.empty() || done.filename() == "..") done /= "..";
      else if (done != done.root_path()) done = done.parent_path();
      continue;
    }
    const std::filesystem::path next = done / part;
    struct stat status {};
    if (::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      done = next;
      continue;
    }
    struct stat folder {};
    if (::stat(done.empty() ? "." : done.c_str(), &folder) == 0 && LinkIsUntrusted(status, folder)) {
      ioCode = kIOUntrustedLink;
      return false;
    }
    std::error_code error;
    const std::filesystem::path named = std::filesystem::read_symlink(next, error);
    if (error || ++links > kMostLinks) {
      ioCode = IOResultFromErrno(error ? error.value() : ELOOP);
      return false;
    }
    if (named.is_absolute()) done = named.root_path();
    const std::filesystem::path namedParts = named.relative_path();
    const std::vector<std::filesystem::path> parts(namedParts.begin(), namedParts.end());
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) left.push_back(*it);
  }
  target = links == 0 ? file : done;
  return true;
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
  std::filesystem::path target;
  if (!ResolveForWriting(file, target, ioCode)) return false;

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

// An advisory lock on the file appended to, held while it lives. The file,
// not its folder: a folder that others may write into need not be readable
// (mode 0333), and could then not be opened to be locked, while a file that
// may be appended to can always be opened for writing. Each append replaces
// the file under its name, so the lock is taken on whatever the name holds
// and taken afresh when the name has moved on meanwhile (the appender before
// renamed its file over it): only the holder of the lock on the file that
// bears the name may replace it. A missing file is made, empty, to be
// locked. An append takes a moment, so a lock held far longer belongs to
// some other program, which must not hang ZOL: after the wait the append
// fails and says so. The wait is counted on the program's clock, which a
// test can run fast.
class AppendLock {
 public:
  explicit AppendLock(const std::filesystem::path& file) : file_(file) { Take(); }
  ~AppendLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

  // The locked file open for writing, or -1 with the reason in Error.
  int Descriptor() const { return descriptor_; }
  int Error() const { return error_; }

  // A failed append takes away the empty file it made to lock.
  void RemoveIfMade() const {
    struct stat held {};
    struct stat named {};
    if (made_ && ::fstat(descriptor_, &held) == 0 && held.st_size == 0 && ::lstat(file_.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      ::unlink(file_.c_str());
    }
  }

 private:
  void Take() {
    const uint32_t start = ThePlatform().TickCount();
    for (;;) {
      made_ = false;
      // Not blocking, so that a FIFO under the name is refused instead of
      // waiting for a reader.
      descriptor_ = ::open(file_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (descriptor_ < 0 && errno == ENOENT) {
        descriptor_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        made_ = descriptor_ >= 0;
        if (descriptor_ < 0 && errno == EEXIST) continue;  // another appender made it first
        // Making a file finds nothing missing but the folder it goes into.
        if (descriptor_ < 0 && errno == ENOENT) return Fail(ENOTDIR);
      }
      if (descriptor_ < 0) return Fail(errno == ENXIO ? EACCES : errno);
      struct stat held {};
      if (::fstat(descriptor_, &held) != 0) return Fail(errno);
      if (!S_ISREG(held.st_mode)) return Fail(S_ISDIR(held.st_mode) ? EISDIR : EACCES);
      while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        // Unsigned, so the difference holds when the tick count wraps.
        const uint32_t waited = ThePlatform().TickCount() - start;
        if (error != EWOULDBLOCK || waited > kLongestWaitMs) return Fail(error);
        ::usleep(2000);
      }
      struct stat named {};
      if (::lstat(file_.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return;
      ::close(descriptor_);
    }
  }
  void Fail(int error) {
    error_ = error;
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

  static constexpr uint32_t kLongestWaitMs = 30000;
  const std::filesystem::path file_;
  int descriptor_ = -1;
  int error_ = 0;
  bool made_ = false;
};

// Whether a temporary file can be made in Folder to replace a file there.
bool FolderTakesNewFiles(const std::filesystem::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES;
}

// Adds Bytes at the end of the open file Descriptor, where the folder takes
// no temporary file to replace it whole. A write that fails part-way is
// taken back, so the file keeps what it held.
bool AppendInPlace(int descriptor, std::string_view bytes, int32_t& ioCode) {
  const off_t end = ::lseek(descriptor, 0, SEEK_END);
  if (end < 0) {
    ioCode = IOResultFromErrno(errno);
    return false;
  }
  if (WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0) return true;
  ioCode = IOResultFromErrno(errno != 0 ? errno : EIO);
  if (::ftruncate(descriptor, end) == 0) ::fsync(descriptor);
  return false;
}

}  // namespace

bool AppendFileAtomically(const std::filesystem::path& file, std::string_view bytes, int32_t& ioCode) {
  std::filesystem::path target;
  if (!ResolveForWriting(file, target, ioCode)) return false;
  const AppendLock lock(target);
  if (lock.Descriptor() < 0) {
    ioCode = IOResultFromErrno(lock.Error());
    return false;
  }
  bool ok = false;
  if (!FolderTakesNewFiles(FolderOf(target))) {
    ok = AppendInPlace(lock.Descriptor(), bytes, ioCode);
  } else {
    std::string whole;
    ok = ReadFileBytes(target, whole, ioCode);
    if (ok) {
      whole += bytes;
      ok = WriteFileAtomically(target, whole, ioCode);
    }
  }
  if (!ok) lock.RemoveIfMade();
  return ok;
}

void RemoveStaleTemporariesBeside(const std::filesystem::path& document) { RemoveStaleTemporaries(document); }
