#include "language/VariableNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "foundation/HelpTopics.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/Identifiers.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"

namespace {


bool IsArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
// Characters that may continue a name inside an index but not open it.
bool IsIndexNameChar(char c) {
  return c == '!' || c == '$' || c == '%' || c == '&' || c == '\\' || c == '_' || c == '`' ||
         c == '~';
}

void SubscriptError(int32_t code, int32_t help = 0) {
  ErrCode = code;
  if (help) HelpContextId = help;
}

// An integral value as an int32, or error 14 when it does not fit.
int32_t ToIndex(Extended value) {
  const Extended rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<int32_t>::min() &&
        rounded <= std::numeric_limits<int32_t>::max())) {
    SubscriptError(kMsgBadSubscript, kHelpArrays);
    return 0;
  }
  return static_cast<int32_t>(rounded);
}

// One operand of an index: a whole number or a known variable.
bool IndexOperand(const std::string& text, Extended& value) {
  if (text.empty()) {
    SubscriptError(kMsgSyntaxError);
    return false;
  }
  if (IsAsciiDigit(text[0])) {
    value = 0;
    for (char c : text) {
      if (!IsAsciiDigit(c)) {
        SubscriptError(kMsgBadSubscript, kHelpArrays);
        return false;
      }
      value = value * 10 + (c - '0');
    }
    return true;
  }
  if (!IsAsciiLetter(text[0])) {
    SubscriptError(kMsgBadSubscript, kHelpArrays);
    return false;
  }
  if (text.back() == '$') {
    SubscriptError(kMsgBadSubscript, kHelpStrings);
    return false;
  }
  if (const RoutineRec* routine = CurrentRoutineRec()) {
    const std::string upper = UpperCaseName(text);
    for (const LocalVarRec& local : routine->Locals) {
      if (local.UpperName == upper) {
        ErrCode = kMsgLocalSubscript;
        return false;
      }
    }
    SubscriptError(kMsgBadSubscript, kHelpArrays);
    return false;
  }
  const int32_t v = FindVariableIndex(text);
  const VariableRec* var = CurrentVariable(v);
  if (ErrCode != 0 || !var || var->Column >= 0) {
    SubscriptError(kMsgBadSubscript, kHelpArrays);
    return false;
  }
  // An element chosen by rounding would be another than the one meant, and
  // silently so: a subscript's value must be whole.
  const Extended whole = std::nearbyint(var->Value);
  if (std::fabs(var->Value - whole) > 1e-9L * std::max<Extended>(1, std::fabs(whole))) {
    // Six digits would show 3.0000001 as 3 (and 1000000.5 as 1.00000E+06)
    // and call it not whole: give as many as it takes for the value shown to
    // read back as a number that is not whole either.
    std::string shown;
    for (int32_t digits = 6; digits <= 18; ++digits) {
      shown = FormatAutomatic(digits, var->Value);
      Extended read = 0;
      if (TryStrToExtended(shown, read) && read != std::nearbyint(read)) break;
    }
    MessageText = "The subscript " + var->Name + " is " + shown + ", which is not a whole number: " +
                  GetMessageText(kMsgBadSubscript);
    SubscriptError(kMsgComposedText, kHelpArrays);
    return false;
  }
  value = whole;
  ApplyNameCase(text, var->Name, CompileState.StatementStart, kCaseVariable);
  return true;
}

}  // namespace

int32_t EvalIndexText(const std::string& text) {
  // Terms joined by + and -, each a product or quotient already folded.
  std::vector<Extended> terms;
  std::vector<char> signs;
  size_t i = 0;
  bool firstOperand = true;
  Extended term = 0;
  char pendingProduct = 0;
  while (true) {
    size_t end = i;
    while (end < text.size() && !IsArithmetic(text[end])) {
      if (text[end] == '(' || text[end] == ')') {
        SubscriptError(kMsgBadSubscript, kHelpArrays);
        return 0;
      }
      ++end;
    }
    Extended operand = 0;
    if (!IndexOperand(text.substr(i, end - i), operand)) {
      if (CompileState.DetachedCompile && firstOperand && ErrCode != kMsgLocalSubscript) {
        ErrCode = 0;
        return 1;
      }
      return 0;
    }
    firstOperand = false;
    if (pendingProduct == '*') {
      term *= operand;
    } else if (pendingProduct == '/') {
      if (operand == 0) {
        SubscriptError(kMsgIndexDivisionByZero);
        return 0;
      }
      term /= operand;
    } else {
      term = operand;
    }
    pendingProduct = 0;
    if (end >= text.size()) break;
    const char op = text[end];
    if (op == '*' || op == '/') {
      pendingProduct = op;
    } else {
      terms.push_back(term);
      signs.push_back(op);
    }
    i = end + 1;
  }
  Extended result = term;
  for (size_t k = terms.size(); k-- > 0;)
    result = signs[k] == '+' ? terms[k] + result : terms[k] - result;
  return ToIndex(result);
}

void EvalSubscripts(std::string& text, int32_t& pos, SubscriptScanRec& scan) {
  const auto length = [&] { return static_cast<int32_t>(text.size()); };
  if (CompileState.DetachedCompile) {
    while (pos < length() && text[pos - 1] != ']') {
      if (IsAsciiLetter(text[pos - 1])) scan.holdsName = true;
      ++pos;
    }
    if (text[pos - 1] != ']') SubscriptError(kMsgBadSubscript, kHelpArrays);
    return;
  }
  int32_t indexStart = pos + 1;
  bool hasName = false, hasOperator = false, afterOperator = false;
  while (true) {
    ++pos;
    if (pos > length()) {
      --pos;
      SubscriptError(kMsgBadSubscript, kHelpArrays);
      return;
    }
    const char c = text[pos - 1];
    const bool opensIndex = pos == indexStart;
    const bool rangeDots = c == '.' && pos < length() && text[pos] == '.';
    if (IsAsciiDigit(c)) {
      afterOperator = false;
    } else if (IsAsciiLetter(c)) {
      hasName = true;
      afterOperator = false;
    } else if (IsIndexNameChar(c)) {
      if (opensIndex) {
        SubscriptError(kMsgBadSubscript, kHelpArrays);
        return;
      }
      afterOperator = false;
    } else if (IsArithmetic(c)) {
      hasOperator = true;
      afterOperator = true;
    } else if (c == Numbers.ArgSeparator || c == ']' || rangeDots) {
      if (afterOperator) {
        SubscriptError(c == ']' ? kMsgSyntaxError : kMsgBadSubscript,
                       c == ']' ? 0 : kHelpArrays);
        return;
      }
      if (rangeDots && !(CompileState.RangeArgsAllowed || CompileState.CallArgumentsMode)) {
        SubscriptError(kMsgBadSubscript, kHelpArrays);
        return;
      }
      if (hasName) scan.holdsName = true;
      if (hasName || hasOperator) {
        const int32_t value = EvalIndexText(text.substr(indexStart - 1, pos - indexStart));
        if (ErrCode != 0) {
          scan.stoppedAtSeparator = c == Numbers.ArgSeparator;
          return;
        }
        const std::string digits = std::to_string(value);
        text.replace(indexStart - 1, pos - indexStart, digits);
        pos = indexStart + static_cast<int32_t>(digits.size());
      }
      if (c == ']') return;
      if (rangeDots) ++pos;
      indexStart = pos + 1;
      hasName = hasOperator = afterOperator = false;
    } else {
      SubscriptError(kMsgBadSubscript, kHelpArrays);
      return;
    }
  }
}

bool IsStrayNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < ' ' || byte == 0x7F || c == kUnaryMinusMarker || c == kEndMarker || c == kRangeMarker;
}

size_t FirstStrayNameByte(std::string_view name) {
  const auto stray = std::find_if(name.begin(), name.end(), IsStrayNameByte);
  return stray == name.end() ? std::string::npos : static_cast<size_t>(stray - name.begin());
}

void CheckVariableName(std::string& name) {
  if (name.empty()) return;
  const char first = name[0];
  if (!(IsAsciiLetter(first) || first == '@')) {
    SubscriptError(kMsgIllegalName, kHelpEquations);
    return;
  }
  int32_t pos = 1;
  while (pos < static_cast<int32_t>(name.size())) {
    ++pos;
    const char c = name[pos - 1];
    if (c == '[') {
      SubscriptScanRec scan;
      EvalSubscripts(name, pos, scan);
      if (ErrCode != 0) return;
    } else if (CharacterSets.OperatorChars.find(c) != std::string::npos || c == '{' || c == '}' || c == '"' ||
               c == ',' || c == ';' || c == ':') {
      // The separators of both conventions: a list written for the other
      // one must not leave a name such as "a," behind.
      SubscriptError(kMsgIllegalName, kHelpEquations);
      return;
    }
  }
  if (static_cast<int32_t>(name.size()) > static_cast<int32_t>(kMaxNameLength))
    ErrCode = kMsgNameTooLong;
}

bool IsVariableNameAsWritten(const std::string& name) {
  if (name.empty() || !IsAsciiLetter(name[0])) return false;
  const size_t bracket = name.find('[');
  const std::string base = name.substr(0, bracket);
  for (const char c : base) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ' || IsBlankChar(c) || IsStrayNameByte(c)) return false;
    if (CharacterSets.DelimiterChars.find(c) != std::string::npos) return false;
    if (std::string_view("'\"{}%<>,;:").find(c) != std::string_view::npos) return false;
  }
  // A line that ends in '&' goes on in the next one.
  if (base.back() == '&' || base.back() == '#') return false;
  if (bracket != std::string::npos) {
    if (name.back() != ']') return false;
    for (size_t i = bracket + 1; i + 1 < name.size(); ++i)
      if (!IsAsciiDigit(name[i]) && name[i] != Numbers.ArgSeparator) return false;
  }
  const std::string upper = UpperCaseText(base);
  if (upper == "PI" || upper == "END" || upper == "CALL") return false;
  for (const char* statement : {"DUPLICATE", "MODULE", "FUNCTION", "PROCEDURE", "SUBPROGRAM"})
    if (upper.starts_with(statement)) return false;
  const int32_t error = ErrCode, help = HelpContextId;
  std::string checked = name;
  CheckVariableName(checked);
  const bool legal = ErrCode == 0 && checked == name;
  ErrCode = error;
  HelpContextId = help;
  return legal;
}

namespace {

// Integer arithmetic of a limit; false with ErrCode set when it fails.
bool EvalLimit(const std::string& text, int64_t& value) {
  if (ErrCode != 0) return false;
  // Sums first: the first '+' or '-' at depth 0 splits, so a chain groups
  // from the right.
  for (const char* ops : {"+-", "*/"}) {
    int32_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (depth != 0 || (c != ops[0] && c != ops[1])) continue;
      int64_t left = 0, right = 0;
      if (!EvalLimit(text.substr(0, i), left) || !EvalLimit(text.substr(i + 1), right))
        return false;
      if (c == '+') value = left + right;
      if (c == '-') value = left - right;
      if (c == '*') value = left * right;
      if (c == '/') {
        if (right == 0) {
          ErrCode = kMsgIndexDivisionByZero;
          return false;
        }
        value = left / right;
      }
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        ErrCode = kMsgBadLimit;
        return false;
      }
      return true;
    }
  }
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    return EvalLimit(text.substr(1, text.size() - 2), value);
  if (!text.empty() && CharacterSets.NumberChars.find(text[0]) != std::string::npos) {
    value = 0;
    for (char c : text) {
      if (!IsAsciiDigit(c) || value > std::numeric_limits<int32_t>::max()) {
        ErrCode = kMsgBadLimit;
        return false;
      }
      value = value * 10 + (c - '0');
    }
    return true;
  }
  if (!text.empty() && text.back() == '$') {
    ErrCode = kMsgIllegalStringOperation;
    HelpContextId = kHelpStrings;
    return false;
  }
  const std::string upper = UpperCaseName(text);
  if (const RoutineRec* routine = CurrentRoutineRec()) {
    for (const LocalVarRec& local : routine->Locals) {
      if (local.UpperName == upper) {
        value = static_cast<int64_t>(std::nearbyint(local.Value));
        return true;
      }
    }
  } else if (!text.empty() && IsAsciiLetter(text[0]) && text.size() <= kMaxNameLength) {
    const VariableRec* var = CurrentVariable(FindVariableIndex(text));
    if (ErrCode == 0 && var && var->Column < 0 && std::fabs(var->Value) < 2e9L) {
      value = static_cast<int64_t>(std::nearbyint(var->Value));
      return true;
    }
  }
  ErrCode = kMsgBadLimit;
  return false;
}

}  // namespace

int32_t EvalIndexExpression(const std::string& text, const std::string& commandName) {
  int64_t value = 0;
  if (EvalLimit(text, value)) return static_cast<int32_t>(value);
  if (ErrCode == kMsgLocalSubscript) ErrCode = 0;
  if (ErrCode == kMsgBadLimit) {
    ErrParam[1] = UpperCaseName(commandName);
    HelpContextId = kHelpDuplicate;
    return -1;
  }
  return ErrCode == 0 ? static_cast<int32_t>(value) : -1;
}

bool IsWholeWordAt(const std::string& name, const std::string& text, int32_t pos,
                   const std::string& delimiters) {
  const auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string::npos; };
  const bool before = pos <= 1 || isDelimiter(text[pos - 2]) ||
                      (pos >= 3 && text[pos - 3] == '.' && text[pos - 2] == '.');
  const size_t after = static_cast<size_t>(pos - 1) + name.size();
  return before && (after >= text.size() || isDelimiter(text[after]));
}
