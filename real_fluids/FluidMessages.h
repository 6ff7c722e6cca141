// Message numbers and help topics the real fluids raise beyond those of
// substances/SubstanceMessages.h.
#pragma once

#include <cstdint>

#include "foundation/HelpTopics.h"

// T-x with T at or below 0.
constexpr int32_t kMsgDivisionByZero = 4;
// A pressure outside the range of the equation or of a correlation.
constexpr int32_t kMsgPressureRange = 140;
// A reduced density beyond the conductivity's dense-gas correction.
constexpr int32_t kMsgConductivityPressure = 141;
// A transport correlation without data on this side of the dome.
constexpr int32_t kMsgNoDataHere = 142;
// A pair with a kind the fluids have no solver for (the moist-air kinds).
constexpr int32_t kMsgNoCorrelation = 205;

// Help topics of the two-phase refusals.
constexpr int32_t kSpecHeatHelp = kHelpSpecHeat, kVolExpCoefHelp = kHelpVolExpCoef, kViscosityHelp = kHelpViscosity,
                  kConductivityHelp = kHelpConductivity;
// A compressed liquid estimated as incompressible (a warning).
constexpr int32_t kMsgSubcooledEstimate = 147;
// Transport of a zeotropic blend between its dew and bubble lines.
constexpr int32_t kMsgTwoPhaseTransport = 207;
// (P, h) and (P, s) with a negative pressure.
constexpr int32_t kMsgNegativePressureGiven = 357;
// A fluid file whose constants the equation cannot use (%%1 the file, %%2
// why).
constexpr int32_t kMsgFluidFileUnusable = 1133;
// Values that the incompressible liquid of one temperature has at every
// pressure (%%1 the fluid, %%2 the pair).
constexpr int32_t kMsgIncompressibleLiquid = 1150;
// Values that fit two states (%%1 the fluid, %%2 the pair, %%3 the states).
constexpr int32_t kMsgTwoStates = 1151;
// A Martin-Hou fluid state beyond the loop of its equation (%%1 the fluid).
constexpr int32_t kMsgBeyondSoundDensity = 1153;
// A Martin-Hou vapour close to TCrit at a pressure above its isotherm's
// vapour branch (%%1 the fluid).
constexpr int32_t kMsgNoVapourNearCritical = 1157;
// A Martin-Hou fluid at a temperature, close to its critical point, where
// its equation's vapour at the vapour pressure is denser than its saturated
// liquid (%%1 the fluid).
constexpr int32_t kMsgVapourDenserThanLiquid = 1247;
// A pressure between the end of the equation's own saturation pressures and
// the start of the ancillary's near TCrit (%%1 the fluid).
constexpr int32_t kMsgNoSaturationAtPressure = 1158;
// T and P whose density of the equation lies inside the ancillaries' dome
// near TCrit, off its saturation pressure (%%1 the fluid).
constexpr int32_t kMsgInsideAncillaryDome = 1159;
