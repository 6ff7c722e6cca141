// Writing the canonical spelling of names and keywords back into the
// Equations window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "language/LanguageHooks.h"

// The kinds of name that are re-cased.
enum NameCaseKind : int32_t {
  kCaseFunctionName = 1,  // a built-in function: by the function-name preference
  kCaseVariable = 2,      // a variable: only with uniform case on
  kCaseExternal = 3,      // always
  kCaseKeyword = 4,       // a keyword or label: by the keyword preference
};

// Re-cases one occurrence of Written, found near source position Pos.
void ApplyNameCase(const std::string& written, const std::string& canonical, int32_t pos,
                   int32_t kind);
