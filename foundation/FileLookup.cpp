#include "foundation/FileLookup.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "foundation/FolderChanges.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/TextFiles.h"

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::string WithForwardSlashes(std::string_view name) {
  std::string text(name);
  std::ranges::replace(text, '\\', '/');
  return text;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error) && !fs::is_directory(path, error);
}

fs::path macroFolder;

// A name that a macro line gives relative to its macro's folder.
bool BesideMacro(const fs::path& given, std::string_view name) {
  return !macroFolder.empty() && given.has_filename() && given.is_relative() && !SameIgnoringCase(name, "CLIPBOARD");
}

}  // namespace

fs::path FindFileInFolder(const fs::path& folder, const std::string& name) {
  if (name.empty()) return {};
  const fs::path exact = folder / name;
  if (IsFile(exact)) return exact;
  std::error_code error;
  fs::path found;
  for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string entryName = entry->path().filename().string();
    if (!SameIgnoringCase(entryName, name) || !IsFile(folder / entryName)) continue;
    if (found.empty() || entryName < found.filename().string()) found = folder / entryName;
  }
  return found;
}

void AddSearchDir(const fs::path& given) {
  const std::string text = given.string();
  std::string_view folder = text;
  const auto start = std::ranges::find_if(folder, [](char c) { return static_cast<unsigned char>(c) > 32; });
  folder.remove_prefix(static_cast<size_t>(start - folder.begin()));
  if (folder.empty()) return;
  std::error_code error;
  fs::path path = fs::absolute(fs::path(WithForwardSlashes(folder)), error).lexically_normal();
  if (error || !fs::is_directory(path, error)) return;
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  const bool known = std::ranges::any_of(Program.SearchDirList, [&](const fs::path& remembered) {
    return SameIgnoringCase(remembered.string(), path.string());
  });
  if (!known) Program.SearchDirList.push_back(path);
}

bool FindFileOnPath(const fs::path& named, fs::path* fullName) {
  const std::string name = named.string();
  if (SameIgnoringCase(name, "CLIPBOARD")) {
    if (fullName) *fullName = named;
    return true;
  }
  const fs::path given(WithForwardSlashes(name));
  if (!given.has_filename()) return false;
  // A name met in the middle of a solve is the user's, not a routine's.
  GiveBackBorrowedFolder();
  fs::path found;
  if (given.has_parent_path()) {
    found = FindFileInFolder(given.parent_path(), given.filename().string());
  } else {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) found = FindFileInFolder(current, given.string());
    for (size_t i = 0; found.empty() && i < Program.SearchDirList.size(); ++i) {
      fs::current_path(Program.SearchDirList[i], error);
      if (!error) found = FindFileInFolder(Program.SearchDirList[i], given.string());
    }
  }
  if (found.empty()) return false;
  if (fullName) *fullName = found;
  return true;
}

void SetMacroFolder(const fs::path& folder) { macroFolder = folder; }

const fs::path& MacroFolder() { return macroFolder; }

fs::path MacroInputPath(const std::string& name) {
  const fs::path given = PathFromZolText(WithForwardSlashes(name));
  if (!BesideMacro(given, name)) return PathFromZolText(name);
  const fs::path found = FindFileInFolder((macroFolder / given).parent_path(), given.filename().string());
  return found.empty() ? PathFromZolText(name) : found;
}

fs::path MacroOutputPath(const std::string& name) {
  const fs::path given = PathFromZolText(WithForwardSlashes(name));
  return BesideMacro(given, name) ? macroFolder / given : PathFromZolText(name);
}

bool MacroFolderKept(const std::string& name) {
  if (!BesideMacro(PathFromZolText(WithForwardSlashes(name)), name)) return true;
  bool kept = true;
  Utf8ToWindows1252(macroFolder.string(), &kept);
  if (kept) return true;
  ErrParam[1] = name;
  ErrCode = kMsgFolderUnkept;
  return false;
}

std::string MacroInputName(const std::string& name) {
  const fs::path given = PathFromZolText(WithForwardSlashes(name));
  if (!BesideMacro(given, name)) return name;
  const fs::path found = FindFileInFolder((macroFolder / given).parent_path(), given.filename().string());
  return found.empty() ? name : ZolTextFromPath(found);
}

std::string MacroOutputName(const std::string& name) {
  const fs::path given = PathFromZolText(WithForwardSlashes(name));
  return BesideMacro(given, name) ? ZolTextFromPath(macroFolder / given) : name;
}
