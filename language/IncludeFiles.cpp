// The $INCLUDE lines of the equations: included text files read and compiled
// where their line stands, the include lines inside them, the chain of files
// being read (a file met again in it includes itself), and the look-ahead that
// loads the libraries a text includes before a pass meets their calls. Apart
// from the line loop of the compile driver, since an include line is a file
// to find, read and guard rather than a statement to compile: the two share
// only the loop's place in the text.
#include "language/IncludeFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/StackRoom.h"
#include "foundation/TextFiles.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/DocumentReaders.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/EquationsEditor.h"
#include "language/LibraryDefinitions.h"
#include "language/VarInfoFile.h"
#include "platform/Platform.h"

namespace {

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

// The file an include line names, by the rule of every file name: whole,
// its quotes removed. False, with the error pending, for a quote left open.
bool IncludeFileName(const std::string& line, std::string& name) {
  std::string rest = line.size() > 9 ? line.substr(9) : std::string();
  return TakeFileName(rest, name);
}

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
    // Without its text part of the equations is missing, for a person as
    // for a job: what stands above the line is no solution of them, so the
    // compile stops at the include line.
    if (code == kIOFileTooLarge) {
      ErrParam[1] = std::to_string(kMaxEditorText);
      ErrCode = kMsgTextTooLarge;
      SetMessagePlace({file, 0});
    } else {
      RaiseFileReadError(file, code);
    }
    ReportCompileError();
    return;
  }

  // A library file brings its equations and the stored variables of its modules.
  bool library = false;
  char separator = '.';
  if (!DocumentReaders.ReadIncludedLibrary(content, file, library, separator)) {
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
  // they meant where it was written: by its own mark, never by that of the text that includes it,
  // so it reads alike from a document saved under either separator.
  if (library) {
    if (const char mark = TakeSeparatorMark(content)) separator = mark;
  } else if (!TakeTextSeparator(content, file, separator)) {
    CompileState.IncludedLine = TakeMessagePlace().line;
    ReportCompileError();
    CompileState.IncludedFile.clear();
    return;
  }
  if (separator != Numbers.DecimalSeparator) ConvertDecimalSeparators(content);
  size_t pos = 0;
  while (pos < content.size() && ErrCode == 0 && !CompileReader.StopReading) {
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
    while (!CompileReader.PendingRest.empty() && ErrCode == 0) CompileLine(CompileReader.PendingRest);
  }
  CompileState.CompilingInclude = false;
  CompileState.IncludedFile.clear();
}

// Reads an included text file that an include line inside another included
// text names; the outer file's place comes back afterwards.
void CompileIncludedTextWithin(const std::filesystem::path& file) {
  const std::filesystem::path outerFile = CompileState.IncludedFile;
  const int32_t outerLine = CompileState.IncludedLine;
  IncludeChain.push_back(file);
  CompileIncludedText(file);
  IncludeChain.pop_back();
  CompileState.IncludedFile = outerFile;
  CompileState.IncludedLine = outerLine;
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
  if (std::find(CompileReader.LibrariesTried.begin(), CompileReader.LibrariesTried.end(), key) !=
      CompileReader.LibrariesTried.end())
    return false;
  CompileReader.LibrariesTried.push_back(key);
  CompileReader.LibraryToLoad = file;
  CompileReader.LibraryLine = line;
  CompileReader.LibraryLineStart = start;
  CompileReader.LibraryLineEnd = end;
  CompileReader.StopReading = true;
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
    std::string name;
    // A name refused here is refused, with its reason, when its line compiles.
    const int32_t before = ErrCode;
    if (!IncludeFileName(line, name)) ErrCode = before;
    std::filesystem::path file;
    // Later look-ups may move the current folder, which a relative name
    // found here depends on.
    if (FindFileOnPath(PathFromZolText(name), &file)) {
      file = std::filesystem::absolute(file, error);
      AddSearchDir(file.parent_path());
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

// The file chosen for an included Name that was not found, or empty when it
// is not to be looked for: in a silent run nobody could browse for it, and a
// person may decline to, or find nothing. The chosen full name replaces Name
// in the Equations window and in TextBuffer.
std::string BrowseForMissingInclude(const std::string& name) {
  ErrParam[1] = name;
  if (RunState.SilentMode ||
      ShowMessageKind(GetMessageText(kMsgIncludeNotFound), kKindWarningYesNo, true) != kButtonYes)
    return {};
  const std::string extension = UpperCaseText(std::filesystem::path(name).extension().string());
  const std::string chosen = TheDriverWindows().BrowseForIncludeFile(name, IncludeFilterIndex(extension));
  if (chosen.empty()) return {};
  AddSearchDir(PathFromZolText(chosen).parent_path());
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

// An include line inside an included text file: the file it names is
// included there, as the Equations window's include lines include theirs.
// Its name stands in another file, not in the Equations window, so nobody is
// asked to browse for it; a relative name is looked for beside the file
// that names it first, as the author of the two wrote them. A file that
// includes itself, directly or through others, would be read without end.
void CompileNestedInclude(const std::string& line) {
  std::string name;
  if (!IncludeFileName(line, name)) {
    ReportCompileError();
    return;
  }
  std::filesystem::path file;
  std::string slashed = name;
  std::ranges::replace(slashed, '\\', '/');
  const std::filesystem::path given = PathFromZolText(slashed);
  if (given.is_relative() && given.has_filename() && !CompileState.IncludedFile.empty())
    file = FindFileInFolder((CompileState.IncludedFile.parent_path() / given).parent_path(), given.filename().string());
  if (file.empty() && !FindFileOnPath(PathFromZolText(name), &file)) {
    ErrParam[1] = name;
    ErrCode = kMsgFileNotFound;
    ReportCompileError();
    return;
  }
  std::error_code error;
  file = std::filesystem::weakly_canonical(file, error);
  AddSearchDir(file.parent_path());
  const std::string extension = UpperCaseText(file.extension().string());
  if (extension == ".LIB" &&
      AwaitLibrary(file, CompileState.CurrentLine, CompileState.StatementStart, CompileState.StatementEnd))
    return;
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
    // A chain of files, each including the next, reads each inside the one
    // before it.
    if (!RoomToNest()) {
      ReportCompileError();
      return;
    }
    CompileIncludedTextWithin(file);
  }
}

}  // namespace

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

void CompileInclude(const std::string& text) {
  std::string name;
  if (!IncludeFileName(text, name)) {
    ReportCompileError();
    return;
  }
  std::filesystem::path file;
  if (!FindFileOnPath(PathFromZolText(name), &file)) {
    const auto oldLength = static_cast<int32_t>(CompileState.TextBuffer.size());
    const std::string chosen = BrowseForMissingInclude(name);
    if (chosen.empty()) {
      StopWithoutInclude(name);
      return;
    }
    CompileReader.ReadPos += static_cast<int32_t>(CompileState.TextBuffer.size()) - oldLength;
    name = chosen;
    file = PathFromZolText(chosen);
  }
  AddSearchDir(file.parent_path());
  const std::string extension = UpperCaseText(file.extension().string());
  if (extension == ".LIB" &&
      AwaitLibrary(file, CompileState.CurrentLine + 1, CompileState.StatementStart, CompileState.StatementEnd))
    return;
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
