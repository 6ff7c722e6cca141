#include "foundation/MacroLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ProgramFolders.h"
#include "foundation/TextFiles.h"

namespace {

constexpr const char* kMacroLogName = "ZOLMacro.log";

// Notes beyond this many, while no log is open, are dropped: a program that
// repeats a diagnostic without end must not fill the memory.
constexpr size_t kMaxPendingNotes = 100;

std::FILE* logFile = nullptr;
std::filesystem::path jobFolder;
std::filesystem::path openedPath;
// Whether the last write left its line unfinished: a note waits for its end.
bool lineOpen = false;
bool logMuted = false;
std::mutex notesLock;
std::vector<std::string> pendingNotes;

void WriteBytes(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), logFile);
}

void WritePendingNotes() {
  const std::lock_guard<std::mutex> hold(notesLock);
  if (logFile == nullptr || lineOpen) return;
  for (const std::string& note : pendingNotes) WriteBytes(Windows1252ToUtf8(note) + "\r\n");
  pendingNotes.clear();
}

// Opens Path afresh for the log. In a folder that others may write, the name
// may have been made a link to somebody's file, or a FIFO that would hold the
// job: the log is written only to a plain file of its own, never through a
// link; anything else is refused (nullptr).
std::FILE* OpenLogFile(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  // A second hard link would make the log write into that other name's file.
  const bool own = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
  if (!own || ::ftruncate(descriptor, 0) != 0 || ::fcntl(descriptor, F_SETFL, 0) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace

std::filesystem::path MacroLogPath() { return openedPath.empty() ? UserFilePath(kMacroLogName) : openedPath; }

void KeepMacroLogBeside(const std::filesystem::path& macroFile) {
  std::error_code error;
  jobFolder = macroFile.empty() ? std::filesystem::path() : std::filesystem::absolute(macroFile, error).parent_path();
}

bool OpenMacroLog() {
  CloseMacroLog();
  openedPath.clear();
  if (!jobFolder.empty()) {
    openedPath = jobFolder / kMacroLogName;
    logFile = OpenLogFile(openedPath);
  }
  if (logFile == nullptr) {
    openedPath = UserFilePath(kMacroLogName);
    logFile = OpenLogFile(openedPath);
  }
  // The notes kept so far follow the log's opening line.
  lineOpen = true;
  return logFile != nullptr;
}

void CloseMacroLog() {
  if (logFile == nullptr) return;
  std::fclose(logFile);
  logFile = nullptr;
}


void MuteMacroLog(bool muted) { logMuted = muted; }

void MacroLogWrite(std::string_view text) {
  if (logFile == nullptr || logMuted) return;
  WriteBytes(Windows1252ToUtf8(text));
  if (!text.empty()) lineOpen = !text.ends_with("\r\n");
}

void MacroLogWriteLine(std::string_view text) {
  MacroLogWrite(text);
  MacroLogWrite("\r\n");
  WritePendingNotes();
}

// The note waits for the next line the run completes, so that only the
// thread that runs the macro writes to the file.
void MacroLogNote(std::string_view text) {
  const std::lock_guard<std::mutex> hold(notesLock);
  if (pendingNotes.size() < kMaxPendingNotes) pendingNotes.emplace_back(text);
}

void FlushMacroLog() {
  if (logFile != nullptr) std::fflush(logFile);
}

std::string MacroLogTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
