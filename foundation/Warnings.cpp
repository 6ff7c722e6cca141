#include "foundation/Warnings.h"

#include <algorithm>

#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"

namespace {

WarningsView* installedView = nullptr;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCase1252(static_cast<unsigned char>(x)) ==
                  UpperCase1252(static_cast<unsigned char>(y));
         });
}

}  // namespace

void InstallWarningsView(WarningsView* view) { installedView = view; }

void SetupForWarnings() {
  WarningLines.clear();
  if (installedView != nullptr) installedView->WarningsCleared();
}

void AddWarning(const std::string& text) {
  if (Preferences.ShowWarnings == 0) return;
  WarningsIssued = true;
  for (const std::string& line : WarningLines) {
    if (SameIgnoringCase(line, text)) return;
  }
  std::string line;
  if (WarningLines.size() < kMaxWarningLines) line = text.substr(0, 255);
  else if (WarningLines.size() == kMaxWarningLines) line = kMoreWarningsNotice;
  else return;
  WarningLines.push_back(line);
  if (installedView != nullptr) installedView->WarningLineAdded(line);
}
