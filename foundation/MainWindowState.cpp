#include "foundation/MainWindowState.h"

#include <fstream>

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
  if (ReadTextLines(file, lines) && lines.size() >= 2) {
    lines.resize(3);
    FolderList = lines;
  } else {
    FolderList.assign(3, "");
  }
}
