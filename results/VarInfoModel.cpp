#include "results/VarInfoModel.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/MacroServices.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/CompiledCode.h"
#include "language/EquationsEditor.h"
#include "language/ProblemStatistics.h"
#include "language/VarInfoFormat.h"
#include "language/VariableLookup.h"
#include "platform/Platform.h"
#include "results/DisplayCode.h"
#include "results/VariableRename.h"

namespace {

constexpr int32_t kMsgNameInUse = 473;
constexpr int32_t kMsgIllegalVariableName = 472;
// A problem with more variables than this scrolls to the caret's variable.
constexpr int32_t kRowsWithoutScrolling = 12;

bool EndsWithBracket(const std::string& name) { return !name.empty() && name.back() == ']'; }

// The text up to and including the first "[" (the whole text without one).
std::string UpToBracket(const std::string& name) {
  const size_t at = name.find('[');
  return at == std::string::npos ? name : name.substr(0, at + 1);
}

int32_t FormatOf(const VariableRec& var) { return PackDisplayFormat(var.Style, var.Digits); }

int32_t WithHighlight(int32_t code, int32_t highlight) {
  const DisplayCodeRec parts = DecodeDisplayCode(std::abs(code));
  return EncodeDisplayCode(parts.Foreground, parts.Background, highlight, parts.ComplexStyle);
}

std::string RemoveBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

std::string PlaceText(const ProblemRec& problem) {
  if (ProblemList.size() <= 1) return "";
  if (problem.Index == 0) return " in the main program";
  return " in Module " + problem.Name;
}

}  // namespace

void VarInfoModel::Open() {
  callerProblem_ = CurrentProblem;
  guessesUpdated_ = false;
  problems_.clear();
  saved_.clear();
  for (auto& problem : ProblemList) {
    if (!problem->DefinedInText && !problem->FromLibrary) continue;
    ProblemCopiesRec entry{problem.get(), {}};
    for (int32_t i = 1; i <= problem->UsedCount; ++i) {
      const VariableRec* var = VariableOf(*problem, problem->UsedList[i]);
      entry.copies.push_back(var != nullptr ? *var : VariableRec{});
    }
    problems_.push_back(problem.get());
    saved_.push_back(std::move(entry));
  }
  // The caller leaves the problem to show first current; the caret may
  // choose another below.
  const auto current = std::find(problems_.begin(), problems_.end(), CurrentProblem);
  int32_t entry = current == problems_.end() ? 0 : static_cast<int32_t>(current - problems_.begin());
  initialRow_ = -1;
  EquationsEditor& editor = TheEquationsEditor();
  const int32_t caret = editor.SelectionStart();
  for (size_t n = 0; n < problems_.size() && !VarInfoOptions.VarInfoMainOnly; ++n) {
    ProblemRec& problem = *problems_[n];
    if (!problem.DefinedInText || caret < problem.TextStart || caret > problem.TextEnd) continue;
    entry = static_cast<int32_t>(n);
    if (!VarInfoOptions.VarInfoFromEquations || problem.UsedCount <= kRowsWithoutScrolling) continue;
    std::string name = editor.SelectedText();
    TrimShortStr(name, kMaxNameLength);
    ProblemRec* const was = CurrentProblem;
    CurrentProblem = &problem;
    const int32_t v = FindVariableIndex(name);
    CurrentProblem = was;
    ErrCode = 0;
    for (int32_t i = 1; v > 0 && i <= problem.UsedCount; ++i) {
      if (problem.UsedList[i] == v) initialRow_ = v;
    }
  }
  if (problems_.empty()) return;
  Show(entry);
  if (initialRow_ > 0) initialRow_ = RowOfVariable(initialRow_);
}

void VarInfoModel::SelectProblem(int32_t entry) {
  if (entry >= 0 && entry < static_cast<int32_t>(problems_.size())) Show(entry);
}

void VarInfoModel::Show(int32_t entry) {
  shown_ = entry;
  CurrentProblem = problems_[entry];
  ListRows();
}

void VarInfoModel::ComputeArrayGroups(const ProblemRec& problem) {
  arrayNames_.clear();
  arrayGroup_.assign(problem.VariableCount + 1, 0);
  for (int32_t i = 1; i <= problem.UsedCount; ++i) {
    const int32_t v = problem.UsedList[i];
    const VariableRec* var = VariableOf(const_cast<ProblemRec&>(problem), v);
    if (var == nullptr || var->Name.starts_with("@") || !EndsWithBracket(var->UpperName)) continue;
    const std::string base = var->UpperName.substr(0, var->UpperName.find('['));
    if (std::find(arrayNames_.begin(), arrayNames_.end(), base) != arrayNames_.end()) continue;
    arrayNames_.push_back(base);
    arrayGroup_[v] = static_cast<int32_t>(arrayNames_.size());
  }
}

void VarInfoModel::ListRows() {
  badRow = badCol = -1;
  rows_.clear();
  hasStrings_ = false;
  ProblemRec& problem = *CurrentProblem;
  ComputeArrayGroups(problem);
  for (int32_t i = 1; i <= problem.UsedCount; ++i) {
    const int32_t v = problem.UsedList[i];
    const VariableRec* var = VariableOf(problem, v);
    if (var == nullptr) continue;
    if (var->IsString) hasStrings_ = true;
    if (var->Name.starts_with("@")) continue;
    const bool element = EndsWithBracket(var->UpperName) && arrayGroup_[v] == 0;
    if (element && !showArrayElements) continue;
    if (var->IsString && !showStringVariables) continue;
    rows_.push_back(static_cast<int16_t>(v));
  }
}

VariableRec* VarInfoModel::RowVariable(int32_t row) const {
  if (row < 0 || row >= ShownCount() || CurrentProblem == nullptr) return nullptr;
  return VariableOf(*CurrentProblem, rows_[row]);
}

int32_t VarInfoModel::RowOfVariable(int32_t v) const {
  const auto found = std::find(rows_.begin(), rows_.end(), v);
  return found == rows_.end() ? 0 : static_cast<int32_t>(found - rows_.begin());
}

std::string VarInfoModel::LinkOrLimit(const VariableRec& var, int32_t column) const {
  const int16_t link = column == kVarInfoLower ? var.LowerLink : var.UpperLink;
  if (const VariableRec* linked = VariableOf(*CurrentProblem, link); link > 0 && linked != nullptr) return linked->Name;
  return FormatNumber(kLimitFormat, column == kVarInfoLower ? var.Lower : var.Upper);
}

std::string VarInfoModel::CellText(int32_t row, int32_t column) const {
  const VariableRec* var = RowVariable(row);
  if (var == nullptr) return "";
  switch (column) {
    case kVarInfoName:
      if (EndsWithBracket(var->Name) && !showArrayElements) return UpToBracket(var->Name) + "]";
      return var->Name;
    case kVarInfoGuess: {
      if (const VariableRec* linked = VariableOf(*CurrentProblem, var->GuessLink); var->GuessLink > 0 && linked)
        return linked->Name;
      const bool fixed = var->Column < 0 && CurrentProblem->Index == 0;
      return FormatValue(FormatOf(*var), fixed ? var->Value : var->Guess);
    }
    case kVarInfoLower:
    case kVarInfoUpper: return var->IsString ? " " : LinkOrLimit(*var, column);
    case kVarInfoStyle: return StyleLetter(var->Style, 0);
    case kVarInfoDigits: return var->IsString ? " " : std::to_string(var->Digits);
    case kVarInfoHighlight: {
      static constexpr const char* kLetters[] = {"", "N", "U", "B", "X"};
      const int32_t highlight = HighlightOf(var->DisplayCode);
      return highlight <= 4 ? kLetters[highlight] : "";
    }
    case kVarInfoUnits: return var->Units;
    default: return "";
  }
}

std::string VarInfoModel::EditText(int32_t row, int32_t column) const {
  const VariableRec* var = RowVariable(row);
  if (var == nullptr) return "";
  if (var->IsString && column >= kVarInfoGuess && column <= kVarInfoUpper) return "";
  if (column == kVarInfoGuess && var->GuessLink <= 0) {
    const bool fixed = var->Column < 0 && CurrentProblem == MainProblem;
    return FormatValue(FormatOf(*var), fixed ? var->Value : var->Guess);
  }
  return CellText(row, column);
}

bool VarInfoModel::CanSelect(int32_t row, int32_t column) const {
  const VariableRec* var = RowVariable(row);
  if (var == nullptr || column == kVarInfoUnits) return true;
  if (column == kVarInfoName) return !(var->Name.find('[') != std::string::npos && showArrayElements);
  if (column >= kVarInfoGuess && column <= kVarInfoUpper) return !var->IsString;
  return false;
}

void VarInfoModel::SetEditText(int32_t row, int32_t column, const std::string& text, bool shiftCtrl) {
  VariableRec* var = RowVariable(row);
  if (var == nullptr) return;
  if (column == kVarInfoName) {
    if (EndsWithBracket(var->Name)) arrayBoxLocked_ = true;
    // Kept whole until OK: a name cut to its first 30 characters would be
    // another name than the one typed, so a longer one is refused there.
    var->Name = text;
  } else if (column >= kVarInfoGuess && column <= kVarInfoUpper) {
    ApplyLimitText(row, column, text, shiftCtrl);
  } else if (column == kVarInfoUnits) {
    var->Units = text.substr(0, kMaxNameLength);
  }
}

void VarInfoModel::ApplyLimitText(int32_t row, int32_t column, const std::string& typed, bool shiftCtrl) {
  VariableRec* var = RowVariable(row);
  if (var == nullptr) return;
  badRow = badCol = -1;
  // The row no longer shows the value fixed by the equations.
  if (var->Column < 0) var->Column = 1;
  const std::string text = RemoveBlanks(typed);
  auto fieldOf = [column](VariableRec& v) -> Extended& {
    return column == kVarInfoGuess ? v.Guess : column == kVarInfoLower ? v.Lower : v.Upper;
  };
  auto linkOf = [column](VariableRec& v) -> int16_t& {
    return column == kVarInfoGuess ? v.GuessLink : column == kVarInfoLower ? v.LowerLink : v.UpperLink;
  };
  const char first = text.empty() ? 0 : text[0];
  if (first == '-' || (first >= '0' && first <= '9') || first == Numbers.DecimalSeparator ||
      UpperCaseText(text.substr(0, 3)) == "INF") {
    bool ok = false;
    const Extended number = ParseNumber(text, ok);
    if (!ok) return;
    for (int32_t r = row; r < (shiftCtrl ? ShownCount() : row + 1); ++r) {
      VariableRec* target = RowVariable(r);
      fieldOf(*target) = number;
      linkOf(*target) = 0;
    }
    return;
  }
  const std::string upper = UpperCaseText(text);
  for (int32_t r = 0; r < ShownCount(); ++r) {
    const VariableRec* candidate = RowVariable(r);
    if (candidate->UpperName != upper) continue;
    linkOf(*var) = rows_[r];
    fieldOf(*var) = candidate->Value;
    return;
  }
  badRow = row;
  badCol = column;
}

void VarInfoModel::SetStyle(int32_t row, uint8_t style, bool shiftCtrl) {
  VariableRec* var = RowVariable(row);
  if (var == nullptr) return;
  if (!shiftCtrl) {
    var->Style = style;
    if (HighlightOf(var->DisplayCode) == kHighlightHidden) var->DisplayCode = WithHighlight(var->DisplayCode, 1);
    return;
  }
  for (int32_t r = row; r < ShownCount(); ++r) RowVariable(r)->Style = style;
}

void VarInfoModel::SetDigits(int32_t row, int16_t digits, bool shiftCtrl) {
  for (int32_t r = row; r < (shiftCtrl ? ShownCount() : row + 1); ++r) {
    if (VariableRec* var = RowVariable(r)) var->Digits = digits;
  }
}

void VarInfoModel::SetHighlight(int32_t row, int32_t highlight) {
  if (VariableRec* var = RowVariable(row)) var->DisplayCode = WithHighlight(var->DisplayCode, highlight);
}

bool VarInfoModel::UpdateEnabled() const {
  const ProblemRec& problem = *CurrentProblem;
  if (problem.Index != 0 && problem.InstanceCount != 1) return false;
  return RunState.SolutionAvailable && problem.VariableCount >= 1;
}

void VarInfoModel::Update() {
  UpdateGuesses(CurrentProblem->Index + 1);
  guessesUpdated_ = true;
}

bool VarInfoModel::RenameVariable(ProblemCopiesRec& entry, int32_t i, bool& all, bool& renamed) {
  ProblemRec& problem = *entry.problem;
  const int32_t v = problem.UsedList[i];
  VariableRec& var = *VariableOf(problem, v);
  const VariableRec& copy = entry.copies[i - 1];
  const bool arrayCase = !showArrayElements && EndsWithBracket(var.Name);
  std::string oldText = copy.Name, newText = var.Name;
  if (arrayCase) {
    if (arrayGroup_[v] < 1) {
      // An element renamed with its array is passed over; a plain variable
      // given a bracketed name cannot become an array here.
      if (!EndsWithBracket(copy.Name)) var.Name = copy.Name;
      return true;
    }
    oldText = UpToBracket(copy.Name) + "]";
    newText = var.Name.find('[') == std::string::npos ? var.Name + "[]" : var.Name;
    if (UpperCaseText(oldText) == UpperCaseText(newText)) {
      var.Name = copy.Name;
      return true;
    }
  }
  if (!IsNameUnused(problem, newText)) {
    ErrParam[1] = oldText;
    ErrParam[2] = newText;
    ShowMessageKind(GetMessageText(kMsgNameInUse), kKindError, true);
    return false;
  }
  // Checked before anything is rewritten: a name the compiler reads as
  // something else would turn every equation that holds it into an error.
  // The base of an array is checked as the name of an element; a numeric
  // variable cannot become a string variable by its name, nor back.
  const std::string checked = arrayCase ? UpToBracket(newText) + "1]" : newText;
  const std::string before = arrayCase ? UpToBracket(oldText) + "1]" : oldText;
  if (!IsLegalVariableName(checked) || IsStringName(before) != IsStringName(checked)) {
    ErrParam[1] = newText;
    ShowMessageKind(GetMessageText(kMsgIllegalVariableName), kKindError, true);
    return false;
  }
  if (!all) {
    const std::string question = std::string("Change every occurrence of ") + (arrayCase ? "array " : "variable ") +
                                 oldText + PlaceText(problem) + " to " + newText + "?";
    const int32_t answer = ShowMessageKind(question, kKindQuestionYesNoAll, false);
    if (answer == kButtonNo) {
      var.Name = copy.Name;
      return true;
    }
    if (answer == kButtonAll) all = true;
  }
  renamed = true;
  if (arrayCase) {
    oldText.pop_back();
    newText.pop_back();
    FixAllArrayElmts(entry, i, oldText, true, newText);
  } else {
    const int32_t oldSlot = HashVariableName(var.UpperName);
    if (oldSlot > 0 && problem.NameHash[oldSlot] == v) problem.NameHash[oldSlot] = kFreedNameSlot;
    var.UpperName = UpperCaseName(var.Name);
    const int32_t newSlot = HashVariableName(var.UpperName);
    if (newSlot > 0) problem.NameHash[newSlot] = static_cast<int16_t>(v);
  }
  if (RenameInDropDownLists) RenameInDropDownLists(oldText, newText);
  ReplaceInEquations(problem, oldText, newText, !arrayCase);
  return true;
}

void VarInfoModel::FixAllArrayElmts(ProblemCopiesRec& entry, int32_t i, const std::string& oldBase, bool rename,
                                    const std::string& newBase) {
  ProblemRec& problem = *entry.problem;
  const int32_t v = problem.UsedList[i];
  const VariableRec& rep = *VariableOf(problem, v);
  if (!EndsWithBracket(rep.Name) || arrayGroup_[v] < 1) return;
  const VariableRec& copy = entry.copies[i - 1];
  const std::string oldPrefix = rename ? UpToBracket(UpperCaseText(oldBase)) : UpToBracket(rep.UpperName);
  const std::string newPrefix = UpToBracket(newBase);
  const bool guess = rep.Guess != copy.Guess && !guessesUpdated_;
  const bool lower = rep.Lower != copy.Lower, upper = rep.Upper != copy.Upper;
  const bool format = rep.Style != copy.Style || rep.Digits != copy.Digits;
  const bool units = rep.Units != copy.Units, display = rep.DisplayCode != copy.DisplayCode;
  const VariableRec source = rep;
  for (int32_t k = 1; k <= problem.UsedCount; ++k) {
    const int32_t element = problem.UsedList[k];
    VariableRec& var = *VariableOf(problem, element);
    if (!EndsWithBracket(var.Name) || !var.UpperName.starts_with(oldPrefix)) continue;
    if (rename) {
      const int32_t oldSlot = HashVariableName(var.UpperName);
      if (oldSlot > 0 && problem.NameHash[oldSlot] == element) problem.NameHash[oldSlot] = kFreedNameSlot;
      var.Name = (newPrefix + var.UpperName.substr(oldPrefix.size())).substr(0, kMaxNameLength);
      var.UpperName = UpperCaseName(var.Name);
      const int32_t newSlot = HashVariableName(var.UpperName);
      if (newSlot > 0) problem.NameHash[newSlot] = static_cast<int16_t>(element);
    }
    if (guess) var.Guess = source.Guess;
    if (lower) var.Lower = source.Lower;
    if (upper) var.Upper = source.Upper;
    if (format) {
      var.Style = source.Style;
      var.Digits = source.Digits;
    }
    if (units) {
      var.Units = source.Units;
      var.AutoUnits = 0;
    }
    if (display) var.DisplayCode = source.DisplayCode;
  }
}

VarInfoModel::OkResult VarInfoModel::Ok() {
  if (badCol > 0) {
    ErrorBeep();
    return OkResult::BadCell;
  }
  const int32_t wasShown = shown_;
  bool renamed = false;
  for (size_t n = 0; n < saved_.size(); ++n) {
    ProblemCopiesRec& entry = saved_[n];
    CurrentProblem = entry.problem;
    ComputeArrayGroups(*entry.problem);
    bool all = false;
    for (int32_t i = 1; i <= entry.problem->UsedCount && i <= static_cast<int32_t>(entry.copies.size()); ++i) {
      VariableRec* var = VariableOf(*entry.problem, entry.problem->UsedList[i]);
      if (var == nullptr) continue;
      const VariableRec& copy = entry.copies[i - 1];
      if (var->Units != copy.Units) var->AutoUnits = 0;
      const std::string oldName = copy.Name;
      bool renamedHere = false;
      if (var->Name != copy.Name && !RenameVariable(entry, i, all, renamedHere)) {
        Show(wasShown);
        return OkResult::Refused;
      }
      renamed = renamed || renamedHere;
      if (!showArrayElements && !renamedHere) FixAllArrayElmts(entry, i, oldName, false, oldName);
    }
  }
  Show(wasShown);
  if (RefreshAfterVarInfo) RefreshAfterVarInfo(renamed);
  for (const std::string& line : VarInfoLines()) RecordMacroLine(line);
  RunState.DocumentSaved = false;
  return OkResult::Closed;
}

void VarInfoModel::Cancel() {
  for (ProblemCopiesRec& entry : saved_) {
    for (int32_t i = 1; i <= entry.problem->UsedCount && i <= static_cast<int32_t>(entry.copies.size()); ++i) {
      if (VariableRec* var = VariableOf(*entry.problem, entry.problem->UsedList[i])) *var = entry.copies[i - 1];
    }
  }
}

void VarInfoModel::Close() {
  saved_.clear();
  problems_.clear();
  rows_.clear();
  arrayNames_.clear();
  if (callerProblem_ != nullptr) CurrentProblem = callerProblem_;
}

std::vector<std::string> VarInfoModel::VarInfoLines() const {
  std::vector<std::string> lines;
  for (const ProblemCopiesRec& entry : saved_) {
    for (int32_t i = 1; i <= entry.problem->UsedCount && i <= static_cast<int32_t>(entry.copies.size()); ++i) {
      const VariableRec* var = VariableOf(*entry.problem, entry.problem->UsedList[i]);
      if (var == nullptr) continue;
      const VariableRec& copy = entry.copies[i - 1];
      std::string text;
      // Every digit of a value, with the decimal point: played back on any
      // machine, the line sets the value the dialog set.
      if (var->Guess != copy.Guess) text += " GUESS=" + MacroNumberText(var->Guess);
      if (var->Lower != copy.Lower) text += " LOWER=" + MacroNumberText(var->Lower);
      if (var->Upper != copy.Upper) text += " UPPER=" + MacroNumberText(var->Upper);
      // A string variable has no display format a line could set.
      if ((var->Style != copy.Style || var->Digits != copy.Digits) && var->Style != kStyleString) {
        text += " DISPLAY=" + StyleLetter(var->Style, 'H') + std::to_string(var->Digits);
      }
      if (var->Units != copy.Units) text += " UNITS='" + var->Units + "'";
      if (!text.empty()) lines.push_back("VARINFO  " + var->Name + "  " + text);
    }
  }
  return lines;
}
