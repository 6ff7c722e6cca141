#include "language/NameCase.h"

#include <algorithm>

#include "foundation/Preferences.h"
#include "language/LetterDefaults.h"

namespace {

// 0 leaves the text alone, 1 lower case, 2 upper case; false for 0.
bool ApplyCasePreference(int32_t preference, std::string& text) {
  if (preference == 1) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return true;
  }
  if (preference == 2) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return true;
  }
  return false;
}

}  // namespace

void ApplyNameCase(const std::string& written, const std::string& canonical, int32_t pos,
                   int32_t kind) {
  if (RunState.LoadingLibrary || !LanguageHooks.ReCaseInEquations) return;
  std::string target = canonical;
  if (kind == kCaseFunctionName) {
    if (!ApplyCasePreference(Preferences.FunctionNameCase, target)) return;
  } else if (kind == kCaseKeyword) {
    if (!ApplyCasePreference(Preferences.KeywordCase, target)) return;
  } else if (kind == kCaseVariable && !(Preferences.UniformCase != 0)) {
    return;
  }
  if (written == target) return;
  // Positions in the compiled text run a little ahead of the source's
  // (the parentheses the syntax pass adds), so the search starts before.
  LanguageHooks.ReCaseInEquations(std::max(pos - 4, 0) + 2, written, target);
}
