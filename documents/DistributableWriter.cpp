#include "documents/DistributableWriter.h"

#include <algorithm>
#include <system_error>

#include "foundation/DistributableTrailer.h"
#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ExternalRoutines.h"
#include "language/ProblemData.h"
#include "substances/SubstanceTable.h"
#include "language/UnitsTable.h"
#include "tables/LookupFiles.h"

namespace fs = std::filesystem;

namespace {

std::string WithBackslashes(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Same file on this machine, whether or not it exists yet.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

bool RefuseDistributable(int32_t message, const std::string& param) {
  ErrParam[1] = param;
  ErrCode = message;
  return false;
}

// Reads a whole file into Bytes; a missing file is 374, other failures the
// input/output message.
bool ReadWhole(const fs::path& file, std::string& bytes) {
  int32_t ioCode = 0;
  if (ReadFileBytes(file, bytes, ioCode)) return true;
  RaiseFileReadError(file, ioCode);
  return false;
}

void AppendBytes(std::string& out, const std::vector<uint8_t>& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string HelpFileRelativeForm(const std::string& name) {
  std::string text = TrimmedBlanks(name);
  if (text.empty()) return {};
  if (text.size() >= 2 && text[1] == ':') text.erase(0, 2);
  if (text.starts_with('\\')) {
    text.erase(0, 1);
    const size_t next = text.find('\\');
    if (next != std::string::npos) text = ".." + text.substr(next);
  } else if (text.find("..\\") == std::string::npos) {
    text = "..\\" + text;
  }
  return text.substr(0, kTrailerNameLength);
}

std::string StoredHelpFile(const std::string& name, const fs::path& programFolder,
                           std::vector<std::string>* shipped) {
  const std::string text = TrimmedBlanks(name);
  if (!text.starts_with('/')) return HelpFileRelativeForm(WithBackslashes(text));
  std::error_code error;
  const fs::path file = fs::weakly_canonical(PathFromZolText(text), error);
  const fs::path folder = fs::weakly_canonical(programFolder, error);
  const fs::path relative = file.lexically_relative(folder);
  if (!relative.empty() && *relative.begin() != "..") {
    return ("..\\" + WithBackslashes(ZolTextFromPath(relative))).substr(0, kTrailerNameLength);
  }
  if (shipped != nullptr) AddOnce(*shipped, text);
  return ("..\\" + ZolTextFromPath(file.filename())).substr(0, kTrailerNameLength);
}

std::vector<std::string> DistributableNoticeFiles(const DistributableSetupRec& setup, const fs::path& target) {
  std::vector<std::string> files;
  for (const auto& routine : RoutineTable) {
    if (routine != nullptr && routine->FromLibrary != 0 && !routine->SourceFile.empty()) {
      AddOnce(files, routine->SourceFile);
    }
  }
  for (const auto& module : ProblemList) {
    if (module != nullptr && module->FromLibrary != 0 && !module->SourceFile.empty()) {
      AddOnce(files, module->SourceFile);
    }
  }
  for (const auto& routine : ExternalRoutines.ExternalFuncList) files.push_back(routine->FilePath);
  for (const auto& routine : ExternalRoutines.ExternalProcList) files.push_back(routine->FilePath);
  for (const auto& lookup : LookupFiles) files.push_back(lookup->FullName);
  for (const SubstanceRec& substance : SubstanceTable) {
    if (!substance.FileName.empty()) files.push_back(substance.FileName);
  }
  std::vector<std::string> help;
  for (const DistributablePageRec& page : setup.Pages) {
    if (!TrimmedBlanks(page.FileName).empty()) StoredHelpFile(page.HelpFile, target.parent_path(), &help);
  }
  files.insert(files.end(), help.begin(), help.end());
  return files;
}

bool CheckDistributableTarget(const fs::path& program, const fs::path& target, const DistributableSetupRec& setup) {
  const std::string extension = UpperCaseText(target.extension().string());
  bool refused = SameFile(program, target) || extension == ".ZOL" || extension == ".TXT" ||
                 extension == ".LIB" || extension == ".XPT";
  for (const DistributablePageRec& page : setup.Pages) {
    const std::string name = TrimmedBlanks(page.FileName);
    if (!name.empty() && SameFile(PathFromZolText(name), target)) refused = true;
  }
  if (refused) return RefuseDistributable(kMsgDistributableTarget, ZolTextFromPath(target));
  return true;
}

bool WriteDistributable(const fs::path& program, const fs::path& target, const DistributableSetupRec& setup) {
  ErrCode = 0;
  if (!CheckDistributableTarget(program, target, setup)) return false;

  std::string out;
  if (!ReadWhole(program, out)) return false;
  DistributableTrailerRec trailer;
  trailer.ShowMessage = setup.ShowMessage;
  trailer.Message = setup.Message;
  trailer.ProgramSize = static_cast<int32_t>(out.size());
  trailer.Splash = setup.Splash;

  trailer.UnitsPosition = static_cast<int32_t>(out.size());
  AppendBytes(out, WriteUnitImages());

  // Empty pages are skipped, so the documents are numbered without gaps.
  for (const DistributablePageRec& page : setup.Pages) {
    const std::string name = TrimmedBlanks(page.FileName);
    if (name.empty()) continue;
    const fs::path file = PathFromZolText(name);
    std::string document;
    if (!ReadWhole(file, document)) return false;
    const int32_t slot = trailer.DocumentCount++;
    trailer.HelpFiles[slot] = StoredHelpFile(page.HelpFile, target.parent_path(), nullptr);
    const std::string& menu = page.MenuText;
    trailer.MenuTexts[slot] = menu.substr(std::min(menu.size(), menu.find_first_not_of(' ')));
    trailer.Positions[slot] = static_cast<int32_t>(out.size());
    trailer.FileNames[slot] = ZolTextFromPath(file.filename());
    trailer.Options[slot] = page.Options;
    out += document;
  }

  // Without its constants inside, the program would find no g# beside itself.
  std::string constants;
  int32_t ioCode = 0;
  if (ReadFileBytes(Program.ProgramDir / "Constants.txt", constants, ioCode) && !constants.empty()) {
    trailer.ConstantsPosition = static_cast<int32_t>(out.size());
    trailer.ConstantsLength = static_cast<int32_t>(constants.size());
    out += constants;
  }

  trailer.DefaultsPosition = static_cast<int32_t>(out.size());
  std::string defaults;
  if (!DefaultsBlockWriter || !DefaultsBlockWriter(defaults)) {
    if (ErrCode == 0) RaiseIOError(kIOAccessDenied);
    return false;
  }
  out += defaults;
  AppendBytes(out, EncodeTrailer(trailer));
  uint8_t marker[4];
  PutInt32(marker, kTrailerMarker);
  out.append(reinterpret_cast<const char*>(marker), sizeof marker);

  // The copy runs like the program: it gets the program's permissions before
  // it takes its name, so a failure leaves any older file of that name whole.
  std::error_code error;
  const fs::perms permissions = fs::status(program, error).permissions();
  if (error) {
    RaiseIOError(kIOAccessDenied);
    return false;
  }
  if (!WriteFileAtomically(target, out, ioCode, static_cast<int32_t>(permissions))) {
    RaiseIOError(ioCode);
    return false;
  }
  return true;
}
