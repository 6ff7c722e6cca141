#include "language/VarInfoFile.h"

#include <algorithm>

#include "foundation/FileLookup.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/VarInfoFormat.h"
#include "language/VariableLookup.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgOtherDocument = 567;
constexpr size_t kMaxLineUsed = 255;

std::string KeyOf(const std::string& line) { return line.substr(0, line.find('\t')); }

bool IsComment(const std::string& line) { return line.starts_with("//"); }

// The text up to the next TAB; Rest keeps what follows it (empty without one).
std::string TakeField(std::string& rest) {
  const size_t tab = rest.find('\t');
  std::string field = rest.substr(0, tab);
  rest = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
  return field;
}

std::string UpperFileName(const std::filesystem::path& file) {
  return UpperCaseText(ZolTextFromPath(file.filename()));
}

// The document's name as the comment of a file saved with it would hold it.
bool SameDocument(const std::string& commentText) {
  const std::string fileName = commentText.substr(commentText.find_last_of("/\\") + 1);
  return UpperCaseText(fileName) == UpperFileName(MainDocument.DocumentName);
}

// Applies the fields after the key to Var; false when a number could not be
// read and the reading must end.
bool ApplyVarInfoFields(VariableRec& var, std::string rest) {
  const bool ctrl = ThePlatform().KeyIsDown(PlatformKey::Control);
  bool error = false;
  if (var.IsString) {
    var.Value = AddStringConst(TakeField(rest));
  } else {
    Extended guess = 0;
    ReadVarInfoNumber(rest, guess, error);
    if (error) return false;
    var.Guess = guess;
    if (ctrl) var.GuessLink = 0;
  }
  Extended limit = 0;
  ReadVarInfoNumber(rest, limit, error);
  if (error) return false;
  var.Lower = limit;
  if (ctrl) var.LowerLink = 0;
  ReadVarInfoNumber(rest, limit, error);
  if (error) return false;
  var.Upper = limit;
  if (ctrl) var.UpperLink = 0;

  const std::string format = TakeField(rest);
  if (!format.empty()) ApplyStyleLetter(format[0], var.Style);
  // A second character that is no digit keeps the digits: the style alone
  // is still worth taking.
  if (format.size() > 1 && format[1] >= '0' && format[1] <= '9') var.Digits = static_cast<int16_t>(format[1] - '0');

  std::string display = TakeField(rest);
  if (display.starts_with("-")) display.erase(0, 1);
  var.DisplayCode = !display.empty() && display[0] >= '0' && display[0] <= '9' ? display[0] - '0' : 1;
  var.Units = rest.substr(0, kMaxNameLength);
  return true;
}

// Lines of another separator name array elements with it: the keys follow the
// separator the numbers were read with.
std::string KeyInCurrentMode(std::string key) {
  if (Numbers.DecimalSeparator != Numbers.StartDecimalSeparator) {
    if (Numbers.DecimalSeparator == '.') {
      std::replace(key.begin(), key.end(), ';', ',');
    } else {
      std::replace(key.begin(), key.end(), ',', ';');
    }
  }
  return key;
}

std::vector<std::string> includedLines;

}  // namespace

std::string ComposeVarInfoLine(const ProblemRec& problem, const VariableRec& var) {
  std::string key = var.UpperName;
  if (problem.Index != 0) key = UpperCaseText(problem.Name) + "/" + key;
  const int32_t format = PackDisplayFormat(var.Style, var.Digits);
  const std::string guess = FormatValue(format, var.IsString ? var.Value : var.Guess);
  return key + '\t' + guess + '\t' + LimitText(var.Lower) + '\t' + LimitText(var.Upper) + '\t' +
         StyleLetter(var.Style, 'N') + std::to_string(var.Digits) + '\t' + std::to_string(var.DisplayCode) + '\t' +
         var.Units;
}

int32_t FindVarInfoLine(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t n = 0; n < lines.size(); ++n) {
    // Keys are names, which a file written by hand may spell in lower case.
    if (!IsComment(lines[n]) && UpperCaseText(KeyOf(lines[n])) == UpperCaseText(key)) return static_cast<int32_t>(n);
  }
  return -1;
}

std::vector<std::string> MergeVarInfoLines(const ProblemRec& problem, const std::filesystem::path& file,
                                           const std::filesystem::path& document) {
  std::vector<std::string> lines;
  std::string old;
  int32_t ioCode = 0;
  if (std::filesystem::exists(file) && ReadTextFile(file, old, ioCode)) lines = SplitTextLines(old);
  for (int32_t i = 1; i <= problem.UsedCount; ++i) {
    const VariableRec* var = VariableOf(const_cast<ProblemRec&>(problem), problem.UsedList[i]);
    if (var == nullptr) continue;
    const std::string line = ComposeVarInfoLine(problem, *var);
    const int32_t found = FindVarInfoLine(lines, KeyOf(line));
    if (found >= 0) {
      lines[found] = line;
    } else {
      lines.push_back(line);
    }
  }
  // Byte order of the upper-cased keys: the same file on every machine.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return UpperCaseText(KeyOf(a)) < UpperCaseText(KeyOf(b));
  });
  if (lines.empty()) return lines;
  if (IsComment(lines.front())) lines.erase(lines.begin());
  if (UpperCaseText(ZolTextFromPath(document.extension())) == ".ZOL")
    lines.insert(lines.begin(), "//" + ZolTextFromPath(document));
  return lines;
}

bool SaveVarInfoFile(const ProblemRec& problem, const std::filesystem::path& file,
                     const std::filesystem::path& document) {
  const std::vector<std::string> lines = MergeVarInfoLines(problem, file, document);
  if (lines.empty()) return true;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  int32_t ioCode = 0;
  if (WriteTextFile(file, text, ioCode)) return true;
  ReportIOError(ioCode);
  return false;
}

void ReadVarInfoNumber(std::string& rest, Extended& value, bool& error) {
  error = false;
  std::string field;
  if (const size_t tab = rest.find('\t'); tab != std::string::npos) {
    field = rest.substr(0, tab);
    rest = rest.substr(tab + 1);
  }
  const std::string upper = UpperCaseText(field);
  if (upper == "-INFINITY") {
    value = -InfinityValue;
    return;
  }
  if (upper == "INFINITY") {
    value = InfinityValue;
    return;
  }
  // The file remembers nothing of the separator it was written with; the
  // first separator met tells, and the keys of later lines follow it.
  for (const char separator : {'.', ','}) {
    const size_t at = field.find(separator);
    if (at == std::string::npos) continue;
    Numbers.StartDecimalSeparator = separator;
    if (Numbers.DecimalSeparator != separator) field[at] = Numbers.DecimalSeparator;
  }
  if (!TryStrToExtended(field, value)) {
    value = 1.0;
    error = true;
    ErrorBeep();
  }
}

void ReadVarInfoFile(const std::string& name, bool applyToAll, bool checkDocument) {
  std::filesystem::path found;
  if (!FindFileOnPath(PathFromZolText(name), &found)) {
    ErrParam[1] = name;
    ErrCode = kMsgFileNotFound;
    ShowMessageKind(GetMessageText(kMsgFileNotFound), kKindError, true);
    return;
  }
  std::string text;
  int32_t ioCode = 0;
  if (!ReadTextFile(found, text, ioCode)) {
    ReportIOError(ioCode, found);
    return;
  }
  ProblemRec& problem = *CurrentProblem;
  const std::string problemName = UpperCaseText(problem.Name);
  for (std::string line : SplitTextLines(text)) {
    if (line.size() > kMaxLineUsed) line.resize(kMaxLineUsed);
    if (IsComment(line)) {
      if (!checkDocument || SameDocument(line.substr(2))) continue;
      ErrParam[1] = line.substr(2);
      if (ShowMessageKind(GetMessageText(kMsgOtherDocument), kKindWarningYesNo, true) == kButtonNo) return;
      continue;
    }
    if (line.find('\t') == std::string::npos) return;
    std::string rest = line;
    const std::string key = KeyInCurrentMode(TakeField(rest));
    const size_t slash = key.find('/');
    const std::string module = slash == std::string::npos ? "MAIN" : UpperCaseText(key.substr(0, slash));
    if (module != problemName) continue;
    const int32_t v = FindVariableIndex(slash == std::string::npos ? key : key.substr(slash + 1));
    VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || (var->Column == kColumnUnused && !applyToAll)) continue;
    if (!ApplyVarInfoFields(*var, rest)) return;
  }
}

void BeginIncludedVarInfo(const std::vector<std::string>& fileTexts) {
  includedLines.clear();
  for (const std::string& text : fileTexts) {
    for (std::string line : SplitTextLines(text)) {
      if (IsComment(line)) continue;
      // A line without a TAB ends a file, and so does one whose numbers
      // cannot be read, after what it gave before the bad field.
      if (line.find('\t') == std::string::npos) break;
      if (line.size() > kMaxLineUsed) line.resize(kMaxLineUsed);
      std::string rest = line;
      const std::string key = TakeField(rest);
      VariableRec trial;
      trial.IsString = key.ends_with('$') || key.find("$[") != std::string::npos;
      const bool readable = ApplyVarInfoFields(trial, rest);
      // Only the main program's variables: an include line applies its file
      // to the problem it stands in.
      if (key.find('/') == std::string::npos) includedLines.push_back(std::move(line));
      if (!readable) break;
    }
  }
  if (!MainProblem) return;
  for (const std::string& line : includedLines) {
    std::string rest = line;
    const int32_t v = FindVariableIndex(KeyInCurrentMode(TakeField(rest)), NamesOf(*MainProblem));
    if (VariableRec* var = VariableOf(*MainProblem, v)) ApplyVarInfoFields(*var, rest);
  }
}

void ApplyIncludedVarInfo(VariableRec& var) {
  if (includedLines.empty() || CurrentProblem != MainProblem) return;
  // The last line of a name wins, as it would when the files are applied.
  for (auto line = includedLines.rbegin(); line != includedLines.rend(); ++line) {
    std::string rest = *line;
    // A key is a name: a file written by hand may spell it in any case, and
    // the line applied after the include must be the one applied before.
    if (UpperCaseName(KeyInCurrentMode(TakeField(rest))) != var.UpperName) continue;
    ApplyVarInfoFields(var, rest);
    return;
  }
}

void EndIncludedVarInfo() { includedLines.clear(); }
