#include "foundation/NameHash.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "foundation/MessageIds.h"

namespace {


int32_t Code(std::string_view name, size_t position) {
  return static_cast<unsigned char>(name[position - 1]);
}

// The slot sum of a routine's locals: the length and the first, second,
// last-but-two and last characters, with a final "]" looked behind: the whole
// index between the brackets is added up, so that A[1] and A[2] part already
// at their home slots.
int64_t SlotSum(std::string_view name) {
  const size_t n = name.size();
  if (n == 0) return 0;
  int64_t a = Code(name, 1) - 32;
  int64_t z = Code(name, n);
  if (name[n - 1] == ']') {
    const size_t open = name.rfind('[', n - 1);
    const size_t first = open == std::string_view::npos ? 0 : open + 1;
    z = 0;
    for (size_t k = first; k + 1 < n; ++k) z += static_cast<unsigned char>(name[k]);
  }
  int64_t m = -31;
  int64_t b = 199;
  if (n > 1) {
    m = static_cast<int64_t>(n) - 33;
    b = Code(name, 2) - 32;
  }
  int64_t h = a + 1024 * z + 32 * m + 16 * b;
  if (n >= 4) h += 3 * Code(name, n - 2) - 20;
  return h;
}

int32_t HomeSlot(int64_t sum, int32_t size) {
  return static_cast<int32_t>(std::llabs(sum % size)) + 1;
}

}  // namespace

std::string UpperCaseName(std::string_view name) {
  std::string upper(name.substr(0, kMaxNameLength));
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

int32_t ProblemHomeSlot(std::string_view upperName) {
  // FNV-1a over the bytes of the name.
  uint32_t h = 2166136261u;
  for (const char c : upperName) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h % kNameHashSize) + 1;
}

int32_t HashVariableName(std::string_view upperName, const ProblemNamesRec& problem) {
  assert(problem.nameHash.size() == kNameHashSize + 1);
  return ProbeProblemNames(problem.nameHash, upperName, problem.variableUpperName);
}

int32_t HashLocalName(std::string_view upperName, const LocalNamesRec& routine) {
  if (routine.localHash.size() < 6) return 0;
  const auto size = static_cast<int32_t>(routine.localHash.size() - 1);
  upperName = upperName.substr(0, kMaxNameLength);
  for (int32_t slot = HomeSlot(SlotSum(upperName), size); slot <= size; ++slot) {
    const int32_t entry = routine.localHash[slot];
    if (entry == 0 || routine.localUpperName(entry) == upperName) return slot;
  }
  return 0;
}

int32_t FindVariableIndex(std::string_view name, const ProblemNamesRec& problem) {
  const std::string upper = UpperCaseName(name);
  const int16_t entry = problem.nameHash[HashVariableName(upper, problem)];
  if (problem.index > 0 && upper == problem.upperName) ErrCode = kMsgVariableNamedAsModule;
  return entry > 0 ? entry : 0;
}

std::string StringVariableValue(std::string_view name, const ProblemNamesRec& problem) {
  std::string text(name.substr(0, kMaxNameLength));
  if (text.size() <= 1 || text.back() != '$') return text;
  const int32_t variable = FindVariableIndex(text, problem);
  if (variable == 0 || !problem.variableValue) return text;
  const Extended value = std::nearbyint(problem.variableValue(variable));
  if (value >= 2 && value <= static_cast<Extended>(StringConstList.size())) {
    text = StringConstList[static_cast<size_t>(value) - 1].substr(0, kMaxNameLength);
  }
  return text;
}
