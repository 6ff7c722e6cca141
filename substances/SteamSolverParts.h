// The pieces that the pair solvers of Steam (the 1984 formulation) share
// across the files of their jobs: states and fields, saturation, the pairs
// with P, with T, with the quality, the pairs of two caloric values, and
// dispatch. Internal to those files; T in K, P in kPa, densities in g/cm^3.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "substances/BracketedRoot.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolvers.h"

namespace steampairs {

constexpr Extended kLiquidMarker = -100, kVapourMarker = 100;
// The searches reach a little past the range, so that a state just beyond
// it is found and refused with its temperature or pressure.
constexpr Extended kSearchLowK = 250, kSearchHighK = 2600, kSearchHighKPa = 1.2L * kSteamPmaxKPa;
// Below this density (g/cm^3) the vapour is nearly ideal: h, u and s are
// monotone in the density there, and a search runs in its logarithm.
constexpr Extended kDiluteDensity = 0.01L;
constexpr Extended kLeastDensity = 1e-300L;
// Below this temperature (K) the saturation line's condensed phase is ice.
constexpr Extended kIceBelowK = 273.15L;

using Residual = std::function<Extended(Extended)>;

enum class Given { h, u, s, v };

inline const char* GivenLetter(Given k) { return k == Given::h ? "h" : k == Given::u ? "u" : k == Given::s ? "s" : "v"; }

// Isobars above this pressure (kPa) may turn back in the cold liquid.
constexpr Extended kTurningIsobarsKPa = 100000;
// Isochores denser than the liquid at ordinary pressures (m^3/kg) turn back
// in the cold liquid below this temperature (K).
constexpr Extended kDenseIsochore = 0.001L, kColdIsochoresK = 400;
// Up to the highest pressure a state of the cold liquid may share two of h,
// u, s and v with a second liquid up to this temperature (K): at 2.8 GPa the
// liquid of 401 K shares its h and s with one of 287 K, its h and v with one
// of 377 K; at 3 GPa the liquid of 260 K its h and v with one of 628 K.
constexpr Extended kTwinLiquidsBelowK = 640;

// States, fields, saturation and the refusals (SteamPairStates.cpp).
void SteamMixtureAt(const NBSSaturationRec& sat, SteamStateRec& st);
Extended& SteamField(SteamStateRec& st, Given k);
Extended PointField(const NBSPointRec& p, Given k);
Extended SteamSatField(const NBSSaturationRec& r, Given k, bool vapour);
void SteamMixtureKeeping(const NBSSaturationRec& sat, Given k, SteamStateRec& st);
void SetPoint(Extended T, Extended rho, Extended marker, SteamStateRec& st);
bool RootBetween(const RootResidual& F, Extended A, Extended B, Extended& X);
void RefuseLiquidBelowRange();
void RefuseAboveRange();
std::vector<Extended> PreferInside(const std::vector<Extended>& values, Extended Low, Extended High);
void RefuseNoState(const std::string& pair);
Extended CriticalSaturationPressure();
Extended SaturationTemperature(Extended P, NBSSaturationRec& sat);

// P with h, u, s or v (SteamFixedP.cpp).
Extended DensityAt(Extended T, Extended P, bool liquid);
// Typed: the values are a user's, which may carry a rounding (a search's
// trial has exact ones).
void SolveSteamPWith(Given k, SteamStateRec& st, bool typed);

// T with h, u, s or v (SteamFixedT.cpp).
// RoundingT and RoundingY: how far the given T and value may lie from those
// meant.
void SolveSteamTWith(Given k, SteamStateRec& st, Extended RoundingT = 0, Extended RoundingY = 0);

// The quality with h, u, s or v (SteamQualityPairs.cpp).
void SolveSteamXWith(Given k, SteamStateRec& st);

// Two of h, u, s and v (SteamCaloricPairs.cpp); RoundingA and RoundingB:
// how far the first and second values may lie from those meant.
void SolveTwoOf(Given first, Given second, SteamStateRec& st, Extended RoundingA = 0, Extended RoundingB = 0);

}  // namespace steampairs
