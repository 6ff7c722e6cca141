// Complete steam states from a pair of independent properties by the
// Haar-Gallagher-Kell formulation, in K, kPa, kJ/kg, kJ/kg-K and m^3/kg.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// x is the quality of a saturated mixture, -100 for compressed liquid and
// +100 for vapour and supercritical states.
struct SteamStateRec {
  Extended P = 0, T = 0, x = 0, v = 0, s = 0, h = 0, u = 0;
};

// The formulation's range: 260 K (liquid) or 173.15 K (vapour over ice) to
// 2500 K, and up to 3000 MPa.
constexpr Extended kSteamTminLiquidK = 260, kSteamTminK = 173.15L, kSteamTmaxK = 2500, kSteamPmaxKPa = 3.0e6L;

// Whether a pressure (kPa) worked out from other values lies in the range:
// a state at the highest pressure, worked out from values typed to ten
// digits, lands a few billionths of it either side.
inline bool SteamArrivedPressureInRange(Extended P) { return P <= kSteamPmaxKPa * (1 + 1e-7L); }

// The temperature range a refusal names, written from the constants above so
// that the message cannot part from the check: the liquid's when Liquid.
std::string SteamTemperatureRangeText(bool Liquid);
// One bound of that range, as "260 K".
std::string SteamKelvinText(Extended Kelvin);

// True for T and P (K, kPa) inside the range, else the range refusal; Given
// tells whether the call was given T, or arrived at it. A NaN stands for a
// value not known yet.
bool SteamStateInRange(Extended T, Extended P, bool Given);

// Solves the state from Value1 of kind Kind1 and Value2 of kind Kind2
// (Kind1 < Kind2), each as far from the value meant as its Rounding;
// failures go to ErrCode.
void SolveSteamPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, SteamStateRec& State,
                    Extended Rounding1 = 0, Extended Rounding2 = 0);

// Whether Value1 of Kind1 and Value2 of Kind2, each as far from the value
// meant as its Rounding (in the same units), fix the pressure of the single
// phase State solved from them to a millionth: in a hot thin vapour h and u
// hardly change with the pressure. False refuses naming the band of
// pressures they fit.
bool SteamPressureSettled(int32_t Kind1, Extended Value1, Extended Rounding1, int32_t Kind2, Extended Value2,
                          Extended Rounding2, const SteamStateRec& State);
// The band itself, Low to High (kPa): true where it is wider than a
// millionth of State's pressure.
bool SteamPressureBand(int32_t Kind1, Extended Value1, Extended Rounding1, int32_t Kind2, Extended Value2,
                       Extended Rounding2, const SteamStateRec& State, Extended& Low, Extended& High);
