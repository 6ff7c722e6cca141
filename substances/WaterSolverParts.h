// The pieces that the pair solvers of Water (the older correlations, in
// English engineering units) share across the files of their jobs: states
// and fields, the pairs with T, with P, with the quality, the pairs of two
// caloric values, and dispatch with its checks. Internal to those files.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "substances/BracketedRoot.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolvers.h"

namespace waterpairs {

constexpr Extended c = kWaterPV;
constexpr Extended kLiquid = -100;
constexpr Extended kVapour = 100;
// Pressures of the iterations never go below this, psia.
constexpr Extended kLowestPressure = 0.001L;
// Just below 105 psia: the second start of the two-stage searches.
constexpr Extended kSecondStart = 104.99999999999999999L;

using Residual = RootResidual;

// The secant of these solvers from X0 and X1, going on through warnings, its
// pressures floored at the lowest one where Floored.
inline SecantSearchRec WaterSecant(Extended X0, Extended X1, bool floored) {
  SecantSearchRec how;
  how.X0 = X0;
  how.X1 = X1;
  if (floored) how.clamp = [](Extended P, Extended, int32_t) { return P < kLowestPressure ? kLowestPressure : P; };
  how.MaxSteps = 25;
  how.stops = SecantStops::AtErrorAfterStep;
  return how;
}

// The ends of the searches that fall back on a bracket: pressures from far
// below any saturation pressure to the top of the vapour equation's domain,
// temperatures from the coldest ice to the vapour equation's limit.
constexpr Extended kBracketLowP = 1e-10L;
constexpr Extended kBracketHighP = 14000;
constexpr Extended kColdestF = kWaterTminF + 1e-6L;
// How closely a state reproduces the values it was solved from.
constexpr Extended kResidualTolerance = 1e-7L;
// The highest pressure of a state the correlations answer: 350 atm.
constexpr Extended kLiquidTopPsia = 350 * 14.7L;

// The saturated-liquid and saturated-vapour values at a saturation
// temperature Ts, the vapour volume at the pressure P.
struct SaturationRec {
  Extended hf, sf, vf, uf, hg, sg, vg, ug;
};

// T with one of h, u, s, v (which names the property given in Given).
enum class GivenKind { h, u, s, v };

// The fits switch from ice to liquid at 32 F, where every property jumps:
// up for h, u and s, down for the volume, since ice is bulkier.
constexpr Extended kMeltingF = 32;
constexpr Extended kIceTopF = kMeltingF - 1e-9L;

// The temperatures of the correlations, from the coldest ice to the top of
// the vapour equation.
constexpr const char* kTemperatureRange = "100 K to 5810.9 K";

enum class LiquidSearch { kFound, kBelow, kAbove, kBetween };

// Two mixtures that one pair of values fits come from the same saturation
// fits, so they are one state only where their temperatures agree to the
// searches' rounding, F.
constexpr Extended kSameMixtureF = 1e-5L;

// The refusals name temperatures in kelvin, the fits work in F.
inline Extended KelvinOfF(Extended F) { return (F - 32) / 1.8L + 273.15L; }

// States, the fields of a pair, T-P, and the refusals (WaterPairStates.cpp).
bool Converge(const Residual& residual, Extended X0, Extended X1, bool clamped, Extended& X);
SaturationRec Saturation(Extended Ts, Extended P);
void LiquidAt(Extended T, WaterStateRec& st);
void VapourAt(WaterStateRec& st);
void MixtureAt(const SaturationRec& r, WaterStateRec& st);
void CompressedLiquidAt(WaterStateRec& st);
void SolveTP(WaterStateRec& st);
Extended& Field(WaterStateRec& st, GivenKind k);
Extended SatField(const SaturationRec& r, GivenKind k, bool vapour);
Extended VapourField(GivenKind k, Extended P, Extended T);
std::pair<Extended, Extended> SaturatedValues(Extended T, GivenKind k);
void MixtureKeeping(const SaturationRec& r, GivenKind k, WaterStateRec& st);
void VapourKeeping(GivenKind k, WaterStateRec& st);
int32_t KindOf(GivenKind k);
Extended LiquidField(GivenKind k, Extended T, Extended P);
void RefuseIncompressibleLiquid(int32_t Kind1, int32_t Kind2);
void RefuseNoVapourState(GivenKind k);
void RefuseTemperatureBeyondRange(bool above);
void RefuseNoState(int32_t Kind1, int32_t Kind2);
void RefuseNearCritical();
// A pressure of the correlations (psia) in kPa, as the refusals that name
// states take it.
Extended KPaOfPsia(Extended Psia);
// The values of Kind1 and Kind2 fit the Phase ("liquid", "ice", "vapour") at
// any pressure from LowPsia to HighPsia.
void RefuseBand(int32_t Kind1, int32_t Kind2, const char* Phase, Extended LowPsia, Extended HighPsia);
// Beside the vapour's side of the dome the vapour equation may lie below the
// saturation fits, so a mixture of high quality and a vapour just off
// saturation share a pair of values: the pair is refused naming both, by
// their pressures when ByPressure (one temperature), else by their
// temperatures; where the fits disagree widely, as the overlap.
void RefuseMixtureAndVapour(int32_t Kind1, int32_t Kind2, const WaterStateRec& mixture, const WaterStateRec& vapour,
                            bool ByPressure);

// T with h, u, s or v (WaterFixedT.cpp); Typed: the digits of T and of the
// value, which beside the dew pressure may reach a vapour there.
void SolveTWith(GivenKind k, WaterStateRec& st, const WaterRoundingRec& typed = {});

// P with h, u, s or v (WaterFixedP.cpp).
LiquidSearch LiquidRoot(const Residual& rising, Extended Low, Extended High, Extended start, Extended& T);
void LiquidKeeping(GivenKind k, Extended y, WaterStateRec& st);
bool Reproduces(Extended found, Extended given);
bool Distinct(const WaterStateRec& a, const WaterStateRec& b);
bool InOverlapZone(const WaterStateRec& st);
void RefuseOverlap(int32_t Kind1, int32_t Kind2, const WaterStateRec& a, const WaterStateRec& b);
void SolvePWith(GivenKind k, WaterStateRec& st);

// The quality with h, u, s or v (WaterQualityPairs.cpp).
void SolveXWith(GivenKind k, WaterStateRec& st);

// Two of h, u, s and v (WaterCaloricPairs.cpp).
bool VapourEquationHolds(Extended P, Extended T);
Extended LiquidTopAbove(Extended P);
// LiquidTopAbove at the highest pressure of the range: no liquid is warmer.
Extended HighestLiquidTemperature();
bool VapourTemperatureAt(GivenKind a, Extended y, Extended P, Extended& T);
void SolveWithoutTP(GivenKind first, GivenKind second, WaterStateRec& st);

}  // namespace waterpairs
