// The verdicts of the library probe kept from one start to the next.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "foundation/AtomicFile.h"
#include "foundation/PrivateFolder.h"
#include "foundation/Sha256.h"
#include "foundation/SharedLibraryCheck.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

// The first line of a verdict file; a change of what the probe does to a
// library changes it, so that verdicts of the old probe are not trusted.
constexpr char kVerdictHeader[] = "ZOL library probe 1\n";
// A verdict file is a few lines; anything longer is not one.
constexpr size_t kLongestVerdict = 1024;

// The digest of File's bytes; false when it is no plain file that can be
// read (the probe then says why).
bool ContentDigest(const fs::path& file, std::string& digest) {
  int32_t ioCode = 0;
  const int descriptor = OpenRegularFile(file, ioCode);
  if (descriptor < 0) return false;
  Sha256 hash;
  bool read = true;
  for (char buffer[65536];;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read = false;
    if (got <= 0) break;
    hash.Update(std::string_view(buffer, static_cast<size_t>(got)));
  }
  ::close(descriptor);
  if (read) digest = HexDigits(hash.Finish());
  return read;
}

// Whether File holds exactly Text and is this user's own, private, plain
// file; a link is not followed.
bool HoldsVerdict(const fs::path& file, const std::string& text) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status {};
  std::string held;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid() &&
      (status.st_mode & 077) == 0) {
    char buffer[kLongestVerdict + 1];
    for (;;) {
      const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      held.append(buffer, static_cast<size_t>(got));
      if (held.size() > kLongestVerdict) break;
    }
  }
  ::close(descriptor);
  return held == text;
}

// Makes the missing folders of Folder's path, each private as the base
// directory rules ask; whether Folder now exists.
bool MakeMissingFolders(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeMissingFolders(folder.parent_path())) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

fs::path ProbeVerdictFolder() {
  // Relative names are ignored, as the base directory rules say.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return fs::path(cache) / "zol";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".cache" / "zol";
  return {};
}

SharedLibraryFault ProbeSharedLibraryOnce(const fs::path& file, const LibraryExercise& exercise,
                                          std::string_view exerciseName, std::string& reason, int seconds) {
  // The look at the headers costs next to nothing and may have learnt to
  // refuse more since a verdict was kept: what it refuses the probe cannot
  // vouch for, as a fault outside the library depends on where it is mapped.
  const SharedLibraryFault damaged = CheckSharedLibraryFile(file);
  if (damaged != SharedLibraryFault::None) {
    reason = SharedLibraryFaultText(damaged);
    return damaged;
  }
  std::string digest;
  const fs::path folder = ProbeVerdictFolder();
  std::string why;
  const bool kept = !folder.empty() && ContentDigest(file, digest) && MakeMissingFolders(folder.parent_path()) &&
                    MakePrivateFolder(folder, why);
  if (!kept) return ProbeSharedLibrary(file, exercise, reason, seconds);

  const std::string text =
      std::string(kVerdictHeader) + "content " + digest + "\nexercise " + std::string(exerciseName) + "\npassed\n";
  const fs::path verdict = folder / ("library-" + Sha256Hex(text));
  if (HoldsVerdict(verdict, text)) {
    reason.clear();
    return SharedLibraryFault::None;
  }
  const SharedLibraryFault fault = ProbeSharedLibrary(file, exercise, reason, seconds);
  if (fault != SharedLibraryFault::None) return fault;
  // Whatever held the name did not hold the verdict; a link among it would
  // have the verdict written where it points. A verdict that cannot be
  // written costs the probe again at the next start.
  ::unlink(verdict.c_str());
  int32_t ioCode = 0;
  WriteFileAtomically(verdict, text, ioCode, 0600);
  return fault;
}

void* LoadProbedLibrary(const fs::path& file, std::string& reason, const LibraryExercise& exercise,
                        std::string_view exerciseName, SharedLibraryFault* fault) {
  const SharedLibraryFault found = ProbeSharedLibraryOnce(file, exercise, exerciseName, reason);
  if (fault != nullptr) *fault = found;
  if (found != SharedLibraryFault::None) return nullptr;
  void* library = ThePlatform().LoadSharedLibrary(file, reason);
  if (library == nullptr && fault != nullptr) *fault = SharedLibraryFault::Refused;
  return library;
}
