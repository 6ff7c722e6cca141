#include "foundation/MacroLog.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "foundation/ProgramFolders.h"
#include "foundation/TextFiles.h"

namespace {

constexpr const char* kMacroLogName = "ZOLMacro.log";

std::FILE* logFile = nullptr;
std::filesystem::path jobFolder;
std::filesystem::path openedPath;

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
    logFile = std::fopen(openedPath.c_str(), "wb");
  }
  if (logFile == nullptr) {
    openedPath = UserFilePath(kMacroLogName);
    logFile = std::fopen(openedPath.c_str(), "wb");
  }
  return logFile != nullptr;
}

void CloseMacroLog() {
  if (logFile == nullptr) return;
  std::fclose(logFile);
  logFile = nullptr;
}

bool MacroLogOpen() { return logFile != nullptr; }

void MacroLogWrite(std::string_view text) {
  if (logFile == nullptr) return;
  const std::string bytes = Windows1252ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), logFile);
}

void MacroLogWriteLine(std::string_view text) {
  MacroLogWrite(text);
  MacroLogWrite("\r\n");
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
