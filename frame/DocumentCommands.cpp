#include "frame/DocumentCommands.h"

#include <algorithm>
#include <system_error>

#include "documents/DocumentCommandHooks.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentWindowServices.h"
#include "documents/EmbeddedDocuments.h"
#include "documents/MacroRecorder.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/Handles.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentMerge.h"
#include "frame/RecentFiles.h"
#include "frame/UserLibraries.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "results/SolutionOutput.h"
#include "solver/EvalFunctions.h"
#include "solver/OneUnknown.h"
#include "tables/ArraysTable.h"

namespace fs = std::filesystem;

namespace {

// Save As lists a new name and keeps at most this many.
constexpr size_t kSaveAsRecentLimit = 6;
// Unused variables above this many make Save As offer to purge them.
constexpr int32_t kPurgeOfferThreshold = 100;

// The upper-case extension of the document, "." included, at most four
// characters; an untitled document counts as a document file.
std::string DocumentExtension() {
  const fs::path& name = MainDocument.DocumentName;
  if (name.empty()) return ".ZOL";
  return UpperCaseText(ZolTextFromPath(name.extension())).substr(0, 4);
}

void DeleteAutoSaveCopy() {
  std::error_code error;
  if (!MainDocument.AutoSaveName.empty()) fs::remove(MainDocument.AutoSaveName, error);
  MainDocument.AutoSaveName.clear();
}

// Variables of the main program that no equation uses: the purge box of Save
// As offers to drop them.
int32_t UnusedVariableCount() {
  if (MainProblem == nullptr) return 0;
  int32_t count = 0;
  const auto listed = static_cast<size_t>(std::max<int16_t>(MainProblem->VariableCount, 0));
  for (size_t k = 1; k < MainProblem->Variables.size() && k <= listed; ++k) {
    const VariableRec* variable = MainProblem->Variables[k].get();
    if (variable != nullptr && variable->Column == kColumnUnused) ++count;
  }
  return count;
}

fs::path StartFolder() {
  return Program.ProgramDirWritable && !Program.FolderList.empty() ? Program.FolderList[0] : fs::path();
}

int32_t FilterIndexOf(const std::string& extension) {
  if (extension == ".LIB") return 2;
  if (extension == ".XPT") return 3;
  if (extension == ".TXT") return 4;
  return 1;
}

// New without its question: an empty untitled document.
void StartNewDocument() {
  DocumentWindowServices& window = TheDocumentWindow();
  window.ClearAll();
  DeleteAutoSaveCopy();
  MainDocument.DocumentName.clear();
  window.ResetEquationsWindow();
  RunState.DocumentSaved = true;
  window.DocumentNameChanged();
  RecordMacroLine("NEW");
}

// The document keeps the name it has now: a relative one would name
// another file once a later step makes another folder current.
bool ReadUnderFullName(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  return ReadaFile(error ? file : absolute.lexically_normal());
}

// The macro lines OPEN and NEW replace the document by one rule, wherever
// they come from: a job has nobody to ask and goes on; the macro window asks
// as the menus do; a served line, which cannot ask, is refused while there
// are unsaved changes (CanClear gives the question as its answer), and so is
// a line of a macro that another program plays, silent as that run is: the
// program's command must not drop what somebody typed. A line that kept the
// document fails, so that the lines after it do not act on a document they
// were not written for.
bool MacroMayReplaceDocument() {
  if (RunState.DDEMode) {
    if (CanClear()) return true;
    ErrCode = kMsgComposedText;
    return false;
  }
  if (RunState.SilentMode || CanClear()) return true;
  ErrCode = kMsgCancelled;
  return false;
}

// A macro's OPEN compiles a document that brought its solution, which the
// compile keeps; any other file waits for the command that needs its
// equations compiled, so that a job may still load what they call (a
// Lookup file, a library) after opening them.
//
// An OPEN that did not read its file fails, whatever stopped it (a refusal,
// a newer version's document declined in the macro window): the lines after
// it were written for that file, and a SAVE among them would write the
// document still open over it. A document left as it was keeps its solution.
void OpenDocumentOfMacro(const fs::path& file) {
  if (!MacroMayReplaceDocument()) return;
  const bool solved = RunState.SolutionAvailable;
  RunState.SolutionAvailable = false;
  if (ReadUnderFullName(file)) {
    RunState.SolutionAvailable = solved;
    if (ErrCode <= 0) ErrCode = kMsgCancelled;
    return;
  }
  if (ErrCode <= 0 && RunState.SolutionAvailable) CompileOpenedDocument();
}

void NewDocumentOfMacro() {
  if (MacroMayReplaceDocument()) StartNewDocument();
}

// What a compile gives a module's instances afresh from the module's own
// variables. The document stored each instance as its last solve left it:
// those values are the document's solution, and the file must save as it
// was read.
struct InstanceFieldsRec {
  int32_t number = 0;
  std::string name;
  Extended value = 0, guess = 0, lower = 0, upper = 0;
  std::string units;
  uint8_t style = 0, autoUnits = 0;
  int16_t digits = 0;
};

std::vector<InstanceFieldsRec> InstancesAsRead() {
  std::vector<InstanceFieldsRec> instances;
  if (MainProblem == nullptr) return instances;
  for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
    const VariableRec* var = VariableOf(*MainProblem, v);
    if (var == nullptr || !var->Name.starts_with('@')) continue;
    instances.push_back({v, var->Name, var->Value, var->Guess, var->Lower, var->Upper, var->Units, var->Style,
                         var->AutoUnits, var->Digits});
  }
  return instances;
}

void RestoreInstances(const std::vector<InstanceFieldsRec>& instances) {
  for (const InstanceFieldsRec& kept : instances) {
    VariableRec* var = VariableOf(*MainProblem, kept.number);
    if (var == nullptr || var->Name != kept.name) continue;
    var->Value = kept.value;
    var->Guess = kept.guess;
    var->Lower = kept.lower;
    var->Upper = kept.upper;
    var->Units = kept.units;
    var->Style = kept.style;
    var->AutoUnits = kept.autoUnits;
    var->Digits = kept.digits;
  }
}

}  // namespace

fs::path ProposedDocumentName(const fs::path& file) {
  const std::string name = file.filename().string();
  return file.parent_path() / (name.substr(0, name.find('.')) + ".ZOL");
}

bool CanClear() {
  if (RunState.LoadingLibrary) return true;
  const fs::path named = MainDocument.DocumentName;
  const bool documentFile = DocumentExtension() == ".ZOL";
  if (RunState.DocumentSaved && documentFile) return true;

  fs::path proposed;
  std::string question;
  if (named.empty()) {
    question = GetMessageText(kMsgSaveUntitled);
  } else if (RunState.DocumentSaved) {
    proposed = ProposedDocumentName(named);
    ErrParam[1] = ZolTextFromPath(named);
    ErrParam[2] = ZolTextFromPath(proposed);
    question = GetMessageText(kMsgSaveAsDocument);
  } else {
    ErrParam[1] = ZolTextFromPath(named);
    question = GetMessageText(kMsgSaveChanged);
  }
  // Another program's command cannot ask. A document kept as text loses
  // nothing; unsaved changes stop the command, and the question is its
  // answer, so that nothing the user typed is dropped unasked.
  if (RunState.DDEMode) {
    if (RunState.DocumentSaved) return true;
    MessageText = question;
    WriteToErrorStream(question, StreamSeverity::Error);
    return false;
  }
  const int32_t answer = TheDocumentWindow().AskSaveChanges(question);
  if (answer == kButtonNo) return true;
  if (answer != kButtonYes) return false;

  if (!proposed.empty()) MainDocument.DocumentName = proposed;
  if (Save1Click()) return true;
  // Answering Yes and then not saving (a cancelled Save As, a failed write)
  // must not drop the document: the command that asked stops, and the
  // document keeps its own name.
  if (!proposed.empty()) MainDocument.DocumentName = named;
  return false;
}

void MarkChanged() { RunState.DocumentSaved = false; }

void New1Click() {
  if (!RunState.SilentMode && !CanClear()) return;
  StartNewDocument();
}

void Open1Click() {
  if (!CanClear()) return;
  RunState.SolutionAvailable = false;
  fs::path file;
  if (!TheDocumentWindow().AskOpenFileName(StartFolder(), file)) return;
  DeleteAutoSaveCopy();
  AddSearchDir(file.parent_path());
  if (!OpenFileName(file)) ShowReadError();
}

bool OpenFileName(const fs::path& file) {
  ReadUnderFullName(file);
  if (ErrCode > 0) return false;
  CompileOpenedDocument();
  return true;
}

void CompileOpenedDocument() {
  if (CtrlKeyDown()) return;
  ErrCode = 0;
  DocumentWindowServices& window = TheDocumentWindow();
  window.NoteActiveWindow();
  ChildWindowBase* active = Children.ActiveChild;
  // The solution the document brought stays the current one: compiling its
  // own equations changes none of its values.
  const bool solved = RunState.SolutionAvailable;
  const std::vector<InstanceFieldsRec> instances = InstancesAsRead();
  {
    RelaxedChecksScope relaxed;
    CompileIfNeeded(true);
  }
  if (RunState.CompiledOK) {
    RunState.SolutionAvailable = solved;
    RestoreInstances(instances);
  }
  if (RunState.CompiledOK && solved && MainProblem != nullptr) {
    // What the solve that made the solution noted and a file keeps nowhere:
    // the units of property results and whether the unit settings line
    // belongs above the values.
    GivePropertyResultUnits(*MainProblem);
    SolutionRun.TrigFunctionsUsed = CodeReadsUnitSettings();
  }
  // The solve that made the solution gave its array variables to the
  // Arrays table; the compile forgot that.
  if (RunState.CompiledOK && solved) NoteArrayElements();
  Children.ActiveChild = active;
  window.DocumentCompiled();
}

void ShowReadError() {
  if (ErrCode > 0 && !RunState.SilentMode) ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
}

bool ReadaFile(const fs::path& file) {
  DeleteAutoSaveCopy();
  const fs::path previousName = MainDocument.DocumentName;
  const bool previousSaved = RunState.DocumentSaved;
  MainDocument.DocumentName = file;
  RecordMacroLine(GetMessageText(kMsgOpenMacroLine) + QuotedFileName(ZolTextFromPath(file)));
  bool opened = false;
  // Memory that runs out part-way leaves part of the document read: it is
  // emptied rather than left under the file's name for a save to write over
  // the whole file. Emptying it clears the pending error; the open has
  // failed all the same, and says so to the command that asked for it.
  const bool whole = WithinMemory([&file, &opened] { opened = OpenDocument(file); });
  if (!whole) {
    WithinMemory([] { TheDocumentWindow().ClearAll(); });
    ErrCode = kMsgOutOfMemory;
  }
  DocumentWindowServices& window = TheDocumentWindow();
  window.DocumentRead();
  const bool leftAsItWas = !opened && whole && LastOpenLeftDocument();
  if (leftAsItWas) {
    // A refused document changed nothing: the open one keeps its name.
    MainDocument.DocumentName = previousName;
    RunState.DocumentSaved = previousSaved;
  } else if (!opened || ErrCode > 0) {
    // What was refused, or read only up to a section that failed, must not
    // be saved over by what the open left: the document has no file.
    MainDocument.DocumentName.clear();
    window.DocumentNameChanged();
    RunState.DocumentSaved = true;
  }
  NoteRecentFile(file, static_cast<size_t>(std::max<int16_t>(Preferences.RecentFileCount, 0)));
  window.RecentFilesChanged();
  return leftAsItWas;
}

void OpenFileItem(int32_t tag) {
  std::vector<fs::path>& recent = MainDocument.RecentFiles;
  if (tag < 0 || tag >= static_cast<int32_t>(recent.size())) return;
  if (!CanClear()) return;
  const fs::path file = recent[tag];
  fs::path found;
  if (!FindFileOnPath(file, &found)) {
    // The open document stays under its own name: naming it after the missing
    // file would make the next Save write it there.
    ErrParam[1] = ZolTextFromPath(file);
    ShowMessageKind(GetMessageText(kMsgRecentFileGone), kKindWarning, true);
    recent.erase(recent.begin() + tag);
    TheDocumentWindow().RecentFilesChanged();
    return;
  }
  RunState.SolutionAvailable = false;
  std::error_code error;
  fs::current_path(found.parent_path(), error);
  if (!OpenFileName(found)) ShowReadError();
}

bool Save1Click() {
  if (MainDocument.DocumentName.empty()) return SaveAs1Click();
  return SaveDocument(MainDocument.DocumentName, false, false, false);
}

bool SaveAs1Click() {
  SaveAsRequestRec request;
  const int32_t unused = UnusedVariableCount();
  if (unused > kPurgeOfferThreshold && (RunState.CompiledOK || ErrCode == kMsgTooManyVariables))
    request.purgeCount = unused;
  request.startFolder = StartFolder();
  request.filterIndex = FilterIndexOf(DocumentExtension());
  // The file's own name, extension and all: a name offered without it would
  // take the dialog's extension, and where letter case counts, Enter would
  // write a second file beside the user's (arr2.TXT beside arr2.txt) and
  // name the document after it.
  request.fileName = MainDocument.DocumentName;
  DocumentWindowServices& window = TheDocumentWindow();
  if (!window.AskSaveAsFileName(request)) return false;
  if (request.olderFormat &&
      ShowMessageKind(GetMessageText(kMsgOlderFormatLosses), kKindWarningOkCancel, true) != kButtonOk) {
    return false;
  }
  return SaveDocumentUnder(request.chosen, request.olderFormat, request.purge);
}

bool SaveDocumentUnder(const fs::path& file, bool olderFormat, bool purge) {
  const fs::path previousName = MainDocument.DocumentName;
  MainDocument.DocumentName = file;
  AddSearchDir(file.parent_path());
  const bool saved = SaveDocument(file, olderFormat, purge, false);
  // A document that could not be written there is not there: it keeps its
  // name, which a later Save would otherwise aim at the same failure.
  if (!saved) {
    MainDocument.DocumentName = previousName;
    return false;
  }
  DocumentWindowServices& window = TheDocumentWindow();
  window.DocumentNameChanged();
  std::vector<fs::path>& recent = MainDocument.RecentFiles;
  if (std::find(recent.begin(), recent.end(), file) == recent.end() && file.native().size() > 3) {
    recent.push_back(file);
    if (recent.size() > kSaveAsRecentLimit) recent.erase(recent.begin());
    window.RecentFilesChanged();
  }
  return saved;
}

bool Exit1Click() {
  if (!RunState.DistributableMode && !RunState.SilentMode && !CanClear()) return false;
  MainDocument.Exiting = true;
  // Failing to keep the lists must not stop the program from ending.
  if (Program.ProgramDirWritable && !RunState.DistributableMode && !RunState.SilentMode) {
    if (Preferences.RecentFileCount > 0) SaveRecentFiles();
    SaveFolderList();
  }
  DeleteAutoSaveCopy();
  TheDocumentWindow().EndProgram();
  return true;
}

std::string MainWindowCaption(const std::string& programTitle, const std::string& untitledName) {
  if (RunState.DistributableMode) {
    std::string title = EmbeddedDocumentTitle(RunState.DocumentIndex);
    const size_t zol = UpperCaseText(title).find(".ZOL");
    if (zol != std::string::npos) title.resize(zol);
    return "ZOL Distributable  " + ZolTextFromPath(Program.ProgramFileName) + "   " +
           std::to_string(RunState.DocumentIndex) + ". " + title;
  }
  const std::string name = ZolTextFromPath(MainDocument.DocumentName);
  std::string caption = programTitle + ":  " + (name.empty() ? untitledName : name);
  if (Preferences.ComplexMode != 0) caption += " - " + GetMessageText(kMsgComplexModeCaption);
  return caption.substr(0, kMaxShortString);
}

std::string SaveItemCaption() {
  return GetMessageText(kMsgSaveItemCaption) + ZolTextFromPath(MainDocument.DocumentName);
}

void InstallDocumentCommandHooks() {
  DocumentCommandHooks.ReadDocument = OpenDocumentOfMacro;
  DocumentCommandHooks.NewDocument = NewDocumentOfMacro;
  DocumentCommandHooks.ExitProgram = Exit1Click;
  DocumentCommandHooks.LoadLibrary = LoadOneLibraryFile;
  DocumentCommandHooks.MergeDocument = MergeDocument;
  DocumentCommandHooks.SaveDocumentAs = [](const fs::path& file) { SaveDocumentUnder(file, false, false); };
}
