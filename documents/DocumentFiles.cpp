#include "documents/DocumentFiles.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "documents/BinaryDocument.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "documents/ExportFile.h"
#include "documents/LibraryFile.h"
#include "documents/TextDocument.h"
#include "foundation/AtomicFile.h"
#include "foundation/Messages.h"
#include "foundation/FileLookup.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/TextFiles.h"
#include "language/CompileDriver.h"

namespace {

std::string UpperExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

// A library opened as the document: its equations and its modules, decoded
// whole before the open document is cleared.
bool OpenLibraryDocument(const std::filesystem::path& file, const std::string& bytes, bool& untouched) {
  LibraryImageRec library;
  DocumentFailureRec failure;
  if (!DecodeLibrary(bytes, library, failure)) {
    RaiseDocumentFailure(failure, file);
    return false;
  }
  untouched = false;
  DocumentWindowServices& window = TheDocumentWindow();
  if (!RunState.LoadingLibrary) window.ClearAll();
  if (!RunState.LoadingLibrary && !RunState.DistributableMode) window.DocumentNameChanged();
  ThePlacementServices().ResetPlacement();
  Numbers.SourceDecimalSeparator = library.header.decimalComma ? ',' : '.';
  window.SetEquationsText(EquationsOfFile(library.text, false));
  ApplyModules(library.modules);
  RunState.DocumentSaved = true;
  return true;
}

bool StartsAsLibrary(const std::filesystem::path& file) {
  std::string head;
  int32_t ioCode = 0;
  return ReadFileHead(file, kLibraryHeaderBytes, head, ioCode) && head.size() == kLibraryHeaderBytes &&
         IsLibraryBytes(head);
}

bool openLeftDocument = false;

}  // namespace

bool LastOpenLeftDocument() { return openLeftDocument; }

bool IsDocumentName(const std::filesystem::path& file) { return UpperExtension(file) == ".ZOL"; }

bool OpenDocument(const std::filesystem::path& file) {
  ErrCode = 0;
  openLeftDocument = false;
  Numbers.SourceDecimalSeparator = '.';
  DocumentWindowServices& window = TheDocumentWindow();
  std::error_code error;
  AddSearchDir(std::filesystem::absolute(file, error).parent_path());
  if (IsDocumentName(file) && LooksLikeBinaryDocument(file)) {
    // A save of this folder's documents that was killed left its temporary
    // file; it goes now rather than at that document's next save.
    if (!RunState.LoadingLibrary && !RunState.DistributableMode) RemoveStaleTemporariesBeside(file);
    const bool opened = OpenBinaryDocument(file, openLeftDocument);
    if (opened && !RunState.LoadingLibrary && !RunState.DistributableMode) window.DocumentNameChanged();
    return opened;
  }
  if (UpperExtension(file) == ".XPT") {
    const bool imported = ImportDocument(file, openLeftDocument);
    if (imported && !RunState.LoadingLibrary && !RunState.DistributableMode) window.DocumentNameChanged();
    return imported;
  }
  if (StartsAsLibrary(file)) {
    openLeftDocument = true;
    std::string bytes;
    if (!ReadDocumentBytes(file, bytes)) return false;
    return OpenLibraryDocument(file, bytes, openLeftDocument);
  }

  // A text that cannot be read leaves the open document as it was.
  std::string text;
  if (!LoadTextFile(file, text)) {
    openLeftDocument = true;
    return false;
  }
  ShowTextDocument(text);
  return true;
}

void ShowTextDocument(const std::string& text) {
  DocumentWindowServices& window = TheDocumentWindow();
  if (!RunState.LoadingLibrary) window.ClearAll();
  if (!RunState.LoadingLibrary && !RunState.DistributableMode) window.DocumentNameChanged();
  ThePlacementServices().ResetPlacement();
  window.SetEquationsText(text);
  RunState.DocumentSaved = true;
}

bool SaveDocument(const std::filesystem::path& file, bool olderFormat, bool purge, bool autoSave) {
  if (IsDocumentName(file)) return SaveBinaryDocument(file, olderFormat, purge, autoSave);
  const std::string extension = UpperExtension(file);
  const std::string text = TheDocumentWindow().EquationsText();
  bool written = false;
  // Which routines the equations define is known after a compile only: a
  // library saved before one would lose their stored variables as plain
  // text. Equations that do not compile are not saved as a library.
  if (extension == ".LIB" && !RunState.CompiledOK) {
    CompileIfNeeded(false);
    if (ErrCode > 0) return false;
  }
  if (extension == ".XPT") written = ExportDocument(file);
  else if (extension == ".LIB" && DocumentHasModules()) written = SaveLibraryFile(file, text);
  else written = SaveTextFile(file, text);
  if (!written) return false;
  if (!autoSave) RunState.DocumentSaved = true;
  return true;
}

bool ReadEquationsOnly(const std::filesystem::path& file, std::string& text) {
  ErrCode = 0;
  Numbers.SourceDecimalSeparator = '.';
  const bool exported = UpperExtension(file) == ".XPT";
  const bool document = IsDocumentName(file) && LooksLikeBinaryDocument(file);
  if (!exported && !document && !StartsAsLibrary(file)) return LoadTextFile(file, text);
  std::string bytes;
  if (!ReadDocumentBytes(file, bytes)) return false;
  DocumentFailureRec failure;
  if (exported) {
    ExportImageRec image;
    if (!DecodeExport(DecodeTextFileBytes(bytes), image, failure)) {
      RaiseDocumentFailure(failure, file);
      return false;
    }
    text = image.text;
    return true;
  }
  std::string stored;
  bool expand = false;
  if (document) {
    // Only the header and the equations are read: what follows is no concern of a merge.
    DocumentHeaderRec header;
    ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const bool headed = DecodeDocumentHeader(bytes, header);
    // What a newer version wrote is read on the terms an open reads it.
    if (headed && !AcceptDocumentVersion(header, file)) return false;
    const bool read = headed && in.Skip(kDocumentHeaderSize) && DecodeEquationsText(in, stored, failure);
    if (!read) {
      if (failure.message == 0) failure = DocumentFailureRec{kMsgDocumentReadError, ReadErrorCause(kIOReadPastEnd)};
      RaiseDocumentFailure(failure, file);
      return false;
    }
    Numbers.SourceDecimalSeparator = header.decimalComma ? ',' : '.';
    expand = !header.hasModeLetter;
  } else {
    LibraryImageRec library;
    if (!DecodeLibrary(bytes, library, failure)) {
      RaiseDocumentFailure(failure, file);
      return false;
    }
    Numbers.SourceDecimalSeparator = library.header.decimalComma ? ',' : '.';
    stored = library.text;
  }
  text = EquationsOfFile(stored, expand);
  return true;
}
