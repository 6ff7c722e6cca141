#include "frame/AutoSave.h"

#include "documents/DocumentFiles.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/MainWindowState.h"

std::filesystem::path AutoSaveCopyName(const std::filesystem::path& document) {
  return document.parent_path() / PathFromZolText("~" + ZolTextFromPath(document.filename()));
}

AutoSaveOutcome AutoSaveTick() {
  if (RunState.SilentMode || RunState.MacroRecording || RunState.MacroRunning || RunState.DDEMode ||
      RunState.DistributableMode || CalculationRunning())
    return AutoSaveOutcome::kSkipped;
  // The name would be asked for, and without a person the question would
  // wait for ever.
  if (MainDocument.DocumentName.empty()) return NobodyToAsk() ? AutoSaveOutcome::kSkipped : AutoSaveOutcome::kNeedsName;
  MainDocument.AutoSaveName = AutoSaveCopyName(MainDocument.DocumentName);
  const bool saved = RunState.DocumentSaved;
  const bool written = SaveDocument(MainDocument.AutoSaveName, false, false, true);
  RunState.DocumentSaved = saved;
  return written ? AutoSaveOutcome::kSaved : AutoSaveOutcome::kFailed;
}
