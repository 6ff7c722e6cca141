// Feeds whole files to the readers of library files, export files, stored
// Parametric tables and binary lookup files; the first byte chooses the
// reader. What a reader accepts must encode again and decode to the same
// contents, and must go into the program without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/DocumentState.h"
#include "documents/ExportFile.h"
#include "documents/LibraryFile.h"
#include "documents/LookupTableFile.h"
#include "documents/StoredTableFile.h"
#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "platform/script/ScriptPlatform.h"
#include "tables/TableState.h"

namespace {

void FreshProblem() {
  DisposeTableWindows();
  DisposeAllProblemData();
  InitMainProblem();
}

// Decodes Bytes; what decodes must encode to bytes that decode and encode
// to themselves again. False when Bytes are refused.
template <class Rec, class Decode, class Encode>
bool RoundTrips(std::string_view bytes, Rec& image, Decode decode, Encode encode) {
  DocumentFailureRec failure;
  if (!decode(bytes, image, failure)) return false;
  const std::string encoded = encode(image);
  Rec again;
  if (!decode(encoded, again, failure) || encode(again) != encoded) std::abort();
  return true;
}

void Library(std::string_view bytes) {
  LibraryImageRec library;
  if (!RoundTrips(bytes, library, DecodeLibrary, EncodeLibrary)) return;
  FreshProblem();
  ApplyModules(library.modules);
}

void Export(std::string_view bytes) {
  ExportImageRec image;
  const auto decode = [](std::string_view text, ExportImageRec& out, DocumentFailureRec& failure) {
    return DecodeExport(std::string(text), out, failure);
  };
  if (!RoundTrips(bytes, image, decode, EncodeExport)) return;
  FreshProblem();
  ApplyExport(image);
}

void StoredTable(std::string_view bytes) {
  StoredTableRec table;
  RoundTrips(bytes, table, DecodeStoredTable, EncodeStoredTable);
}

void LookupFile(std::string_view bytes) {
  LookupTableFileRec file;
  if (!RoundTrips(bytes, file, DecodeLookupTableFile, EncodeLookupTableFile)) return;
  LookupFileRecord record;
  FillLookupRecord(file.section, record);
  FreshProblem();
  ApplyTableSection(file.section, "fuzz", false, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  if (size == 0) return 0;
  ResetFoundationState();
  platform.boxes.clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: Library(bytes); break;
    case 1: Export(bytes); break;
    case 2: StoredTable(bytes); break;
    default: LookupFile(bytes); break;
  }
  return 0;
}
