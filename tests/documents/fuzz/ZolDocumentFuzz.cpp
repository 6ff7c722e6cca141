// Feeds whole files to the .ZOL document decoder. What it accepts must go into
// the program without harm; a file of this version must encode again and
// decode to the same bytes, in both layouts' readers. (An older file becomes
// one of this version only through the program, which gives its string
// variables their stored texts and its letters their styles.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/DocumentCodec.h"
#include "documents/DocumentState.h"
#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "platform/script/ScriptPlatform.h"
#include "tables/TableState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  ResetFoundationState();
  platform.boxes.clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DocumentImageRec image;
  DocumentFailureRec failure;
  if (!DecodeDocument(bytes, image, failure) || image.endsAtPlots) return 0;
  const bool current = image.header.hasModeLetter && image.header.From(VersionGateValue(Program.VersionString));
  for (const DocumentLayout layout : {DocumentLayout::Current, DocumentLayout::Older}) {
    if (!current) break;
    const std::string encoded = EncodeDocument(image, layout);
    DocumentImageRec again;
    if (!DecodeDocument(encoded, again, failure)) std::abort();
    if (layout == DocumentLayout::Current && EncodeDocument(again, layout) != encoded) std::abort();
  }
  DisposeTableWindows();
  DisposeAllProblemData();
  InitMainProblem();
  // Older files name files that hold their child windows' pictures: they are
  // looked for, in a folder that holds none.
  ApplyOptionsRec options;
  options.folder = "/nonexistent-zol-fuzz-folder";
  ApplyDocument(image, options);
  return 0;
}
