// The built-in calls whose arguments the compiler rewrites before the
// general rule: expanded SUM and PRODUCT, the message of ERROR and WARNING,
// the counted lists of MIN, MAX, AVERAGE and ARRAYELMT, and INTEGRALVALUE's
// variable. The table and integral forms have files of their own.
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CallArguments.h"
#include "language/CallResolvers.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/DuplicateLoops.h"
#include "language/ExpressionCompiler.h"
#include "language/ProblemData.h"
#include "language/SpecialForms.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

// More terms than this would only overflow the evaluator's stack.
constexpr int64_t kMaxExpandedTerms = 10000;
constexpr char kContinuationMarker = static_cast<char>(0xC2);
constexpr char kExpansionEndMarker = static_cast<char>(0xC5);

// The list form of SUM compiles as the fourth member of MIN, MAX, AVERAGE.
constexpr BuiltinFunctionRec kSumListEntry{"SUM", -2, 233, 4, 122, "", 0};

void RaiseSumError(int32_t code, const IdentifierRec& id, bool product) {
  if (ErrCode != 0) return;
  ErrParam[1] = id.Name;
  HelpContextId = product ? kHelpProduct : kHelpSum;
  ErrCode = code;
}

std::string LowerCaseText(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsNumberText(const std::string& text) {
  if (text.empty()) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The value of a SUM or PRODUCT limit; a limit written otherwise than as its
// value is replaced by the value in the node's stored text, which then
// depends on values known only now.
int64_t EvalSumLimit(const std::string& limit, const IdentifierRec& id) {
  const int32_t value = EvalIndexExpression(limit, id.Name);
  if (ErrCode != 0 || IsNumberText(limit) || !CurrentEquation) return value;
  std::string& stored = CurrentEquation->Text;
  ReplaceWholeWords(stored, limit, std::to_string(value));
  if (!stored.starts_with("~")) stored.insert(0, "~");
  return value;
}

// SUM(term, i=low,high) and PRODUCT: the terms go to ExpansionTexts and the
// call's text ends in the continuation marker. A call not of the index form
// leaves error 233 pending.
void ExpandSumOrProduct(std::string& text, const IdentifierRec& id, bool product) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  if (call.ClosePos == 0) {
    ErrCode = kMsgUnmatchedParens;
    return;
  }
  // The index form has three arguments: the term, "i=low" and "high".
  if (call.Items.size() != 3 || call.Items[1].find('=') == std::string::npos) {
    RaiseSumError(kMsgSumForm, id, product);
    return;
  }
  const std::string& term = call.Items[0];
  const size_t equals = call.Items[1].find('=');
  const std::string indexName = UpperCaseText(call.Items[1].substr(0, equals)).substr(0, kMaxNameLength);
  const std::string lowText = call.Items[1].substr(equals + 1);
  const std::string highText = call.Items[2];
  if (indexName.empty() || term.empty()) {
    RaiseSumError(kMsgSumForm, id, product);
    return;
  }
  // An enclosing DUPLICATE would replace this index by its own value.
  if (IsDuplicateIndex(indexName)) {
    ErrParam[1] = ErrParam[2] = indexName;
    ErrParam[3] = id.Name + " function";
    HelpContextId = kHelpDuplicate;
    ErrCode = kMsgIndexInUse;
    return;
  }
  auto record = std::make_unique<SumRecord>();
  record->Term = term.substr(0, kMaxShortString);
  record->LowText = lowText.substr(0, kMaxNameLength);
  record->HighText = highText.substr(0, kMaxNameLength);
  record->IndexName = LowerCaseText(indexName);
  int64_t low = 1, high = 2;
  if (!CompileState.DetachedCompile) {
    low = EvalSumLimit(lowText, id);
    if (ErrCode == 0) high = EvalSumLimit(highText, id);
    if (ErrCode != 0) return;
  }
  if (CurrentEquation) {
    std::unique_ptr<SumRecord>* tail = &CurrentEquation->SpecialData;
    while (*tail) tail = &(*tail)->Next;
    *tail = std::move(record);
  }
  if (!ExpansionTexts.empty()) {
    RaiseSumError(kMsgNestedSum, id, product);
    return;
  }
  if (high < low) {
    ErrCode = kMsgSumLimitsReversed;
    return;
  }
  if (high - low >= kMaxExpandedTerms) {
    ErrCode = kMsgStackLimit;
    return;
  }
  const std::string rest = text.substr(static_cast<size_t>(call.ClosePos) - 1);
  for (int64_t i = low; i <= high; ++i) {
    std::string expanded = term;
    ReplaceWholeWords(expanded, indexName, std::to_string(i));
    if (i < high) {
      expanded += product ? '*' : '+';
      expanded += kContinuationMarker;
    } else {
      expanded += Numbers.ArgSeparator;
      expanded += kExpansionEndMarker;
      expanded += kExpansionEndMarker;
      expanded += rest;
    }
    ExpansionTexts.push_back(std::move(expanded));
  }
  text.resize(static_cast<size_t>(id.End) + 1);
  text += kContinuationMarker;
}

// MIN, MAX, AVERAGE and the list form of SUM: the node keeps the list of
// what the arguments push, and the count becomes the last argument.
void CompileCountedList(std::string& text, const IdentifierRec& id, ArgumentLayout& layout) {
  ArgumentList* list = CurrentEquation
                           ? NewArgumentList(-3, id.UpperName, CurrentEquation->BuiltinCalls)
                           : nullptr;
  if (ErrCode != 0) return;
  CompileState.RangeArgsAllowed = true;
  int32_t stringIndex = 0;
  CountArguments(text, id.End + 1, false, list, stringIndex, layout);
  if (ErrCode != 0) return;
  AppendCountArgument(text, layout);
}

// ERROR and WARNING: the quoted message becomes a string-constant number in
// front of the other arguments.
void CompileMessageArgument(std::string& text, const IdentifierRec& id, ArgumentLayout& layout) {
  int32_t stringIndex = 0;
  CountArguments(text, id.End + 1, true, nullptr, stringIndex, layout);
  if (ErrCode != 0 || stringIndex <= 0) return;
  text.insert(static_cast<size_t>(id.End) + 1, std::to_string(stringIndex) + Numbers.ArgSeparator);
}

// INTEGRALVALUE(t, name): the variable's number in place of its name.
void CompileIntegralValue(std::string& text, const IdentifierRec& id) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  if (call.Items.size() < 2 || call.ClosePos == 0 || call.Items[1].empty()) {
    ErrParam[1] = "IntegralValue";
    ErrCode = kMsgFunctionFormat;
    return;
  }
  std::string name = call.Items[1];
  RemoveQuotes(name);
  if (ErrCode != 0) return;
  const int32_t v = FindOrAddVariable(name, 0);
  if (ErrCode != 0) return;
  call.Items[1] = std::to_string(v);
  ReplaceCallArguments(text, call);
  if (CurrentEquation) CurrentEquation->ReadsIntegralTable = 1;
}

}  // namespace

void ReplaceWholeWords(std::string& text, const std::string& word, const std::string& replacement) {
  if (word.empty()) return;
  const std::string upperWord = UpperCaseText(word);
  size_t at = 0;
  while (at + word.size() <= text.size()) {
    const std::string piece = UpperCaseText(text.substr(at, word.size()));
    if (piece == upperWord &&
        IsWholeWordAt(word, text, static_cast<int32_t>(at) + 1, CharacterSets.DelimiterChars)) {
      text.replace(at, word.size(), replacement);
      at += replacement.size();
    } else {
      ++at;
    }
  }
}

void AppendCountArgument(std::string& text, ArgumentLayout& layout) {
  if (layout.ClosePos <= 0) return;
  const std::string count = std::string(1, Numbers.ArgSeparator) + std::to_string(layout.ArgCount);
  text.insert(static_cast<size_t>(layout.ClosePos) - 1, count);
  layout.ClosePos += static_cast<int32_t>(count.size());
}

bool CompileSpecialFirstStep(const BuiltinFunctionRec*& entry, std::string& text, IdentifierRec& id,
                             ArgumentLayout& layout, size_t maxLen) {
  switch (entry->Token) {
    case 198:
      CompileMessageArgument(text, id, layout);
      return true;
    case 233:
      CompileCountedList(text, id, layout);
      return true;
    case 234:
      AppendCountArgument(text, layout);
      return true;
    case 241:
      CompileInterpolateForm(text, id, layout);
      return true;
    case 244: case 245: case 246:
      CompileLookupForm(*entry, text, id, layout);
      return true;
    case 251:
      CompileIntegralForm(entry, text, id, layout);
      return true;
    default:
      return false;
  }
}

bool CompileSpecialSecondStep(const BuiltinFunctionRec*& entry, std::string& text,
                              IdentifierRec& id, ArgumentLayout& layout, size_t maxLen) {
  switch (entry->Token) {
    case 195:
    case 196: {
      const bool product = entry->Token == 196;
      ExpandSumOrProduct(text, id, product);
      if (ErrCode == kMsgSumForm && !product) {
        // Not the index form: SUM(a,b) and SUM(X[1..3]) add their arguments.
        ErrCode = 0;
        HelpContextId = 0;
        entry = &kSumListEntry;
        CompileCountedList(text, id, layout);
      }
      return true;
    }
    case 244: case 245: case 246:
      return true;  // the table and the column were resolved with the first step
    case 201:
      CompileConvertForm(text, id, layout);
      return true;
    case 248:
      CompileUnitSystemForm(text, id);
      return true;
    case 249:
      CompileIntegralValue(text, id);
      return true;
    case 250:
      CompileConvertTempForm(text, id, layout);
      return true;
    case 252:
      CompileTableValueForm(text, id, layout);
      return true;
    default:
      return false;
  }
}
