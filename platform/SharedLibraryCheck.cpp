#include "platform/SharedLibraryCheck.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "foundation/Sha256.h"

namespace {

constexpr SharedLibraryFault kDamaged = SharedLibraryFault::Damaged;
constexpr SharedLibraryFault kForeign = SharedLibraryFault::Foreign;

constexpr uint8_t kClass32 = 1;
constexpr uint8_t kClass64 = 2;
constexpr uint8_t kLittleEndian = 1;
constexpr uint8_t kBigEndian = 2;
constexpr uint16_t kSharedObject = 3;  // e_type ET_DYN
constexpr uint16_t kManySegments = 0xFFFF;  // PN_XNUM: a count kept elsewhere
constexpr uint32_t kLoadSegment = 1;     // PT_LOAD
constexpr uint32_t kNoBitsSection = 8;   // SHT_NOBITS: takes no room in the file

// The machine the program itself was built for (e_machine); 0 where it is
// not known here, and then any machine is left to the loader.
constexpr uint16_t HostMachine() {
#if defined(__x86_64__)
  return 62;
#elif defined(__aarch64__)
  return 183;
#elif defined(__i386__)
  return 3;
#elif defined(__arm__)
  return 40;
#elif defined(__riscv)
  return 243;
#elif defined(__powerpc64__)
  return 21;
#else
  return 0;
#endif
}

constexpr uint8_t kHostClass = sizeof(void*) == 8 ? kClass64 : kClass32;
constexpr uint8_t kHostByteOrder = std::endian::native == std::endian::little ? kLittleEndian : kBigEndian;

// The field layout of one ELF class: offsets in the file header, in a
// program header and in a section header, and the widths of offsets.
struct ElfLayoutRec {
  size_t headerSize;
  size_t phOffField, shOffField, phEntSizeField, phNumField, shEntSizeField, shNumField;
  size_t programHeaderSize;
  size_t pOffsetField, pFileSizeField, pMemSizeField;
  size_t sectionHeaderSize;
  size_t shTypeField, shOffsetField, shSizeField;
  size_t wordSize;  // of addresses and offsets
};

constexpr ElfLayoutRec kElf64 = {64, 32, 40, 54, 56, 58, 60, 56, 8, 32, 40, 64, 4, 24, 32, 8};
constexpr ElfLayoutRec kElf32 = {52, 28, 32, 42, 44, 46, 48, 32, 4, 16, 20, 40, 4, 16, 20, 4};

// Fields in the host's byte order, which the header has been checked to use.
uint64_t Field(const uint8_t* bytes, size_t width) {
  if (width == 2) {
    uint16_t value;
    std::memcpy(&value, bytes, 2);
    return value;
  }
  if (width == 4) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
  }
  uint64_t value;
  std::memcpy(&value, bytes, 8);
  return value;
}

// Whether Length bytes at Offset lie inside a file of Size bytes, without
// overflowing.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// Whether Count entries of EntrySize bytes at Offset lie inside the file.
bool TableInside(uint64_t offset, uint64_t count, uint64_t entrySize, uint64_t size) {
  if (count == 0) return true;
  if (entrySize != 0 && count > size / entrySize) return false;
  return Inside(offset, count * entrySize, size);
}

}  // namespace

SharedLibraryFault CheckSharedLibrary(uint64_t fileSize, const LibraryBytesReader& read) {
  uint8_t header[64] = {};
  if (fileSize < 4 || !read(0, 4, header) || std::memcmp(header, "\x7F" "ELF", 4) != 0) {
    return SharedLibraryFault::None;
  }
  if (fileSize < 7 || !read(0, 7, header)) return kDamaged;
  if (header[4] != kHostClass || header[5] != kHostByteOrder) return kForeign;
  const ElfLayoutRec& elf = kHostClass == kClass64 ? kElf64 : kElf32;
  if (fileSize < elf.headerSize || !read(0, elf.headerSize, header)) return kDamaged;
  const uint64_t kind = Field(header + 16, 2);
  const uint64_t machine = Field(header + 18, 2);
  if (kind != kSharedObject || (HostMachine() != 0 && machine != HostMachine())) return kForeign;

  const uint64_t phOff = Field(header + elf.phOffField, elf.wordSize);
  const uint64_t phNum = Field(header + elf.phNumField, 2);
  const uint64_t phEntSize = Field(header + elf.phEntSizeField, 2);
  const uint64_t shOff = Field(header + elf.shOffField, elf.wordSize);
  uint64_t shNum = Field(header + elf.shNumField, 2);
  const uint64_t shEntSize = Field(header + elf.shEntSizeField, 2);

  if (phNum == kManySegments || (phNum > 0 && phEntSize != elf.programHeaderSize)) return kDamaged;
  if (!TableInside(phOff, phNum, phEntSize, fileSize)) return kDamaged;
  std::vector<uint8_t> entry(std::max(elf.programHeaderSize, elf.sectionHeaderSize));
  for (uint64_t i = 0; i < phNum; ++i) {
    if (!read(phOff + i * phEntSize, elf.programHeaderSize, entry.data())) return kDamaged;
    const uint32_t type = static_cast<uint32_t>(Field(entry.data(), 4));
    const uint64_t offset = Field(entry.data() + elf.pOffsetField, elf.wordSize);
    const uint64_t fileBytes = Field(entry.data() + elf.pFileSizeField, elf.wordSize);
    const uint64_t memoryBytes = Field(entry.data() + elf.pMemSizeField, elf.wordSize);
    if (fileBytes > 0 && !Inside(offset, fileBytes, fileSize)) return kDamaged;
    if (type == kLoadSegment && fileBytes > memoryBytes) return kDamaged;
  }

  // No section table at all is allowed; a count of 0 with a table present
  // keeps the real count in the first entry's size.
  if (shOff == 0 && shNum == 0) return SharedLibraryFault::None;
  if (shEntSize != elf.sectionHeaderSize) return kDamaged;
  if (shNum == 0) {
    if (!Inside(shOff, shEntSize, fileSize) || !read(shOff, elf.sectionHeaderSize, entry.data())) return kDamaged;
    shNum = Field(entry.data() + elf.shSizeField, elf.wordSize);
  }
  if (!TableInside(shOff, shNum, shEntSize, fileSize)) return kDamaged;
  for (uint64_t i = 0; i < shNum; ++i) {
    if (!read(shOff + i * shEntSize, elf.sectionHeaderSize, entry.data())) return kDamaged;
    const uint32_t type = static_cast<uint32_t>(Field(entry.data() + elf.shTypeField, 4));
    const uint64_t offset = Field(entry.data() + elf.shOffsetField, elf.wordSize);
    const uint64_t bytes = Field(entry.data() + elf.shSizeField, elf.wordSize);
    if (type != kNoBitsSection && bytes > 0 && !Inside(offset, bytes, fileSize)) return kDamaged;
  }
  return SharedLibraryFault::None;
}

SharedLibraryFault CheckSharedLibrary(std::string_view image) {
  return CheckSharedLibrary(image.size(), [image](uint64_t offset, size_t size, uint8_t* out) {
    if (!Inside(offset, size, image.size())) return false;
    std::memcpy(out, image.data() + offset, size);
    return true;
  });
}

SharedLibraryFault CheckSharedLibraryFile(const std::filesystem::path& file) {
  // A FIFO would hold the reading below, and the loader after it, for ever.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return SharedLibraryFault::NotAFile;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return SharedLibraryFault::None;
  std::ifstream in(file, std::ios::binary);
  if (!in) return SharedLibraryFault::None;
  return CheckSharedLibrary(size, [&in, size](uint64_t offset, size_t bytes, uint8_t* out) {
    if (!Inside(offset, bytes, size)) return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes)));
  });
}

std::string SharedLibraryFaultText(SharedLibraryFault fault) {
  switch (fault) {
    case SharedLibraryFault::None: return {};
    case SharedLibraryFault::Foreign: return "(not a shared library for this system)";
    case SharedLibraryFault::Damaged: return "(truncated or damaged file)";
    case SharedLibraryFault::NotAFile: return "(not a regular file)";
    case SharedLibraryFault::Crashed: return "(damaged library: loading it fails)";
    case SharedLibraryFault::Refused: return "(not a shared library)";
  }
  return {};
}

namespace {

// What the probe may say: the loader's reason, or what the loader printed
// before it gave up. More is cut off.
constexpr size_t kMostProbeOutput = 4096;
// The child's verdicts after the token.
constexpr char kProbePassed = 'P';
constexpr char kProbeRefused = 'R';
constexpr size_t kTokenBytes = 16;

// A token that only this probe knows, so that nothing the library does (an
// exit in a constructor with the very status the probe would use, a write
// into every descriptor) can pass for the child's verdict.
std::string ProbeToken() {
  uint8_t bytes[kTokenBytes] = {};
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t read = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (read <= 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<size_t>(read);
  }
  if (got < sizeof bytes) {
    // Without the system's randomness the clock and the process still give
    // a token the library cannot know beforehand.
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t mixed = now ^ (static_cast<uint64_t>(::getpid()) << 32) ^ reinterpret_cast<uintptr_t>(&got);
    std::memcpy(bytes, &mixed, sizeof mixed);
    std::memcpy(bytes + sizeof mixed, &now, sizeof now);
  }
  return HexDigits(bytes);
}

// Writes the whole of Text; a failure ends nothing, the parent then finds no
// verdict.
void WriteVerdict(int verdict, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t wrote = ::write(verdict, text.data() + sent, text.size() - sent);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

// The child's side: it never returns. Report takes what the loader and the
// library print; Verdict only the token and the verdict after it.
[[noreturn]] void RunProbe(const std::filesystem::path& file, const LibraryExercise& exercise, int report,
                           int verdict, const std::string& token) {
  // The loader's own complaints ("Inconsistency detected by ld.so") and the
  // library's output go to the parent, not to the user's terminal.
  ::dup2(report, STDERR_FILENO);
  ::dup2(report, STDOUT_FILENO);
  // A fault ends the child as it would have ended ZOL, not in a handler of
  // the program's that assumes the program's state.
  for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) ::signal(fault, SIG_DFL);
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    WriteVerdict(verdict, token + kProbeRefused + (why != nullptr ? why : ""));
    _exit(0);
  }
  if (exercise) exercise(library);
  // The library's destructors run when ZOL lets it go; they are tried here
  // too. Nothing of the program's own runs at the child's end.
  ::dlclose(library);
  WriteVerdict(verdict, token + kProbePassed);
  _exit(0);
}

// A reason fits a message argument with its parentheses and the words
// around it.
constexpr size_t kMostReason = 80;

// The first line of Text, without the file's name where the loader put it
// in front, cut to a length a message can carry; empty when nothing is left.
std::string ProbeReason(std::string text, const std::filesystem::path& file) {
  text = text.substr(0, text.find('\n'));
  const std::string prefix = file.string() + ": ";
  if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  if (text.size() > kMostReason) text = text.substr(0, kMostReason - 3) + "...";
  return text;
}

// Appends what Descriptor holds now, up to the most kept, without waiting.
void DrainPipe(int descriptor, std::string& into) {
  ::fcntl(descriptor, F_SETFL, O_NONBLOCK);
  for (char buffer[512]; into.size() < kMostProbeOutput;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    into.append(buffer, static_cast<size_t>(got));
  }
}

void ClosePipe(const int (&ends)[2]) {
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace

SharedLibraryFault ProbeSharedLibrary(const std::filesystem::path& file, const LibraryExercise& exercise,
                                      std::string& reason, int seconds) {
  reason.clear();
  SharedLibraryFault fault = CheckSharedLibraryFile(file);
  if (fault != SharedLibraryFault::None) {
    reason = SharedLibraryFaultText(fault);
    return fault;
  }
  int outputEnds[2];
  int verdictEnds[2];
  if (::pipe2(outputEnds, O_CLOEXEC) != 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    return SharedLibraryFault::Refused;
  }
  if (::pipe2(verdictEnds, O_CLOEXEC) != 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    ClosePipe(outputEnds);
    return SharedLibraryFault::Refused;
  }
  const std::string token = ProbeToken();
  // What the program's streams hold is written once, not again by a child
  // that a library ends through exit.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    reason = "(" + std::string(std::strerror(errno)) + ")";
    ClosePipe(outputEnds);
    ClosePipe(verdictEnds);
    return SharedLibraryFault::Refused;
  }
  if (child == 0) {
    ::close(outputEnds[0]);
    ::close(verdictEnds[0]);
    RunProbe(file, exercise, outputEnds[1], verdictEnds[1], token);
  }
  ::close(outputEnds[1]);
  ::close(verdictEnds[1]);

  // The child's exit is waited for, not the end of its output: a library
  // that started a process of its own may keep the pipes open. The verdict
  // is a few bytes and waits in its pipe.
  std::string output;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool ended = false;
  while (!ended) {
    pollfd wait{outputEnds[0], POLLIN, 0};
    ::poll(&wait, 1, 20);
    if ((wait.revents & POLLIN) != 0) {
      char buffer[512];
      const ssize_t got = ::read(outputEnds[0], buffer, sizeof buffer);
      if (got > 0 && output.size() < kMostProbeOutput) output.append(buffer, static_cast<size_t>(got));
    }
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) {
      ended = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      ::close(outputEnds[0]);
      ::close(verdictEnds[0]);
      reason = "(damaged library: loading it did not end in time)";
      return SharedLibraryFault::Crashed;
    }
  }
  // What the child wrote just before it ended.
  DrainPipe(outputEnds[0], output);
  ::close(outputEnds[0]);
  std::string verdict;
  DrainPipe(verdictEnds[0], verdict);
  ::close(verdictEnds[0]);

  // Only the child's own last words count, and only from a child that ended
  // by itself: whatever the library wrote before them does not.
  const size_t said = verdict.rfind(token);
  const bool spoke = said != std::string::npos && said + token.size() < verdict.size() && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
  const char word = spoke ? verdict[said + token.size()] : 0;
  if (word == kProbePassed && said + token.size() + 1 == verdict.size()) return SharedLibraryFault::None;
  if (word == kProbeRefused) {
    const std::string why = ProbeReason(verdict.substr(said + token.size() + 1), file);
    reason = why.empty() ? SharedLibraryFaultText(SharedLibraryFault::Refused) : "(" + why + ")";
    return SharedLibraryFault::Refused;
  }
  // The loader stopped on an inconsistency, a signal ended the child, or the
  // library ended it before the verdict.
  const std::string printed = ProbeReason(output, file);
  if (WIFSIGNALED(status)) {
    const char* name = ::strsignal(WTERMSIG(status));
    reason = "(damaged library: loading it ends with " + std::string(name != nullptr ? name : "a signal") + ")";
  } else if (!printed.empty()) {
    reason = "(damaged library: " + printed + ")";
  } else if (WIFEXITED(status)) {
    reason = "(loading it ends the program with status " + std::to_string(WEXITSTATUS(status)) + ")";
  } else {
    reason = SharedLibraryFaultText(SharedLibraryFault::Crashed);
  }
  return SharedLibraryFault::Crashed;
}
