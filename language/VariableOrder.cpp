#include "language/VariableOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The subscripts of an element name, the text after "[" up to "]", as whole
// numbers separated by either argument separator. A name holds at most 30
// characters, so at most 15 subscripts: they fit without an allocation, which
// the sort of a large problem's variables would pay at every comparison.
struct SubscriptList {
  std::array<int64_t, 16> values{};
  size_t count = 0;
  bool valid = false;  // false when the text holds anything else

  bool operator==(const SubscriptList& other) const {
    return std::equal(values.begin(), values.begin() + count, other.values.begin(), other.values.begin() + other.count);
  }
  bool operator<(const SubscriptList& other) const {
    return std::lexicographical_compare(values.begin(), values.begin() + count, other.values.begin(),
                                        other.values.begin() + other.count);
  }
};

// Such names compare as plain text when the list is not valid.
SubscriptList Subscripts(std::string_view text) {
  SubscriptList list;
  if (text.empty() || text.back() != ']') return list;
  text.remove_suffix(1);
  while (true) {
    const size_t end = text.find_first_of(",;");
    std::string_view part = text.substr(0, end);
    bool negative = false;
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
      negative = part.front() == '-';
      part.remove_prefix(1);
    }
    // Ten digits hold any subscript a problem can have.
    if (part.empty() || part.size() > 10 || list.count == list.values.size()) return list;
    int64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return list;
      value = value * 10 + (c - '0');
    }
    list.values[list.count++] = negative ? -value : value;
    if (end == std::string_view::npos) {
      list.valid = true;
      return list;
    }
    text.remove_prefix(end + 1);
  }
}

}  // namespace

bool CompareVariableNames(std::string_view a, std::string_view b) {
  const size_t bracketA = a.find('[');
  const size_t bracketB = b.find('[');
  if (bracketA == std::string_view::npos || bracketB == std::string_view::npos) return a < b;
  const std::string_view baseA = a.substr(0, bracketA);
  const std::string_view baseB = b.substr(0, bracketB);
  if (baseA != baseB) return baseA < baseB;
  const SubscriptList indicesA = Subscripts(a.substr(bracketA + 1));
  const SubscriptList indicesB = Subscripts(b.substr(bracketB + 1));
  if (indicesA.valid && indicesB.valid && !(indicesA == indicesB)) return indicesA < indicesB;
  return a < b;
}
