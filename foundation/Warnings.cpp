#include "foundation/Warnings.h"

#include <algorithm>

#include "foundation/ErrorStream.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"

namespace {

WarningsView* installedView = nullptr;

}  // namespace

void InstallWarningsView(WarningsView* view) { installedView = view; }

void SetupForWarnings() {
  WarningsState.WarningLines.clear();
  if (installedView != nullptr) installedView->WarningsCleared();
}

void AddWarning(const std::string& text) {
  if (Preferences.ShowWarnings == 0) return;
  WarningsState.WarningsIssued = true;
  for (const std::string& line : WarningsState.WarningLines) {
    if (SameTextIgnoringCase(line, text)) return;
  }
  std::string line;
  if (WarningsState.WarningLines.size() < kMaxWarningLines) line = text;
  else if (WarningsState.WarningLines.size() == kMaxWarningLines) line = kMoreWarningsNotice;
  else return;
  WarningsState.WarningLines.push_back(line);
  WriteToErrorStream(line, StreamSeverity::Warning);
  if (installedView != nullptr) installedView->WarningLineAdded(line);
}
