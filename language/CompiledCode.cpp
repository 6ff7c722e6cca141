#include "language/CompiledCode.h"

#include <algorithm>
#include <new>

#include "language/CharacterSets.h"
#include "foundation/MessageIds.h"

namespace {


// An append that runs out of memory stores nothing and reports 75.
template <typename T>
void Append(std::vector<T>& array, T value) {
  try {
    array.push_back(value);
  } catch (const std::bad_alloc&) {
    ErrCode = kMsgOutOfMemory;
  }
}

}  // namespace

void EmitCode(int32_t token) {
  if (CurrentEquation) Append(CurrentEquation->Code, token);
}

void EmitConstant(Extended value, int32_t typedDigits) {
  if (!CurrentEquation) return;
  Append(CurrentEquation->Consts, value);
  // Typed digits beyond what a cut value may have say no more than 0.
  const auto digits = static_cast<int8_t>(std::clamp(typedDigits, 0, 99));
  if (CurrentEquation->ConstDigits.size() + 1 == CurrentEquation->Consts.size())
    Append(CurrentEquation->ConstDigits, digits);
  EmitCode(-1);
}

void EmitStringConst(int32_t index) {
  if (!CurrentEquation) return;
  Append(CurrentEquation->Strings, index);
  EmitCode(-5);
}

ArgumentList* NewArgumentList(int32_t code, const std::string& name,
                              std::vector<std::unique_ptr<ArgumentList>>& head) {
  try {
    auto list = std::make_unique<ArgumentList>();
    list->Name = name.substr(0, kMaxNameLength);
    list->Code = code;
    head.push_back(std::move(list));
    return head.back().get();
  } catch (const std::bad_alloc&) {
    ErrCode = kMsgStackError;
    return nullptr;
  }
}

void AppendIndex(ArgumentList& list, int32_t value) { Append(list.Items, value); }

void AttachRoutineCall(std::unique_ptr<ArgumentList> list) {
  if (!list || !CurrentEquation) {
    ErrCode = kMsgStackError;
    return;
  }
  CurrentEquation->RoutineCalls.push_back(std::move(list));
}

void AttachBuiltinCall(std::unique_ptr<ArgumentList> list) {
  if (!list || !CurrentEquation) {
    ErrCode = kMsgStackError;
    return;
  }
  CurrentEquation->BuiltinCalls.push_back(std::move(list));
}

std::string StripQuotes(const std::string& text) {
  if (!text.empty() && text.front() == '\'' && text.back() == '\'')
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
  return text;
}

bool IsStringName(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') continue;
    if (i + 1 == text.size() || text[i + 1] == '[' || text[i + 1] == Numbers.ArgSeparator) return true;
  }
  return false;
}

int32_t PrevDelimiter(const std::string& text, int32_t pos) {
  if (pos <= 1) {
    ErrCode = kMsgSyntaxError;
    return pos;
  }
  for (int32_t p = std::min<int32_t>(pos - 1, static_cast<int32_t>(text.size())); p >= 2; --p)
    if (CharacterSets.DelimiterChars.find(text[p - 1]) != std::string::npos) return p;
  return 0;
}
