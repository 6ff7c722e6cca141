// One-letter names of the property kinds, for the dense point tables of the
// property plots of Water, Steam and the real fluids.
#pragma once

#include "foundation/UnitConversion.h"
#include "substances/SubstanceObj.h"

constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, H = kPropEnthalpy, S = kPropEntropy,
                            V = kPropVolume, X = kPropQuality;
