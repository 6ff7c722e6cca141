#include "documents/DocumentSeams.h"

#include <filesystem>
#include <string>

#include "documents/BinaryDocument.h"
#include "documents/DocumentState.h"
#include "documents/EmbeddedDocuments.h"
#include "documents/LibraryFile.h"
#include "documents/LookupTableFile.h"
#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "foundation/MacroServices.h"
#include "language/DocumentReaders.h"
#include "tables/BinaryLookupFiles.h"

namespace {

bool ReadIncludedLibrary(std::string& content, const std::filesystem::path& file, bool& isLibrary, char& separator) {
  isLibrary = IsLibraryBytes(content);
  if (!isLibrary) return true;
  LibraryImageRec library;
  DocumentFailureRec failure;
  if (!DecodeLibrary(content, library, failure)) {
    RaiseDocumentFailure(failure, file);
    return false;
  }
  content = library.text;
  separator = library.header.decimalComma ? ',' : '.';
  ApplyModules(library.modules);
  return true;
}

bool ReadLookupColumns(const std::filesystem::path& file, LookupFileRecord& record) {
  LookupTableFileRec table;
  if (!ReadLookupTableFile(file, table)) return false;
  FillLookupRecord(table.section, record);
  return true;
}

TableStore* OpenLookupAsTable(const std::filesystem::path& file) {
  LookupTableFileRec table;
  if (!ReadLookupTableFile(file, table)) return nullptr;
  return ApplyTableSection(table.section, "", false, nullptr);
}

}  // namespace

void InstallDocumentSeams() {
  FoundationHooks.MacroFileRunner = RunMacro;
  DocumentReaders.ReadIncludedLibrary = ReadIncludedLibrary;
  DocumentReaders.ReadProgramBytes = ReadProgramBytes;
  BinaryLookupFiles.ReadColumns = ReadLookupColumns;
  BinaryLookupFiles.OpenAsTable = OpenLookupAsTable;
  BinaryLookupFiles.ShownTableBytes = [](std::string& bytes) {
    bytes = ShownLookupTableFile();
    return true;
  };
}
