#include "substances/SubstanceFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "substances/SubstanceTable.h"

namespace {

std::string UpperExtension(const std::filesystem::path& path) {
  return UpperSubstanceName(path.extension().string());
}

// The first line of a text file, at most 255 bytes, without its line end or
// a UTF-8 byte-order mark. False with the error number when it cannot be
// opened.
bool ReadFirstLine(const std::filesystem::path& path, std::string& line, int32_t& code) {
  std::FILE* file = OpenRegularFileStream(path, code);
  if (file == nullptr) return false;
  line.clear();
  for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (line.size() < kMaxShortString) line.push_back(static_cast<char>(c));
  }
  std::fclose(file);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  return true;
}

// Blanks and TABs around the name are no part of it.
void TrimName(std::string& name) {
  const size_t first = name.find_first_not_of(" \t");
  const size_t last = name.find_last_not_of(" \t");
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// Why a property call could not name Name as written, or nullptr when it
// can: the compiler ends the substance argument at these characters, takes
// the marker bytes for its own, and a name is cut at 30 characters nowhere.
const char* UncallableNameReason(const std::string& name) {
  if (name.empty()) return "the line holds no name before its end or its \"|\"";
  if (name.size() > kMaxNameLength) return "a substance name has at most 30 characters";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || IsBlankChar(c) || byte == 0x7F || byte == 0xC0 || byte == 0xC1 || std::string_view(" \"'(),;[]{}").find(c) != std::string_view::npos)
      return "a substance name holds no blank, TAB, quote, parenthesis, bracket, brace, comma or semicolon";
  }
  return nullptr;
}

}  // namespace

std::string UpperSubstanceName(const std::string& name) { return UpperCaseText(name); }

void LoadSubstanceFile(const std::filesystem::path& path) {
  const int32_t code = SubstanceCount + 1;
  if (code >= static_cast<int32_t>(SubstanceTable.size())) {
    ErrParam[1] = std::to_string(kMaxSubstanceEntries);
    ErrCode = kMsgSubstanceTableFull;
    return;
  }

  std::string line;
  int32_t ioCode = 0;
  if (!ReadFirstLine(path, line, ioCode)) {
    ErrParam[1] = ReadErrorCause(ioCode);
    ErrParam[2] = ZolTextFromPath(path);
    ErrCode = kMsgFileReadError;
    MessageText = GetMessageText(kMsgFileReadError);
    return;
  }
  // The line is text like any other: UTF-8 when it is, else Windows-1252;
  // a character ZOL cannot keep refuses the file, naming the line.
  if (FirstUnkeptLine(line) > 0) {
    RaiseUnkeptCharacters(path, 1);
    MessageText = GetMessageText(kMsgUnkeptCharacters);
    return;
  }
  line = DecodeTextFileBytes(line);
  const size_t bar = line.find('|');
  std::string name = line.substr(0, bar);
  TrimName(name);
  if (const char* why = UncallableNameReason(name)) {
    ErrParam[1] = ZolTextFromPath(path);
    ErrParam[2] = name;
    ErrParam[3] = why;
    ErrCode = kMsgSubstanceNameUncallable;
    MessageText = GetMessageText(ErrCode);
    return;
  }

  // The name alone is compared: a description must not hide a duplicate.
  const std::string upperName = UpperSubstanceName(name);
  for (int32_t other = 1; other < code; ++other) {
    if (UpperSubstanceName(SubstanceTable[other].Name) == upperName) {
      ErrParam[1] = name;
      ErrCode = kMsgSubstanceDuplicated;
      return;
    }
  }

  SubstanceRec entry;
  entry.Name = name;
  entry.UpperName = upperName;
  entry.FileName = ZolTextFromPath(path);
  entry.Kind = UpperExtension(path) == ".MHE" ? kSubstanceRealFluid : kSubstanceIdealGas;
  entry.AlphaOrder = code;
  if (bar != std::string::npos) {
    SubstanceHelpLines.push_back(line.substr(bar + 1));
    entry.HelpContext = -static_cast<int32_t>(SubstanceHelpLines.size());
  }
  SubstanceTable[code] = entry;
  SubstanceCount = code;
  // A fluid file registered again is read afresh.
  if (FluidFileRegistered) FluidFileRegistered(code);
}

void ScanSubstanceFiles(const std::string& mask, const std::filesystem::path& folder, bool countOnly,
                        int16_t& count) {
  const std::string extension = UpperSubstanceName(mask.substr(mask.find('.')));
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (item.is_regular_file(typeError) && UpperExtension(item.path()) == extension) {
      files.push_back(item.path());
    }
  }
  // Name order, so that which of two files with the same substance wins does
  // not depend on the file system.
  std::sort(files.begin(), files.end());
  std::filesystem::path failed;
  for (const auto& file : files) {
    if (ErrCode != 0) break;
    if (countOnly) {
      ++count;
    } else {
      LoadSubstanceFile(file);
      failed = file;
    }
  }
  if (ErrCode > 0) ShowMessageAbout(failed, 0, GetMessageText(ErrCode), kKindError, true);
}

void LoadSubstanceFiles(bool countOnly, int16_t& count) {
  count = 0;
  if (!countOnly && CtrlKeyDown()) return;
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  if (Program.FolderList.size() >= 2 && !Program.FolderList[1].empty() &&
      std::filesystem::is_directory(Program.FolderList[1], error)) {
    folders.push_back(Program.FolderList[1]);
  }
  if (std::filesystem::is_directory(Program.ProgramDir / "USERLIB", error)) {
    folders.push_back(Program.ProgramDir / "USERLIB");
  }
  // Each scan starts afresh: an error shown for one set of files must not
  // keep the next set from being registered.
  for (const auto& folder : folders) {
    for (const char* mask : {"*.MHE", "*.IDG"}) {
      ErrCode = 0;
      ScanSubstanceFiles(mask, folder, countOnly, count);
    }
  }
}

void SortSubstanceIndex(std::vector<int16_t>& index, int16_t low, int16_t high) {
  auto name = [&](int16_t at) -> const std::string& { return SubstanceTable[index[at]].UpperName; };
  int16_t left = low;
  int16_t right = high;
  const std::string pivot = name(static_cast<int16_t>((low + high) / 2));
  do {
    while (name(left) < pivot) ++left;
    while (pivot < name(right)) --right;
    if (left <= right) {
      std::swap(index[left], index[right]);
      ++left;
      --right;
    }
  } while (left <= right);
  if (low < right) SortSubstanceIndex(index, low, right);
  if (left < high) SortSubstanceIndex(index, left, high);
}
