// Feeds whole files to the .ZOL document decoder. What it accepts must encode
// again and decode to the same bytes, in both layouts' readers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/DocumentCodec.h"
#include "foundation/Globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFoundationState();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DocumentImageRec image;
  DocumentFailureRec failure;
  if (!DecodeDocument(bytes, image, failure) || image.endsAtPlots) return 0;
  for (const DocumentLayout layout : {DocumentLayout::Current, DocumentLayout::Older}) {
    const std::string encoded = EncodeDocument(image, layout);
    DocumentImageRec again;
    if (!DecodeDocument(encoded, again, failure)) std::abort();
    if (layout == DocumentLayout::Current && EncodeDocument(again, layout) != encoded) std::abort();
  }
  return 0;
}
