// Writing the canonical spelling of names and keywords back into the
// Equations window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The kinds of name that are re-cased.
enum NameCaseKind : int32_t {
  kCaseFunctionName = 1,  // a built-in function: by the function-name preference
  kCaseVariable = 2,      // a variable: only with uniform case on
  kCaseExternal = 3,      // always
  kCaseKeyword = 4,       // a keyword or label: by the keyword preference
};

// Installed by the Equations window: replace the first occurrence of Written
// at or after source position Pos, within the line that holds Pos, by Canonical.
using NameCaseEditor =
    std::function<void(int32_t pos, const std::string& written, const std::string& canonical)>;
inline NameCaseEditor ReCaseInEquations;

// Re-cases one occurrence of Written, found near source position Pos.
void ApplyNameCase(const std::string& written, const std::string& canonical, int32_t pos,
                   int32_t kind);
