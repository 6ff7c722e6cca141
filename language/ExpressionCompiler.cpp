#include "language/ExpressionCompiler.h"

#include <algorithm>
#include <vector>

#include "foundation/HelpTopics.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CharacterSets.h"
#include "language/CompiledCode.h"
#include "language/Identifiers.h"
#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "substances/SubstanceObj.h"

namespace {

constexpr int32_t kClassEnd = 1;
constexpr int32_t kClassClose = 2;
constexpr int32_t kClassOpen = 3;
constexpr int32_t kClassSeparator = 4;
constexpr int32_t kClassPower = 11;
constexpr int32_t kClassColon = 12;

// The class of a character: its position in OperatorChars, 0 for the
// characters of operands; a byte from 0xC2 upward is its own class.
int32_t ClassOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xC2) return byte;
  const size_t at = CharacterSets.OperatorChars.find(c);
  return at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1;
}

// The class of the character before position P (1-based; 0 at the start).
// Bytes from 0xC2 up that follow a name's characters are its accented
// letters, not tokens: a token always stands where a name would begin.
int32_t ClassBefore(const std::string& text, int32_t p) {
  if (p <= 1) return 0;
  int32_t at = p - 2;
  const auto accented = [&](int32_t i) { return static_cast<unsigned char>(text[i]) >= 0xC2; };
  if (!accented(at)) return ClassOf(text[at]);
  int32_t first = at;
  while (first > 0 && accented(first - 1)) --first;
  return first > 0 && ClassOf(text[first - 1]) == 0 ? 0 : ClassOf(text[at]);
}

bool IsFunctionToken(int32_t k) {
  return k >= kTokenFirstFunction && k <= 255 && k != kTokenUserFunction;
}

bool IsBinaryOperator(int32_t k) {
  return k >= kTokenAdd && k <= kClassPower && k != kTokenNegate;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

TSubstanceObj* LastSubstance() {
  TSubstanceObj* last = CurrentEquation ? CurrentEquation->Substances : nullptr;
  while (last && last->Next) last = last->Next;
  return last;
}

// The objects of the property calls are made in the order the calls are
// read, but the evaluator (and the units check and the typesetting, which
// walk the same code) takes them from the list in the order the calls run:
// a call in another's arguments runs first. The objects made after First
// (all of the list for null) are put in the order their tokens were
// emitted, so that Pressure(F, T=300, h=Enthalpy(F, T=300,
// P=Pressure(F, T=400, x=0))) gives each Pressure its own arguments.
void OrderAsEmitted(TSubstanceObj* first, const std::vector<TSubstanceObj*>& emitted) {
  if (!CurrentEquation) return;
  TSubstanceObj** link = first ? &first->Next : &CurrentEquation->Substances;
  std::vector<TSubstanceObj*> made;
  for (TSubstanceObj* obj = *link; obj; obj = obj->Next) made.push_back(obj);
  if (made.size() != emitted.size() || !std::is_permutation(made.begin(), made.end(), emitted.begin())) return;
  for (TSubstanceObj* obj : emitted) {
    *link = obj;
    link = &obj->Next;
  }
  *link = nullptr;
}

}  // namespace

void FreeExpansionTexts() { ExpansionTexts.clear(); }

void AttachPendingCall() {
  if (OpenCalls.empty()) {
    ErrCode = kMsgStackError;
    return;
  }
  std::unique_ptr<ArgumentList> list = std::move(OpenCalls.back());
  OpenCalls.pop_back();
  AttachRoutineCall(std::move(list));
  EmitCode(kTokenUserFunction);
}

void CompileNumber(const std::string& text, int32_t& pos) {
  const auto length = static_cast<int32_t>(text.size());
  int32_t last = pos;
  while (last < length) {
    const char next = text[last];
    if (ClassOf(next) == 0 || ((next == '+' || next == '-') && Upper(text[last - 1]) == 'E'))
      ++last;
    else
      break;
  }
  std::string number = text.substr(pos - 1, last - pos + 1);
  for (char& c : number) c = Upper(c);
  pos = last;

  int32_t suffixToken = 0;
  const auto endsWith = [&](const char* suffix) {
    return number.size() >= 3 && number.compare(number.size() - 3, 3, suffix) == 0;
  };
  if (CurrentProblem && CurrentProblem->ComplexMode && number.size() > 3 && endsWith("DEG")) {
    number.resize(number.size() - 3);
    suffixToken = kTokenDegrees;
  }
  if (endsWith("RAD")) {
    number.resize(number.size() - 3);
    suffixToken = kTokenRadians;
  }
  if (std::count(number.begin(), number.end(), Numbers.DecimalSeparator) > 1) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  for (char c : number) {
    if (CharacterSets.NumberTextChars.find(c) == std::string::npos) {
      ErrParam[1] = std::string(1, c);
      ErrParam[2] = number;
      ErrCode = kMsgIllegalNumberChar;
      return;
    }
  }
  bool ok = false;
  const Extended value = ParseNumber(number, ok);
  if (!ok) {
    ErrParam[1] = number;
    ErrCode = kMsgBadNumber;
    return;
  }
  EmitConstant(value, WrittenDigits(number));
  if (suffixToken != 0) EmitCode(suffixToken);
}

void CompileStringLiteral(const std::string& text, int32_t& pos) {
  const auto refuse = [] {
    ErrCode = kMsgIllegalStringOperation;
    HelpContextId = kHelpStrings;
  };
  if (pos > 1) {
    const char before = text[pos - 2];
    if (before != Numbers.ArgSeparator && std::string("(=<>").find(before) == std::string::npos) {
      refuse();
      return;
    }
  }
  const size_t close = text.find('\'', static_cast<size_t>(pos));
  if (close == std::string::npos) {
    refuse();
    return;
  }
  if (close + 1 < text.size()) {
    const char after = text[close + 1];
    if (after != Numbers.ArgSeparator && std::string(")=<>").find(after) == std::string::npos) {
      refuse();
      return;
    }
  }
  EmitStringConst(AddStringConst(text.substr(pos, close - pos)));
  pos = static_cast<int32_t>(close) + 1;
}

void CompileExpression(std::string& text, size_t maxLen) {
  ErrCode = 0;
  // The operator stack holds the characters themselves above a blank that is
  // never popped.
  std::vector<char> stack{' '};
  // Beside each entry of the stack, the object of its property call.
  std::vector<TSubstanceObj*> objects{nullptr};
  TSubstanceObj* const before = LastSubstance();
  std::vector<TSubstanceObj*> emitted;
  const auto emitTop = [&] {
    EmitCode(ClassOf(stack.back()));
    if (objects.back()) emitted.push_back(objects.back());
    stack.pop_back();
    objects.pop_back();
  };
  int32_t p = 0;
  // The character before P ends an operand: a name or number character, a
  // ')' or a closed user-FUNCTION call.
  const auto afterOperand = [&] {
    if (p <= 1) return false;
    const int32_t j = ClassBefore(text, p);
    return j == 0 || j == kClassClose || j == kTokenUserFunction;
  };
  while (p < static_cast<int32_t>(text.size()) && stack.back() != kEndMarker && ErrCode == 0) {
    ++p;
    const char c = text[p - 1];
    const int32_t k = ClassOf(c);
    if (k == 0) {
      if (afterOperand() && ClassBefore(text, p) != 0) {
        ErrCode = kMsgMissingOperator;
      } else if (CharacterSets.NumberChars.find(c) != std::string::npos) {
        CompileNumber(text, p);
      } else if (IsAsciiLetter(c) || (c == '@' && CharacterSets.NameChars.find('@') != std::string::npos)) {
        CompileIdentifier(text, p, maxLen);
      } else if (c == '\'') {
        CompileStringLiteral(text, p);
      } else {
        ErrCode = kMsgIllegalName;
      }
    } else if (k == kClassEnd || (k >= kClassSeparator && k <= kClassPower) || IsFunctionToken(k)) {
      // A closed user-FUNCTION call ends an operand like a ')'.
      int32_t j = ClassBefore(text, p);
      if (j == kTokenUserFunction) j = 0;
      if ((j > kClassSeparator && (k <= kClassPower || j > kClassPower)) ||
          (IsBinaryOperator(k) && (j == kClassOpen || j == kClassSeparator)) ||
          (k == kClassSeparator && (j == kClassOpen || j == kClassSeparator))) {
        ErrCode = kMsgSyntaxError;
        return;
      }
      while (true) {
        const int32_t t = ClassOf(stack.back());
        if (!(t >= k || t > kClassPower)) break;
        emitTop();
      }
      stack.push_back(c);
      objects.push_back(k >= kTokenFirstProperty && k <= kTokenLastProperty ? LastSubstance() : nullptr);
    } else if (k == kClassClose) {
      const int32_t j = ClassBefore(text, p);
      if (j == kClassOpen || (j > kClassSeparator && j <= kClassPower)) {
        ErrCode = kMsgSyntaxError;
        return;
      }
      while (stack.size() > 2 && stack.back() != '(') emitTop();
      if (stack.size() > 1) {
        stack.pop_back();
        objects.pop_back();
      }
    } else if (k == kClassOpen) {
      if (afterOperand()) {
        ErrCode = kMsgMissingOperator;
        return;
      }
      stack.push_back(c);
      objects.push_back(nullptr);
    } else if (k == kClassColon) {
      ErrCode = kMsgColonReserved;
    } else if (k == kTokenContinuation) {
      if (ExpansionTexts.empty()) {
        ErrCode = kMsgStackError;
        return;
      }
      text = ExpansionTexts.front().substr(0, maxLen);
      ExpansionTexts.pop_front();
      p = 0;
    } else if (k >= kTokenSumStart && k <= kTokenExpansionEnd) {
      EmitCode(k);
    } else if (k == kTokenUserFunction) {
      AttachPendingCall();
    }
  }
  if (ErrCode == 0) OrderAsEmitted(before, emitted);
}
