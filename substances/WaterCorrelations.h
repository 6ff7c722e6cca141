// The older water correlations: vapour pressure, saturated liquid and ice,
// saturated and superheated vapour. Pure functions in English engineering
// units (F, psia, Btu/lb_m, Btu/lb_m-R, ft^3/lb_m); failures go to ErrCode.
#pragma once

#include "foundation/Globals.h"

// Btu per psia-ft^3: the energy of a pressure-volume product.
constexpr Extended kWaterPV = 0.18509L;
// The critical temperature the correlations end at, F.
constexpr Extended kWaterTcF = 705.44L;
// The critical pressure of Water, psia.
constexpr Extended kWaterPcPsia = 3200.0L;
// The critical volume of Water, ft^3/lb_m.
constexpr Extended kWaterVcFt3PerLbm = 0.05055L;
// The coldest state of the correlations (100 K, where the ice vapour-pressure
// equation ends) and the hottest of the vapour equation, F.
constexpr Extended kWaterTminF = -279.67L;
constexpr Extended kWaterTmaxF = 10000;

Extended WaterPsat(Extended T);
Extended WaterTsat(Extended P);
// The vapour pressure at the critical temperature, psia: above it no two
// phases exist.
Extended WaterCriticalPressure();
// WaterTsat, except where it is not exact: below the critical pressure where
// its fitted start lies beyond the critical temperature, the saturation
// temperature is searched up to the critical temperature instead of taking
// the start; over ice, where its tolerance is coarser than the pressure, it
// is searched to the last digits.
Extended WaterSaturationTemperature(Extended P);
Extended WaterHf(Extended T);
Extended WaterSf(Extended T);
Extended WaterVf(Extended T);
Extended WaterUf(Extended T);
Extended IceEnthalpy(Extended T);
Extended IceEntropy(Extended T);
Extended WaterHg(Extended T);
Extended WaterSg(Extended T);
Extended WaterUg(Extended T);
Extended WaterHgP(Extended P);
Extended WaterSgP(Extended P);
Extended SteamEnthalpyTP(Extended P, Extended T);
Extended SteamEntropyTP(Extended P, Extended T);
Extended SteamVolumeTP(Extended P, Extended T);
Extended SteamEnergyTP(Extended P, Extended T);
Extended IceVaporEntropy(Extended P, Extended T);
Extended SteamTemperatureHP(Extended P, Extended h);
Extended SteamEnthalpyEstimate(Extended s, Extended P);
Extended SteamEnthalpyPS(Extended P, Extended s);
