// Feeds arbitrary bytes to the readers of the tables: the first byte chooses
// the stored table record's decoder or the clipboard-text splitter, which
// then take the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"
#include "tables/PasteText.h"
#include "tables/TableRecCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;
  if ((data[0] & 1) == 0) {
    TableRec table;
    if (DecodeTableRec(rest, restSize, table)) {
      // What was read writes back to the same stored fields.
      TableRec again;
      DecodeTableRec(EncodeTableRec(table).data(), kTableRecSize, again);
      if (EncodeTableRec(again) != EncodeTableRec(table)) __builtin_trap();
    }
    ErrCode = 0;
  } else {
    size_t cells = 0;
    for (const PasteCellRec& cell : SplitPasteText(std::string_view(reinterpret_cast<const char*>(rest), restSize))) {
      if (cell.Text.find_first_of("\t\n\r") != std::string::npos) __builtin_trap();
      ++cells;
    }
    if (cells > restSize + 1) __builtin_trap();
  }
  return 0;
}
