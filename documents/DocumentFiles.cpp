#include "documents/DocumentFiles.h"

#include <string>
#include <system_error>

#include "documents/DocumentWindowServices.h"
#include "documents/TextDocument.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"

bool OpenDocument(const std::filesystem::path& file) {
  ErrCode = 0;
  SourceDecimalSeparator = '.';
  DocumentWindowServices& window = TheDocumentWindow();
  if (!LoadingLibrary) window.ClearAll();
  if (!LoadingLibrary && !DistributableMode) window.DocumentNameChanged();
  std::error_code error;
  AddSearchDir(std::filesystem::absolute(file, error).parent_path().string());

  std::string text;
  bool replaced = false;
  if (!LoadTextFile(file, text, &replaced)) return false;
  window.SetEquationsText(text);
  // Characters replaced on reading are a change that a save would write.
  DocumentSaved = !replaced;
  return true;
}

bool SaveDocument(const std::filesystem::path& file, bool, bool, bool autoSave) {
  if (!SaveTextFile(file, TheDocumentWindow().EquationsText())) return false;
  if (!autoSave) DocumentSaved = true;
  return true;
}
