// The pieces that the pair solvers of the Helmholtz fluids share across the
// files of their jobs (saturated states, the pairs with P, the pairs with T,
// the caloric pairs, polishing and deciding, dispatch). Internal to those
// files: everything works in SI on a mass basis, and failures go to ErrCode.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "real_fluids/FluidState.h"
#include "substances/BracketedRoot.h"

namespace fluidpairs {

// The residual at which the secant iterations stop, and their most steps.
constexpr Extended kTolerance = 1e-7L;
constexpr int32_t kMaxSteps = 50;

// The two saturated states at T (below TCrit).
struct SaturationRec {
  FluidStateRec liq, vap;
  // The dome has closed: the two ancillaries meet at the critical point.
  bool Closed() const { return !(vap.v > liq.v); }
};

// A negative trial becomes half the previous point.
inline bool HalvedWhenNegative(Extended& x, Extended xPrev, int32_t) {
  if (x < 0) x = xPrev / 2;
  return true;
}

// A trial at or below 0 is refused (and halved toward the previous point).
inline bool PositiveOnly(Extended& x, Extended, int32_t) { return x > 0; }

// The secant iteration of these solvers from X0, X1, Guard keeping each
// trial admissible: whether |residual| met kTolerance, with the last point
// in X (untouched where the residual became no number).
inline bool GuardedSecant(Extended X0, Extended X1, const RootResidual& residual, const SecantGuard& guard,
                          Extended& X) {
  SecantSearchRec how;
  how.X0 = X0;
  how.X1 = X1;
  how.guard = guard;
  how.halving = SecantHalving::UnlessNoWorse;
  how.Tolerance = kTolerance;
  how.MaxSteps = kMaxSteps;
  how.stops = SecantStops::AtAnyMessageAfterStep;
  how.startMayMeet = true;
  how.endAtNoNumber = true;
  return SecantSearch(residual, how, X).Met;
}

// A trial that failed (a point of a sweep, a start that did not converge, a
// search for a second state) is no failure of the pair: its error is
// dropped, while a warning stands.
inline void ForgetFailure() {
  if (ErrCode > 0) ErrCode = 0;
}

// Sets the failure Code unless an earlier one stands.
inline void Fail(int32_t code) {
  if (ErrCode <= 0) ErrCode = code;
}

// The letter by which a message names a property kind.
inline const char* KindLetter(int32_t kind) {
  return kind == kPropEnthalpy ? "h" : kind == kPropIntEnergy ? "u" : kind == kPropEntropy ? "s" : "v";
}

// One given property at T and δ and its derivatives by T and δ.
struct PairResidualRec {
  Extended r = 0, byT = 0, byDelta = 0;
};

// The refusals (FluidPairSolvers.cpp).
void RefuseWithText(std::string text);
void RefuseNoState(THelmholtzFluid& F, const std::string& pair);

// Saturated states and the pairs with the quality (FluidSaturation.cpp).
SaturationRec SaturatedStates(THelmholtzFluid& F, Extended T);
// Forgets the saturated states SaturatedStates remembers.
void ForgetSaturatedStates();
Extended QualityAtItsEnds(Extended x);
Extended Property(const FluidStateRec& st, int32_t kind);
FluidStateRec Mixture(const SaturationRec& sat, Extended q, Extended P);
Extended QualityByVolume(THelmholtzFluid& F, Extended T, Extended v, bool criticalIsVapour);
Extended SaturationTemperature(THelmholtzFluid& F, Extended P);
void SolveTX(THelmholtzFluid& F, Extended T, Extended x, FluidStateRec& st);
void SolvePX(THelmholtzFluid& F, Extended P, Extended x, FluidStateRec& st);
Extended QualityOf(const SaturationRec& sat, int32_t kind, Extended value);
Extended CriticalBand(THelmholtzFluid& F);
// The temperatures from three critical bands below TCrit up to it whose
// saturation pressure is P: two where the band's ancillary pressure lies
// below the equation's own last one. None where the fluid has no band.
std::vector<Extended> SaturationTemperaturesNearTop(THelmholtzFluid& F, Extended P);
Extended DomeTopPressure(THelmholtzFluid& F);
// PCrit, or the top of the equation's own dome where it closes below PCrit
// (Helium's, CarbonDioxide's): no pressure above it has a saturated state.
Extended HighestSaturationPressure(THelmholtzFluid& F);
std::vector<Extended> SaturationLineRoots(THelmholtzFluid& F, const RootResidual& residual, Extended tolerance,
                                          Extended accept);
void SolveOnSaturation(THelmholtzFluid& F, int32_t kind, Extended given, Extended x, FluidStateRec& st);

// The pairs with P (FluidFixedP.cpp).
void SolveAtFixedP(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, FluidStateRec& st);
void SolvePV(THelmholtzFluid& F, Extended P, Extended v, FluidStateRec& st);

// The pairs with T (FluidFixedT.cpp).
void SolveTV(THelmholtzFluid& F, Extended T, Extended v, FluidStateRec& st);
void SolveAtFixedT(THelmholtzFluid& F, Extended T, int32_t kind, Extended given, FluidStateRec& st);

// h, u or s with v, and h or u with s (FluidCaloricPairs.cpp).
void SolveHV(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st);
void RefineOnIsochore(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st);
void SolveHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st);
bool SolveAlongIsentrope(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st);
void SolveLiquidHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st);
bool SolveVapourHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st);
std::vector<FluidStateRec> SolveSaturatedHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s);
void SettleCaloricAndEntropy(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, bool& reproduced,
                             FluidStateRec& st);

// Polishing a solved state and deciding between states (FluidPairSettle.cpp).
PairResidualRec PairResidual(THelmholtzFluid& F, int32_t kind, Extended given, const FluidStateRec& at, Extended tau,
                             Extended delta, const HelmholtzDerivsRec& o, const HelmholtzDerivsRec& r);
bool NewtonOnPair(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  FluidStateRec& st);
void PolishSinglePhase(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                       FluidStateRec& st);
bool Reproduces(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                const FluidStateRec& st);
Extended Miss(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
              const FluidStateRec& st);
// The same for the equation's single phase at St's T and v, wherever that
// lies, and the miss that values typed to their digits allow (0 for values
// worked out).
Extended SinglePhaseMiss(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                         const FluidStateRec& st);
Extended TypedMiss(int32_t kind1, Extended value1, int32_t kind2, Extended value2);
void SettleNearCritical(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                        bool& reproduced, FluidStateRec& st);
bool SettledState(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  const FluidStateRec& st);
// The bands of pressures the values leave open about St (two where a
// liquid's u and s fit another liquid apart from it, the lower first), and
// how many.
int32_t PairBands(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  const FluidStateRec& st, Extended (&bands)[2][2]);
// Whether the values leave St's pressure open over a band, and the band.
bool PairBand(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
              const FluidStateRec& st, Extended& low, Extended& high);
// "any pressure from Low to High kPa", in the user's units and digits
// enough to tell the ends apart.
std::string BandText(Extended low, Extended high);
// The same for T and v of a single phase, whose pressure is the equation's
// own; false refuses with the band.
bool SettledIsochoreState(THelmholtzFluid& F, Extended T, Extended v, const FluidStateRec& st);
bool ColdIsochoreFalls(THelmholtzFluid& F, int32_t kind, Extended v);
bool SettleColdLiquid(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                      FluidStateRec& st);

}  // namespace fluidpairs
