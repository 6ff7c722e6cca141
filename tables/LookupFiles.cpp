#include "tables/LookupFiles.h"

#include <filesystem>

#include "foundation/Messages.h"
#include "foundation/FileLookup.h"
#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "tables/BinaryLookupFiles.h"
#include "tables/LookupTextFile.h"

namespace {

// The file's last-write time in the file system's ticks; 0 when it is missing.
// One status call: the evaluator asks before every read of a file's cells.
int64_t FileStampOf(const std::string& file) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(PathFromZolText(file), error);
  return error ? 0 : static_cast<int64_t>(time.time_since_epoch().count());
}

std::string FileNamePart(const std::string& name) { return name.substr(name.find_last_of("/\\") + 1); }

void RaiseLookupNotFound(const std::string& name) {
  ErrParam[1] = name;
  ErrCode = kMsgLookupNotFound;
}

// The file Name as found: as given or in a remembered folder, else (a bare
// name) in the program's folder. Empty when there is none.
std::string LocateLookupFile(const std::string& name) {
  std::filesystem::path found;
  if (FindFileOnPath(PathFromZolText(name), &found)) return ZolTextFromPath(std::filesystem::absolute(found));
  if (FileNamePart(name) != name || Program.ProgramDir.empty()) return {};
  std::error_code error;
  const std::filesystem::path beside = Program.ProgramDir / PathFromZolText(name);
  return std::filesystem::is_regular_file(beside, error) ? ZolTextFromPath(beside) : std::string();
}

bool ReadBinaryLookupFile(const std::string& name, LookupFileRecord& record) {
  const std::string full = LocateLookupFile(name);
  if (full.empty()) {
    RaiseLookupNotFound(name);
    return false;
  }
  if (!BinaryLookupFiles.ReadColumns(PathFromZolText(full), record)) return false;
  record.FullName = full;
  return true;
}

}  // namespace

std::string LookupFileExtension(const std::string& name) {
  const std::string file = FileNamePart(name);
  const size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? std::string() : UpperCaseText(file.substr(dot)).substr(0, 4);
}

void FreeLookupFiles() { LookupFiles.clear(); }

bool ReadTextLookupFile(const std::string& name, LookupFileRecord& record) {
  const std::string full = LocateLookupFile(name);
  if (full.empty()) {
    RaiseLookupNotFound(name);
    return false;
  }
  std::vector<std::string> lines;
  if (!ReadLookupFileLines(PathFromZolText(full), full, lines)) return false;
  record.FullName = full;
  return ReadLookupRecord(lines, LookupFileExtension(name) == ".CSV", full, record);
}

void LoadLookupFile(LookupFileRecord& record, std::string name, int32_t number) {
  record.Loaded = false;
  record.Rows = 0;
  record.Columns = 0;
  record.ColumnList.clear();
  std::string extension = LookupFileExtension(name);
  if (extension.empty()) {
    name += ".LKT";
    extension = ".LKT";
  }
  if (extension == ".LKT") {
    if (!ReadBinaryLookupFile(name, record)) return;
  } else if (!ReadTextLookupFile(name, record)) {
    record.Rows = 0;
    record.Columns = 0;
    record.ColumnList.clear();
    if (ErrCode == kMsgComposedText) MessageText = "Error reading Lookup file " + name;
    return;
  }
  record.Number = number;
  record.Loaded = true;
  record.Keep = RunState.LoadingLibrary;
  record.FileDate = FileDateTime(PathFromZolText(record.FullName));
  record.FileStamp = FileStampOf(record.FullName);
}

LookupFileRecord* LookupFileOf(int32_t number) {
  for (const auto& record : LookupFiles)
    if (record->Number == number) return record.get();
  return nullptr;
}

void ReloadLookupIfChanged(LookupFileRecord& record) {
  const int64_t stamp = FileStampOf(record.FullName);
  if (record.Loaded && (stamp == 0 || stamp == record.FileStamp)) return;
  LoadLookupFile(record, record.FullName, record.Number);
}

LookupFileRecord* FindOrLoadLookupFile(const std::string& given) {
  std::string name = given;
  if (LookupFileExtension(name).empty()) name += ".LKT";
  const std::string upper = UpperCaseText(name);
  for (const auto& record : LookupFiles) {
    if (UpperCaseText(FileNamePart(record->FullName)) != upper && UpperCaseText(record->FullName) != upper)
      continue;
    ReloadLookupIfChanged(*record);
    return ErrCode > 0 ? nullptr : record.get();
  }
  const std::string full = LocateLookupFile(name);
  if (full.empty()) {
    RaiseLookupNotFound(given);
    return nullptr;
  }
  // A record is kept only once it has read: a failed one is freed here, once.
  auto record = std::make_unique<LookupFileRecord>();
  LoadLookupFile(*record, full, static_cast<int32_t>(LookupFiles.size()) + 1);
  if (ErrCode != 0) return nullptr;
  LookupFiles.push_back(std::move(record));
  return LookupFiles.back().get();
}
