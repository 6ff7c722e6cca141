// The warnings of a calculation. Warnings never stop a calculation: a routine
// that meets a questionable situation hands its text to AddWarning, and at the
// end of the solve the user is asked whether to see them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct WarningsStateRec {
  // At least one warning was added in this run; the compile driver clears it.
  bool WarningsIssued = false;
  // The lines of the warnings window, oldest first.
  std::vector<std::string> WarningLines;
};
inline WarningsStateRec WarningsState;

// The window shows this many warnings, then the notice below, then nothing.
constexpr size_t kMaxWarningLines = 125;
constexpr const char* kMoreWarningsNotice = "Additional warnings are not displayed...";

// The window that shows the warnings; it follows the list through these calls.
class WarningsView {
 public:
  virtual ~WarningsView() = default;
  virtual void WarningsCleared() = 0;
  virtual void WarningLineAdded(const std::string& line) = 0;
};
// Installs View (not owned; nullptr for none).
void InstallWarningsView(WarningsView* view);

// Empties the list for a new compile and puts the window into its warnings form.
void SetupForWarnings();

// Adds Text as a line unless the warnings preference is off or the list
// already holds it (letter case aside). The 126th distinct warning adds the
// notice instead, and later ones are dropped.
void AddWarning(const std::string& text);
