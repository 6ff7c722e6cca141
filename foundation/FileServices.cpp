#include "foundation/FileServices.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {


// Date-times count days from 30 December 1899, which is day 25,569 before
// the Unix epoch.
constexpr double kUnixEpochDay = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

bool IsProgram(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (extension == ".EXE") return true;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  return !error && fs::is_regular_file(status) &&
         (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
             fs::perms::none;
}

}  // namespace

bool CopyTextToClipboard(std::string_view text) {
  if (text.empty()) return false;
  ThePlatform().SetClipboardText(std::string(text));
  return true;
}

double FileDateTime(const fs::path& name) {
  std::error_code error;
  if (fs::is_directory(name, error)) return 0;
  {
    // Opening for writing without truncating tells a writable file from a
    // read-only or locked one, which is what callers compare stamps for.
    std::fstream probe(name, std::ios::in | std::ios::out | std::ios::binary);
    if (!probe.is_open()) return 0;
  }
  const fs::file_time_type stamp = fs::last_write_time(name, error);
  if (error) return 0;
  const auto system = std::chrono::file_clock::to_sys(stamp);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  const double sinceEpoch = std::chrono::duration<double>(system.time_since_epoch()).count();
  return kUnixEpochDay + (sinceEpoch + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay;
}

void ExecuteFile(const std::string& name) {
  const fs::path file(name);
  if (!IsProgram(file) && ThePlatform().OpenByAssociation(file)) return;
  const int32_t status = ThePlatform().StartProgram(name, true);
  if (status != -1) return;
  std::error_code error;
  if (!fs::exists(file, error)) {
    ErrParam[1] = name;
    ShowMessageKind(GetMessageText(kMsgFileNotFound), kKindError, true);
  } else {
    ErrParam[1] = std::to_string(status);
    ErrParam[2] = name;
    ShowMessageKind(GetMessageText(kMsgCannotStartProgram), kKindError, true);
  }
}
