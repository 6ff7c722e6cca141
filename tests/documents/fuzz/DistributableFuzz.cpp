// Feeds bytes to the readers of a distributable's trailer and of .MDI files:
// whatever they hold, the trailer read back from its own image is the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/DistributableInfoFile.h"
#include "foundation/DistributableTrailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DistributableSetupRec setup;
  if (DecodeDistributableInfo(bytes, setup)) EncodeDistributableInfo(setup);
  if (size >= kTrailerSize) {
    const DistributableTrailerRec trailer = DecodeTrailer(data + size - kTrailerSize);
    if (!(DecodeTrailer(EncodeTrailer(trailer).data()) == trailer)) __builtin_trap();
  }
  return 0;
}
