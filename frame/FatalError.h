// The report of an unexpected fatal error, after which the work is rescued
// into ZOLERROR.ZOL.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kRescueDocumentName = "ZOLERROR.ZOL";

struct FatalErrorReportRec {
  std::string caption;
  std::string text;
};

// HasEquation: the current problem has at least one equation, the last of
// which is LastEquationText. Saved: the rescue document was written; the
// report claims it only then.
FatalErrorReportRec FatalErrorReport(int32_t exitCode, bool hasEquation,
                                     const std::string& lastEquationText, bool saved);
