#include "documents/DocumentFiles.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "documents/BinaryDocument.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "documents/TextDocument.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"

namespace {

bool IsDocumentName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".ZOL";
}

bool openLeftDocument = false;

}  // namespace

bool LastOpenLeftDocument() { return openLeftDocument; }

bool OpenDocument(const std::filesystem::path& file) {
  ErrCode = 0;
  openLeftDocument = false;
  SourceDecimalSeparator = '.';
  DocumentWindowServices& window = TheDocumentWindow();
  std::error_code error;
  AddSearchDir(std::filesystem::absolute(file, error).parent_path().string());
  if (IsDocumentName(file) && LooksLikeBinaryDocument(file)) {
    const bool opened = OpenBinaryDocument(file, openLeftDocument);
    if (opened && !LoadingLibrary && !DistributableMode) window.DocumentNameChanged();
    return opened;
  }

  if (!LoadingLibrary) window.ClearAll();
  if (!LoadingLibrary && !DistributableMode) window.DocumentNameChanged();
  DocumentCarry = CarriedSectionsRec{};
  ThePlacementServices().ResetPlacement();
  std::string text;
  bool replaced = false;
  if (!LoadTextFile(file, text, &replaced)) return false;
  window.SetEquationsText(text);
  // Characters replaced on reading are a change that a save would write.
  DocumentSaved = !replaced;
  return true;
}

bool SaveDocument(const std::filesystem::path& file, bool olderFormat, bool purge, bool autoSave) {
  if (IsDocumentName(file)) return SaveBinaryDocument(file, olderFormat, purge, autoSave);
  if (!SaveTextFile(file, TheDocumentWindow().EquationsText())) return false;
  if (!autoSave) DocumentSaved = true;
  return true;
}
