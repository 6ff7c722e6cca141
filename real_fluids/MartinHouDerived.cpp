// cp, cv, the isentropic index and the expansion coefficient of the Martin-Hou
// fluids as temperature differences of their own state operations, in the
// user's units. Each restores the arguments and the state cache, so the cache
// again holds the caller's state when it returns.
#include <cmath>

#include "foundation/UnitConversion.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr Extended kCvStep = 0.01L;

// The relative step off the saturation pressure that puts a saturated state
// into the phase it names, small enough that the phase's cp and expansion
// coefficient are its own at that pressure.
constexpr Extended kBesideSaturation = 1e-7L;

// The state cache as the caller had it, restored when the scope ends; the
// arguments come back through a FluidArgsScope.
class CallerCacheScope {
 public:
  CallerCacheScope() : cache_(MHStateCache), last_(MHLastFluid) {}
  ~CallerCacheScope() {
    MHStateCache = cache_;
    MHLastFluid = last_;
  }
  CallerCacheScope(const CallerCacheScope&) = delete;
  CallerCacheScope& operator=(const CallerCacheScope&) = delete;

 private:
  decltype(MHStateCache) cache_;
  int32_t last_;
};

// The side of the saturation temperature a saturated end's phase lies on
// along its isobar: -1 for the liquid (up to quality LiquidEnd), +1 for the
// vapour (from 0.999), 0 for any other state.
int SaturatedSide(Extended x, Extended LiquidEnd) {
  if (x >= 0 && x <= LiquidEnd) return -1;
  return x >= 0.999L && x <= 1 ? 1 : 0;
}

// A quality normalised for comparing phase regions.
Extended RegionOf(Extended x) { return x < 1e-6L ? kMHLiquid : x; }

// Heat Capacity (What names it) of the state at T and P (the user's units),
// given back with a warning where it is not positive: near the critical point
// the fitted saturated liquid's u can fall with T (R404A's in its last
// millikelvin, R407C's from 9 K below TCrit) and the equation of state's u
// with T along a dense isochore (R410A's just above TCrit), where no stable
// phase has such a value.
Extended WarnedUnlessPositive(int32_t SubstanceCode, Extended Capacity, Extended T, Extended P, const char* What) {
  if (ErrCode > 0 || Capacity > 0) return Capacity;
  UserToSIUnits(kPropTemperature, T);
  UserToSIUnits(kPropPressure, P);
  WarnNoStablePhase(SubstanceTable[SubstanceCode].Name, T, P, What);
  return Capacity;
}

}  // namespace

Extended TMartinHouFluid::SpecHeat(const TPropArgs& Args) {
  if (CheckOnly) {
    Solve(Args, StateOnlyKind(*this), true);
    return 1;
  }
  Solve(Args, StateOnlyKind(*this), false);
  if (ErrCode > 0) return kFailedProperty;
  const Extended x = MHStateCache[6];
  if (RefuseTwoPhase(x, "SpecHeat", kSpecHeatHelp)) return kFailedProperty;
  CallerCacheScope cache;
  const Extended T0 = MHStateCache[0], P = MHStateCache[1];
  // A saturated state moves just into the phase it names.
  const int side = SaturatedSide(x, 0.01L);
  const Extended P0 = P * (1 - side * kBesideSaturation);
  FluidArgsScope args(*this, kPropTemperature, kPropPressure);
  const Extended cp = IsobaricDifference(T0, P0, side, [this](const TPropArgs& at) { return Enthalpy(at); });
  return WarnedUnlessPositive(SubstanceCode, cp, T0, P, "cp <= 0");
}

// The derivative by T along the isobar P0 of Value (which leaves the state's
// quality in the cache): central where both points lie in one phase, for a
// one-sided step is off by half the step times cp's own slope, a few parts
// in 1e4 in a liquid near TCrit; one-sided into the state's own phase where
// the step meets the saturation line, over two steps so that its error too is
// of the step squared. A saturated end is such a state, and is taken on its
// own side at once: a vapour's step below it would meet the liquid, whose
// estimate warns of a state the user never asked for.
template <typename ValueFn>
Extended TMartinHouFluid::IsobaricDifference(Extended T0, Extended P0, int Side, ValueFn Value) {
  constexpr Extended step = kDerivativeTStep;
  TPropArgs at{T0, P0, 0};
  if (Side != 0) {
    const Extended value = Value(at);
    at[0] = T0 + Side * step;
    const Extended near = Value(at);
    at[0] = T0 + 2 * Side * step;
    const Extended far = Value(at);
    return Side * (4 * near - 3 * value - far) / (2 * step);
  }
  at[0] = T0 - step;
  const Extended below = Value(at), xBelow = MHStateCache[6];
  at[0] = T0 + step;
  const Extended above = Value(at), xAbove = MHStateCache[6];
  if (xBelow == xAbove) return (above - below) / (2 * step);
  at[0] = T0;
  const Extended value = Value(at);
  const bool backward = MHStateCache[6] == xBelow;
  at[0] = backward ? T0 - 2 * step : T0 + 2 * step;
  const Extended far = Value(at);
  return backward ? (3 * value - 4 * below + far) / (2 * step) : (4 * above - 3 * value - far) / (2 * step);
}

Extended TMartinHouFluid::Cv(const TPropArgs& Args) {
  if (ErrCode > 0) return kFailedProperty;
  const Extended T = MHStateCache[0], P = MHStateCache[1];
  return WarnedUnlessPositive(SubstanceCode, CvOfState(Args), T, P, "cv <= 0");
}

Extended TMartinHouFluid::CvOfState(const TPropArgs&) {
  CallerCacheScope cache;
  const Extended T0 = MHStateCache[0], u0 = MHStateCache[3], v0 = MHStateCache[5];
  const Extended x0 = RegionOf(MHStateCache[6]);
  // The compressed liquid is taken as incompressible: its u is the saturated
  // liquid's of its temperature at every pressure, so its cv, and that of a
  // saturated liquid (or a mixture of a quality too small to tell from it),
  // is the slope of that u along the saturated-liquid line. A step at the
  // state's own volume would ask for a liquid denser than the saturated one,
  // which the model has not.
  if (x0 == kMHLiquid || x0 < kTwoPhaseLow) {
    FluidArgsScope args(*this, kPropTemperature, kPropQuality);
    const bool central = T0 + kCvStep < T_crit();
    TPropArgs at{T0 - kCvStep, 0, 0};
    const Extended below = IntEnergy(at);
    if (ErrCode > 0) return kFailedProperty;
    at[0] = central ? T0 + kCvStep : T0;
    const Extended above = IntEnergy(at);
    if (ErrCode > 0) return kFailedProperty;
    return (above - below) / (central ? 2 * kCvStep : kCvStep);
  }
  FluidArgsScope args(*this, kPropTemperature, kPropVolume);
  TPropArgs at{T0 - kCvStep, v0, 0};
  const Extended u1 = IntEnergy(at);
  if (ErrCode > 0) return kFailedProperty;
  if (RegionOf(MHStateCache[6]) == x0) return (u0 - u1) / kCvStep;
  at[0] = T0 + kCvStep;
  const Extended u2 = IntEnergy(at);
  if (ErrCode > 0) return kFailedProperty;
  return (u2 - u0) / kCvStep;
}

Extended TMartinHouFluid::IsentropicIndex(const TPropArgs& Args) {
  const Extended cp = SpecHeat(Args);
  NameTwoPhaseRefusal("IsentropicIndex");
  if (ErrCode > 0) return kFailedProperty;
  if (CheckOnly) return 1;
  const Extended cv = Cv(Args);
  if (ErrCode > 0) return kFailedProperty;
  return cp / cv;
}

Extended TMartinHouFluid::VolExpCoef(const TPropArgs& Args) {
  if (CheckOnly) {
    Solve(Args, StateOnlyKind(*this), true);
    return 1;
  }
  Solve(Args, StateOnlyKind(*this), false);
  if (ErrCode > 0) return kFailedProperty;
  CallerCacheScope cache;
  const Extended x = MHStateCache[6];
  if (RefuseTwoPhase(x, "VolExpCoef", kVolExpCoefHelp)) return kFailedProperty;
  const Extended T0 = MHStateCache[0];
  Extended P0 = MHStateCache[1];
  // As for cp, a saturated state moves just into the phase it names: 1 %
  // off its pressure a saturated vapour's β was a per cent off its own.
  const int side = SaturatedSide(x, 0.001L);
  P0 *= 1 - side * kBesideSaturation;
  FluidArgsScope args(*this, kPropTemperature, kPropPressure);
  // β = d(ln v)/dT at constant P.
  return IsobaricDifference(T0, P0, side, [this](const TPropArgs& at) { return std::log(Volume(at)); });
}
