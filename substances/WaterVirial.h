// Water-vapour pieces that moist air and the water correlations both use: the
// virial coefficients of the vapour and the saturation pressure over ice.
#pragma once

#include "foundation/Globals.h"

// Virial coefficients of water vapour at t in kelvin, in the pressure series
// z = 1 + B p + C p^2 (per Pa, per Pa-K, per Pa^2).
Extended VirialB(Extended t);
Extended VirialBDeriv(Extended t);
Extended VirialC(Extended t);

// Saturation pressure over ice at t in kelvin, kPa (Hyland and Wexler, 1983).
Extended IceSatPressure(Extended t);
