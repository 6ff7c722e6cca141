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
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kCvStep = 0.01L;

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
  std::array<Extended, 10> cache_;
  int32_t last_;
};

// A quality normalised for comparing phase regions.
Extended RegionOf(Extended x) { return x < 1e-6L ? kMHLiquid : x; }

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
  const Extended T0 = MHStateCache[0];
  Extended P0 = MHStateCache[1];
  // A saturated state moves just into the phase it names.
  if (x >= 0 && x <= 0.01L) P0 *= 1.0001L;
  if (x >= 0.999L && x <= 1) P0 *= 0.9999L;
  FluidArgsScope args(*this, kPropTemperature, kPropPressure);
  TPropArgs at{T0, P0, 0};
  const Extended h1 = Enthalpy(at), x1 = Quality(at);
  at[0] = T0 - kDerivativeTStep;
  const Extended h2 = Enthalpy(at), x2 = Quality(at);
  if (x1 == x2) return (h1 - h2) / kDerivativeTStep;
  at[0] = T0 + kDerivativeTStep;
  return (Enthalpy(at) - h1) / kDerivativeTStep;
}

Extended TMartinHouFluid::Cv(const TPropArgs&) {
  if (ErrCode > 0) return kFailedProperty;
  CallerCacheScope cache;
  const Extended T0 = MHStateCache[0], u0 = MHStateCache[3], v0 = MHStateCache[5];
  const Extended x0 = RegionOf(MHStateCache[6]);
  const bool saturated = std::fabs(x0) < 0.001L;
  FluidArgsScope args(*this, kPropTemperature, saturated ? kPropQuality : kPropVolume);
  TPropArgs at{T0 - kCvStep, saturated ? 0 : v0, 0};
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
  ErrParam[1] = "IsentropicIndex";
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
  if (x >= 0 && x <= 0.001L) P0 *= 1.01L;
  if (x >= 0.999L && x <= 1) P0 *= 0.99L;
  FluidArgsScope args(*this, kPropTemperature, kPropPressure);
  TPropArgs at{T0, P0, 0};
  const Extended rho1 = 1 / Volume(at), x1 = MHStateCache[6];
  at[0] = T0 - kDerivativeTStep;
  const Extended rho2 = 1 / Volume(at), x2 = MHStateCache[6];
  if (x1 == x2) return -(rho1 - rho2) / (rho1 * kDerivativeTStep);
  at[0] = T0 + kDerivativeTStep;
  const Extended rho3 = 1 / Volume(at);
  return (rho1 - rho3) / (rho1 * kDerivativeTStep);
}
