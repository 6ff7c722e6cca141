// Feeds arbitrary bytes to both clipboard block readers and pastes what they
// read: the first two bytes (little endian) split the rest into an objects
// block and a texts block. Reading and pasting must end, keep within the blocks and leave a
// diagram whose items re-encode.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string_view>

#include "diagram/DiagramClipboard.h"
#include "diagram/DiagramEditing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t split = std::min<size_t>(bytes.size(), data[0] | static_cast<size_t>(data[1]) << 8);
  DiagramContent content;
  PasteBlocks(content, 1, bytes.substr(0, split), bytes.substr(split),
              [](const std::string& name) { return static_cast<int32_t>(name.size()); });
  SelectAll(content, 1);
  const DiagramClipBlocksRec again = CopySelectionBlocks(content, 1, nullptr);
  std::vector<DrawObject> objects;
  std::vector<DiagramText> texts;
  DecodeObjectsBlock(again.Objects, objects);
  DecodeTextsBlock(again.Texts, texts);
  if (!FitToScreen(content, 1, ContentExtent(content, 1, {}), 600, 400, false)) return 0;
  return 0;
}
