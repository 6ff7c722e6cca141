// Message numbers raised by the substance library.
#pragma once

#include <cstdint>

// A name held in a string variable names no substance (%%1 the name).
constexpr int32_t kMsgUnknownSubstance = 29;
// A property function does not converge (%%1 "The Temperature").
constexpr int32_t kMsgFunctionNotConverged = 48;
// The argument of a logarithm is not above zero.
constexpr int32_t kMsgLogArgument = 6;
// Argument-combination refusals of the ideal gases.
constexpr int32_t kMsgIncorrectVariable = 101;
constexpr int32_t kMsgTooManyPropertyVariables = 102;
constexpr int32_t kMsgQualityNotApplicable = 103;
constexpr int32_t kMsgTemperatureFromPressure = 104;
constexpr int32_t kMsgTemperatureFromEntropy = 105;
constexpr int32_t kMsgTemperatureFromVolume = 106;
constexpr int32_t kMsgInsufficientInformation = 107;
constexpr int32_t kMsgEnthalpyFromPressure = 109;
constexpr int32_t kMsgEnthalpyFromEntropy = 111;
constexpr int32_t kMsgEnthalpyFromVolume = 112;
constexpr int32_t kMsgIntEnergyFromPressure = 113;
constexpr int32_t kMsgIntEnergyFromEntropy = 114;
constexpr int32_t kMsgIntEnergyFromVolume = 115;
// A transport or specific-heat function got more than the temperature.
constexpr int32_t kMsgTemperatureOnly = 136;
// A transport fit is asked outside its range (%%1 the range, %%2 the value).
constexpr int32_t kMsgTemperatureOutOfRange = 137;
// A state function of the steam substances without T and P (%%1 its name).
constexpr int32_t kMsgNeedsTandP = 117;
// A Water state above the pressure range of its correlations.
constexpr int32_t kMsgWaterAbovePressureRange = 151;
// A negative absolute temperature.
constexpr int32_t kMsgNegativeTemperature = 143;
// A pressure not above zero.
constexpr int32_t kMsgNegativePressure = 144;
// A pressure outside a formulation's range (%%1 the range).
constexpr int32_t kMsgPressureOutOfRange = 140;
// The text between a substance name and the range of a range warning.
constexpr int32_t kMsgCorrelationRange = 146;
// A pressure or volume function was given one argument.
constexpr int32_t kMsgTwoVariablesNeeded = 201;
// The argument pairs a state function refuses.
constexpr int32_t kMsgIdenticalVariables = 202;
constexpr int32_t kMsgWantedAmongVariables = 203;
// T and P at saturation leave the phase open.
constexpr int32_t kMsgSaturationAmbiguous = 204;
// No state with these T and h.
constexpr int32_t kMsgNoSuchState = 206;
// A negative pressure reached the saturation temperature.
constexpr int32_t kMsgPressureBecameNegative = 208;
// Two phases asked above the critical point.
constexpr int32_t kMsgAboveCritical = 209;
// A state iteration did not converge.
constexpr int32_t kMsgStateNotConverged = 210;
constexpr int32_t kMsgQualityRange = 211;
constexpr int32_t kMsgEnthalpyAndEnergy = 212;
constexpr int32_t kMsgInconsistentHS = 213;
// A single-phase property of a two-phase state (%%1 the function, %%2 x).
constexpr int32_t kMsgTwoPhaseState = 214;
// %%1 data are not available for this substance.
constexpr int32_t kMsgDataNotAvailable = 215;
// %%1 data are not applicable for an ideal gas.
constexpr int32_t kMsgNotForIdealGas = 216;
// No critical point.
constexpr int32_t kMsgNoCriticalProperties = 334;
// A substance file line cannot be read (%%1 what, %%2 the line).
constexpr int32_t kMsgSubstanceFileLine = 336;
// A replaced object is not in its equation's list.
constexpr int32_t kMsgAllocationFailed = 353;
// A substance file cannot be read (%%1 the error, %%2 the file).
constexpr int32_t kMsgSubstanceFileIO = 355;
// A property call given a specific volume at or below 0.
constexpr int32_t kMsgVolumeNotPositive = 1131;
// A gas given a pressure of zero or below (outside a logarithm, which has its
// own message).
constexpr int32_t kMsgPressureNotPositive = 1154;
// The warning of a wet (T, h) or (T, u) that also fits a compressed liquid
// (%%1 the substance, %%2 that liquid's state, %%3 the pair).
constexpr int32_t kMsgAlsoCompressedLiquid = 1152;
// A single phase where a formulation's equation of state gives a cv, a cp
// or an isothermal dP/drho that is not positive (a warning; %%1 the
// substance, %%2 T in K, %%3 P in kPa, %%4 which).
constexpr int32_t kMsgUnstableState = 1246;
// A pair of values that no state of a substance has (%%1 the substance, %%2
// the pair, such as "h and x").
constexpr int32_t kMsgNoStateWithValues = 1132;
// A subscripted local variable without a subscript value.
constexpr int32_t kMsgSubscriptNotSet = 481;
