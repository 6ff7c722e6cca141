// Feeds the command server's line reader a byte stream in pieces of varying
// size and splits every line it gives into its message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CommandLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the piece size, as a socket delivers bytes in
  // arbitrary reads.
  const size_t piece = 1 + data[0] % 97;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  CommandLineReader reader;
  std::string line;
  for (size_t at = 0; at < bytes.size() && !reader.Broken(); at += piece) {
    reader.Feed(bytes.substr(at, piece));
    while (reader.NextLine(line)) {
      if (line.size() > CommandLineReader::kLongestLine) __builtin_trap();
      ParseCommandMessage(line);
    }
  }
  return 0;
}
