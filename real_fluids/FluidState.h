// The state solver of the Helmholtz fluids: any two independent properties to
// the full state, cached in the one result vector all fluids share.
#pragma once

#include <array>
#include <cstdint>

#include "real_fluids/HelmholtzFluid.h"

// The last state solved, in the user's units: [0] T, [1] P, [2] h, [3] u,
// [4] s, [5] v, [6] x, [7] the pair of kinds that solved it (10 × the lower
// kind + the higher), [8] 1 when solved without the range test, [9] the
// FluidKey that solved it, [10] and [11] the two values of the pair exactly
// as given, [12] and [13] the roundings their digits left, [14] the flags
// of a single phase that no stable phase can be (kCvNotPositive,
// kSlopeNotPositive); every entry 999 after a failed solve. A change of the
// unit system zeroes it.
inline std::array<Extended, 15> PropResults{};
constexpr size_t kSolvedPairEntry = 7;
constexpr size_t kUncheckedEntry = 8;
constexpr size_t kGivenEntry = 10;
constexpr size_t kGivenDigitsEntry = 12;
constexpr size_t kUnstableEntry = 14;

constexpr Extended kFailedState = 999.0L;
// Quality of states outside the dome.
constexpr Extended kSuperheated = 100, kSubcooled = -100;

// A value of each fluid that depends on nothing but the fluid (a band, a
// margin, the top of its dome), worked out once per thread on first use.
// The values kept are never negative; -1 marks one not yet worked out.
struct PerFluidMemo {
  std::array<Extended, 128> values;
  PerFluidMemo() { values.fill(-1); }
  template <typename Compute>
  Extended Get(const THelmholtzFluid& F, Compute compute) {
    const bool kept = F.FluidKey >= 0 && F.FluidKey < static_cast<int32_t>(values.size());
    if (kept && values[F.FluidKey] >= 0) return values[F.FluidKey];
    const Extended value = compute();
    if (kept) values[F.FluidKey] = value;
    return value;
  }
};

// Fills PropResults with the state of Value1 (kind Kind1) and Value2 (Kind2),
// given in the user's units, or sets ErrCode. A repeated call of the pair
// that solved the cached state (other than T-P), with the very same values,
// is served from it.
void SolveFluidState(THelmholtzFluid& Fluid, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2,
                     Extended Value1, Extended Value2);

// How many states SolveFluidState has computed rather than served from cache.
int64_t FluidStatesSolved();

// Joins the unit-settings listeners: a change of units zeroes PropResults
// and leaves no Martin-Hou state to be served, both being in the old units.
void JoinFluidStateToUnitSettings();

// What a single phase of the equation has where no stable phase can be: a
// cv, or an isothermal (∂P/∂ρ)_T, that is not positive.
constexpr int32_t kCvNotPositive = 1, kSlopeNotPositive = 2;
// Unstable of a state whose evaluation did not give the curvatures.
constexpr int32_t kStabilityUnknown = -1;

// One state of a fluid in SI on a mass basis; Unstable holds the flags
// above of a single phase, as its evaluation found them.
struct FluidStateRec {
  Extended T = 0, P = 0, v = 0, u = 0, h = 0, s = 0, x = 0;
  int32_t unstable = kStabilityUnknown;
};

// The flags above of the single phase at τ and δ whose curvatures A gives.
int32_t InstabilityOf(const HelmholtzStateRec& A, Extended Delta);
// The warning that the equation of Fluid gives a phase with Flags at T and P
// (in the user's units): its values there are no fluid's.
void WarnUnstableState(const THelmholtzFluid& Fluid, int32_t Flags, Extended T, Extended P);

// The state at τ and δ; inside the saturation dome (below TCrit) it is the
// two-phase mixture at that volume. No quality.
FluidStateRec StateFromTV(THelmholtzFluid& Fluid, Extended Tau, Extended Delta);

// The state at τ and δ outside the dome: P from the equation of state.
FluidStateRec SinglePhaseState(THelmholtzFluid& Fluid, Extended Tau, Extended Delta);
// The same from the Helmholtz energy already evaluated there.
FluidStateRec SinglePhaseState(THelmholtzFluid& Fluid, Extended Tau, Extended Delta, const HelmholtzStateRec& At);
// A state at T and v clearly away from the dome by the ancillaries' own
// densities (Vapour tells the side): the liquid's lie within a few per mille
// of the equation's except near the critical point, so a tenth apart leaves
// no doubt; the vapour's, a third off near some fluids' lowest
// temperatures, half apart. False where that cannot be told so.
bool FarFromDome(THelmholtzFluid& Fluid, Extended T, Extended v, bool& Vapour);
// The most by which the fluid's ancillary saturated vapour density lies
// above its equation's own below 0.95 TCrit, as a factor of at least 1,
// measured once per fluid.
Extended VapourEstimateExcess(THelmholtzFluid& Fluid);
// A factor no fluid's ancillary vapour density exceeds its equation's own
// by below 0.95 TCrit: R22_ha's, 1.27 near its triple point, is the largest.
constexpr Extended kVapourEstimateExcessBound = 1.4L;
// Whether a single phase at T and v lies on the liquid side of the dome
// (below TCrit and denser than the saturated vapour).
bool LiquidSide(THelmholtzFluid& Fluid, Extended T, Extended v);
// Whether StateFromTV takes the state at T and v as a single phase: above
// TCrit, or off the saturated volumes and outside the dome between them.
bool OutsideDome(THelmholtzFluid& Fluid, Extended T, Extended v);
// Whether v at T is the saturated volume Edge read back with its rounding:
// within kSameStateTolerance of it, and so close that the equation's
// pressure has not moved. A liquid hardly yields, so 1e-9 m^3/kg beside its
// saturated volume is a liquid some kPa above the vapour pressure.
bool OnSaturatedVolume(THelmholtzFluid& Fluid, Extended T, Extended v, Extended Edge);
// A saturated state at τ and δ whose pressure P the caller knows.
FluidStateRec SaturatedState(THelmholtzFluid& Fluid, Extended Tau, Extended Delta, Extended P);

// Fills State from Kind1 < Kind2 given in SI on a mass basis; failures go to
// ErrCode.
void SolvePair(THelmholtzFluid& Fluid, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
               FluidStateRec& State);

// The T-P state; errors 143, 144, 204, 210.
void SolveTP(THelmholtzFluid& Fluid, Extended T, Extended P, FluidStateRec& State);

// The derivatives by temperature at constant pressure of a single-phase state.
struct IsobaricSlopesRec {
  bool known = false;
  Extended h = 0, u = 0, s = 0;
  // In: a volume near the state's (the previous iterate's), or 0.
  Extended startV = 0;
};
// SolveTP that also gives the isobaric slopes, where the fluid has analytic
// derivatives and the state is single-phase.
void SolveTP(THelmholtzFluid& Fluid, Extended T, Extended P, FluidStateRec& State, IsobaricSlopesRec& Slopes);
