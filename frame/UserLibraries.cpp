#include "frame/UserLibraries.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "documents/DocumentState.h"
#include "documents/LibraryFile.h"
#include "documents/MacroRecorder.h"
#include "documents/TextDocument.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "frame/ChildWindows.h"
#include "frame/ExternalLibraries.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/MessageIds.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/LibraryDefinitions.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "substances/SubstanceFiles.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

bool IsExternalKind(const std::string& upperExtension) {
  return upperExtension == ".DLL" || upperExtension == ".SO" || upperExtension == ".DLF" || upperExtension == ".DLP" ||
         upperExtension == ".FDL";
}

std::string UpperExtension(const fs::path& file) { return UpperCaseText(ZolTextFromPath(file.extension())); }

// The ordinary files of the current folder whose extension is Extension,
// compared without case; names as found, in name order.
std::vector<std::string> FilesWithExtension(const std::string& upperExtension) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path(error), error)) {
    if (!entry.is_regular_file(error)) continue;
    if (UpperExtension(entry.path()) == upperExtension) names.push_back(ZolTextFromPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ScanTextbookFile() {
  if (RunState.DistributableMode) return;
  const std::vector<std::string> books = FilesWithExtension(".TXB");
  if (books.empty()) return;
  std::error_code error;
  MainWindowState.TextbookFile = fs::current_path(error) / PathFromZolText(books.front());
  if (MainWindowState.AddTextBookMenuHook) MainWindowState.AddTextBookMenuHook();
}

// A file that fails says so in its own box; the scan goes on.
void ScanExternalFiles() {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  for (const char* kind : {".DLL", ".SO", ".DLP", ".DLF", ".FDL"}) {
    for (const std::string& name : FilesWithExtension(kind)) {
      ErrCode = 0;
      LoadExternalLibraryFile(folder, name);
      if (ErrCode > 0) ShowMessageAbout(folder / PathFromZolText(name), 0, MessageText, kKindError, true);
      ErrCode = 0;
    }
  }
}

// Set when an equation library could not be read: its error is pending, not
// shown, unlike those of its compile.
bool libraryUnread = false;

// A library that fails says so (its compile errors at its lines); the scan
// goes on.
void LoadLibFiles() {
  const uint8_t allowEqual = Preferences.AllowEqualInRoutines;
  Preferences.AllowEqualInRoutines = 1;
  RunState.LoadingLibrary = true;
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  for (const std::string& name : FilesWithExtension(".LIB")) {
    ErrCode = 0;
    libraryUnread = false;
    LoadLibraryFile(folder / PathFromZolText(name), false);
    if (libraryUnread) ShowPendingError();
    ErrCode = 0;
    fs::current_path(folder, error);
  }
  SortRoutines(1, RoutineCount);
  RunState.DocumentSaved = true;
  RunState.LoadingLibrary = false;
  Preferences.AllowEqualInRoutines = allowEqual;
}

// A reload replaces what the library defined before instead of meeting its
// own names as duplicates.
void DropLibrary(const std::string& fullName) {
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    if (RoutineTable[slot] && SameLibrary(RoutineTable[slot]->SourceFile, fullName)) RoutineTable[slot]->FromLibrary = 0;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    if (SameLibrary(ProblemList[i]->SourceFile, fullName)) ProblemList[i]->FromLibrary = 0;
  }
  DisposeRoutines();
  DisposeModules();
}

// Compiles the library's text through an editor of its own, so that the
// user's equations, caret, selection and clipboard stay as they are.
void CompileLibraryText(const std::string& text) {
  EquationsEditor* previous = &TheEquationsEditor();
  PlainEquationsEditor library;
  library.text = text;
  InstallEquationsEditor(&library);
  const bool compileOnly = CompileState.CompileOnly;
  // A library only defines: it is compiled, never solved.
  CompileState.CompileOnly = true;
  CompileEquations(false, false);
  CompileState.CompileOnly = compileOnly;
  InstallEquationsEditor(previous);
  RunState.CompiledOK = false;
  RunState.SolutionAvailable = false;
}

void LoadEquationLibrary(const fs::path& folder, const std::string& name, bool silent) {
  const std::string fullName = ZolTextFromPath(folder / PathFromZolText(name));
  const std::string help = LibraryHelpFile(folder / PathFromZolText(name));
  if (LibraryLoaded(fullName)) {
    if (!silent) {
      const std::string question = "Library file " + name + " has been previously loaded.  Reload?";
      if (ShowMessageKind(question, kKindWarningOkCancel, true) != kButtonOk) return;
    }
    DropLibrary(fullName);
  }
  std::string text;
  std::vector<ModuleImageRec> modules;
  if (!ReadLibraryFile(folder / PathFromZolText(name), text, modules)) {
    libraryUnread = true;
    return;
  }

  // The stored modules come first, so that the compile finds their variables
  // with the guesses, limits and formats the library was saved with.
  const size_t before = ProblemList.size();
  ApplyModules(modules);
  // A library that includes another is compiled again once that one is
  // loaded: its errors keep naming its own file.
  const fs::path including = CompileState.LibraryTextFile;
  CompileState.LibraryTextFile = folder / PathFromZolText(name);
  CompileAsLibrary(fullName, help, [&text] { CompileLibraryText(text); });
  CompileState.LibraryTextFile = including;
  if (ErrCode == 0) return;
  // A library that does not compile leaves no module behind.
  for (size_t i = before; i < ProblemList.size(); ++i) {
    if (CompileState.DebugProblem == ProblemList[i].get()) CompileState.DebugProblem = nullptr;
  }
  ProblemList.resize(std::min(before, ProblemList.size()));
  CurrentProblem = MainProblem;
}

bool EnterFolder(const fs::path& folder) {
  std::error_code error;
  fs::current_path(folder, error);
  return !error;
}

}  // namespace

bool LoadUserLibraryDir(const fs::path& folder) {
  if (CtrlKeyDown()) return true;
  std::error_code error;
  const fs::path start = fs::current_path(error);
  AddSearchDir(start);
  if (!EnterFolder(folder)) {
    EnterFolder(start);
    RunState.LoadingLibrary = false;
    return false;
  }
  const fs::path entered = fs::current_path(error);
  ScanTextbookFile();
  ScanExternalFiles();
  LoadLibFiles();

  std::vector<fs::path> subfolders;
  for (const fs::directory_entry& entry : fs::directory_iterator(entered, error)) {
    const std::string name = ZolTextFromPath(entry.path().filename());
    if (entry.is_directory(error) && name.find('.') == std::string::npos) subfolders.push_back(entry.path());
  }
  std::sort(subfolders.begin(), subfolders.end());
  for (const fs::path& subfolder : subfolders) {
    if (!EnterFolder(subfolder)) continue;
    ScanExternalFiles();
    LoadLibFiles();
    ScanTextbookFile();
  }
  EnterFolder(start);
  return true;
}

void InstallIncludedRoutineLoader() {
  LoadRoutineLibrary = [](const fs::path& file) { LoadLibraryFile(file, false); };
  // The compile that met the include line goes on in its own folder and
  // with its own loading state.
  LoadIncludedLibrary = [](const fs::path& file) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    const bool loading = RunState.LoadingLibrary;
    const bool saved = RunState.DocumentSaved;
    libraryUnread = false;
    LoadLibraryFile(file, true);
    SortRoutines(1, RoutineCount);
    RunState.LoadingLibrary = loading;
    RunState.DocumentSaved = saved;
    if (!current.empty()) fs::current_path(current, error);
    return !libraryUnread;
  };
}

void ReadExternals() {
  if (LoadUserLibraryDir(Program.ProgramDir / "USERLIB")) {
    std::error_code error;
    if (Program.FolderList.size() > 1 && !Program.FolderList[1].empty() &&
        fs::is_directory(Program.FolderList[1], error))
      LoadUserLibraryDir(Program.FolderList[1]);
  }
  RegisterBuiltinExtProc();
}

void LoadLibraryFile(const fs::path& file, bool silent) {
  RunState.LoadingLibrary = true;
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  AddSearchDir(fs::current_path(error));
  const fs::path folder = absolute.parent_path();
  AddSearchDir(folder);
  const std::string name = ZolTextFromPath(absolute.filename());
  EnterFolder(folder);

  if (IsExternalKind(UpperExtension(file))) {
    LoadExternalLibraryFile(folder, name);
    return;
  }
  LoadEquationLibrary(folder, name, silent);
}

void LoadOneLibraryFile(const fs::path& file) {
  // A substance file is a library of the property functions.
  const std::string extension = UpperExtension(file);
  if (extension == ".MHE" || extension == ".IDG") {
    LoadSubstanceFile(file);
    if (ErrCode > 0 && ErrCode != kMsgComposedText) MessageText = GetMessageText(ErrCode);
    // A read error names the file itself.
    if (ErrCode > 0 && ErrCode != kMsgFileReadError) SetMessagePlace({file, 0});
    return;
  }
  const bool saved = RunState.DocumentSaved;
  LoadLibraryFile(file, false);
  RunState.DocumentSaved = saved;
  if (UpperExtension(file) == ".LIB") SortRoutines(1, RoutineCount);
  RunState.LoadingLibrary = false;
}

void LoadLibraries(const std::vector<fs::path>& files) {
  if (files.empty()) return;
  AddSearchDir(files.front().parent_path());
  RunState.SolutionAvailable = false;
  // The solution shown was of the routines this load may replace.
  for (int32_t slot : {kSolutionSlot, kResidualsSlot})
    if (Children.ChildWindows[slot] != nullptr) Children.ChildWindows[slot]->Hide();
  RunState.LoadingLibrary = true;
  ErrCode = 0;
  for (const fs::path& file : files) {
    RecordMacroLine("LoadLib " + QuotedFileName(ZolTextFromPath(file)));
    MessageText.clear();
    LoadOneLibraryFile(file);
    if (ErrCode > 0) {
      if (!MessageText.empty()) ShowMessageKind(MessageText, kKindError, true);
      break;
    }
  }
  DisposeCompiled();
  DisposeRoutines();
  RunState.LoadingLibrary = false;
}

void SortRoutines(int32_t low, int32_t high) {
  low = std::max(low, 1);
  high = std::min(high, kMaxRoutines);
  if (high <= low) return;
  auto key = [](const std::unique_ptr<RoutineRec>& routine) {
    return routine ? UpperCaseText(routine->Name) : std::string();
  };
  std::stable_sort(RoutineTable.begin() + low, RoutineTable.begin() + high + 1,
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
}
