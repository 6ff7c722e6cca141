#include "documents/MacroVarInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/CompileDriver.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMsgVarInfoNumber = 362;
constexpr int32_t kMsgVarInfoInstruction = 363;
constexpr int32_t kMsgDefVarInfoNumber = 364;
constexpr int32_t kMsgDefVarInfoInstruction = 365;

// The variables VARINFO made, with the line that named them.
struct MadeNameRec {
  std::string name;
  std::string line;
};
std::vector<MadeNameRec> madeNames;

// The fields both commands set, wherever they are kept.
struct VarInfoTargetRec {
  Extended* guess;
  Extended* lower;
  Extended* upper;
  uint8_t* style;
  int16_t* digits;
  std::string* units;
  // The links a typed number replaces; none for a letter's defaults.
  int16_t* guessLink = nullptr;
  int16_t* lowerLink = nullptr;
  int16_t* upperLink = nullptr;
};

// The messages and texts in which the two commands differ.
struct VarInfoDialectRec {
  int32_t numberError;
  int32_t instructionError;
  bool parenthesisedQuoteError;  // VARINFO wraps its line in parentheses for 343
};

bool IsItemBreak(char c) { return c == ' ' || c == '=' || c == '\t'; }

// The next item of Rest: blanks and "=" around it are separators.
std::string TakeItem(std::string& rest) {
  size_t from = 0;
  while (from < rest.size() && IsItemBreak(rest[from])) ++from;
  size_t to = from;
  while (to < rest.size() && !IsItemBreak(rest[to])) ++to;
  std::string item = rest.substr(from, to - from);
  rest.erase(0, to);
  return item;
}

void Fail(int32_t message, const std::string& param) {
  ErrParam[1] = param;
  ErrCode = message;
}

// The units text after UNITS: between single quotes. Without an opening
// quote the rest of the line is taken and the command ends there, since
// what follows cannot be told apart from the units.
bool TakeUnits(std::string& rest, std::string& units, bool& quoteError) {
  quoteError = false;
  size_t from = rest.find_first_not_of(" =\t");
  if (from == std::string::npos) {
    rest.clear();
    return false;
  }
  if (rest[from] != '\'') {
    units = rest.substr(from, kMaxNameLength);
    TrimShortStr(units);
    rest.clear();
    return true;
  }
  const size_t close = rest.find('\'', from + 1);
  if (close == std::string::npos) {
    quoteError = true;
    return false;
  }
  units = rest.substr(from + 1, close - from - 1).substr(0, kMaxNameLength);
  rest.erase(0, close + 1);
  return true;
}

// Reads the items of Rest into Target, logging each; stops at the first error.
void ApplyVarInfoItems(std::string rest, const std::string& line, const VarInfoTargetRec& target,
                       const VarInfoDialectRec& dialect) {
  while (ErrCode == 0) {
    const std::string item = UpperCaseText(TakeItem(rest));
    if (item.empty()) return;
    Extended* const field = item == "GUESS" ? target.guess : item == "LOWER" ? target.lower
                                                         : item == "UPPER" ? target.upper : nullptr;
    if (field != nullptr) {
      const std::string value = TakeItem(rest);
      if (value.empty()) return;
      bool ok = false;
      const Extended number = ParseNumber(value, ok);
      if (!ok) return Fail(dialect.numberError, line);
      *field = number;
      int16_t* link = field == target.guess ? target.guessLink : field == target.lower ? target.lowerLink
                                                                                         : target.upperLink;
      if (link != nullptr) *link = 0;
      const char* label = field == target.guess ? "Guess=" : field == target.lower ? "Lower=" : "Upper=";
      MacroLogWrite(label + value + "  ");
    } else if (item == "DISPLAY") {
      const std::string format = UpperCaseText(TakeItem(rest));
      if (format.empty()) return;
      MacroLogWrite("Format=" + format + "  ");
      switch (format[0]) {
        case 'F': *target.style = kStyleFixed; break;
        case 'E': *target.style = kStyleExponential; break;
        case 'H': *target.style = kStyleHidden; break;
        default:
          *target.style = kStyleAutomatic;
          *target.digits = 3;
          break;
      }
      // A second character that is no digit keeps the digits: a negative
      // count would reach every later display of the variable.
      if (format.size() > 1 && format[1] >= '0' && format[1] <= '9') *target.digits = format[1] - '0';
    } else if (item == "UNITS") {
      std::string units;
      bool quoteError = false;
      if (TakeUnits(rest, units, quoteError)) {
        *target.units = units;
        MacroLogWrite("Units=" + units);
      } else if (quoteError) {
        return Fail(kMsgUnmatchedQuotes, dialect.parenthesisedQuoteError ? "(" + line + ")" : line);
      }
    } else {
      bool ok = false;
      const Extended number = ParseNumber(item, ok);
      if (!ok) return Fail(dialect.instructionError, line);
      *target.guess = number;
      if (target.guessLink != nullptr) *target.guessLink = 0;
      MacroLogWrite("Guess=" + item + "  ");
    }
  }
}

// The text after the first blank of Line; false when it has none (the line
// names nothing to set).
bool TextAfterCommand(const std::string& line, std::string& rest) {
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return false;
  rest = line.substr(blank + 1);
  return true;
}

}  // namespace

void RunVarInfoCommand(const std::string& line) {
  std::string rest;
  if (!TextAfterCommand(line, rest)) return Fail(kMsgUnrecognizedCommand, line);
  const std::string name = TakeItem(rest);
  ProblemRec* const wasCurrent = CurrentProblem;
  CurrentProblem = MainProblem;
  // A variable the equations already have keeps its spelling: only a new
  // one is made (and marked used) here.
  int32_t v = MainProblem != nullptr ? FindVariableIndex(name) : 0;
  if (v == 0 && MainProblem != nullptr && ErrCode == 0) {
    v = FindOrAddVariable(name, 0);
    if (v > 0) {
      madeNames.push_back({name, line});
      // The new name joined the compiled problem as one of its unknowns:
      // only a compile tells whether the equations use it, and until then
      // a solve would count it and a check of the names would pass it.
      RunState.CompiledOK = false;
    }
  }
  VariableRec* var = v > 0 && ErrCode == 0 ? CurrentVariable(v) : nullptr;
  CurrentProblem = wasCurrent;
  if (var == nullptr) {
    if (ErrCode == 0) Fail(kMsgUnrecognizedCommand, line);
    return;
  }
  MacroLogWrite("Setting VarInfo for " + var->Name + ":");
  const VarInfoTargetRec target{&var->Guess,     &var->Lower,     &var->Upper,     &var->Style, &var->Digits,
                                &var->Units,     &var->GuessLink, &var->LowerLink, &var->UpperLink};
  ApplyVarInfoItems(rest, line, target, {kMsgVarInfoNumber, kMsgVarInfoInstruction, true});
  MacroLogWriteLine("");
}

void CheckVarInfoNamesUsed() {
  const std::vector<MadeNameRec> names = std::move(madeNames);
  madeNames.clear();
  if (ErrCode > 0 || MainProblem == nullptr) return;
  ProblemRec* const wasCurrent = CurrentProblem;
  CurrentProblem = MainProblem;
  for (const MadeNameRec& made : names) {
    const int32_t v = FindVariableIndex(made.name);
    const VariableRec* var = v > 0 ? CurrentVariable(v) : nullptr;
    // A setting for a name the equations do not use would be lost in silence.
    if (var == nullptr || var->Column == kColumnUnused) {
      Fail(kMsgNoSuchVariable, made.name + " (" + made.line + ")");
      break;
    }
  }
  CurrentProblem = wasCurrent;
}

void ForgetVarInfoNames() { madeNames.clear(); }

void CheckUncheckedVarInfoNames() {
  if (madeNames.empty() || ErrCode > 0) return;
  CompileIfNeeded(false);
  CheckVarInfoNamesUsed();
}

void RunDefVarInfoCommand(const std::string& line) {
  std::string rest;
  if (!TextAfterCommand(line, rest)) return Fail(kMsgUnrecognizedCommand, line);
  const std::string item = UpperCaseText(TakeItem(rest));
  if (item.empty() || item[0] < 'A' || item[0] > 'Z') return Fail(kMsgUnrecognizedCommand, line);
  MacroLogWrite(std::string("Setting Default VarInfo for ") + item[0] + "  ");
  LetterDefaultRec& letter = Letters.LetterDefaults[item[0] - 'A'];
  const VarInfoTargetRec target{&letter.Guess, &letter.Lower,  &letter.Upper,
                                &letter.Style, &letter.Digits, &letter.Units};
  ApplyVarInfoItems(rest, line, target, {kMsgDefVarInfoNumber, kMsgDefVarInfoInstruction, false});
  MacroLogWriteLine("");
}
