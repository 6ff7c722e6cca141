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

void Library(std::string_view bytes) {
  LibraryImageRec library;
  DocumentFailureRec failure;
  if (!DecodeLibrary(bytes, library, failure)) return;
  const std::string encoded = EncodeLibrary(library);
  LibraryImageRec again;
  if (!DecodeLibrary(encoded, again, failure) || EncodeLibrary(again) != encoded) std::abort();
  FreshProblem();
  ApplyModules(library.modules);
}

void Export(std::string_view bytes) {
  ExportImageRec image;
  DocumentFailureRec failure;
  if (!DecodeExport(std::string(bytes), image, failure)) return;
  const std::string encoded = EncodeExport(image);
  ExportImageRec again;
  if (!DecodeExport(encoded, again, failure) || EncodeExport(again) != encoded) std::abort();
  FreshProblem();
  ApplyExport(image);
}

void StoredTable(std::string_view bytes) {
  StoredTableRec table;
  DocumentFailureRec failure;
  if (!DecodeStoredTable(bytes, table, failure)) return;
  const std::string encoded = EncodeStoredTable(table);
  StoredTableRec again;
  if (!DecodeStoredTable(encoded, again, failure) || EncodeStoredTable(again) != encoded) std::abort();
}

void LookupFile(std::string_view bytes) {
  LookupTableFileRec file;
  DocumentFailureRec failure;
  if (!DecodeLookupTableFile(bytes, file, failure)) return;
  const std::string encoded = EncodeLookupTableFile(file);
  LookupTableFileRec again;
  if (!DecodeLookupTableFile(encoded, again, failure) || EncodeLookupTableFile(again) != encoded) std::abort();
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
