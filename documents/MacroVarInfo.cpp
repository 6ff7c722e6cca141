#include "documents/MacroVarInfo.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MacroServices.h"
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

void Fail(int32_t message, const std::string& param) {
  ErrParam[1] = param;
  ErrCode = message;
}

// A value of GUESS, LOWER or UPPER: INF or -INF (any case), or a number
// read by the rule of every macro line.
bool ReadVarInfoValue(const std::string& text, Extended& value) {
  const std::string upper = UpperCaseText(text);
  if (upper == "INF" || upper == "-INF") {
    value = upper == "INF" ? InfinityValue : -InfinityValue;
    return true;
  }
  return TryStrToExtended(text, value);
}

// The units text after UNITS: between single quotes, or the one item that
// follows without them. False with the error pending.
bool TakeUnits(std::string& rest, const std::string& line, std::string& units, bool parenthesised) {
  const std::string item = SplitFirstToken(rest);
  if (item.empty()) {
    RefuseMissingValue("UNITS", line);
    return false;
  }
  units = item;
  if (item.front() == '\'') {
    if (item.size() < 2 || item.back() != '\'') {
      Fail(kMsgUnmatchedQuotes, parenthesised ? "(" + line + ")" : line);
      return false;
    }
    units = item.substr(1, item.size() - 2);
  }
  // Cut to what a variable holds, the units would be other units.
  if (units.size() > kMaxNameLength) {
    StopMacroCommand("The units " + units + " are longer than " + std::to_string(kMaxNameLength) +
                     " characters, the most a variable's units may have: " + line);
    return false;
  }
  return true;
}

// Reads the items of Rest into Target, logging each; stops at the first
// error. Every item is used as written or the line is refused: a missing
// value, a format that is not a letter and one digit, a second guess, a bare
// number anywhere but first (a number "1,5" split at the list separator
// would give one).
void ReadVarInfoItems(std::string rest, const std::string& line, const VarInfoTargetRec& target,
                      const VarInfoDialectRec& dialect, bool logged) {
  const auto log = [logged](const std::string& text) {
    if (logged) MacroLogWrite(text);
  };
  bool firstItem = true;
  MacroSettingsGiven given(line);
  while (ErrCode == 0) {
    const std::string written = SplitFirstToken(rest);
    if (written.empty()) {
      if (rest.empty()) return;
      continue;
    }
    const std::string item = UpperCaseText(written);
    const bool first = firstItem;
    firstItem = false;
    Extended* const field = item == "GUESS" ? target.guess : item == "LOWER" ? target.lower
                                                         : item == "UPPER" ? target.upper : nullptr;
    if (field != nullptr) {
      if (!given.Give(written)) return;
      const std::string value = SplitFirstToken(rest);
      if (value.empty()) return RefuseMissingValue(item, line);
      Extended number = 0;
      if (!ReadVarInfoValue(value, number)) return Fail(dialect.numberError, line);
      *field = number;
      int16_t* link = field == target.guess ? target.guessLink : field == target.lower ? target.lowerLink
                                                                                         : target.upperLink;
      if (link != nullptr) *link = 0;
      const char* label = field == target.guess ? "Guess=" : field == target.lower ? "Lower=" : "Upper=";
      log(label + value + "  ");
    } else if (item == "DISPLAY") {
      if (!given.Give(written)) return;
      const std::string format = UpperCaseText(SplitFirstToken(rest));
      if (format.empty()) return RefuseMissingValue(item, line);
      // A letter and at most one digit: the grid offers 0 to 9 digits.
      const bool digitGiven = format.size() == 2 && format[1] >= '0' && format[1] <= '9';
      if (std::string_view("FEHA").find(format[0]) == std::string_view::npos || (format.size() > 1 && !digitGiven))
        return RefuseMacroItem(format, line);
      log("Format=" + format + "  ");
      switch (format[0]) {
        case 'F': *target.style = kStyleFixed; break;
        case 'E': *target.style = kStyleExponential; break;
        case 'H': *target.style = kStyleHidden; break;
        default:
          *target.style = kStyleAutomatic;
          *target.digits = 3;
          break;
      }
      if (digitGiven) *target.digits = static_cast<int16_t>(format[1] - '0');
    } else if (item == "UNITS") {
      if (!given.Give(written)) return;
      std::string units;
      if (!TakeUnits(rest, line, units, dialect.parenthesisedQuoteError)) return;
      *target.units = units;
      log("Units=" + units);
    } else {
      // A bare number is the guess where it follows the name; later in the
      // line it would be the part of a number after a list separator.
      Extended number = 0;
      if (!ReadVarInfoValue(written, number)) return Fail(dialect.instructionError, line);
      if (!first) return RefuseMacroItem(written, line);
      given.Give(written, {"GUESS"});
      *target.guess = number;
      if (target.guessLink != nullptr) *target.guessLink = 0;
      log("Guess=" + written + "  ");
    }
  }
}

// ReadVarInfoItems, whose refused line leaves every field as it was.
void ApplyVarInfoItems(const std::string& rest, const std::string& line, const VarInfoTargetRec& target,
                       const VarInfoDialectRec& dialect, bool logged = true) {
  const Extended guess = *target.guess, lower = *target.lower, upper = *target.upper;
  const uint8_t style = *target.style;
  const int16_t digits = *target.digits;
  const std::string units = *target.units;
  int16_t links[3] = {};
  int16_t* const linkFields[3] = {target.guessLink, target.lowerLink, target.upperLink};
  for (size_t k = 0; k < 3; ++k)
    if (linkFields[k] != nullptr) links[k] = *linkFields[k];
  ReadVarInfoItems(rest, line, target, dialect, logged);
  if (ErrCode <= 0) return;
  *target.guess = guess, *target.lower = lower, *target.upper = upper;
  *target.style = style, *target.digits = digits, *target.units = units;
  for (size_t k = 0; k < 3; ++k)
    if (linkFields[k] != nullptr) *linkFields[k] = links[k];
}

// The text after the first blank of Line; false when it has none (the line
// names nothing to set).
bool TextAfterCommand(const std::string& line, std::string& rest) {
  const auto blank = std::find_if(line.begin(), line.end(), IsBlankChar);
  if (blank == line.end()) return false;
  rest = std::string(blank + 1, line.end());
  return true;
}

}  // namespace

void RunVarInfoCommand(const std::string& line) {
  std::string rest;
  if (!TextAfterCommand(line, rest)) return Fail(kMsgUnrecognizedCommand, line);
  const std::string name = SplitFirstToken(rest);
  // The items are read first on a scratch record: a refused line makes no
  // variable either.
  {
    VariableRec scratch;
    const VarInfoTargetRec target{&scratch.Guess, &scratch.Lower, &scratch.Upper,
                                  &scratch.Style, &scratch.Digits, &scratch.Units};
    ReadVarInfoItems(rest, line, target, {kMsgVarInfoNumber, kMsgVarInfoInstruction, true}, false);
    if (ErrCode > 0) return;
  }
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
  const std::string item = UpperCaseText(SplitFirstToken(rest));
  // One letter, or a range of letters such as A..Z: a longer word would set
  // the defaults of its first letter alone.
  const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const bool single = item.size() == 1 && isLetter(item[0]);
  const bool range = item.size() == 4 && isLetter(item[0]) && item.substr(1, 2) == ".." && isLetter(item[3]) &&
                     item[0] <= item[3];
  if (!single && !range) return Fail(kMsgUnrecognizedCommand, line);
  const char first = item[0], last = single ? item[0] : item[3];
  MacroLogWrite("Setting Default VarInfo for " + (single ? std::string(1, first) : item) + "  ");
  // Every letter of the range takes the items, or none does.
  LetterDefaultsArray letters = Letters.LetterDefaults;
  for (char c = first; c <= last && ErrCode <= 0; ++c) {
    LetterDefaultRec& letter = letters[static_cast<size_t>(c - 'A')];
    const VarInfoTargetRec target{&letter.Guess, &letter.Lower,  &letter.Upper,
                                  &letter.Style, &letter.Digits, &letter.Units};
    ApplyVarInfoItems(rest, line, target, {kMsgDefVarInfoNumber, kMsgDefVarInfoInstruction, false}, c == first);
  }
  if (ErrCode <= 0) Letters.LetterDefaults = letters;
  MacroLogWriteLine("");
}
