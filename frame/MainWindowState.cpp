#include "frame/MainWindowState.h"

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/TextFiles.h"

CalculationScope::CalculationScope() {
  if (MainWindowState.CalculationDepth == 0) MainWindowState.CalculationStart = std::chrono::steady_clock::now();
  ++MainWindowState.CalculationDepth;
  MainWindowState.Calculating = true;
}

CalculationScope::~CalculationScope() {
  --MainWindowState.CalculationDepth;
  if (MainWindowState.CalculationDepth == 0) MainWindowState.Calculating = false;
}

bool ReadTextLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(file, bytes, ioCode)) return false;
  lines = SplitTextLines(bytes);
  return true;
}

void LoadFolderList(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  Program.FolderList.assign(3, std::filesystem::path());
  if (!ReadTextLines(file, lines) || lines.size() < 2) return;
  for (size_t i = 0; i < 3 && i < lines.size(); ++i) Program.FolderList[i] = std::filesystem::path(lines[i]);
}
