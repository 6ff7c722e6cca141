// The pair solvers behind SolveFluidState: which solver a pair goes to, and
// what SolvePair does after it (the h-s and u-s fallbacks, polishing,
// deciding between states). The solvers themselves live in one file per
// job; each works in SI on a mass basis and fills the state of its pair, and
// the secant iterations share one driver (GuardedSecant) whose guard keeps
// each iterated variable admissible.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace fluidpairs {

// A refusal whose text, in MessageText, names its reason.
void RefuseWithText(std::string text) {
  constexpr int32_t kComposedText = 100;
  MessageText = std::move(text);
  ErrCode = kComposedText;
}

// The given pair (such as "h and x") has no state of the fluid.
void RefuseNoState(THelmholtzFluid& F, const std::string& pair) {
  ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
  ErrParam[2] = pair;
  ErrCode = kMsgNoStateWithValues;
}

namespace {

void DispatchPair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
                  FluidStateRec& st) {
  switch (Kind1 * 10 + Kind2) {
    case 12: return SolveTP(F, Value1, Value2, st);
    case 13:
    case 14:
    case 15: return SolveAtFixedT(F, Value1, Kind2, Value2, st);
    case 16: return SolveTV(F, Value1, Value2, st);
    case 17: return SolveTX(F, Value1, Value2, st);
    case 23:
    case 24:
    case 25: return SolveAtFixedP(F, Value1, Kind2, Value2, st);
    case 26: return SolvePV(F, Value1, Value2, st);
    case 27: return SolvePX(F, Value1, Value2, st);
    case 34: ErrCode = kMsgEnthalpyAndEnergy; return;
    case 35:
    case 45: return SolveHS(F, Kind1, Value1, Value2, st);
    case 36:
    case 46:
    case 56: return SolveHV(F, Kind1, Value1, Value2, st);
    case 37:
    case 47:
    case 57:
    case 67: return SolveOnSaturation(F, Kind1, Value1, Value2, st);
    default: ErrCode = kMsgStateNotConverged; return;
  }
}

}  // namespace

}  // namespace fluidpairs

void SolvePair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
               FluidStateRec& st) {
  using namespace fluidpairs;
  DispatchPair(F, Kind1, Value1, Kind2, Value2, st);
  const bool caloric = Kind1 == kPropEnthalpy || Kind1 == kPropIntEnergy;
  const bool withEntropy = caloric && Kind2 == kPropEntropy;
  if (Failed() && withEntropy) {
    ErrCode = 0;
    SolveLiquidHS(F, Kind1, Value1, Value2, st);
    const int32_t failure = ErrCode;
    ErrCode = 0;
    if (failure > 0) {
      const std::vector<FluidStateRec> wets = SolveSaturatedHS(F, Kind1, Value1, Value2);
      ErrCode = 0;
      if (!wets.empty()) {
        st = wets.front();
      } else if (!SolveAlongIsentrope(F, Kind1, Value1, Value2, st) && !SolveVapourHS(F, Kind1, Value1, Value2, st)) {
        ErrCode = failure;
      }
    }
  }
  // A quality found from the values at the rounding of 0 or 1 (a liquid a
  // hair above a vapour pressure of a pascal, whose volume is the saturated
  // one to the last digits) is the saturated state of that side.
  if (!Failed() && Kind2 != kPropQuality) st.x = QualityAtItsEnds(st.x);
  // T-P and T-v are direct.
  const bool direct = Kind1 == kPropTemperature && (Kind2 <= kPropPressure || Kind2 == kPropVolume);
  const bool isobar = Kind1 == kPropPressure && Kind2 <= kPropEntropy;
  if (Failed() || Kind2 == kPropQuality || direct) return;
  // The isobar solvers end on a state of T and P itself, whose value meets
  // the given one: nothing to polish or check.
  if (isobar) {
    bool reproduced = true;
    return SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  }
  if (Kind2 == kPropVolume) RefineOnIsochore(F, Kind1, Value1, Value2, st);
  PolishSinglePhase(F, Kind1, Value1, Kind2, Value2, st);
  bool reproduced = Reproduces(F, Kind1, Value1, Kind2, Value2, st);
  if (withEntropy) SettleCaloricAndEntropy(F, Kind1, Value1, Value2, reproduced, st);
  if (Failed()) return;
  SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  if (Failed()) return;
  if (!reproduced && withEntropy) reproduced = SolveVapourHS(F, Kind1, Value1, Value2, st);
  if (!reproduced) return Fail(Kind1 >= kPropEnthalpy ? kMsgInconsistentHS : kMsgStateNotConverged);
  SettledState(F, Kind1, Value1, Kind2, Value2, st);
}
