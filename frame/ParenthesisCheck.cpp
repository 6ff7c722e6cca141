#include "frame/ParenthesisCheck.h"

#include <vector>

#include "foundation/Globals.h"

int32_t UnmatchedParenthesis(std::string_view line) {
  line = line.substr(0, kMaxShortString);
  // The position of the "(" that opened each depth; a later "(" at the same
  // depth replaces one that was closed.
  std::vector<int32_t> openedAt;
  int32_t depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '(') {
      ++depth;
      if (static_cast<int32_t>(openedAt.size()) < depth) openedAt.resize(depth);
      openedAt[depth - 1] = static_cast<int32_t>(i);
    } else if (line[i] == ')') {
      if (--depth < 0) return static_cast<int32_t>(i);
    }
  }
  return depth > 0 ? openedAt[depth - 1] : -1;
}
