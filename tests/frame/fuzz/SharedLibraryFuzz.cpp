// Feeds the look at a shared library, which comes before the system's
// loader, any bytes as a library file's content.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/SharedLibraryCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view image(reinterpret_cast<const char*>(data), size);
  // A file too short for the ELF header of its class can hold no segment.
  const SharedLibraryFault fault = CheckSharedLibrary(image);
  if (fault == SharedLibraryFault::None && size >= 4 && image.substr(0, 4) == "\x7F" "ELF" && size < 52) {
    __builtin_trap();
  }
  return 0;
}
