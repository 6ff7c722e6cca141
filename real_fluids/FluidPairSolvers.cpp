// The pair solvers behind SolveFluidState: which solver a pair goes to, and
// what SolvePair does after it (the h-s and u-s fallbacks, polishing,
// deciding between states). The solvers themselves live in one file per
// job; each works in SI on a mass basis and fills the state of its pair, and
// the secant iterations share one driver (GuardedSecant) whose guard keeps
// each iterated variable admissible.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/PropertyConventions.h"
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

// T and P where the search finds no density: a dense isotherm whose pressure
// turns back below the given one (Helium's at 3.97 K tops 30.7 MPa, in
// what would be its solid) has no state there, which is said as such.
void SolveGivenTP(THelmholtzFluid& F, Extended T, Extended P, FluidStateRec& st) {
  SolveTP(F, T, P, st);
  // Near TCrit, where the dome is the ancillaries' (CriticalBand), the
  // equation's only density at T and P can lie between the dome's edges at
  // a pressure that is not its saturation pressure (n-pentane's at 469.66 K
  // and 3340 kPa, under a saturation pressure of 3362.6 kPa): the mixture of
  // that volume has other values, and the equation's state lies inside the
  // dome, so neither is a state of these T and P.
  // (The band is measured once per fluid, and only for a call near TCrit.)
  if (!Failed() && F.SkipRangeCheck != 1 && T < F.TCrit && T >= 0.98L * F.TCrit &&
      T >= F.TCrit - 3 * CriticalBand(F)) {
    const int32_t pending = ErrCode;
    const Extended Psat = F.SatPressure(T);
    const bool inside = ErrCode <= 0 && !(std::fabs(P - Psat) <= 1e-6L * P) && !OutsideDome(F, T, st.v);
    ErrCode = pending;
    if (inside) {
      ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
      Fail(kMsgInsideAncillaryDome);
      return;
    }
  }
  if (ErrCode != kMsgStateNotConverged) return;
  const Extended tau = F.TCrit / T;
  // Below TCrit from the saturated liquid, past the loop between the phases.
  Extended liquid = 0, vapour = 0, from = 1;
  if (T < F.TCrit && F.SatDensityEstimates(T, liquid, vapour) && liquid * F.VCrit > 1) from = liquid * F.VCrit;
  Extended top = 0;
  bool turned = false;
  for (int32_t i = 0; i <= 400 && !turned; ++i) {
    const Extended delta = from + 5 * Extended(i) / 400;
    const Extended at = SinglePhaseState(F, tau, delta).P;
    if (!std::isfinite(at)) return;
    if (at > top) top = at;
    turned = top > 0 && at < top * 0.9L;
  }
  if (turned && top < P) {
    ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
    ErrCode = kMsgBeyondSoundDensity;
  }
}

// Every solver called the one way: the pair's kinds and values, of which
// each takes what it needs.
using PairSolverFn = void (*)(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
                              FluidStateRec& st);

// A solver of the two values alone.
template <void (*Solve)(THelmholtzFluid&, Extended, Extended, FluidStateRec&)>
void OfValues(THelmholtzFluid& F, int32_t, Extended Value1, int32_t, Extended Value2, FluidStateRec& st) {
  Solve(F, Value1, Value2, st);
}

// A solver of the first value and the second kind and value (T or P with h,
// u or s).
template <void (*Solve)(THelmholtzFluid&, Extended, int32_t, Extended, FluidStateRec&)>
void OfSecondKind(THelmholtzFluid& F, int32_t, Extended Value1, int32_t Kind2, Extended Value2, FluidStateRec& st) {
  Solve(F, Value1, Kind2, Value2, st);
}

// A solver of the first kind and value and the second value.
template <void (*Solve)(THelmholtzFluid&, int32_t, Extended, Extended, FluidStateRec&)>
void OfFirstKind(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t, Extended Value2, FluidStateRec& st) {
  Solve(F, Kind1, Value1, Value2, st);
}

// h and u differ by P v alone, which they cannot fix.
void RefuseEnthalpyAndEnergy(THelmholtzFluid&, int32_t, Extended, int32_t, Extended, FluidStateRec&) {
  ErrCode = kMsgEnthalpyAndEnergy;
}

// h-s and u-s of a state at the highest pressures, where the isentrope of
// the given entropy enters the range there only (Methanol's equation folds
// near 800 MPa, its entropy falling as T rises over some kelvins, so that no
// isobar much below carries that entropy): Newton's method from the states
// of the highest pressure across the range's temperatures. One single-phase
// state of the range found is the state; two are named. False where none is.
bool SolveAtTheTopPressures(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  const int32_t pending = ErrCode;
  std::vector<FluidStateRec> found;
  constexpr int32_t kStarts = 64;
  for (int32_t i = 0; i <= kStarts; ++i) {
    FluidStateRec one;
    ErrCode = 0;
    SolveTP(F, F.TMin + (F.TMax - F.TMin) * i / kStarts, F.PMax, one);
    if (ErrCode > 0 || !NewtonOnPair(F, kind, given, kPropEntropy, s, one)) continue;
    if (!(one.T >= F.TMin && one.T <= F.TMax && one.P > 0 && one.P <= F.PMax)) continue;
    one.x = QualityByVolume(F, one.T, one.v, false);
    if ((one.x >= 0 && one.x <= 1) || !Reproduces(F, kind, given, kPropEntropy, s, one)) continue;
    const bool again = std::any_of(found.begin(), found.end(), [&](const FluidStateRec& other) {
      return std::fabs(one.T - other.T) <= 1e-9L * other.T && std::fabs(one.v - other.v) <= 1e-7L * other.v;
    });
    if (!again) found.push_back(one);
  }
  ErrCode = pending;
  if (found.empty()) return false;
  if (found.size() == 1) {
    st = found.front();
    return true;
  }
  std::sort(found.begin(), found.end(), [](const FluidStateRec& a, const FluidStateRec& b) { return a.T < b.T; });
  const char* phase = found[0].x == kSubcooled ? "liquid" : "vapour";
  RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string(KindLetter(kind)) + " and s", kPropTemperature,
                  {found[0].T, phase}, {found[1].T, found[1].x == kSubcooled ? "liquid" : "vapour"});
  return true;
}

struct PairSolverRec {
  int32_t kind1, kind2;
  PairSolverFn solve;
};

void DispatchPair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
                  FluidStateRec& st) {
  constexpr int32_t T = kPropTemperature, P = kPropPressure, h = kPropEnthalpy, u = kPropIntEnergy, s = kPropEntropy,
                      v = kPropVolume, x = kPropQuality;
  // The solver of each pair, Kind1 < Kind2.
  static constexpr PairSolverRec kPairSolvers[] = {
      {T, P, OfValues<SolveGivenTP>},
      {T, h, OfSecondKind<SolveAtFixedT>},
      {T, u, OfSecondKind<SolveAtFixedT>},
      {T, s, OfSecondKind<SolveAtFixedT>},
      {T, v, OfValues<SolveTV>},
      {T, x, OfValues<SolveTX>},
      {P, h, OfSecondKind<SolveAtFixedP>},
      {P, u, OfSecondKind<SolveAtFixedP>},
      {P, s, OfSecondKind<SolveAtFixedP>},
      {P, v, OfValues<SolvePV>},
      {P, x, OfValues<SolvePX>},
      {h, u, RefuseEnthalpyAndEnergy},
      {h, s, OfFirstKind<SolveHS>},
      {u, s, OfFirstKind<SolveHS>},
      {h, v, OfFirstKind<SolveHV>},
      {u, v, OfFirstKind<SolveHV>},
      {s, v, OfFirstKind<SolveHV>},
      {h, x, OfFirstKind<SolveOnSaturation>},
      {u, x, OfFirstKind<SolveOnSaturation>},
      {s, x, OfFirstKind<SolveOnSaturation>},
      {v, x, OfFirstKind<SolveOnSaturation>},
  };
  for (const PairSolverRec& pair : kPairSolvers) {
    if (pair.kind1 == Kind1 && pair.kind2 == Kind2) return pair.solve(F, Kind1, Value1, Kind2, Value2, st);
  }
  ErrCode = kMsgStateNotConverged;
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
      } else if (!SolveAlongIsentrope(F, Kind1, Value1, Value2, st) && !SolveVapourHS(F, Kind1, Value1, Value2, st) &&
                 !SolveAtTheTopPressures(F, Kind1, Value1, Value2, st)) {
        ErrCode = failure;
      }
    }
  }
  // A quality found from the values at the rounding of 0 or 1 (a liquid a
  // hair above a vapour pressure of a pascal, whose volume is the saturated
  // one to the last digits) is the saturated state of that side, in all its
  // values: where the vapour is a hundred million times the liquid's volume
  // (Propylene's at 100 K), the mixture of a quality of 1e-14, which is the
  // rounding of the liquid's h, has its volume two millionths above the
  // liquid's. T with h or u fix a wet state beside such a liquid (and name
  // the liquid): it is the saturated liquid only where its volume is; in
  // cold water even such a quality moves the volume in its seventh digit,
  // and that mixture taken as the saturated liquid has a pressure a third
  // off.
  if (!Failed() && Kind2 != kPropQuality) {
    const Extended x = QualityAtItsEnds(st.x);
    const bool wetBesideLiquid = Kind1 == kPropTemperature && (Kind2 == kPropEnthalpy || Kind2 == kPropIntEnergy);
    if (x != st.x && !wetBesideLiquid) {
      if (st.x > 0 && st.x < 1) {
        const SaturationRec sat = SaturatedStates(F, st.T);
        if (!sat.Closed()) st = Mixture(sat, x, st.P);
      }
      st.x = x;
    } else if (x != st.x) {
      const SaturationRec sat = SaturatedStates(F, st.T);
      const Extended end = x == 0 ? sat.liq.v : sat.vap.v;
      if (std::fabs(st.v - end) <= 1e-9L * end) st.x = x;
    }
  }
  // T-P and T-v are direct.
  const bool direct = Kind1 == kPropTemperature && (Kind2 <= kPropPressure || Kind2 == kPropVolume);
  const bool isobar = Kind1 == kPropPressure && Kind2 <= kPropEntropy;
  if (!Failed() && Kind1 == kPropTemperature && Kind2 == kPropVolume) {
    SettledIsochoreState(F, Value1, Value2, st);
    return;
  }
  if (Failed() || Kind2 == kPropQuality || direct) return;
  // The isobar solvers end on a state of T and P itself, whose value meets
  // the given one: nothing to polish or check.
  if (isobar) {
    bool reproduced = true;
    return SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  }
  if (Kind2 == kPropVolume && Kind1 != kPropPressure) RefineOnIsochore(F, Kind1, Value1, Value2, st);
  const FluidStateRec found = st;  // before the polish
  PolishSinglePhase(F, Kind1, Value1, Kind2, Value2, st);
  bool reproduced = Reproduces(F, Kind1, Value1, Kind2, Value2, st);
  if (withEntropy) SettleCaloricAndEntropy(F, Kind1, Value1, Value2, reproduced, st);
  if (Failed()) return;
  SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  if (Failed()) return;
  if (!reproduced && withEntropy) reproduced = SolveVapourHS(F, Kind1, Value1, Value2, st);
  // Values rounded to ten digits put a saturated state a few kelvin below
  // TCrit a hair outside the dome or off its exact mixture, where neither
  // the liquid's nor the vapour's Newton steps converge: the isentrope's
  // isobars still bracket it.
  if (!reproduced && withEntropy) {
    FluidStateRec along;
    if (SolveAlongIsentrope(F, Kind1, Value1, Value2, along) && Reproduces(F, Kind1, Value1, Kind2, Value2, along)) {
      st = along;
      reproduced = true;
    }
    ForgetFailure();
  }
  // Beside TCrit the polish can run a hair inside the dome, onto the
  // equation's single phase there, whose values the saturated state of that
  // volume misses in the seventh digit, and no other search finds the state
  // (Methanol's vapour 0.07 K below TCrit from h and s rounded to ten
  // digits): the state found before the polish stands where it gives the
  // values back.
  if (!reproduced && withEntropy && Reproduces(F, Kind1, Value1, Kind2, Value2, found)) {
    st = found;
    reproduced = true;
  }
  if (!reproduced) return Fail(Kind1 >= kPropEnthalpy ? kMsgInconsistentHS : kMsgStateNotConverged);
  if (Kind1 >= kPropEnthalpy && !SettleColdLiquid(F, Kind1, Value1, Kind2, Value2, st)) return;
  SettledState(F, Kind1, Value1, Kind2, Value2, st);
}
