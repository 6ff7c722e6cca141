#include "language/CompileDriver.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/CalcProgress.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "foundation/Warnings.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/CompilingBox.h"
#include "language/DocumentReaders.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/EquationNodes.h"
#include "language/EquationsEditor.h"
#include "language/ExpressionCompiler.h"
#include "language/Identifiers.h"
#include "language/LanguageHooks.h"
#include "language/LibraryDefinitions.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/SolveDriver.h"
#include "language/SolverServices.h"
#include "language/TextPasses.h"
#include "language/VarInfoFile.h"
#include "language/Variables.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgDiagramInputKnown = 177;
constexpr int32_t kMsgTableCellMissing = 78;
constexpr char kEndOfFile = 26;

// The line reader's position and the rest of a line after its first statement.
int32_t ReadPos = 0;
std::string PendingRest;
int32_t PendingStart = 0, PendingEnd = 0;
// The text is used up: lines come from DiagramInputEquations.
bool DiagramPhase = false;
// An $INCLUDE that could not be read ends the line loop without an error.
bool StopReading = false;

// An include line that names an equation library not loaded yet ends the
// pass there: the library is loaded as Load Library loads it, between two
// passes, so that it meets none of the state of the text that includes it,
// and the text is compiled again from its start. The include line's place
// serves an error of the library's reading.
std::filesystem::path LibraryToLoad;
int32_t LibraryLine = 0, LibraryLineStart = 0, LibraryLineEnd = 0;
// The libraries loaded or tried while the outermost compile runs: one that
// defines nothing, or one included by a library it includes itself, is not
// tried again.
std::vector<std::string> LibrariesTried;
int32_t CompileDepth = 0;

// A line longer than the limit may still fit once its comments are
// gone. The length is measured on a copy with the comment state put back
// afterwards, and the whole line goes on: were its comments removed here, an
// equation standing before a comment that runs on to the next line would be
// taken for comment text when the line is compiled.
size_t LengthWithoutComments(const std::string& line) {
  const int32_t depth = CompileState.CommentDepth, start = CompileState.CommentStart, end = CompileState.CommentEnd, shift = CompileState.CommentShift;
  const uint8_t kind = CompileState.CommentKind;
  const int32_t statementStart = CompileState.StatementStart;
  std::string copy = line;
  CompileState.StatementStart = ReadPos;
  CompileState.CommentShift = 0;
  StripComments(copy, false);
  CompileState.CommentDepth = depth;
  CompileState.CommentStart = start;
  CompileState.CommentEnd = end;
  CompileState.CommentShift = shift;
  CompileState.CommentKind = kind;
  CompileState.StatementStart = statementStart;
  return copy.size();
}

// The next line of the text, or in the diagram phase the next diagram input
// equation. A line too long even without its comments is error 42.
std::string NextLine(bool& fromDiagram) {
  if (DiagramPhase && CompileState.CurrentModule == 0 && !CompileState.DiagramInputEquations.empty()) {
    std::string line = CompileState.DiagramInputEquations.front();
    CompileState.DiagramInputEquations.erase(CompileState.DiagramInputEquations.begin());
    fromDiagram = true;
    return line;
  }
  fromDiagram = false;
  if (ReadPos >= CompileState.TextLength || ReadPos >= static_cast<int32_t>(CompileState.TextBuffer.size())) return {};
  size_t end = CompileState.TextBuffer.find("\r\n", ReadPos);
  if (end == std::string::npos) end = CompileState.TextBuffer.size();
  std::string line = CompileState.TextBuffer.substr(ReadPos, end - ReadPos);
  if (line.size() > kMaxEquationLine && LengthWithoutComments(line) > kMaxEquationLine) {
    CompileState.StatementStart = ReadPos;
    CompileState.StatementEnd = CompileState.StatementStart + static_cast<int32_t>(kMaxEquationLine);
    ErrCode = kMsgLineTooLong;
    return {};
  }
  return line;
}

void SetLineStart(int32_t line, int32_t offset) {
  if (line < 0) return;
  if (static_cast<size_t>(line) >= LineStarts.size()) LineStarts.resize(line + 1, offset);
  LineStarts[line] = offset;
}

int32_t EditorLineCount() {
  int32_t lines = 1;
  for (size_t at = CompileState.TextBuffer.find("\r\n"); at != std::string::npos; at = CompileState.TextBuffer.find("\r\n", at + 2))
    ++lines;
  return lines;
}

void ShowLineTooLong(int32_t line) {
  ErrCode = kMsgLineTooLong;
  ShowEquationError(kMsgLineTooLong, CompileState.StatementStart, CompileState.StatementEnd, line);
}

// The filter entry of the include file dialog for a file's extension.
int32_t IncludeFilterIndex(const std::string& upperExtension) {
  if (upperExtension == ".LIB") return 2;
  if (upperExtension == ".FDL") return 3;
  if (upperExtension == ".DLF") return 4;
  if (upperExtension == ".DLP") return 5;
  if (upperExtension == ".VAR") return 6;
  return 1;
}

void CompileNestedInclude(const std::string& line);

// The open document's file and the included text files being read, the
// outermost first.
std::vector<std::filesystem::path> IncludeChain;

// A file already being read, met again in its own include lines, would be
// read without end.
bool RefusedAsIncludingItself(const std::string& name, const std::filesystem::path& file) {
  if (std::find(IncludeChain.begin(), IncludeChain.end(), file) == IncludeChain.end()) return false;
  MessageText = "File " + name + " includes itself.";
  ErrCode = kMsgComposedText;
  ReportCompileError();
  return true;
}

// Reads the lines of an included text file (CR LF or LF) and compiles them;
// their lines are not counted.
void CompileIncludedText(const std::filesystem::path& file) {
  // No include can hold more than the editor takes, and a device is no file.
  std::string content;
  int32_t code = 0;
  if (!ReadFileBytes(file, content, code, kMaxEditorFileBytes)) {
    const bool tooLarge = code == kIOFileTooLarge;
    if (tooLarge) ErrParam[1] = std::to_string(kMaxEditorText);
    // A job cannot go on without part of its equations.
    if (RunState.SilentMode) {
      if (tooLarge) {
        ErrCode = kMsgTextTooLarge;
        SetMessagePlace({file, 0});
      } else {
        RaiseFileReadError(file, code);
      }
      ReportCompileError();
      return;
    }
    if (tooLarge) {
      ShowMessageKind(GetMessageText(kMsgTextTooLarge), kKindError, true);
    } else {
      ReportIOError(code, file);
    }
    StopReading = true;
    return;
  }

  // A library file brings its equations and the stored variables of its modules.
  bool library = false;
  if (!DocumentReaders.ReadIncludedLibrary(content, file, library)) {
    ReportCompileError();
    return;
  }
  CompileState.IncludedFile = file;
  CompileState.IncludedLine = 0;
  // A text file is read as every text file is: a character that ZOL cannot
  // keep refuses it, naming the line.
  if (!library && !TakeKeptText(std::move(content), file, content)) {
    CompileState.IncludedLine = TakeMessagePlace().line;
    ReportCompileError();
    CompileState.IncludedFile.clear();
    return;
  }

  // The text converts as a document does, so that its strings, comments and directives mean what
  // they meant where it was written.
  if (const char mark = TakeSeparatorMark(content)) Numbers.SourceDecimalSeparator = mark;
  if ((Numbers.SourceDecimalSeparator == ',' || Numbers.SourceDecimalSeparator == '.') && Numbers.SourceDecimalSeparator != Numbers.DecimalSeparator)
    ConvertDecimalSeparators(content);
  size_t pos = 0;
  while (pos < content.size() && ErrCode == 0 && !StopReading) {
    ++CompileState.IncludedLine;
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The limit of the Equations window holds here too: a longer line is
    // refused, as it would be there, never cut.
    if (line.size() > kMaxEquationLine && LengthWithoutComments(line) > kMaxEquationLine) {
      ErrCode = kMsgLineTooLong;
      ReportCompileError();
      break;
    }
    CompileState.CompilingInclude = true;
    if (line.empty()) continue;
    if (CompileState.CommentDepth == 0 && UpperCaseText(line.substr(0, 8)) == "$INCLUDE") {
      CompileNestedInclude(line);
      continue;
    }
    CompileLine(line);
    // The rest after a statement separator is compiled before the next line
    // is read, which would otherwise take its place.
    while (!PendingRest.empty() && ErrCode == 0) CompileLine(PendingRest);
  }
  CompileState.CompilingInclude = false;
  CompileState.IncludedFile.clear();
}

// Reads an included text file that an include line inside another included
// text names; the outer file's place and separator come back afterwards.
void CompileIncludedTextWithin(const std::filesystem::path& file) {
  const std::filesystem::path outerFile = CompileState.IncludedFile;
  const int32_t outerLine = CompileState.IncludedLine;
  const char outerSeparator = Numbers.SourceDecimalSeparator;
  IncludeChain.push_back(file);
  CompileIncludedText(file);
  IncludeChain.pop_back();
  CompileState.IncludedFile = outerFile;
  CompileState.IncludedLine = outerLine;
  Numbers.SourceDecimalSeparator = outerSeparator;
  CompileState.CompilingInclude = true;
}

// True when the equation library File, named at Line (from Start to End),
// is to be loaded before the text is compiled again; its definitions are
// library ones, kept by the compiles that follow, which then find it loaded.
// The Equations text is never replaced.
bool AwaitLibrary(const std::filesystem::path& file, int32_t line, int32_t start, int32_t end) {
  std::error_code error;
  const std::string fullName = ZolTextFromPath(std::filesystem::absolute(file, error));
  if (!LoadIncludedLibrary || LibraryLoaded(fullName)) return false;
  const std::string key = UpperCaseText(fullName);
  if (std::find(LibrariesTried.begin(), LibrariesTried.end(), key) != LibrariesTried.end()) return false;
  LibrariesTried.push_back(key);
  LibraryToLoad = file;
  LibraryLine = line;
  LibraryLineStart = start;
  LibraryLineEnd = end;
  StopReading = true;
  return true;
}

// An include line outside comments, with its place in the text; File is
// empty when the name is not found.
struct IncludeLine {
  std::string name;
  std::filesystem::path file;
  int32_t line = 0, start = 0, end = 0;
};

// The include lines of Text, in text order, each looked up as the line loop
// will when it reaches the line: with the folders of the files included above
// it remembered. The remembered folders and the current folder are given
// back afterwards, so the loop meets them as the user left them.
std::vector<IncludeLine> IncludeLines(const std::string& text) {
  std::vector<IncludeLine> found;
  const std::vector<std::filesystem::path> searchDirs = Program.SearchDirList;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  int32_t braces = 0;
  bool quoted = false;
  size_t start = 0;
  int32_t lineNumber = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const size_t lineStart = start;
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool inComment = braces > 0 || quoted;
    for (const char c : line) {
      if (quoted) {
        quoted = c != '"';
      } else if (c == '{') {
        ++braces;
      } else if (c == '}' && braces > 0) {
        --braces;
      } else if (c == '"' && braces == 0) {
        quoted = true;
      }
    }
    if (inComment || UpperCaseText(line.substr(0, 8)) != "$INCLUDE") continue;
    std::string name = line.size() > 9 ? line.substr(9) : std::string();
    TrimShortStr(name);
    std::filesystem::path file;
    // Later look-ups may move the current folder, which a relative name
    // found here depends on.
    if (FindFileOnPath(name, &file)) {
      file = std::filesystem::absolute(file, error);
      AddSearchDir(file.parent_path().string());
    }
    found.push_back({name, file, lineNumber, static_cast<int32_t>(lineStart),
                     static_cast<int32_t>(lineStart + line.size())});
  }
  Program.SearchDirList = searchDirs;
  if (!current.empty()) std::filesystem::current_path(current, error);
  return found;
}

bool HasExtension(const std::string& name, std::string_view extension) {
  return UpperCaseText(std::filesystem::path(name).extension().string()) == extension;
}

// The texts of the .VAR files that include lines of Text name, in text order.
std::vector<std::string> IncludedVarInfoTexts(const std::string& text) {
  std::vector<std::string> texts;
  for (const IncludeLine& include : IncludeLines(text)) {
    if (include.file.empty() || !HasExtension(include.name, ".VAR")) continue;
    std::error_code error;
    std::string content;
    int32_t ioCode = 0;
    if (std::filesystem::is_regular_file(include.file, error) && ReadTextFile(include.file, content, ioCode))
      texts.push_back(std::move(content));
  }
  return texts;
}

// The file chosen for an included Name that was not found, or empty when it
// is not to be looked for: in a silent run nobody could browse for it, and a
// person may decline to, or find nothing. The chosen full name replaces Name
// in the Equations window and in TextBuffer.
std::string BrowseForMissingInclude(const std::string& name) {
  ErrParam[1] = name;
  if (RunState.SilentMode || ShowMessageKind(GetMessageText(kMsgIncludeNotFound), kKindWarningYesNo, true) != kButtonYes)
    return {};
  const std::string extension = UpperCaseText(std::filesystem::path(name).extension().string());
  const std::string chosen = TheDriverWindows().BrowseForIncludeFile(name, IncludeFilterIndex(extension));
  if (chosen.empty()) return {};
  AddSearchDir(std::filesystem::path(chosen).parent_path().string());
  EquationsEditor& editor = TheEquationsEditor();
  editor.ReplaceFirst(name, chosen);
  CompileState.TextBuffer = editor.Text();
  CompileState.TextLength = static_cast<int32_t>(CompileState.TextBuffer.size()) + 1;
  RunState.DocumentSaved = false;
  return chosen;
}

// Without its included file part of the equations is missing: what stands
// above the line is no solution of them. The compile stops at the line.
void StopWithoutInclude(const std::string& name) {
  ErrParam[1] = name;
  ++CompileState.CurrentLine;
  ErrCode = kMsgFileNotFound;
  ReportCompileError();
}

// An equation library may be included below the equations that call its
// routines, as Load Library may come after them: every library the text
// includes is loaded before a pass meets the first call. The first one not
// loaded yet ends this pass before its first line. A library that is not
// found is asked for here, at its own line: the calls above it would
// otherwise be reported as undefined routines.
void AwaitIncludedLibraries(const std::string& text) {
  for (const IncludeLine& include : IncludeLines(text)) {
    if (!HasExtension(include.name, ".LIB")) continue;
    if (include.file.empty()) {
      CompileState.CurrentLine = include.line - 1;
      CompileState.StatementStart = include.start;
      CompileState.StatementEnd = include.end;
      if (BrowseForMissingInclude(include.name).empty()) {
        StopWithoutInclude(include.name);
      } else {
        CompileState.CurrentLine = 0;
        CompileState.StatementStart = CompileState.StatementEnd = 0;
        AwaitIncludedLibraries(CompileState.TextBuffer);
      }
      return;
    }
    if (AwaitLibrary(include.file, include.line, include.start, include.end)) return;
  }
}

// A shared library of external routines: its routines can be called from
// the lines that follow. The equations' relative file names stay the
// user's: the folder that was current comes back after the loading.
void CompileIncludedRoutines(const std::filesystem::path& file) {
  if (!LoadRoutineLibrary) return;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const bool compileOnly = CompileState.CompileOnly;
  MessageText.clear();
  LoadRoutineLibrary(file);
  CompileState.CompileOnly = compileOnly;
  RunState.LoadingLibrary = false;
  if (!current.empty()) std::filesystem::current_path(current, error);
  if (ErrCode <= 0) return;
  if (ErrCode != kMsgComposedText && MessageText.empty()) MessageText = GetMessageText(ErrCode);
  ErrCode = kMsgComposedText;
  ReportCompileError();
}

// $INCLUDE: an included text file is compiled where the line stands.
void CompileInclude(const std::string& text) {
  std::string name = text.size() > 9 ? text.substr(9) : std::string();
  TrimShortStr(name);
  std::filesystem::path file;
  if (!FindFileOnPath(name, &file)) {
    const auto oldLength = static_cast<int32_t>(CompileState.TextBuffer.size());
    const std::string chosen = BrowseForMissingInclude(name);
    if (chosen.empty()) {
      StopWithoutInclude(name);
      return;
    }
    ReadPos += static_cast<int32_t>(CompileState.TextBuffer.size()) - oldLength;
    name = chosen;
    file = chosen;
  }
  AddSearchDir(file.parent_path().string());
  const std::string extension = UpperCaseText(file.extension().string());
  if (extension == ".LIB" && AwaitLibrary(file, CompileState.CurrentLine + 1, CompileState.StatementStart, CompileState.StatementEnd)) return;
  CompileState.IncludeList.emplace_back("$Include " + name, CompileState.CurrentLine);

  if (extension == ".ZOL") {
    ++CompileState.CurrentLine;
    ErrCode = kMsgIncludeNotText;
    ReportCompileError();
    return;
  }
  if (extension == ".VAR") {
    ReadVarInfoFile(ZolTextFromPath(file), true, false);
    return;
  }
  if (extension == ".LIB") {
    ++CompileState.CurrentLine;
    return;
  }
  if (extension == ".DLF" || extension == ".DLP" || extension == ".FDL" || extension == ".DLL" ||
      extension == ".SO") {
    ++CompileState.CurrentLine;
    CompileIncludedRoutines(file);
    return;
  }
  ++CompileState.CurrentLine;
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
  // The open document's own file holds the text the Equations window already
  // has, so it heads the chain: read again, every equation would stand twice.
  IncludeChain.clear();
  if (!MainDocument.DocumentName.empty())
    IncludeChain.push_back(std::filesystem::weakly_canonical(MainDocument.DocumentName, error));
  if (RefusedAsIncludingItself(name, canonical)) return;
  IncludeChain.push_back(canonical);
  CompileIncludedText(file);
  IncludeChain.clear();
}

// An include line inside an included text file: the file it names is
// included there, as the Equations window's include lines include theirs.
// Its name stands in another file, not in the Equations window, so nobody is
// asked to browse for it; a relative name is looked for beside the file
// that names it first, as the author of the two wrote them. A file that
// includes itself, directly or through others, would be read without end.
void CompileNestedInclude(const std::string& line) {
  std::string name = line.size() > 9 ? line.substr(9) : std::string();
  TrimShortStr(name);
  std::filesystem::path file;
  std::string slashed = name;
  std::ranges::replace(slashed, '\\', '/');
  const std::filesystem::path given = PathFromZolText(slashed);
  if (given.is_relative() && given.has_filename() && !CompileState.IncludedFile.empty())
    file = FindFileInFolder((CompileState.IncludedFile.parent_path() / given).parent_path(), given.filename().string());
  if (file.empty() && !FindFileOnPath(name, &file)) {
    ErrParam[1] = name;
    ErrCode = kMsgFileNotFound;
    ReportCompileError();
    return;
  }
  std::error_code error;
  file = std::filesystem::weakly_canonical(file, error);
  AddSearchDir(file.parent_path().string());
  const std::string extension = UpperCaseText(file.extension().string());
  if (extension == ".LIB" && AwaitLibrary(file, CompileState.CurrentLine, CompileState.StatementStart, CompileState.StatementEnd)) return;
  CompileState.IncludeList.emplace_back("$Include " + name, CompileState.CurrentLine);
  if (extension == ".ZOL") {
    ErrCode = kMsgIncludeNotText;
    ReportCompileError();
  } else if (extension == ".VAR") {
    ReadVarInfoFile(ZolTextFromPath(file), true, false);
  } else if (extension == ".DLF" || extension == ".DLP" || extension == ".FDL" || extension == ".DLL" ||
             extension == ".SO") {
    CompileIncludedRoutines(file);
  } else if (extension != ".LIB") {
    if (RefusedAsIncludingItself(name, file)) return;
    CompileIncludedTextWithin(file);
  }
}

// Resets what a compile of the main text starts from.
void StartCompile() {
  WarningsState.WarningsIssued = false;
  SetupForWarnings();
  CompileState.CompileStartTime = ThePlatform().TickCount();

  ClearSaveLookupOrders();
  CurrentProblem = MainProblem;
  Calc.DebugRequested = false;
  MainProblem->Work.IntegralCount = 0;
  MainProblem->Work.CompilePresolveFloor = 0;
  MainProblem->LastEquation = nullptr;
  if (!RunState.LoadingLibrary) {
    CompileState.CompilingInclude = false;
    CompileState.IncludeList.clear();
    ClearExportOrders();
  }
  ThePlatform().SetBusyCursor(true);
  KeepFormattedOffsets();
  CompileState.DetachedCompile = false;
  CompileState.RepeatStack.clear();
  CompileState.RepeatCount = 0;
  CompileState.RewriterActive = false;
  ResetStatementState();
  Calc.TrigFunctionsUsed = false;

  if (!(RunState.LoadingLibrary || ActiveCalcProgress() || RunState.SilentMode || CompileState.DiagramUpdate))
    ShowCompilingBox();
  CancelFlag = false;
  CompileState.CommentDepth = 0;
  CompileState.CommentKind = 0;
  CompileState.CommentStart = 0;
  CompileState.CommentShift = 0;

  // The old equations wait to be taken over by unchanged ones. Those left
  // from a failed compile wait behind them; equations whose compiled form
  // depends on values known at compile time ('~') are never taken over.
  std::unique_ptr<EquationNode> leftOver = PendingEquations.ReleaseChain();
  PendingEquations.Append(std::move(MainProblem->FirstEquation));
  PendingEquations.Append(std::move(leftOver));

  // The old nodes may be freed by this compile; a warning of the last solve
  // is not shown at one of them.
  WarningEquation = nullptr;
  RunState.ResidualsAvailable = false;
  CurrentRoutine = 0;
  CompileState.CurrentModule = 0;
  CompileState.MainEquationsBegun = false;
  FreeExpansionTexts();
  MainProblem->CurrentBlock = 0;

  for (auto& problem : ProblemList) {
    problem->InstanceCount = 0;
    problem->CallList.clear();
    problem->CommonVars.clear();
    if (RunState.LoadingLibrary || problem->FromLibrary) continue;
    problem->DefinedInText = 0;
    problem->InUse = 0;
    problem->UnknownCount = 0;
    problem->UsedCount = 0;
    problem->EquationCount = 0;
    for (int32_t v = 1; v <= problem->VariableCount; ++v)
      if (VariableRec* var = problem->Variables[v].get()) var->Column = kColumnUnused;
  }
  MainProblem->InUse = 1;
  MainProblem->DefinedInText = 1;
  for (auto& routine : RoutineTable) {
    if (!routine) continue;
    routine->DefinedInText = 0;
    routine->DisplayFlags = {0, 0};
  }
  CurrentEquation = nullptr;
}

// The checks of the routines at the end of the text.
void CheckRoutines() {
  if (CurrentRoutine > 0 || CompileState.CurrentModule > 0) {
    ErrCode = kMsgEndMissing;
    return;
  }
  for (int32_t k = 1; k <= RoutineCount && ErrCode == 0; ++k) {
    RoutineRec* routine = RoutineTable[k].get();
    if (!routine) continue;
    for (int32_t p = 1; p <= routine->ParamCount && p < static_cast<int32_t>(routine->Locals.size()); ++p) {
      const std::string& param = routine->Locals[p].UpperName;
      for (int32_t j = 1; j <= k; ++j) {
        const RoutineRec* other = RoutineTable[j].get();
        if (!other || other->UpperName != param) continue;
        ErrParam[1] = other->Name;
        ErrCode = kMsgParameterNamedAsRoutine;
        CompileState.StatementStart = routine->HeaderStart;
        CompileState.StatementEnd = routine->HeaderEnd;
        FreeEquationTexts(k);
        return;
      }
    }
    ResolveRoutineLabels(k);
  }
}

// A solve of a main program without a variable did nothing: said so, as
// beside other equations, for it must not pass for one that found answers.
void ReportNothingToSolve() {
  ProblemRec& problem = *CurrentProblem;
  if (EquationNode* first = problem.FirstEquation.get()) {
    problem.ErrorEquation = first;
    ErrCode = kMsgNoVariable;
  } else {
    problem.ErrorEquation = nullptr;
    problem.LastEquation = nullptr;
    MessageText = EmptyProblemText();
    ErrCode = kMsgComposedText;
  }
  ShowErrorAtLastEquation();
}

// After the line loop, whatever ended it.
void FinishCompile(bool showStatistics, bool prepareIntegralTable) {
  bool solveDropped = false;
  CompileState.CompileEndTime = ThePlatform().TickCount();
  if (!RunState.LoadingLibrary) EndIncludedVarInfo();
  const int32_t lines = EditorLineCount();
  SetLineStart(lines, CompileState.TextLength);
  LineStarts.resize(lines + 1);
  CompileState.TextBuffer.clear();
  CompileState.TextBuffer.shrink_to_fit();
  HideCompilingBox();
  EquationsEditor& editor = TheEquationsEditor();
  editor.ShowSelection();
  editor.EndCompile(!RunState.LoadingLibrary);
  if (!RunState.LoadingLibrary && Calc.CurrentRun <= 0) ThePlatform().SetBusyCursor(true);

  // A pass that stopped for a library to be loaded is followed by another.
  const bool passStopped = !LibraryToLoad.empty();
  if (ErrCode == 0 && !CancelFlag && !passStopped && DuplicateOpen()) {
    HelpContextId = kHelpDuplicate;
    ErrCode = 222;
    ReportCompileError();
  }
  if (ErrCode == 0 && !RunState.LoadingLibrary) editor.RestoreView();
  if (ErrCode == 0) PendingEquations.Clear();

  for (auto& routine : RoutineTable)
    if (routine) routine->InCall = 0;
  for (EquationNode* node = CurrentProblem->FirstEquation.get(); node; node = node->Next.get())
    if (!node->Solved) node->Residual = BlankValue;
  FreeDuplicateRecords();

  if (ErrCode == 0 && !CancelFlag && !passStopped) {
    CheckRoutines();
    if (ErrCode == 0) CurrentProblem = MainProblem;
    if (ErrCode != 0) {
      ReportCompileError();
    } else if (CompileState.CommentDepth > 0) {
      ErrCode = kMsgUnmatchedComment;
      CompileState.StatementStart = CompileState.CommentStart;
      CompileState.StatementEnd = CompileState.TextLength - 1;
      ReportCompileError();
    } else {
      RunState.SolutionAvailable = true;
      if (CurrentProblem->UsedCount > 0) {
        SortVariables(1, CurrentProblem->UsedCount);
        if (prepareIntegralTable && LanguageHooks.SetupIntegralTable) LanguageHooks.SetupIntegralTable();
        if (CompileState.CompileOnly) {
          if (showStatistics) {
            TheSolver().CountIntegrals(CurrentProblem->Work.IntegralCount);
            const std::string statistics = ProblemStatisticsText(*CurrentProblem, 0);
            if (RunState.SilentMode) {
              MessageText = statistics;
              ErrCode = kMsgComposedText;
            } else {
              ShowMessageKind(statistics, kKindInformation, false);
            }
          }
        } else if (!RunState.LoadingLibrary && ErrCode <= 0) {
          RunState.CompiledOK = true;
          SolveProblem();
          solveDropped = !RunState.CompiledOK;
        }
      } else if (!CompileState.CompileOnly && !RunState.LoadingLibrary && ErrCode <= 0) {
        ReportNothingToSolve();
      }
    }
  }

  Calc.PlotRefreshPending = false;
  if (ErrCode > 0) {
    RunState.SolutionAvailable = false;
    RunState.CompiledOK = false;
  } else {
    TheDriverWindows().SetSolutionCaption("Solution");
    // A solve that refused the problem may have dropped what was compiled.
    RunState.CompiledOK = !solveDropped;
  }
  TheDriverWindows().RestoreCursor();
}

}  // namespace

namespace {

// Walks Line as the comment stripper will, starting in the comment state the
// text before it left, and calls Visit for each character outside comments
// and string constants; Visit returns true to stop. A separator inside a
// string or a comment belongs to it: splitting there would cut the string
// or leave the comment's tail to be compiled as an equation.
void ForEachCodeCharacter(const std::string& line, const std::function<bool(size_t)>& visit) {
  int32_t depth = CompileState.CommentDepth;
  int32_t kind = depth > 0 ? CompileState.CommentKind : 0;
  bool inString = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (depth > 0) {
      if (kind == 1 && c == '{') ++depth;
      if (kind == 1 && c == '}' && --depth == 0) kind = 0;
      if (kind == 2 && c == '"') depth = 0, kind = 0;
      continue;
    }
    if (c == '\'') {
      inString = !inString;
      continue;
    }
    if (inString) continue;
    if (c == '{' || c == '"') {
      depth = 1;
      kind = c == '{' ? 1 : 2;
      continue;
    }
    if (visit(k)) return;
  }
}

}  // namespace

int32_t StatementSplitPosition(std::string& line) {
  int32_t found = 0;
  if (Numbers.DecimalSeparator != ',') {
    ForEachCodeCharacter(line, [&](size_t k) {
      if (line[k] != Numbers.EquationSeparator) return false;
      found = static_cast<int32_t>(k) + 1;
      return true;
    });
    return found;
  }
  std::string upper = line;
  TrimShortStr(upper);
  upper = UpperCaseText(upper);
  if (upper.starts_with("CALL") || upper.starts_with("PROCEDURE") || upper.starts_with("MODULE"))
    return 0;
  const std::string whole = UpperCaseText(line);
  const bool integralTable = whole.size() > 1 && whole.compare(1, 13, "INTEGRALTABLE") == 0;
  bool dropLast = false;
  ForEachCodeCharacter(line, [&](size_t k) {
    if (line[k] != ':') return false;
    bool label = k > 0;
    for (size_t j = 0; j < k && label; ++j)
      label = (line[j] >= '0' && line[j] <= '9') || line[j] == Numbers.DecimalSeparator;
    if (label || integralTable) return false;
    if (k + 1 == line.size()) {
      dropLast = true;
      return true;
    }
    if (line[k + 1] == '=') return false;
    found = static_cast<int32_t>(k) + 1;
    return true;
  });
  if (dropLast) line.pop_back();
  return found;
}

void CompileLine(std::string text) {
  const int32_t n = StatementSplitPosition(text);
  if (PendingRest.empty() && !CompileState.CompilingInclude) ++CompileState.CurrentLine;
  if (n >= 1) {
    PendingRest = text.substr(n);
    PendingStart = CompileState.StatementStart + n;
    PendingEnd = CompileState.StatementEnd;
    text.resize(n - 1);
    CompileState.StatementEnd = CompileState.StatementStart + n - 1;
  } else {
    PendingRest.clear();
  }

  for (const char c : {'\n', kEndOfFile}) {
    const size_t at = text.find(c);
    if (at != std::string::npos) text[at] = ' ';
  }
  // A tab between single quotes is a character of a string constant.
  bool quoted = false;
  for (char& c : text) {
    if (c == '\'') quoted = !quoted;
    if ((c == '\t' && !quoted) || c == '\0') c = ' ';
  }
  CompileState.TextShift = 0;
  CompileState.CommentShift = 0;
  std::string before = text;
  TrimShortStr(before);
  const size_t length = text.size();
  StripComments(text);
  // A rest of a line that begins with a quote comment starts after it.
  if (n >= 1 && text.size() < length && !before.empty() && before.front() == '"')
    CompileState.StatementStart += static_cast<int32_t>(length - text.size());
  TrimShortStr(text);
  const std::string statement = text;

  if (ErrCode == 0 && !text.empty()) {
    try {
      if (CompilingBoxShown) UpdateCompilingBox(CompileState.CurrentLine);
      // A library brings its routines and modules only. What stood in the
      // main body of the document it was saved from (equations, and orders
      // such as $SaveLookup that would write its files again) is not the
      // business of the problem that loads it.
      const bool libraryMainBody = RunState.LoadingLibrary && CurrentRoutine == 0 && CompileState.CurrentModule == 0;
      bool handled = ErrCode == 0 && !libraryMainBody && ProcessDirective(text);
      if (!handled && ErrCode == 0) handled = CompileProcedureHeader(text);
      if (!handled && ErrCode == 0) handled = CompileFunctionHeader(text);
      if (!handled && ErrCode == 0 && CurrentRoutine == 0) handled = CompileModuleHeader(text);
      if (!handled && libraryMainBody) handled = true;
      if (!handled && ErrCode == 0 && CurrentRoutine + CompileState.CurrentModule > 0) {
        handled = CompileCommon(text);
        if (!handled && ErrCode == 0) handled = RewriteIfBlock(text);
      }
      if (!handled && ErrCode == 0) handled = CollectDuplicate(text);
      if (!handled && ErrCode == 0) {
        const std::string copy = text;
        CompileStatement(text, kMaxStatementText, CompileState.StatementStart, CompileState.CurrentLine, CompileState.StatementEnd);
        const bool mainLevel = CurrentRoutine == 0 && CompileState.CurrentModule == 0;
        if (ErrCode == 0 && mainLevel && CurrentEquation && !CurrentEquation->Solved &&
            CurrentEquation->OneUnknown) {
          TheSolver().SolveOneUnknown(*CurrentEquation);
          ErrCode = 0;
        }
        CompileImaginaryPart(copy, CompileState.StatementStart, CompileState.StatementEnd);
      }
    } catch (const std::exception&) {
      ErrorBeep();
    }
  }

  if (CompileState.CreatingParametricTable && ErrCode == kMsgTableCellMissing) {
    ErrCode = 0;
    if (CurrentEquation) CurrentEquation->Text.clear();
  }
  if (ErrCode != 0) {
    if (CompileState.DiagramInputLine) {
      MessageText = "Diagram input error: " + statement;
      CompileState.StatementStart = CompileState.StatementEnd = 0;
    }
    ReportCompileError();
  }
}

void ApplyDiagramInputs() {
  CompileState.DiagramInputEquations.clear();
  for (DiagramInputRec* item : TheDriverWindows().DiagramInputs()) {
    if (!item) continue;
    const int32_t v = item->Variable;
    VariableRec* var = CurrentVariable(v);
    if (!var) continue;
    if (var->Column < 0) {
      CurrentProblem->LastEquation = nullptr;
      ErrParam[1] = var->Name;
      ErrCode = kMsgDiagramInputKnown;
      MessageText = GetMessageText(kMsgDiagramInputKnown);
      return;
    }
    if (item->HasList) {
      item->Value = AddStringConst(item->Selected);
      const size_t slashes = item->Selected.find("//");
      if (slashes != std::string::npos) {
        std::string rest = item->Selected.substr(slashes + 2);
        for (size_t at = rest.find(" =?"); at != std::string::npos; at = rest.find(" =?"))
          rest.erase(at, 1);
        while (true) {
          while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') rest.erase(0, 1);
          size_t end = rest.find(Numbers.EquationSeparator);
          if (Numbers.EquationSeparator == ':' && UpperCaseText(rest).starts_with("CALL")) end = std::string::npos;
          const std::string part = rest.substr(0, end);
          if (!part.empty() && part.find("=?") == std::string::npos)
            CompileState.DiagramInputEquations.push_back(part);
          if (end == std::string::npos) break;
          rest.erase(0, end + 1);
        }
      }
    }
    var->Value = item->Value;
    var->IncidenceMark = 1;
    MarkVariableUsed(v, "");
    RemoveFromSolveList(v);
    var->Column = kColumnKnown;
  }
}

namespace {

void CompileText(bool showStatistics, bool prepareIntegralTable) {
  StartCompile();
  EquationsEditor& editor = TheEquationsEditor();
  editor.SaveView();
  ErrCode = 0;
  CompileState.StatementStart = CompileState.StatementEnd = 0;
  CompileState.CurrentLine = 0;
  ReadPos = 0;
  DiagramPhase = false;
  CompileState.DiagramInputLine = false;
  StopReading = false;
  PendingRest.clear();
  CompileState.DiagramInputEquations.clear();

  if (!RunState.LoadingLibrary) {
    ApplyDiagramInputs();
    if (ErrCode != 0) {
      if (!CompileState.CompileOnly || showStatistics)
        ShowMessageKind(MessageText, kKindInformation, true);
      else
        ErrCode = 0;
      RunState.SolutionAvailable = false;
      CancelFlag = true;
    }
  }

  try {
    CompileState.TextBuffer = editor.Text();
  } catch (const std::bad_alloc&) {
    ShowMessageKind(GetMessageText(kMsgNoMemoryForOperation), kKindError, true);
    ErrCode = kMsgOutOfMemory;
    HideCompilingBox();
    return;
  }
  CompileState.TextLength = static_cast<int32_t>(CompileState.TextBuffer.size()) + 1;
  LineStarts.assign(1, 0);
  editor.BeginCompile(!RunState.LoadingLibrary);
  // Guesses and limits that the text includes hold before its first
  // equation is solved, which may be long before the include line.
  if (!RunState.LoadingLibrary) {
    BeginIncludedVarInfo(IncludedVarInfoTexts(CompileState.TextBuffer));
    AwaitIncludedLibraries(CompileState.TextBuffer);
  }

  bool textUsedUp = true;
  while ((ReadPos < CompileState.TextLength || !PendingRest.empty()) && ErrCode == 0) {
    if (CancelFlag || StopReading) {
      textUsedUp = false;
      break;
    }
    std::string text;
    if (!PendingRest.empty()) {
      text = PendingRest;
      CompileState.StatementStart = PendingStart;
      CompileState.StatementEnd = PendingEnd;
    } else {
      bool fromDiagram = false;
      const int32_t lineStart = ReadPos;
      text = NextLine(fromDiagram);
      if (ErrCode != 0) {
        ShowLineTooLong(CompileState.CurrentLine + 1);
        break;
      }
      if (!fromDiagram) {
        if (CompileState.DiagramUpdate && CompileState.DiagramInputEquations.empty()) {
          CompileState.DiagramUpdate = false;
          break;
        }
        CompileState.StatementStart = lineStart;
        SetLineStart(CompileState.CurrentLine, lineStart);
        ReadPos += static_cast<int32_t>(text.size()) + 2;
      }
      bool tooLong = false;
      while (!text.empty() && text.back() == '&') {
        const size_t joined = text.size();
        text.pop_back();
        ++CompileState.CurrentLine;
        bool nextFromDiagram = false;
        const int32_t nextStart = ReadPos;
        const std::string next = NextLine(nextFromDiagram);
        if (ErrCode != 0 || joined + next.size() > kMaxEquationLine) {
          if (ErrCode == 0) CompileState.StatementEnd = nextStart + static_cast<int32_t>(next.size());
          tooLong = true;
          break;
        }
        if (!fromDiagram) {
          SetLineStart(CompileState.CurrentLine, nextStart);
          ReadPos += static_cast<int32_t>(next.size()) + 2;
        }
        text += next;
      }
      if (tooLong) {
        ShowLineTooLong(CompileState.CurrentLine);
        break;
      }
      CompileState.StatementEnd = CompileState.StatementStart + static_cast<int32_t>(text.size());
    }
    if (CompileState.CommentDepth > 0) {
      CompileLine(text);
    } else if (UpperCaseText(text.substr(0, 8)) == "$INCLUDE") {
      CompileInclude(text);
    } else {
      CompileLine(text);
    }
  }

  if (textUsedUp && ErrCode == 0 && !CancelFlag && !StopReading) {
    CompileState.MainEquationsBegun = true;
    if (CompileState.CurrentModule == 0) {
      DiagramPhase = true;
      while ((!CompileState.DiagramInputEquations.empty() || !PendingRest.empty()) && ErrCode == 0) {
        std::string text;
        if (!PendingRest.empty()) {
          text = PendingRest;
        } else {
          bool fromDiagram = false;
          text = NextLine(fromDiagram);
          CompileState.DiagramInputLine = fromDiagram;
        }
        CompileLine(text);
      }
      DiagramPhase = false;
      CompileState.DiagramInputLine = false;
    }
  }
  FinishCompile(showStatistics, prepareIntegralTable);
}

}  // namespace

void CompileEquations(bool showStatistics, bool prepareIntegralTable) {
  if (!MainProblem) return;
  // A compile that goes on to solve checks everything, whatever a command
  // before it left set.
  if (!CompileState.CompileOnly) CompileState.RelaxedChecks = false;
  if (CompileDepth == 0) LibrariesTried.clear();
  struct DepthGuard {
    DepthGuard() { ++CompileDepth; }
    ~DepthGuard() { --CompileDepth; }
  } depth;
  CompileText(showStatistics, prepareIntegralTable);
  while (!LibraryToLoad.empty()) {
    const std::filesystem::path file = std::exchange(LibraryToLoad, {});
    ErrCode = 0;
    const bool read = LoadIncludedLibrary(file);
    if (ErrCode > 0) {
      if (!read) {
        // The include line made no equation of its own.
        CurrentEquation = nullptr;
        CompileState.CurrentLine = LibraryLine;
        CompileState.StatementStart = LibraryLineStart;
        CompileState.StatementEnd = LibraryLineEnd;
        ReportCompileError();
      } else {
        // The window drew nothing while the library loaded; its error has
        // been shown at the library's line.
        TheEquationsEditor().EndCompile(!RunState.LoadingLibrary);
      }
      RunState.SolutionAvailable = false;
      RunState.CompiledOK = false;
      break;
    }
    CompileText(showStatistics, prepareIntegralTable);
  }
}

void CompileIfNeeded(bool presolve) {
  ErrCode = 0;
  CompileState.CompileOnly = true;
  std::optional<RelaxedChecksScope> relaxed;
  if (!presolve) relaxed.emplace();
  if (RunState.CompiledOK)
    presolve = false;
  else
    CompileEquations(false, false);
  RunState.SolutionAvailable = false;
  CurrentProblem = MainProblem;
  if (presolve && MarkTableVariablesUsed) MarkTableVariablesUsed();
  // Presolve is still set only when this call compiled: the equations of one
  // unknown are solved once per compile.
  if (presolve && ErrCode <= 0) {
    ThePlatform().SetBusyCursor(true);
    TheSolver().SolveOneUnknownEquations();
    RunState.CompiledOK = ErrCode <= 0;
    ErrCode = 0;
  }
  TheDriverWindows().RestoreCursor();
}
