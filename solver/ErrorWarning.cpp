#include "solver/ErrorWarning.h"

#include <cmath>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/Warnings.h"
#include "language/ProblemData.h"
#include "solver/EvalFrame.h"
#include "solver/EvalFunctions.h"
#include "solver/StringFunctions.h"

namespace {

constexpr Extended kLiteralOffset = 20000;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A string value as ERROR receives it: rounded, without a literal's offset.
Extended StringIndexOf(Extended value) {
  Extended index = std::nearbyint(value);
  if (index > kLiteralOffset) index -= kLiteralOffset;
  return index;
}

// Where an ERROR without a message stopped the calculation, for %%2.
std::string HaltedIn(const EvalFrame& f) {
  if (f.routineIndex >= 1 && f.routineIndex <= kMaxRoutines && RoutineTable[f.routineIndex]) {
    const RoutineRec& routine = *RoutineTable[f.routineIndex];
    return (routine.OutputCount == 0 ? "FUNCTION " : "PROCEDURE ") + routine.Name;
  }
  if (CurrentProblem && CurrentProblem != MainProblem) return "MODULE " + CurrentProblem->Name;
  return "the main program";
}

}  // namespace

std::string ComposeErrorText(std::string text, Extended value) {
  std::string upper = text;
  for (char& c : upper) c = UpperAscii(c);
  const size_t at = upper.find("XXX");
  if (at == std::string::npos) return text;
  const size_t after = at + 3;
  const char letter = after < text.size() ? upper[after] : '\0';
  const char next = after + 1 < text.size() ? text[after + 1] : '\0';
  // A digit after the letter belongs to the placeholder; any other character
  // there is the user's text and stays.
  size_t length = 3;
  std::string insert;
  if (letter == 'F' || letter == 'E' || letter == 'A') {
    uint8_t style = DisplayFormatStyle(Numbers.DefaultDisplayFormat);
    if (letter == 'F') style = kStyleFixed;
    if (letter == 'E') style = kStyleExponential;
    int16_t digits = DisplayFormatDigits(Numbers.DefaultDisplayFormat);
    length = 4;
    if (IsAsciiDigit(next)) {
      digits = static_cast<int16_t>(next - '0');
      length = 5;
    }
    Numbers.DefaultDisplayFormat = PackDisplayFormat(style, digits);
    insert = FormatValue(Numbers.DefaultDisplayFormat, value);
  } else if (letter == 'S' || letter == '$') {
    length = IsAsciiDigit(next) ? 5 : 4;
    bool found = false;
    insert = StringValueText(StringIndexOf(value), found);
  }
  text.replace(at, length, insert);
  return text.substr(0, kMaxShortString);
}

void EvalErrorWarning(EvalFrame& f) {
  if (!f.Need(2)) return;
  ErrCode = kMsgComposedText;
  Extended message = 0, value = 0;
  if (f.top >= 4) {
    message = f.operand[f.top - 1];
    value = f.operand[f.top];
    f.top -= 2;
  } else {
    message = value = f.operand[f.top];
    f.top -= 1;
  }
  const bool warning = StackCode(f.operand[f.top]) > 1;
  MessageText.clear();
  const Extended index = StringIndexOf(message);
  if (index == 0) {
    ErrCode = kMsgParameterOutOfRange;
    Numbers.DefaultDisplayFormat = PackDisplayFormat(kStyleExponential, 4);
    ErrParam[1] = FormatNumber(Numbers.DefaultDisplayFormat, value);
    ErrParam[2] = HaltedIn(f);
    MessageText = GetMessageText(kMsgParameterOutOfRange) + " ";
  } else {
    Numbers.DefaultDisplayFormat = PackDisplayFormat(kStyleAutomatic, 3);
    bool found = false;
    MessageText = ComposeErrorText(StringValueText(index, found), value);
  }
  if (!warning) return;
  // A warning the user wrote into the equations is always shown.
  const uint8_t shown = Preferences.ShowWarnings;
  Preferences.ShowWarnings = 1;
  AddWarning(MessageText);
  Preferences.ShowWarnings = shown;
  MessageText.clear();
  ErrCode = 0;
  HelpContextId = 0;
}
