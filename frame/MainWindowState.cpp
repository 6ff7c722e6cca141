#include "frame/MainWindowState.h"

#include <fstream>

#include "foundation/Globals.h"

CalculationScope::CalculationScope() {
  ++CalculationDepth;
  Calculating = true;
}

CalculationScope::~CalculationScope() {
  --CalculationDepth;
  if (CalculationDepth == 0) Calculating = false;
}

bool ReadTextLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  lines.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

void LoadFolderList(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  FolderList.assign(3, std::filesystem::path());
  if (!ReadTextLines(file, lines) || lines.size() < 2) return;
  for (size_t i = 0; i < 3 && i < lines.size(); ++i) FolderList[i] = std::filesystem::path(lines[i]);
}
