#include "frame/ContinuationMarks.h"

#include "frame/SearchText.h"

std::vector<bool> ContinuationMarks(std::string_view text, int32_t start,
                                    const std::vector<int32_t>& displayLengths) {
  std::vector<bool> marks(displayLengths.size(), false);
  int32_t position = start;
  // Characters of the current text line still to come on later display lines.
  int32_t remaining = 0;
  for (size_t i = 0; i < displayLengths.size(); ++i) {
    if (remaining > 0) {
      marks[i] = true;
    } else {
      const int32_t lineEnd = SearchText(text, position, 0, "\r\n");
      // The last line has no line end; it may wrap all the same.
      remaining = (lineEnd < 0 ? static_cast<int32_t>(text.size()) : lineEnd) - position;
      position += remaining + 2;
    }
    remaining -= displayLengths[i];
  }
  return marks;
}
