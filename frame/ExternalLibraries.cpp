#include "frame/ExternalLibraries.h"

#include <memory>
#include <system_error>
#include <vector>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ExternalRoutines.h"
#include "platform/Platform.h"
#include "foundation/SharedLibraryCheck.h"
#include "resources/zol_external.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMsgFunctionNotFound = 407;
constexpr int32_t kMsgProcedureNotFound = 408;
constexpr size_t kNameLength = 30;
constexpr size_t kPieceLength = 255;

// Every library loaded, freed together when the routines go.
std::vector<void*> LoadedLibraries;

std::string UpperExtensionOfName(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? std::string() : UpperCaseText(fileName.substr(dot));
}

void Refuse(int32_t message, const std::string& param1, const std::string& param2 = {}) {
  ErrCode = message;
  ErrParam[1] = param1;
  ErrParam[2] = param2;
  MessageText = GetMessageText(message);
}

// The entry by the routine's upper-case name, else as the list or the file
// spells it.
void* FindEntry(void* library, const std::string& upperName, const std::string& spelled) {
  void* entry = ThePlatform().FindLibrarySymbol(library, upperName);
  if (!entry && spelled != upperName) entry = ThePlatform().FindLibrarySymbol(library, spelled);
  return entry;
}

// The names a listing export writes: pieces between commas, empty ones
// skipped.
std::vector<std::string> ListedNames(void* library, const char* exportName) {
  const auto list = reinterpret_cast<ZolNameList>(ThePlatform().FindLibrarySymbol(library, exportName));
  if (!list) return {};
  std::vector<char> buffer(ZOL_NAMES_SIZE, 0);
  list(buffer.data());
  buffer.back() = 0;
  const std::string text = buffer.data();
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) names.push_back(text.substr(start, std::min(comma - start, kPieceLength)));
    start = comma + 1;
  }
  return names;
}

constexpr const char* kListings[] = {"DLFNames", "DLPNames", "FDLNames"};

// What registering will do with the library, done first where a damaged
// library ends only the probe: the routine of a single-routine file looked
// up, or every listing export called and each routine it names looked up.
void RegisterInProbe(void* library, const std::string& spelled) {
  if (!spelled.empty()) {
    FindEntry(library, UpperCaseText(spelled).substr(0, kNameLength), spelled);
    return;
  }
  for (const char* listing : kListings) {
    for (const std::string& name : ListedNames(library, listing))
      FindEntry(library, UpperCaseText(name).substr(0, kNameLength), name);
  }
}

// Spelled is the routine of a single-routine file, empty for a listing one.
void* LoadLibrary(const fs::path& file, const std::string& spelled, std::string& reason, SharedLibraryFault& fault) {
  void* library = LoadProbedLibrary(
      file, reason, [spelled](void* loaded) { RegisterInProbe(loaded, spelled); },
      spelled.empty() ? "listed routines" : "routine " + spelled, &fault);
  if (library) LoadedLibraries.push_back(library);
  return library;
}

std::string Joined(const fs::path& folder, const std::string& name) { return ZolTextFromPath(folder / PathFromZolText(name)); }

// Folder + Name + ".HLP" when it exists, else ".HTM" whether or not it does.
std::string RoutineHelpFile(const fs::path& folder, const std::string& name) {
  std::error_code error;
  const fs::path help = folder / PathFromZolText(name + ".HLP");
  if (fs::exists(help, error)) return ZolTextFromPath(help);
  return Joined(folder, name + ".HTM");
}

// The library's file with its extension made ".HLP".
std::string WithHelpExtension(const std::string& libraryPath) {
  const size_t dot = libraryPath.rfind('.');
  return (dot == std::string::npos ? libraryPath : libraryPath.substr(0, dot)) + ".HLP";
}

// What functions and procedures fill alike: the name, the folder, the entry
// by that name. False (with the loader's message) when the library of a
// single-routine file does not load.
template <typename Rec>
bool FillRoutine(Rec& routine, const fs::path& folder, const std::string& fileName, const std::string& libraryPath,
                 uint8_t firstOfLibrary, void* library, const std::string& routineName, std::string& spelled) {
  AddSearchDir(folder);
  routine.Folder = ZolTextFromPath(folder);
  routine.FilePath = Joined(folder, fileName);
  routine.FirstOfLibrary = firstOfLibrary;
  if (library) {
    spelled = routineName;
    routine.HelpFile = WithHelpExtension(libraryPath);
  } else {
    std::string reason;
    SharedLibraryFault fault = SharedLibraryFault::None;
    spelled = fileName.substr(0, fileName.find('.'));
    library = LoadLibrary(folder / PathFromZolText(fileName), spelled, reason, fault);
    if (!library) {
      // The name as the user's folder spells it: names differ by case here.
      Refuse(kMsgImportReadError, reason, fileName.substr(0, kNameLength));
      return false;
    }
    routine.HelpFile = RoutineHelpFile(folder, UpperCaseText(spelled).substr(0, kNameLength));
  }
  routine.Library = library;
  routine.Name = UpperCaseText(spelled).substr(0, kNameLength);
  return true;
}

void RegisterJanaf(const fs::path& folder, const std::string& fileName) {
  if (FindExternalProcedure("JANAF")) return;
  auto routine = std::make_unique<ExternalProcRec>();
  routine->Name = "JANAF";
  routine->Folder = ZolTextFromPath(folder);
  routine->FilePath = Joined(folder, fileName);
  routine->FirstOfLibrary = 1;
  routine->Builtin = BuiltinProcedure::Janaf;
  routine->HelpFile = RoutineHelpFile(folder, "JANAF");
  AddExternalProcedure(std::move(routine));
}

}  // namespace

void LoadExternalLibraryFile(const fs::path& folder, const std::string& fileName) {
  const std::string extension = UpperExtensionOfName(fileName);
  if (UpperCaseText(fileName) == "JANAF.DLP") {
    // Its data are read by ZOL; the file may be built for another system.
    RegisterJanaf(folder, fileName);
  } else if (extension == ".DLL" || extension == ".SO") {
    LoadMultiRoutineDLL(folder, fileName);
  } else if (extension == ".DLF") {
    RegisterExternalFunction(folder, fileName, {}, 1, nullptr, {});
  } else if (extension == ".DLP" || extension == ".FDL") {
    RegisterExternalProcedure(folder, fileName, {}, 1, nullptr, {}, extension == ".DLP");
  }
}

void LoadMultiRoutineDLL(const fs::path& folder, const std::string& fileName) {
  // A library that the system cannot load is passed over (it may serve
  // another system), but a damaged one is named.
  const fs::path file = folder / PathFromZolText(fileName);
  std::string reason;
  SharedLibraryFault fault = SharedLibraryFault::None;
  void* library = LoadLibrary(file, {}, reason, fault);
  if (!library) {
    if (fault != SharedLibraryFault::Foreign && fault != SharedLibraryFault::Refused)
      Refuse(kMsgImportReadError, reason, fileName.substr(0, kNameLength));
    return;
  }
  const std::string libraryPath = UpperCaseText(Joined(folder, fileName));
  uint8_t first = 1;
  const auto registered = [&first](bool added) {
    if (added) first = 0;
  };
  for (const std::string& name : ListedNames(library, kListings[0])) {
    const size_t before = ExternalRoutines.ExternalFuncList.size();
    RegisterExternalFunction(folder, fileName, libraryPath, first, library, name);
    registered(ExternalRoutines.ExternalFuncList.size() > before);
  }
  for (const char* listing : {kListings[1], kListings[2]}) {
    for (const std::string& name : ListedNames(library, listing)) {
      const size_t before = ExternalRoutines.ExternalProcList.size();
      RegisterExternalProcedure(folder, fileName, libraryPath, first, library, name,
                                std::string(listing) == "DLPNames");
      registered(ExternalRoutines.ExternalProcList.size() > before);
    }
  }
}

void RegisterExternalFunction(const fs::path& folder, const std::string& fileName, const std::string& libraryPath,
                              uint8_t firstOfLibrary, void* library, const std::string& routineName) {
  const std::string wanted = routineName.empty() ? fileName.substr(0, fileName.find('.')) : routineName;
  if (FindExternalFunction(UpperCaseText(wanted).substr(0, kNameLength))) return;
  auto routine = std::make_unique<ExternalFuncRec>();
  std::string spelled;
  if (!FillRoutine(*routine, folder, fileName, libraryPath, firstOfLibrary, library, routineName, spelled)) return;
  routine->Entry = FindEntry(routine->Library, routine->Name, spelled);
  if (!routine->Entry) {
    Refuse(kMsgFunctionNotFound, routine->Name);
    return;
  }
  AddExternalFunction(std::move(routine));
}

void RegisterExternalProcedure(const fs::path& folder, const std::string& fileName, const std::string& libraryPath,
                               uint8_t firstOfLibrary, void* library, const std::string& routineName,
                               bool dlpStyle) {
  if (!library) {
    const std::string upper = UpperCaseText(fileName);
    if (upper.find(".DLP") != std::string::npos) dlpStyle = true;
    else if (upper.find(".FDL") != std::string::npos) dlpStyle = false;
    else return;
  }
  const std::string wanted = routineName.empty() ? fileName.substr(0, fileName.find('.')) : routineName;
  if (FindExternalProcedure(UpperCaseText(wanted).substr(0, kNameLength))) return;
  auto routine = std::make_unique<ExternalProcRec>();
  std::string spelled;
  if (!FillRoutine(*routine, folder, fileName, libraryPath, firstOfLibrary, library, routineName, spelled)) return;
  void* entry = FindEntry(routine->Library, routine->Name, spelled);
  routine->FortranStyle = dlpStyle ? 0 : 1;
  if (dlpStyle) {
    if (!entry) {
      Refuse(kMsgProcedureNotFound, routine->Name);
      return;
    }
    routine->Entry = entry;
  } else {
    // A missing entry is registered all the same; its calls report 382.
    routine->FortranEntry = entry;
  }
  AddExternalProcedure(std::move(routine));
}

void RegisterBuiltinExtProc() {
  auto routine = std::make_unique<ExternalProcRec>();
  routine->Name = "ZOLREFP6";
  routine->FortranStyle = 1;
  routine->Builtin = BuiltinProcedure::ExtProp;
  AddExternalProcedure(std::move(routine));
}

void ReleaseExternalLibraries() {
  ClearExternalRoutines();
  for (void* library : LoadedLibraries) ThePlatform().FreeSharedLibrary(library);
  LoadedLibraries.clear();
}
