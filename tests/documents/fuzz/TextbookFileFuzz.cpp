// Feeds whole textbook files to the menu and chapter readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documents/TextbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TextbookRec book;
  const bool read = ParseTextbookMenu(text, book);
  for (int32_t chapter = 0; read && chapter <= static_cast<int32_t>(book.Chapters.size()) + 1; ++chapter)
    ParseTextbookChapter(text, chapter);
  return 0;
}
