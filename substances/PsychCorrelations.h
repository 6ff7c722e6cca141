// The psychrometric correlations of moist air: saturation of water over liquid
// and ice, the enthalpies of dry air, condensed water and saturated vapour,
// the entropy of the vapour, and the humidity ratio from a dew point or a wet
// bulb. Plain routines without state.
//
// SatPressureLiquid, SatPressureH2O, SatTemperatureH2O and DryAirEnthalpyAbs
// work in K and kPa. The others take and return the user's units and convert
// through UserToSIUnits/SIToUserUnits, so they convert only while
// ConvertUnitsOn is set; DryAirEnthalpy reads the temperature scale from the
// unit settings whatever that flag says.
#pragma once

#include "foundation/Globals.h"

// Molar mass of water over that of dry air.
constexpr Extended kWaterAirRatio = 0.621951262L;
// Molar mass of water, kg/kmol: the factor of the molar basis.
constexpr Extended kMoistAirWaterMolarMass = 18.015268L;

// Over liquid water (IAPWS 1992), capped at 0.9999 of the critical temperature.
Extended SatPressureLiquid(Extended T);
// Over liquid water from 273.15 K on, over ice below; 6 for T <= 0.
Extended SatPressureH2O(Extended T);
// The temperature whose SatPressureH2O is Pressure, by a secant from Guess;
// 210 when it does not converge.
Extended SatTemperatureH2O(Extended Guess, Extended Pressure);
// SatTemperatureH2O, searched between the ends of the correlations' range
// where the secant does not converge; a temperature beyond the range is
// refused with the range message.
Extended SaturationTemperatureInRange(Extended Guess, Extended Pressure);
// Unreferenced dry-air enthalpy, kJ/kg; 210 and 999 for T <= 0.
Extended DryAirEnthalpyAbs(Extended T);
// Dry-air enthalpy, 0 at 0 C (SI, kJ/kg) or 0 F (English, Btu/lbm).
Extended DryAirEnthalpy(Extended t);
// Liquid water above 273.15 K, ice at and below.
Extended CondensedWaterEnthalpy(Extended t);
// Saturated vapour at t; Pws receives the saturation pressure. Nothing is
// done (result 1) while an error is pending.
Extended SatVaporEnthalpy(Extended& Pws, Extended t);
// Vapour at t and the partial pressure Pv.
Extended VaporEntropy(Extended t, Extended Pv);
// The partial pressure of the vapour in air of humidity ratio W at P.
inline Extended VaporPressure(Extended W, Extended P) { return W * P / (W + kWaterAirRatio); }
Extended HumRatFromDewPoint(Extended Tdp, Extended P);
// The energy balance of adiabatic saturation.
Extended HumRatFromWetBulb(Extended T, Extended Twb, Extended P);
// The dry bulb at which R and W agree at P; 0 with ErrCode set when it
// cannot be found.
Extended DryBulbFromRelHum(Extended P, Extended R, Extended W);
