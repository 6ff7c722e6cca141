#include "language/SyntaxPass.h"

#include "foundation/Globals.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/Identifiers.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/Identifiers.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"

namespace {

// Replaces every occurrence of Find, left to right, in one pass.
void ReplaceEvery(std::string& text, const std::string& find, const std::string& replacement) {
  size_t from = 0;
  while ((from = text.find(find, from)) != std::string::npos) {
    text.replace(from, find.size(), replacement);
    from += replacement.size();
  }
}

bool TooLong(const std::string& text, size_t capacity) {
  if (text.size() <= capacity) return false;
  ErrCode = kMsgLineTooLong;
  return true;
}

// Bytes from 0xC0 upward are the compiler's markers and tokens. A typed one
// may stand only inside a name (an accented letter), never as the marker
// bytes themselves (the range mark 0xFF included: an argument list would
// read it back as "..") and never where an operand or operator begins. A
// control character or DEL stands in no word: a variable named with one
// would be saved in a document that no reader takes back.
bool RejectReservedBytes(const std::string& text) {
  bool wordIsName = false;
  bool inWord = false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (CharacterSets.DelimiterChars.find(c) != std::string::npos) {
      inWord = false;
      if (byte < 0xC0) continue;
    } else if (!inWord) {
      inWord = true;
      wordIsName = IsAsciiLetter(c);
    }
    if (byte == kTokenRelation && CompileState.RelationBytesAllowed) continue;
    if (byte < ' ' || byte == 0x7F || (byte >= 0xC0 && (byte <= 0xC1 || c == kRangeMarker || !wordIsName || !inWord))) {
      ErrCode = kMsgIllegalName;
      HelpContextId = kHelpEquations;
      return true;
    }
  }
  return false;
}

// OperatorChars from its third character on: '(' , + - = * / unary-minus ^ :
bool OpensOperand(char c) {
  const size_t at = CharacterSets.OperatorChars.find(c);
  return at != std::string::npos && at >= 2;
}

// A '+' or '-' after an operator or an opening parenthesis is a sign: a plus
// is dropped, a minus becomes the unary-minus marker.
void MarkUnarySigns(std::string& text) {
  char previous = '+';
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if ((c == '+' || c == '-') && OpensOperand(previous)) {
      if (c == '+') {
        text.erase(i, 1);
        --CompileState.TextShift;
        continue;
      }
      text[i] = kUnaryMinusMarker;
    }
    previous = text[i];
    ++i;
  }
}

// Magnitude<angle becomes PolarToRect(magnitude,angle).
void RewritePolar(std::string& text, size_t capacity) {
  bool rewritten = false;
  size_t from = 0;
  size_t symbol;
  while ((symbol = text.find(Numbers.PolarSymbol, from)) != std::string::npos) {
    size_t start = symbol;
    while (start > 0 && CharacterSets.OperatorChars.find(text[start - 1]) == std::string::npos) --start;
    size_t end = symbol + 1;
    // A sign right after the symbol belongs to the angle.
    if (end < text.size() && (text[end] == '-' || text[end] == '+' || text[end] == kUnaryMinusMarker))
      ++end;
    int32_t depth = 0;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      if (c == kEndMarker) break;
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (depth == 0 && CharacterSets.OperatorChars.find(c) != std::string::npos) {
        break;
      }
    }
    const std::string call = "PolarToRect(" + text.substr(start, symbol - start) + Numbers.ArgSeparator +
                             text.substr(symbol + 1, end - symbol - 1) + ")";
    text.replace(start, end - start, call);
    if (TooLong(text, capacity)) return;
    from = start + call.size();
    rewritten = true;
  }
  // A sign that followed the symbol now follows the argument separator.
  if (rewritten) MarkUnarySigns(text);
}

// Name_R and Name_I become Real(Name) and Imag(Name); the first name of the
// left side stays as written.
void RewritePartSuffix(std::string& text, char letter, const std::string& function,
                       size_t capacity) {
  const auto isDelimiter = [](char c) { return CharacterSets.DelimiterChars.find(c) != std::string::npos; };
  size_t from = 0;
  size_t underscore;
  while ((underscore = text.find('_', from)) != std::string::npos) {
    from = underscore + 1;
    if (underscore + 1 >= text.size()) break;
    const char suffix = static_cast<char>(text[underscore + 1] & ~0x20);
    if (suffix != letter) continue;
    if (underscore + 2 < text.size() && !isDelimiter(text[underscore + 2])) continue;
    size_t start = underscore;
    while (start > 0 && !isDelimiter(text[start - 1])) --start;
    if (start < 2 || start == underscore) continue;  // the delimiter stands at position 1, or no name
    text.erase(underscore + 1, 1);
    text[underscore] = ')';
    text.insert(start, function + "(");
    if (TooLong(text, capacity)) return;
    from = underscore + function.size() + 2;
  }
}

// The string checks; true when the pass must end with the strings masked.
bool CheckStrings(const std::string& text) {
  if (TextContains(text, "$)=(")) {
    if (CompileState.StringCallOutput) return false;
    for (size_t i = text.find("$)=(") + 4; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\'' || c == '$') return false;
      if (CharacterSets.DelimiterChars.find(c) != std::string::npos) {
        ErrCode = kMsgIllegalStringAssignment;
        HelpContextId = kHelpStrings;
        return false;
      }
    }
    return false;
  }
  const auto refuse = [] {
    ErrCode = kMsgIllegalStringOperation;
    HelpContextId = kHelpStrings;
  };
  if (TextContains(text, ")=('") && !TextContains(text, "$[") && !TextContains(UpperCaseText(text), "LOOKUP(")) {
    refuse();
    return true;
  }
  if (TextContains(text, "')=") && !TextContains(text, "$")) refuse();
  for (const char* pair : {"$+", "$-", "$*", "$/", "$^"})
    if (TextContains(text, pair)) refuse();
  return false;
}

}  // namespace

void CompileSyntaxPass(std::string& text, size_t capacity) {
  ErrCode = 0;
  CompileState.QuotedStrings.assign(1, text);
  MaskStrings(text);
  if (ErrCode != 0) return;
  if (RejectReservedBytes(text)) return;

  if (!text.empty() && text[0] == '-') text[0] = kUnaryMinusMarker;
  while (!text.empty() && text.back() == ' ') text.pop_back();

  const std::string sep(1, Numbers.ArgSeparator);
  bool malformed = !text.empty() && std::string("=+-(^*/").find(text.back()) != std::string::npos;
  for (const std::string& pair :
       {std::string("=*"), std::string("=/"), std::string("()"), sep + ")", std::string("^)"),
        sep + sep, sep + ":", std::string("*)"), std::string("/)"), std::string("+)"),
        std::string("-)"), std::string(")(")})
    if (TextContains(text, pair)) malformed = true;

  if (malformed) {
    ErrCode = kMsgSyntaxError;
  } else {
    ReplaceEvery(text, "**", "^");
    ReplaceEvery(text, "--", "+");
    ReplaceEvery(text, "+-", "-");
    ReplaceEvery(text, "-+", "-");
    ReplaceEvery(text, "++", "+");
    ReplaceEvery(text, "=-", std::string("=") + kUnaryMinusMarker);
    ReplaceEvery(text, "(-", std::string("(") + kUnaryMinusMarker);

    int32_t depth = 0, brackets = 0;
    size_t equals = std::string::npos;
    for (size_t i = 0; i < text.size() && ErrCode == 0; ++i) {
      const char c = text[i];
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      if (c != '=' || depth != 0) continue;
      if (equals != std::string::npos) {
        ErrCode = kMsgTwoEqualSigns;
      } else {
        equals = i;
        if (i > 0 && std::string("+-*/^").find(text[i - 1]) != std::string::npos)
          ErrCode = kMsgSyntaxError;
      }
    }
    if (ErrCode == 0) {
      if (depth != 0) {
        ErrCode = kMsgUnmatchedParens;
      } else if (equals == std::string::npos) {
        ErrCode = kMsgNoEqualSign;
        if (CurrentRoutine == 0 && UpperCaseText(text.substr(0, 2)) == "IF") {
          ErrCode = kMsgIfOutsideRoutine;
          HelpContextId = kHelpIfStatement;
        }
      } else if (brackets != 0) {
        ErrCode = kMsgUnmatchedBrackets;
      }
    }
    if (ErrCode != 0) return;

    text = "(" + text.substr(0, equals) + ")=(" + text.substr(equals + 1) + ")" + kEndMarker;
    // A text cut here would lose its end marker and compile short.
    if (TooLong(text, capacity)) return;
    MarkUnarySigns(text);
  }

  if (CheckStrings(text)) return;

  if (ErrCode == 0 && CurrentProblem && CurrentProblem->ComplexMode) {
    RewritePolar(text, capacity);
    if (ErrCode == 0) RewritePartSuffix(text, 'R', "Real", capacity);
    if (ErrCode == 0) RewritePartSuffix(text, 'I', "Imag", capacity);
  }
  RestoreStrings(text);
}
