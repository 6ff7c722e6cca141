#include "language/Identifiers.h"

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/Preferences.h"
#include "foundation/StringValues.h"
#include "language/BuiltinCalls.h"
#include "language/CallResolvers.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/RoutineArguments.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"
#include "language/VariableLookup.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {


bool IsDelimiter(char c) { return CharacterSets.DelimiterChars.find(c) != std::string::npos; }

bool EndsWithPart(const std::string& upperName, char part) {
  return upperName.size() >= 3 && upperName[upperName.size() - 2] == '_' &&
         upperName.back() == part;
}

// Where a name of the compiled text stands in the source, for re-casing.
int32_t SourcePosition(const IdentifierRec& id) {
  return CompileState.StatementStart + id.Start + CompileState.TextShift;
}

// The bounds of the first range "a..b" of a name or subscript text: the
// positions (0-based) of the lower bound's first and the upper bound's last
// character, and their values. False with error 14 when it is malformed.
bool FindRange(const std::string& name, size_t& first, size_t& last, int32_t& low, int32_t& high) {
  const size_t dots = name.find("..");
  if (dots == std::string::npos) return false;
  const size_t before = name.find_last_of(std::string("[") + Numbers.ArgSeparator, dots);
  const size_t after = name.find_first_of(std::string("]") + Numbers.ArgSeparator, dots + 2);
  if (before == std::string::npos || after == std::string::npos) {
    ErrCode = kMsgBadSubscript;
    HelpContextId = kHelpArrays;
    return false;
  }
  first = before + 1;
  last = after - 1;
  low = EvalIndexText(name.substr(first, dots - first));
  if (ErrCode == 0) high = EvalIndexText(name.substr(dots + 2, after - dots - 2));
  return ErrCode == 0;
}

// Emits one variable of the problem: -2 v, or -12 v for an imaginary part in
// complex mode. Returns v, 0 on error.
int32_t CompileOneVariable(const std::string& name, int32_t sourcePos) {
  const int32_t v = FindOrAddVariable(name.substr(0, kMaxNameLength), sourcePos);
  if (ErrCode != 0 || v == 0) return 0;
  const bool complex = CurrentProblem->ComplexMode != 0;
  const std::string upper = UpperCaseName(name);
  const bool imaginary = complex && EndsWithPart(upper, 'I');
  EmitCode(imaginary ? kTokenImaginaryVariable : kTokenVariable);
  EmitCode(v);
  if (complex && (imaginary || EndsWithPart(upper, 'R'))) {
    VariableRec* var = CurrentVariable(v);
    var->ComplexPart = imaginary ? 1 : 0;
    std::string partner = upper;
    partner.back() = imaginary ? 'R' : 'I';
    const int32_t other = FindVariableIndex(partner);
    if (VariableRec* otherVar = CurrentVariable(other); otherVar && other != v) {
      var->ComplexPartner = static_cast<int16_t>(other);
      otherVar->ComplexPartner = static_cast<int16_t>(v);
    }
  }
  return v;
}

// Each element of a range X[a..b] in increasing order; a name that still
// holds a range is expanded again.
void ExpandRange(const std::string& name, int32_t sourcePos,
                 void (*compileOne)(const std::string&, int32_t)) {
  size_t first = 0, last = 0;
  int32_t low = 0, high = 0;
  if (!FindRange(name, first, last, low, high)) return;
  for (int64_t k = low; k <= high && ErrCode == 0; ++k) {
    const std::string element =
        name.substr(0, first) + std::to_string(k) + name.substr(last + 1);
    if (element.find("..") != std::string::npos)
      ExpandRange(element, sourcePos, compileOne);
    else
      compileOne(element, sourcePos);
  }
}

void CompileProblemVariable(IdentifierRec& id, int32_t& pos) {
  pos = id.End;
  const int32_t sourcePos = SourcePosition(id);
  if (CurrentProblem->ComplexMode) {
    if (id.UpperName.size() == 1 && id.UpperName[0] == UpperCaseName(std::string(1, Numbers.ImaginaryUnit))[0]) {
      EmitCode(kTokenImaginaryUnit);
      return;
    }
    const bool isString =
        (!id.Name.empty() && id.Name.back() == '$') || id.Name.find("$[") != std::string::npos;
    int32_t v = 0;
    if (isString) {
      // A text has no imaginary part: the variable keeps its name, and an
      // equation that assigns it is compiled once.
      v = CompileOneVariable(id.Name, sourcePos);
      if (ErrCode == 0 && CurrentEquation && CurrentEquation->Code.size() == 2) CurrentEquation->HasRealRef = 1;
    } else if (EndsWithPart(id.UpperName, 'R') || EndsWithPart(id.UpperName, 'I')) {
      v = CompileOneVariable(id.Name, sourcePos);
      if (ErrCode == 0 && CurrentEquation && CurrentEquation->Code.size() == 2) {
        if (EndsWithPart(id.UpperName, 'R')) CurrentEquation->HasRealRef = 1;
        else CurrentEquation->HasImagRef = 1;
      }
    } else {
      // The parts of a name must still fit the name limit once suffixed.
      if (id.Name.size() + 2 > kMaxNameLength) {
        ErrCode = kMsgNameTooLong;
        return;
      }
      v = CompileOneVariable(id.Name + "_r", sourcePos);
      if (ErrCode == 0 && !CompileState.CallArgumentsMode) CompileOneVariable(id.Name + "_i", sourcePos);
    }
    if (VariableRec* var = CurrentVariable(v)) var->IsString = isString;
    return;
  }
  if ((CompileState.RangeArgsAllowed || CompileState.CallArgumentsMode) && id.Name.find("..") != std::string::npos) {
    ExpandRange(id.Name, sourcePos,
                [](const std::string& element, int32_t at) { CompileOneVariable(element, at); });
    return;
  }
  CompileOneVariable(id.Name, sourcePos);
}

void CompileOneLocal(const std::string& name, int32_t sourcePos) {
  const int32_t local = FindOrAddLocal(name, sourcePos);
  if (ErrCode != 0) return;
  EmitCode(kTokenRoutineValue);
  EmitCode(local);
}

void CompileLocalVariable(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen) {
  if (CompileState.VariableSubscript) {
    // The element is chosen at run time: X[i,j] becomes ARRAYELMT('X',i,j).
    const size_t bracket = id.Name.find('[');
    if (bracket == std::string::npos || id.Name.back() != ']') {
      ErrCode = kMsgBadSubscript;
      return;
    }
    std::string subscript = id.Name.substr(bracket + 1, id.Name.size() - bracket - 2);
    const std::string call = "ARRAYELMT('" + UpperCaseName(id.Name.substr(0, bracket)) + "'" +
                             Numbers.ArgSeparator + subscript + ")";
    text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), call);
    CompileState.VariableSubscript = false;
    if (text.size() > maxLen) {
      ErrCode = kMsgLineTooLong;
      return;
    }
    pos = id.Start - 1;
    return;
  }
  pos = id.End;
  const int32_t sourcePos = SourcePosition(id);
  if ((CompileState.RangeArgsAllowed || CompileState.CallArgumentsMode) && id.Name.find("..") != std::string::npos) {
    ExpandRange(id.Name, sourcePos, CompileOneLocal);
    return;
  }
  CompileOneLocal(id.Name, sourcePos);
}

bool CompileTableWord(IdentifierRec& id, int32_t& pos) {
  if (id.UpperName == "TABLERUN#") {
    EmitCode(kTokenTableRun);
    if (RoutineRec* routine = CurrentRoutineRec()) routine->ReadsTableRun = 1;
  } else if (id.UpperName == "TABLENAME$") {
    EmitCode(kTokenTableName);
  } else {
    return false;
  }
  pos = id.End;
  return true;
}

}  // namespace

void ResetIdentifierState() {
  OpenCalls.clear();
  CompileState.VariableSubscript = false;
  CompileState.IdentifierStart = 0;
}

void CountArguments(std::string& text, int32_t start, bool convertQuoted, ArgumentList* list,
                    int32_t& stringIndex, ArgumentLayout& layout) {
  layout = ArgumentLayout{};
  layout.OpenPos = start;
  int32_t depth = 1, brackets = 0, boundaries = 0;
  int32_t bracketOpen = 0;
  int32_t extraElements = 0;  // further elements of a range in the current argument
  int32_t argumentStart = start + 1;
  bool converted = false;
  // A range's first element carries the range as written, for display.
  const auto endArgument = [&](int32_t past) {
    if (list) {
      const bool range = extraElements > 0 && past > argumentStart;
      AppendIndex(*list, range ? RangeEntry(text.substr(argumentStart - 1, past - argumentStart)) : 0);
      for (int32_t i = 0; i < extraElements; ++i) AppendIndex(*list, -1);
    }
    extraElements = 0;
    argumentStart = past + 1;
  };
  int32_t q = start;
  while (depth > 0 && q < static_cast<int32_t>(text.size()) && ErrCode == 0) {
    ++q;
    const char c = text[q - 1];
    if (c == '\'') {
      const size_t close = text.find('\'', static_cast<size_t>(q));
      if (close == std::string::npos) {
        ErrCode = kMsgMissingQuote;
        return;
      }
      if (convertQuoted && !converted) {
        converted = true;
        stringIndex = AddStringConst(text.substr(q, close - q));
        const size_t removeEnd = std::min(close + 2, text.size());
        text.erase(static_cast<size_t>(q) - 1, removeEnd - (q - 1));
        --q;
      } else {
        q = static_cast<int32_t>(close) + 1;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
      layout.ClosePos = q;
    } else if (c == Numbers.ArgSeparator && depth == 1 && brackets == 0) {
      ++boundaries;
      layout.LastSeparatorPos = q;
      if (boundaries == 1 && q > 1 && text[q - 2] == '$') stringIndex = -1;
      endArgument(q);
    } else if (c == '[') {
      if (brackets == 0) bracketOpen = q;
      ++brackets;
      if (depth == 1 && layout.FirstBracketPos == 0) layout.FirstBracketPos = q;
    } else if (c == ']') {
      --brackets;
      if (brackets == 0 && depth == 1 && bracketOpen > 0) {
        const std::string inside = text.substr(bracketOpen - 1, q - bracketOpen + 1);
        if (inside.find("..") != std::string::npos) {
          size_t first = 0, last = 0;
          int32_t low = 0, high = 0;
          if (!FindRange(inside, first, last, low, high)) return;
          const int32_t more = high - low;
          boundaries += more;
          extraElements += more > 0 ? more : 0;
        }
      }
    }
  }
  if (ErrCode != 0) return;
  if (depth != 0) {
    ErrCode = kMsgUnmatchedParens;
    return;
  }
  endArgument(layout.ClosePos > 0 ? layout.ClosePos : q);
  layout.ArgCount = boundaries + 1;
}

void CompileIdentifier(std::string& text, int32_t& pos, size_t maxLen) {
  CompileState.IdentifierStart = pos;
  ErrCode = 0;
  const auto length = [&] { return static_cast<int32_t>(text.size()); };
  int32_t last = pos;
  while (ErrCode == 0 && last < length()) {
    const char next = text[last];
    if (next == '[') {
      ++last;
      SubscriptScanRec scan;
      EvalSubscripts(text, last, scan);
      const bool runTime = scan.holdsName &&
                           (ErrCode == kMsgLocalSubscript ||
                            (ErrCode == kMsgBadSubscript && CurrentRoutine > 0));
      if (runTime) {
        ErrCode = 0;
        if (!CompileState.DetachedCompile) CompileState.VariableSubscript = true;
        // The element is chosen at run time: the name runs to the closing bracket.
        while (last < length() && text[last - 1] != ']') ++last;
      } else {
        CompileState.VariableSubscript = false;
      }
      if (scan.holdsName && CurrentEquation && !CurrentEquation->Text.starts_with("~"))
        CurrentEquation->Text.insert(0, "~");
      if (ErrCode != 0) return;
      if (last < length() && (text[last] == '[' || !IsDelimiter(text[last]))) {
        ErrCode = kMsgBadSubscript;
        HelpContextId = kHelpArrays;
        return;
      }
      break;
    }
    if (IsDelimiter(next)) break;
    ++last;
  }
  if (ErrCode != 0) return;

  IdentifierRec id;
  id.Start = pos;
  id.End = last;
  id.Name = text.substr(pos - 1, last - pos + 1);
  id.UpperName = id.Name;
  for (char& c : id.UpperName)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  id.Delimiter = last < length() ? text[last] : 0;

  using Resolver = bool (*)(std::string&, IdentifierRec&, int32_t&, size_t);
  for (Resolver resolve : {Resolver{CompileBuiltinCall}, Resolver{CompileExternalCall},
                           Resolver{CompilePropertyCall}, Resolver{CompileModuleFunction},
                           Resolver{CompileFunctionCall}, Resolver{CompileNamedConstant}}) {
    if (resolve(text, id, pos, maxLen) || ErrCode != 0) return;
  }
  if (CompileTableWord(id, pos)) return;

  if (id.Delimiter == '(') {
    ErrParam[1] = "Function " + id.Name;
    HelpContextId = kHelpNotDefined;
    ErrCode = kMsgNotDefined;
    return;
  }
  if (id.Name.size() > kMaxNameLength) {
    ErrCode = kMsgNameTooLong;
    return;
  }
  if (CurrentRoutine > 0)
    CompileLocalVariable(text, id, pos, maxLen);
  else
    CompileProblemVariable(id, pos);
}
