// The recently used documents of the File menu and the remembered folders,
// which the program keeps between runs in ZOL.FNL and ZOL.DIR (plain text, one
// name a line, in the user's folder for ZOL's files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads MainDocument.RecentFiles from ZOL.FNL when the per-user files can be
// written and the preferences keep recent files; otherwise the list is empty.
void LoadRecentFiles();
// Writes MainDocument.RecentFiles to ZOL.FNL; false when it cannot.
bool SaveRecentFiles();
// Writes FolderList (documents, user library and macro folders) to ZOL.DIR;
// false when it cannot.
bool SaveFolderList();

// A document just read becomes the newest entry: an older entry of the same
// name goes, a name of 3 characters or fewer is not listed, and the oldest
// entries go until at most Limit remain.
void NoteRecentFile(const std::filesystem::path& file, size_t limit);

// One recent-file item of the File menu: its caption ("1. " and the name) and
// its tag, the entry's index in MainDocument.RecentFiles.
struct RecentFileItemRec {
  std::string caption;
  int32_t tag = 0;
};
// The items in menu order, newest first.
std::vector<RecentFileItemRec> RecentFileItems();
