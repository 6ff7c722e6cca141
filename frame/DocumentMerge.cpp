#include "frame/DocumentMerge.h"

#include <string>

#include "documents/DocumentFiles.h"
#include "documents/DocumentWindowServices.h"
#include "documents/TextDocument.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"

bool MergeDocument(const std::filesystem::path& file, int32_t position) {
  ErrCode = 0;
  std::filesystem::path found;
  if (!FindFileOnPath(file, &found)) {
    ErrParam[1] = ZolTextFromPath(file);
    ErrCode = kMsgFileNotFound;
    return false;
  }
  std::string text;
  if (!ReadEquationsOnly(found, text)) return false;
  if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
  DocumentWindowServices& window = TheDocumentWindow();
  const auto length = static_cast<int32_t>(window.EquationsText().size());
  if (static_cast<size_t>(length) + text.size() > kMaxEditorText) {
    RaiseTextTooLarge();
    return false;
  }
  if (position < 0 || position > length) position = 0;
  window.InsertEquationsText(position, text);
  RunState.DocumentSaved = false;
  return true;
}
