#include "language/BuiltinFunctions.h"

static_assert(FirstByLetter[0] == 1 && FirstByLetter[1] == 13 && FirstByLetter[5] == 35 &&
                  FirstByLetter[18] == 62 && FirstByLetter[21] == 79 && FirstByLetter[23] == 80,
              "the first-letter index must match the table's order");

namespace {

bool EqualsIgnoringCase(std::string_view entryName, std::string_view upperName) {
  if (entryName.size() != upperName.size()) return false;
  for (size_t i = 0; i < entryName.size(); ++i) {
    char c = entryName[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upperName[i]) return false;
  }
  return true;
}

}  // namespace

const BuiltinFunctionRec* FindBuiltinFunction(std::string_view upperName) {
  if (upperName.empty() || upperName[0] < 'A' || upperName[0] > 'Z') return nullptr;
  const int letter = upperName[0] - 'A';
  const int first = FirstByLetter[letter];
  const int after = FirstByLetter[letter + 1];
  for (int position = first; position < after && position <= static_cast<int>(BuiltinFunctions.size());
       ++position) {
    const BuiltinFunctionRec& entry = BuiltinFunctions[position - 1];
    if (EqualsIgnoringCase(entry.Name, upperName)) return &entry;
  }
  return nullptr;
}

void BuildFunctionList() {}
