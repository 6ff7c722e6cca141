#include "documents/LibraryFile.h"

#include <algorithm>
#include <utility>

#include "documents/BinaryDocument.h"
#include "documents/DocumentState.h"
#include "documents/TextDocument.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"

namespace {

constexpr size_t kLibraryHeaderText = kLibraryHeaderBytes - 1;
constexpr Extended kModulesFrom = 4.6L;

DocumentHeaderRec DecodeLibraryHeader(const uint8_t* bytes) {
  DocumentHeaderRec header;
  header.text = GetShortString(bytes, kLibraryHeaderText);
  std::string rest = header.text.substr(std::min(header.text.find('-'), header.text.size()));
  if (!rest.empty()) rest.erase(0, 1);
  if (!rest.empty() && rest.front() == ',') {
    header.decimalComma = true;
    rest.erase(0, 1);
  }
  header.complexMode = !rest.empty() && rest.front() == 'C';
  if (!rest.empty()) rest.pop_back();
  // A leading C stays: such a version is no number and above every gate.
  if (!rest.empty() && rest.front() == 'X') rest.erase(0, 1);
  header.versionText = rest;
  header.version = VersionGateValue(rest);
  return header;
}

}  // namespace

bool IsLibraryBytes(std::string_view bytes) {
  return bytes.size() >= kLibraryHeaderBytes && bytes.substr(1, 4) == "$SB1";
}

bool DecodeLibrary(std::string_view bytes, LibraryImageRec& library, DocumentFailureRec& failure) {
  library = LibraryImageRec{};
  failure = DocumentFailureRec{};
  ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const uint8_t* head = in.Take(kLibraryHeaderBytes);
  bool read = head != nullptr && IsLibraryBytes(bytes);
  if (read) {
    library.header = DecodeLibraryHeader(head);
    read = DecodeEquationsText(in, library.text, failure);
    if (read && library.header.From(kModulesFrom))
      read = DecodeModuleSection(in, library.header, library.modules, failure);
  }
  return FinishDecoding(in, read, failure);
}

std::string EncodeLibrary(const LibraryImageRec& library) {
  std::string header = "$SB1-";
  if (library.header.decimalComma) header += ',';
  header += library.header.complexMode ? 'C' : 'X';
  header += Program.VersionString + "\r";
  ByteWriter out;
  out.ShortString(header.substr(0, kLibraryHeaderText), kLibraryHeaderText);
  EncodeEquationsText(out, library.text);
  EncodeModuleSection(out, library.modules);
  return std::move(out.bytes);
}

bool ReadLibraryFile(const std::filesystem::path& file, std::string& text, std::vector<ModuleImageRec>& modules) {
  modules.clear();
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  if (!IsLibraryBytes(bytes)) return LoadTextFile(file, text);
  LibraryImageRec library;
  DocumentFailureRec failure;
  if (!DecodeLibrary(bytes, library, failure)) {
    RaiseDocumentFailure(failure, file);
    return false;
  }
  Numbers.SourceDecimalSeparator = library.header.decimalComma ? ',' : '.';
  text = EquationsOfFile(library.text, false);
  modules = std::move(library.modules);
  return true;
}

bool DocumentHasModules() { return !CaptureModules().empty(); }

bool SaveLibraryFile(const std::filesystem::path& file, const std::string& text) {
  LibraryImageRec library;
  library.header.decimalComma = Numbers.DecimalSeparator != '.';
  library.header.complexMode = Preferences.ComplexMode != 0;
  library.text = text;
  library.modules = CaptureModules();
  return WriteDocumentFile(file, EncodeLibrary(library));
}
