#include "diagram/DiagramFields.h"

#include <cmath>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramMessages.h"
#include "foundation/DisplayNames.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/DriverWindows.h"
#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"

namespace {

int32_t FormatOf(const VariableRec& var) { return PackDisplayFormat(var.Style, var.Digits); }

int32_t RoundedIndex(Extended value) {
  if (!std::isfinite(static_cast<double>(value))) return 0;
  return static_cast<int32_t>(std::lround(static_cast<double>(value)));
}

VariableRec* VariableNamed(const std::string& upperName) {
  if (!MainProblem) return nullptr;
  for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) {
    VariableRec* var = DiagramVariable(v);
    if (var != nullptr && UpperCaseText(var->Name) == upperName) return var;
  }
  return nullptr;
}

// The units text as shown: a units text naming a string variable shows that
// variable's string, and "^" becomes the superscript code.
std::string DisplayedUnits(const std::string& units) {
  std::string shown = units;
  if (units.size() > 1 && units.back() == '$') {
    const VariableRec* named = VariableNamed(UpperCaseText(units));
    if (named != nullptr && named->IsString) shown = GetStringConst(RoundedIndex(named->Value)).substr(0, 30);
  }
  if (Preferences.ShowSubscripts) ReplaceAllText("^", "\\u", shown);
  return shown;
}

}  // namespace

VariableRec* DiagramVariable(int32_t v) {
  if (!MainProblem || v < 1 || v > MainProblem->VariableCount) return nullptr;
  if (v >= static_cast<int32_t>(MainProblem->Variables.size())) return nullptr;
  return MainProblem->Variables[v].get();
}

MainProblemScope::MainProblemScope() : saved_(CurrentProblem) { CurrentProblem = MainProblem; }

MainProblemScope::~MainProblemScope() { CurrentProblem = saved_; }

std::string VariableValueText(const VariableRec& var, Extended value) {
  if (var.IsString) return GetStringConst(RoundedIndex(value));
  return FormatValue(FormatOf(var), value);
}

ComposedTextRec ComposeItemText(const DiagramText& item) {
  ComposedTextRec out;
  if (item.Kind == kPlainText) {
    out.Text = item.Text;
    return out;
  }
  const VariableRec* var = DiagramVariable(item.Variable);
  if (item.Kind == kInputField) {
    if (item.DropDown) {
      out.Label = item.ShowName && var != nullptr ? var->Name + "= " : " ";
      out.Text = out.Label;
      return out;
    }
    out.Value = item.Text;
    out.StringVariable = var != nullptr && var->IsString;
    if (item.ShowUnits && var != nullptr && !var->Units.empty()) out.Units = "  [" + DisplayedUnits(var->Units) + "]";
    if (item.ShowName && var != nullptr) out.Label = var->Name + "= ";
    out.Text = out.Label + out.Value + out.Units;
    return out;
  }
  if (var == nullptr) {
    out.Text = "????";
    return out;
  }
  // A solved problem leaves a variable of no equation without a value; one
  // that no solve has reached yet shows none. (An input field's text is read
  // back, and keeps its number.)
  std::string value = RunState.SolutionAvailable && var->Column == kColumnUnused ? "????"
                      : var->IsString                                    ? VariableValueText(*var, var->Value)
                                                                         : ShownValueText(FormatOf(*var), var->Value);
  if (!RunState.SolutionAvailable) value = kGreyMark + value + kGreyMark;
  out.Value = value;
  if (item.ShowUnits && !var->Units.empty()) out.Units = " [" + DisplayedUnits(var->Units) + "]";
  if (item.ShowName) out.Label = var->Name + "=";
  out.Text = out.Label + out.Value + out.Units;
  return out;
}

std::string ArrayElementAsSubscript(std::string text) {
  if (!Preferences.ShowSubscripts) return text;
  const size_t bracket = text.find('[');
  if (bracket == std::string::npos || bracket > text.find('=')) return text;
  text[bracket] = '_';
  const size_t close = text.find(']');
  if (close != std::string::npos) text.erase(close, 1);
  return text;
}

bool NeedsFormattedPath(const DiagramText& item, const std::string& text) {
  if (text.find(kGreyMark) != std::string::npos) return true;
  if (!Preferences.ShowSubscripts || item.DropDown) return false;
  if (item.Kind == kInputField) {
    const VariableRec* var = DiagramVariable(item.Variable);
    if (var != nullptr && var->IsString) return false;
  }
  if (text.find_first_of("_|^\\") != std::string::npos) return true;
  if (UpperCaseText(text.substr(0, 5)) == "DELTA") return true;
  const std::string namePart = text.substr(0, text.find_first_of("=_"));
  std::string shown = namePart;
  bool greek = false;
  DisplayVariableName(shown, 30, greek, true);
  return greek;
}

namespace {

// The field and its variable both hold Value. The guess keeps it too,
// numbers as strings: a document and a saved inputs file store the guess,
// and reading either fills the fields from the guesses.
void SetFieldValue(DiagramText& item, VariableRec& var, Extended value) {
  item.Value = value;
  var.Value = value;
  var.Guess = value;
  item.Text = VariableValueText(var, value);
}

}  // namespace

bool CommitEditedField(FieldEditState& state, const std::string& typed, bool editorShown, CommitOutcome& outcome) {
  outcome = CommitOutcome::Nothing;
  if (state.Edited == nullptr) return true;
  state.LastEdited = state.Edited;
  DiagramText& item = *state.Edited;
  if ((!editorShown && !item.DropDown) || item.Kind != kInputField) return true;
  if (item.DropDown) {
    item.Text = item.DropDown->SelectedString();
    item.Value = AddStringConstExact(item.Text);
    outcome = CommitOutcome::DropDown;
    return true;
  }
  VariableRec* var = DiagramVariable(item.Variable);
  if (var != nullptr) {
    const std::string text = typed.substr(0, 255);
    Extended value = 0;
    if (var->IsString) {
      value = AddStringConstExact(text);
    } else {
      bool ok = false;
      // A field left as it showed its variable's value keeps that value:
      // parsing the shown text would round it to the display format.
      if (text == VariableValueText(*var, var->Value)) {
        value = var->Value;
        ok = true;
      } else {
        value = ParseNumber(text, ok);
      }
      const bool inLimits = ok && value >= var->Lower && value <= var->Upper;
      if (!inLimits) {
        const uint32_t now = ThePlatform().TickCount();
        if (!state.LastMessageTime || now - *state.LastMessageTime > 1000) {
          state.LastMessageTime = now;
          ErrParam[1] = var->Name;
          int32_t message = kMsgIllegalDiagramInput;
          if (ok) {
            ErrParam[2] = FormatValue(FormatOf(*var), var->Lower);
            ErrParam[3] = FormatValue(FormatOf(*var), var->Upper);
            message = kMsgDiagramInputOutOfLimits;
          }
          ShowMessageKind(GetMessageText(message), kKindError, true);
        }
        if (ok) RunState.SolutionAvailable = false;
        state.InputRejected = true;
        outcome = CommitOutcome::Rejected;
        return false;
      }
    }
    state.LastMessageTime = ThePlatform().TickCount();
    state.InputRejected = false;
    SetFieldValue(item, *var, value);
    outcome = CommitOutcome::Accepted;
  } else {
    outcome = CommitOutcome::Skipped;
  }
  if (state.InputRejected) {
    ErrorBeep();
  } else {
    state.LastEdited = state.Edited;
    state.Edited = nullptr;
  }
  RunState.DocumentSaved = false;
  RunState.SolutionAvailable = false;
  return true;
}

bool TakeSolvedInputs(DiagramContent& content) {
  bool changed = false;
  for (const auto& owned : content.Texts) {
    DiagramText& item = *owned;
    if (item.Kind != kInputField || item.DropDown) continue;
    VariableRec* var = DiagramVariable(item.Variable);
    if (var == nullptr || var->Value == BlankValue || std::isnan(var->Value) || var->Value == item.Value) continue;
    SetFieldValue(item, *var, var->Value);
    changed = true;
  }
  return changed;
}

void RefreshWindowInputs(DiagramContent& content, int32_t number, const std::function<void(DiagramText&)>& removed) {
  for (auto it = content.Texts.begin(); it != content.Texts.end();) {
    DiagramText& item = **it;
    if (item.Kind != kInputField || item.OwnerWindow != number) {
      ++it;
      continue;
    }
    const VariableRec* var = DiagramVariable(item.Variable);
    if (var == nullptr) {
      if (removed) removed(item);
      it = content.Texts.erase(it);
      continue;
    }
    // A compile leaves an unsolved variable without a value; the next solve
    // takes the field's own.
    const Extended value = var->Value == BlankValue ? item.Value : var->Value;
    if (item.DropDown) {
      item.Text = item.DropDown->SelectedString();
    } else {
      // The value shown is the one the next solve takes.
      item.Value = value;
      item.Text = VariableValueText(*var, value);
    }
    ++it;
  }
}

void KeepInputsAsGuesses(const DiagramContent& content, std::vector<VariableRec>& variables) {
  for (const auto& owned : content.Texts) {
    const DiagramText& item = *owned;
    if (item.Kind != kInputField || item.DropDown || item.Variable < 1 ||
        item.Variable > static_cast<int32_t>(variables.size()))
      continue;
    VariableRec& var = variables[static_cast<size_t>(item.Variable - 1)];
    // The variable holds what the field was given (an edit commits it to
    // both); before the first solve it has no value and its guess is what
    // the field shows.
    if (!var.IsString && var.Value < BlankValue && !std::isnan(var.Value)) var.Guess = var.Value;
  }
}

void UpdateInputsFromVariables(DiagramContent& content, InputSource source,
                               const std::function<void(DiagramText&, int32_t index)>& reselect) {
  DiagramState.DropDownReloading = false;
  std::vector<std::pair<DiagramText*, int32_t>> changes;
  bool changed = false;
  for (const auto& owned : content.Texts) {
    DiagramText& item = *owned;
    if (!IsDiagramField(item)) continue;
    VariableRec* var = DiagramVariable(item.Variable);
    if (var == nullptr) continue;
    // An output shows a result: its variable keeps the value the solve (or
    // the document) gave it, which is what the window shows and saves.
    if (item.Kind != kInputField) {
      item.Value = var->Value;
      continue;
    }
    const Extended value = var->IsString || source == InputSource::Values ? var->Value : var->Guess;
    changed = changed || item.Value != value || var->Value != value;
    item.Value = value;
    var->Value = value;
    if (!item.DropDown) {
      item.Text = VariableValueText(*var, item.Value);
      continue;
    }
    std::string wanted = GetStringConst(RoundedIndex(var->Value));
    const size_t slashes = wanted.find("//");
    if (slashes != std::string::npos) {
      std::string statements = wanted.substr(slashes + 2);
      AdaptSeparators(statements);
      wanted = wanted.substr(0, slashes + 2) + statements;
    }
    item.Text = wanted;
    const auto& strings = item.DropDown->Strings;
    int32_t index = -1;
    for (size_t k = 0; k < strings.size(); ++k)
      if (strings[k] == wanted) index = static_cast<int32_t>(k);
    if (index >= 0 && index != item.DropDown->Selected) changes.emplace_back(&item, index);
  }
  for (auto [item, index] : changes) {
    item->Text = item->DropDown->SelectedString();
    DiagramState.DropDownReloading = true;
    if (reselect) reselect(*item, index);
    DiagramState.DropDownReloading = false;
  }
  // Outputs turn grey only when an input took another value: the solution of
  // a document just read still belongs to its inputs.
  if (changed) RunState.SolutionAvailable = false;
}

void ApplyDropDownStatements(DiagramContent& content, const std::string& allowed, bool turnOn) {
  const size_t slashes = allowed.find("//");
  if (slashes == std::string::npos) return;
  std::string rest = allowed.substr(slashes + 2);
  while (true) {
    const size_t end = rest.find(Numbers.EquationSeparator);
    std::string statement = rest.substr(0, end);
    DeleteBlanks(statement);
    const size_t ask = statement.find("=?");
    if (ask != std::string::npos) {
      const std::string name = UpperCaseText(statement.substr(0, ask));
      for (const auto& owned : content.Texts) {
        DiagramText& item = *owned;
        VariableRec* var = DiagramVariable(item.Variable);
        if (var == nullptr || UpperCaseText(var->Name) != name) continue;
        if (turnOn && item.Kind == kOutputField) {
          item.Kind = kInputField;
          // The field's value is what a solve will use: it must be the value it shows.
          item.Value = var->Value;
          item.Text = VariableValueText(*var, var->Value);
        } else if (!turnOn && item.Kind == kInputField) {
          item.Kind = kOutputField;
        }
        break;
      }
    }
    if (end == std::string::npos) break;
    rest.erase(0, end + 1);
  }
}

bool ChangeDropDown(DiagramContent& content, DiagramText& item, int32_t index) {
  if (!item.DropDown || index < 0 || index >= static_cast<int32_t>(item.DropDown->Strings.size())) return false;
  RunState.SolutionAvailable = false;
  const std::string before = item.Text;
  const std::string after = item.DropDown->Strings[index];
  item.DropDown->Selected = index;
  item.DropDownIndex = static_cast<int16_t>(index);
  const bool statements = before.find("//") != std::string::npos || after.find("//") != std::string::npos;
  ApplyDropDownStatements(content, before, false);
  ApplyDropDownStatements(content, after, true);
  item.Text = after;
  item.Value = AddStringConstExact(after);
  RunState.DocumentSaved = false;
  return statements;
}

void LoadDropDownStrings(DiagramText& item) {
  if (!item.DropDown) return;
  TDropDownRec& list = *item.DropDown;
  list.Strings.clear();
  std::string number;
  for (char c : item.Text) {
    if (c != ' ') {
      number += c;
      continue;
    }
    int32_t index = 0;
    if (!number.empty() && TryStrToInt(number, index)) list.Strings.push_back(GetStringConst(index));
    number.clear();
  }
  list.Selected = item.DropDownIndex >= 0 && item.DropDownIndex < static_cast<int32_t>(list.Strings.size())
                      ? item.DropDownIndex
                      : (list.Strings.empty() ? -1 : 0);
  item.Text = list.SelectedString();
  item.Value = AddStringConstExact(item.Text);
}

std::vector<DiagramInputRec*> CollectDiagramInputs(const DiagramContent& content) {
  static std::vector<DiagramInputRec> records;
  records.clear();
  for (const auto& owned : content.Texts) {
    const DiagramText& item = *owned;
    if (item.Kind != kInputField || DiagramVariable(item.Variable) == nullptr) continue;
    DiagramInputRec rec;
    rec.Variable = item.Variable;
    rec.Value = item.Value;
    rec.HasList = item.DropDown != nullptr;
    if (item.DropDown) rec.Selected = item.DropDown->SelectedString();
    records.push_back(rec);
  }
  std::vector<DiagramInputRec*> out;
  for (DiagramInputRec& rec : records) out.push_back(&rec);
  return out;
}

void RenameInDropDownLists(DiagramContent& content, const std::string& oldText, const std::string& newText) {
  for (const auto& owned : content.Texts) {
    if (owned->Kind != kInputField || !owned->DropDown) continue;
    for (std::string& allowed : owned->DropDown->Strings) {
      AddStringConstExact(allowed);
      const size_t slashes = allowed.find("//");
      if (slashes == std::string::npos) continue;
      const std::string upper = UpperCaseText(allowed);
      const size_t at = upper.find(UpperCaseText(oldText), slashes + 2);
      if (at == std::string::npos) continue;
      allowed.replace(at, oldText.size(), newText);
    }
    owned->Text = owned->DropDown->SelectedString();
  }
}

void DoDiagramUpdate() {
  ErrCode = 0;
  RelaxedChecksScope relaxed;
  CompileState.DiagramUpdate = true;
  RunState.CompiledOK = false;
  Calc.DiagramWindowOption = true;
  CompileIfNeeded(true);
  CompileState.DiagramUpdate = false;
  RunState.CompiledOK = false;
  ErrCode = 0;
}
