#include "foundation/Warnings.h"

#include <algorithm>

#include "foundation/Preferences.h"

namespace {

WarningsView* installedView = nullptr;

// Upper case of a Windows-1252 byte: ASCII letters, the accented letters of
// 0xE0 to 0xFE (but the division sign) and the three letters whose capitals
// stand in the 0x80 row.
unsigned char UpperCase1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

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
