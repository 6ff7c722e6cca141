#include "frame/AutoSave.h"

#include "documents/DocumentFiles.h"
#include "foundation/Globals.h"
#include "foundation/TextFiles.h"
#include "frame/MainWindowState.h"

std::filesystem::path AutoSaveCopyName(const std::filesystem::path& document) {
  return document.parent_path() / PathFromZolText("~" + ZolTextFromPath(document.filename()));
}

AutoSaveOutcome AutoSaveTick() {
  if (SilentMode || MacroRecording || MacroRunning || DDEMode || DistributableMode || CalculationRunning())
    return AutoSaveOutcome::kSkipped;
  if (MainDocument.DocumentName.empty()) return AutoSaveOutcome::kNeedsName;
  MainDocument.AutoSaveName = AutoSaveCopyName(MainDocument.DocumentName);
  const bool saved = DocumentSaved;
  const bool written = SaveDocument(MainDocument.AutoSaveName, false, false, true);
  DocumentSaved = saved;
  return written ? AutoSaveOutcome::kSaved : AutoSaveOutcome::kFailed;
}
