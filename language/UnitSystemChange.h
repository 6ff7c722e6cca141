// What a change of the unit system invalidates. Compiled property calls and
// the property caches hold values in the user's units, so every way of
// changing the units (the Unit System dialog's OK, the UNITS macro command)
// runs the same routine.
#pragma once

#include <string>

#include "foundation/UnitSettings.h"

// The macro line that sets Settings: "UNITS K kPa MASS DEG " for SI, Kelvin,
// kPa, mass basis and degrees.
std::string UnitsMacroLine(const UnitSettingsRec& settings);

// Accepts UnitSettings as it now stands: the document counts as changed, the
// solution and every compiled equation are dropped so the next Solve compiles
// afresh, and the results are marked stale. RecordLine adds the UNITS line to
// a macro being recorded (the dialog's way; a played UNITS line is not
// recorded again).
void ApplyUnitSystemChange(bool recordLine);
