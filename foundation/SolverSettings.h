// The settings of the Tolerances dialog: when Newton iteration stops, and how
// integrals choose their steps.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

constexpr size_t kStopCriteriaImageSize = 28;

struct StopCriteriaRec {
  Extended RelResid = 0;  // converged when the largest relative residual is below it
  Extended ChgVars = 0;   // or when the largest absolute change of a variable is below it (after 3 iterations)
  int32_t Iters = 0;      // iteration limit
  int32_t Elapsed = 0;    // time limit in seconds

  bool operator==(const StopCriteriaRec&) const = default;
};

inline StopCriteriaRec StopCriteria;
inline StopCriteriaRec DefaultStopCriteria;

void WriteStopCriteriaImage(const StopCriteriaRec& criteria, uint8_t* image);
StopCriteriaRec ReadStopCriteriaImage(const uint8_t* image);
// What a solve can use: at least one iteration and one second, tolerances
// not below 0 (a tolerance of 0 leaves the other criterion to decide).
bool StopLimitUsable(int32_t limit);
bool StopToleranceUsable(Extended tolerance);
// The offset in Image of the first field that ZOL never writes there (a
// tolerance that is no number), or -1 when there is none.
int32_t StopCriteriaImageFault(const uint8_t* image);
// The offset of the first value that no solve can use, or -1. Defaults are
// checked for it; documents keep what they were saved with.
int32_t StopCriteriaUsableFault(const uint8_t* image);

// Its defaults are kept inside DefaultPreferences.
struct IntegrationSettingsRec {
  int32_t OutputInterval = 0;
  Extended InverseMaxSteps = 0;        // 1 / maximum number of steps
  Extended InverseMinSteps = 0;        // 1 / minimum number of steps
  Extended ReduceStepThreshold = 0;
  Extended IncreaseStepThreshold = 0;
  Extended InverseFixedSteps = 0;      // 1 / fixed number of steps; negative: automatic step size

  bool operator==(const IntegrationSettingsRec&) const = default;
};

inline IntegrationSettingsRec IntegrationSettings;
