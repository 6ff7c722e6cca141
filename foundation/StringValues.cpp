#include "foundation/StringValues.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "resources/MessageTable.h"

namespace {

// Where each text already stands, so that adding a text costs the same however
// many texts a run has made: a string equation solved inside an integral
// makes a new text in every Newton step, and a search through the list made
// such solves take minutes. Covers the first `covered` entries of the list.
struct StringIndex {
  size_t covered = 0;
  std::unordered_map<std::string, int32_t> exact;   // the first entry of these bytes
  std::unordered_map<std::string, int32_t> folded;  // the first entry of this text in capitals
};

StringIndex& Index() {
  static StringIndex index;
  return index;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(UpperLetter1252(static_cast<unsigned char>(c)));
  return folded;
}

// Brings the index up to the list. A list shorter than the index was cleared
// behind its back and is indexed afresh.
StringIndex& Covered() {
  StringIndex& index = Index();
  if (index.covered > StringConstList.size()) index = {};
  for (; index.covered < StringConstList.size(); ++index.covered) {
    const std::string& text = StringConstList[index.covered];
    const auto value = static_cast<int32_t>(index.covered + 1);
    index.exact.try_emplace(text, value);
    index.folded.try_emplace(Folded(text), value);
  }
  return index;
}

int32_t Append(std::string_view text) {
  StringConstList.emplace_back(text);
  return static_cast<int32_t>(StringConstList.size());
}

}  // namespace

void ClearStringConsts() {
  StringConstList.assign(1, "??");
  Index() = {};
}

int32_t AddStringConst(std::string_view text) {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  text = text.substr(0, kMaxShortString);
  StringIndex& index = Covered();
  const auto found = index.folded.find(Folded(text));
  if (found == index.folded.end()) return Append(text);
  const int32_t value = found->second;
  std::string& entry = StringConstList[static_cast<size_t>(value) - 1];
  if (entry != text) {
    // A new spelling moves the entry's bytes, and the first entry of the old
    // bytes may now be a later one: rare enough to index the list again.
    entry = text;
    index = {};
  }
  return value;
}

int32_t AddStringConstExact(std::string_view text) {
  text = text.substr(0, kMaxShortString);
  const StringIndex& index = Covered();
  const auto found = index.exact.find(std::string(text));
  return found != index.exact.end() ? found->second : Append(text);
}

std::string GetStringConst(int32_t value) {
  if (value >= 1 && static_cast<size_t>(value) <= StringConstList.size()) return StringConstList[value - 1];
  ErrCode = kMsgStringIndexRange;
  MessageText = FindMessage(kMsgStringIndexRange);
  return "??";
}

std::string StringCellText(Extended value) {
  if (value == BlankValue || !(value >= 1) || value > static_cast<Extended>(StringConstList.size())) return {};
  return StringConstList[static_cast<size_t>(value) - 1];
}
