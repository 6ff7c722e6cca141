#include "frame/RecentFiles.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TextFiles.h"

namespace {

constexpr size_t kShortestListedName = 4;

bool WriteLines(const std::string& fileName, const std::vector<std::filesystem::path>& lines) {
  std::string text;
  for (const std::filesystem::path& line : lines) text += ZolTextFromPath(line) + "\r\n";
  int32_t ioCode = 0;
  return WriteTextFile(UserFilePath(fileName), text, ioCode);
}

}  // namespace

void LoadRecentFiles() {
  std::vector<std::filesystem::path>& recent = MainDocument.RecentFiles;
  recent.clear();
  if (!Program.ProgramDirWritable || Preferences.RecentFileCount <= 0) return;
  std::string text;
  int32_t ioCode = 0;
  if (!ReadTextFile(ReadableUserFilePath("ZOL.FNL"), text, ioCode)) return;
  for (const std::string& line : SplitTextLines(text)) {
    if (!line.empty()) recent.push_back(PathFromZolText(line));
  }
}

bool SaveRecentFiles() { return WriteLines("ZOL.FNL", MainDocument.RecentFiles); }

bool SaveFolderList() {
  std::vector<std::filesystem::path> folders = Program.FolderList;
  folders.resize(3);
  return WriteLines("ZOL.DIR", folders);
}

void NoteRecentFile(const std::filesystem::path& file, size_t limit) {
  std::vector<std::filesystem::path>& recent = MainDocument.RecentFiles;
  std::erase(recent, file);
  if (file.native().size() >= kShortestListedName) recent.push_back(file);
  if (recent.size() > limit) recent.erase(recent.begin(), recent.end() - static_cast<ptrdiff_t>(limit));
}

std::vector<RecentFileItemRec> RecentFileItems() {
  const std::vector<std::filesystem::path>& recent = MainDocument.RecentFiles;
  std::vector<RecentFileItemRec> items;
  const auto count = static_cast<int32_t>(recent.size());
  for (int32_t k = 0; k < count; ++k) {
    const int32_t tag = count - 1 - k;
    items.push_back({std::to_string(k + 1) + ". " + ZolTextFromPath(recent[tag]), tag});
  }
  return items;
}
