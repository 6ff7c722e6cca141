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

Extended WaterPsat(Extended T);
Extended WaterTsat(Extended P);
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
