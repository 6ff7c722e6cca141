#include "language/VariableOrder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The subscripts of an element name, the text after "[" up to "]", as whole
// numbers separated by either argument separator. None when the text holds
// anything else: such names compare as plain text.
std::optional<std::vector<int64_t>> Subscripts(std::string_view text) {
  if (text.empty() || text.back() != ']') return std::nullopt;
  text.remove_suffix(1);
  std::vector<int64_t> indices;
  while (true) {
    const size_t end = text.find_first_of(",;");
    std::string_view part = text.substr(0, end);
    bool negative = false;
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
      negative = part.front() == '-';
      part.remove_prefix(1);
    }
    // Ten digits hold any subscript a problem can have.
    if (part.empty() || part.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    indices.push_back(negative ? -value : value);
    if (end == std::string_view::npos) return indices;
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
  const auto indicesA = Subscripts(a.substr(bracketA + 1));
  const auto indicesB = Subscripts(b.substr(bracketB + 1));
  if (indicesA && indicesB && *indicesA != *indicesB) return *indicesA < *indicesB;
  return a < b;
}
