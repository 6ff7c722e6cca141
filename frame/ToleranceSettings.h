// What the Tolerances dialog decides: the texts it shows for the stop
// criteria and the integration settings, how it reads them back, and the
// macro line that records an accepted change.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/SolverSettings.h"

// The dialog's edits as texts and spin values.
struct ToleranceFieldsRec {
  // Iterations, relative residuals, change in variables, elapsed seconds.
  std::array<std::string, 4> stop;
  bool fixedSteps = false;  // "Use fixed step size with" rather than automatic steps
  int32_t fixedCount = 0, minCount = 0, maxCount = 0, interval = 0;
  std::string reduceThreshold, increaseThreshold;
};
enum ToleranceStopField : int32_t { kItersField, kRelResidField, kChgVarsField, kElapsedField };

ToleranceFieldsRec ToleranceFieldsFor(const StopCriteriaRec& criteria, const IntegrationSettingsRec& integration);

// Reads the stop-criteria texts into Criteria field by field; at the first
// that does not read, returns its index (the fields before it keep their new
// values) and leaves Integration alone. Otherwise reads the integration
// settings and returns -1.
int32_t ReadToleranceFields(const ToleranceFieldsRec& fields, StopCriteriaRec& criteria,
                            IntegrationSettingsRec& integration);

// Makes the current stop criteria and integration settings the defaults and
// writes the defaults file; false when it could not be written (reported).
bool StoreToleranceDefaults();

// "StopCrit  It=100  Time=60  Res=1.000E-08  Var=1.000E-10": the limits as
// integers, the tolerances with three decimals, right-aligned in 9 characters,
// in the user's decimal notation so that STOPCRIT reads them back.
std::string StopCritMacroLine(const StopCriteriaRec& criteria);
