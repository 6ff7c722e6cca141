#include "documents/MacroLog.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "foundation/ProgramFolders.h"
#include "foundation/TextFiles.h"

namespace {

std::FILE* logFile = nullptr;

}  // namespace

std::filesystem::path MacroLogPath() { return UserFilePath("ZOLMacro.log"); }

bool OpenMacroLog() {
  CloseMacroLog();
  logFile = std::fopen(MacroLogPath().c_str(), "wb");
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
