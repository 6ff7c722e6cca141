#include "real_fluids/FluidDerived.h"

#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/SubstanceMessages.h"

FluidArgsScope::FluidArgsScope(TSubstanceObj& Fluid, PropertyIndicator Kind1, PropertyIndicator Kind2)
    : fluid_(Fluid), count_(Fluid.ArgCount), kinds_(Fluid.ArgKind) {
  Fluid.ArgCount = 2;
  Fluid.ArgKind = {Kind1, Kind2, 0};
}

FluidArgsScope::~FluidArgsScope() {
  fluid_.ArgCount = count_;
  fluid_.ArgKind = kinds_;
}

int32_t StateOnlyKind(const TSubstanceObj& Obj) {
  return Obj.ArgKind[0] == kPropIntEnergy || Obj.ArgKind[1] == kPropIntEnergy ? kPropEnthalpy : kPropIntEnergy;
}

bool RefuseTwoPhase(Extended x, const std::string& Name, int32_t Help) {
  if (!(x > kTwoPhaseLow && x < kTwoPhaseHigh)) return false;
  ErrParam[1] = Name;
  ErrParam[2] = FluidText(x, 4);
  if (Help > 0) HelpContextId = Help;
  ErrCode = kMsgTwoPhaseState;
  return true;
}

void RefuseTemperature(const TSubstanceObj& Fluid, const std::string& Range, Extended T) {
  ErrParam[1] = Range;
  ErrParam[2] = FluidText(T, 3) + " K";
  if (Fluid.HelpContext > 0) HelpContextId = Fluid.HelpContext;
  ErrCode = kMsgTemperatureOutOfRange;
}

bool SurfaceTensionTemperature(const THelmholtzFluid& Fluid, const TPropArgs& Args, Extended& T) {
  if (Fluid.ArgCount != 1 || Fluid.ArgKind[0] != kPropTemperature) {
    ErrParam[1] = "SurfaceTension";
    ErrCode = kMsgTemperatureOnly;
    return false;
  }
  if (Fluid.CheckOnly) return false;
  T = Args[0];
  UserToSIUnits(kPropTemperature, T);
  return true;
}

bool TransportState(THelmholtzFluid& Fluid, const std::string& Name, const TPropArgs& Args, Extended& T,
                    Extended& Rho, Extended& P) {
  if (Fluid.CheckOnly) return false;
  SolveFluidState(Fluid, Fluid.ArgCount, StateOnlyKind(Fluid), Fluid.ArgKind[0], Fluid.ArgKind[1], Args[0], Args[1]);
  if (Failed()) return false;
  if (RefuseTwoPhase(PropResults[6], Name, 0)) return false;
  T = PropResults[0];
  UserToSIUnits(kPropTemperature, T);
  Rho = 1 / PropResults[5];
  UserToSIUnits(kPropDensity, Rho);
  P = PropResults[1];
  UserToSIUnits(kPropPressure, P);
  return true;
}

bool TransportFrame(THelmholtzFluid& Fluid, const std::string& Name, int32_t Help, const TPropArgs& Args, Extended& T,
                    Extended& v, Extended& x) {
  if (Fluid.CheckOnly) return false;
  Fluid.SkipRangeCheck = 0;
  SolveFluidState(Fluid, Fluid.ArgCount, StateOnlyKind(Fluid), Fluid.ArgKind[0], Fluid.ArgKind[1], Args[0], Args[1]);
  if (Failed()) return false;
  x = PropResults[6];
  if (RefuseTwoPhase(x, Name, Help)) return false;
  T = PropResults[0];
  UserToSIUnits(kPropTemperature, T);
  v = PropResults[5];
  UserToSIUnits(kPropVolume, v);
  if (UnitSettings.MolarBasis != 0) v /= Fluid.FluidMolarMass;
  return true;
}

// The derivative by T at constant P of h (SpecHeat) or of ρ (VolExpCoef),
// in the user's units; PropResults ends as it began.
Extended THelmholtzFluid::TemperatureDerivative(bool Volumes, const TPropArgs& Args) {
  const std::string name = Volumes ? "VolExpCoef" : "SpecHeat";
  if (CheckOnly) return 1.0;
  SkipRangeCheck = 0;
  SolveFluidState(*this, ArgCount, StateOnlyKind(*this), ArgKind[0], ArgKind[1], Args[0], Args[1]);
  const auto saved = PropResults;
  if (Failed()) return kFailedProperty;
  const Extended x = PropResults[6];
  if (RefuseTwoPhase(x, name, Volumes ? kVolExpCoefHelp : kSpecHeatHelp)) return kFailedProperty;
  const Extended T = PropResults[0];
  Extended P = PropResults[1];
  // A saturated end state is taken just inside its own phase.
  if (x >= 0 && x <= kTwoPhaseLow) P *= 1.01L;
  if (x >= 0.99L && x <= 1) P *= 0.99L;
  Extended result = kFailedProperty;
  {
    FluidArgsScope scope(*this, kPropTemperature, kPropPressure);
    const auto at = [&](Extended t, Extended& q) {
      const TPropArgs args{t, P, 0};
      const Extended value = Volumes ? Volume(args) : Enthalpy(args);
      q = PropResults[6];
      return Volumes ? 1 / value : value;
    };
    Extended q1, q2;
    const Extended y1 = at(T, q1);
    Extended y2 = at(T - kDerivativeTStep, q2);
    const bool backward = q1 == q2;
    if (!backward) y2 = at(T + kDerivativeTStep, q2);
    if (!Failed()) {
      if (Volumes) {
        result = backward ? -(y1 - y2) / (y1 * kDerivativeTStep) : (y1 - y2) / (y1 * kDerivativeTStep);
      } else {
        result = backward ? (y1 - y2) / kDerivativeTStep : (y2 - y1) / kDerivativeTStep;
      }
    }
  }
  PropResults = saved;
  return result;
}

Extended THelmholtzFluid::SpecHeat(const TPropArgs& Args) { return TemperatureDerivative(false, Args); }

Extended THelmholtzFluid::VolExpCoef(const TPropArgs& Args) { return TemperatureDerivative(true, Args); }

Extended THelmholtzFluid::DensityOfUserVolume(Extended v) const {
  Extended rho = 1 / v;
  UserToSIUnits(kPropDensity, rho);
  if (UnitSettings.MolarBasis != 0) rho *= FluidMolarMass;
  return rho;
}

Extended THelmholtzFluid::SinglePhaseDensity(Extended T) {
  const Extended x = PropResults[6];
  if (x >= 0 && x <= kTwoPhaseLow) return LiquidEdgeDensity(T);
  if (x >= kTwoPhaseHigh && x <= 1) return VapourEdgeDensity(T);
  return DensityOfUserVolume(PropResults[5]);
}

// cv = −R τ² (α°_ττ + αʳ_ττ) at the state's own τ and δ. A difference of
// states solved at the state's volume would step across the saturation line
// for a liquid a little above its vapour pressure (cooling at constant volume
// soon leaves it) and return a two-phase mixture's slope. A saturated end
// state is taken where SpecHeat takes it, 1 % inside its own phase, so that
// cp/cv is that of one state.
Extended THelmholtzFluid::Cv(const TPropArgs&) {
  SkipRangeCheck = 0;
  if (CheckOnly || Failed()) return kFailedProperty;
  const Extended x = PropResults[6];
  if (RefuseTwoPhase(x, "IsentropicIndex", kSpecHeatHelp)) return kFailedProperty;
  Extended T = PropResults[0];
  Extended rho = DensityOfUserVolume(PropResults[5]);
  const bool liquidEnd = x >= 0 && x <= kTwoPhaseLow, vapourEnd = x >= kTwoPhaseHigh && x <= 1;
  if (liquidEnd || vapourEnd) {
    const auto saved = PropResults;
    {
      FluidArgsScope scope(*this, kPropTemperature, kPropPressure);
      rho = DensityOfUserVolume(Volume(TPropArgs{T, PropResults[1] * (liquidEnd ? 1.01L : 0.99L), 0}));
    }
    PropResults = saved;
    if (Failed()) return kFailedProperty;
  }
  UserToSIUnits(kPropTemperature, T);
  const Extended tau = TCrit / T, delta = rho * VCrit;
  Extended tt;
  HelmholtzDerivsRec ideal, residual;
  if (AnalyticDerivs(tau, delta, kWantTT, ideal, residual)) {
    tt = ideal.tt + residual.tt;
  } else {
    // A central difference of the fluid's own τ-derivatives at fixed δ; the
    // step stays well above the noise of those that are differences too.
    const Extended h = 1e-4L * tau;
    const HelmholtzStateRec hi = HelmholtzAt(tau + h, delta), lo = HelmholtzAt(tau - h, delta);
    tt = ((hi.a0Tau + hi.arTau) - (lo.a0Tau + lo.arTau)) / (2 * h);
  }
  // In the units SpecHeat's cp comes in, energy per mass over the size of
  // the user's degree, so that cp/cv is the same number in every unit system
  // (the entropy unit's factor is not quite the enthalpy's over 1.8).
  Extended cv = -GasR() * tau * tau * tt;
  SIToUserUnits(kPropEnthalpy, cv);
  cv /= InUserUnits(kPropTemperature, T + 1) - InUserUnits(kPropTemperature, T);
  if (UnitSettings.MolarBasis != 0) cv *= FluidMolarMass;
  return cv;
}

Extended THelmholtzFluid::IsentropicIndex(const TPropArgs& Args) {
  if (CheckOnly) return kFailedProperty;
  const Extended cp = SpecHeat(Args);
  ErrParam[1] = "IsentropicIndex";
  if (Failed()) return kFailedProperty;
  const Extended cv = CvAfterSpecHeat(Args);
  if (Failed()) return kFailedProperty;
  return cp / cv;
}

Extended THelmholtzFluid::Prandtl(const TPropArgs& Args) {
  ErrParam[1] = "Prandtl";
  if (CheckOnly) return kFailedProperty;
  if (ArgCount != 2) {
    ErrCode = kMsgNeedsTandP;
    return kFailedProperty;
  }
  const Extended mu = Viscosity(Args);
  if (Failed()) return kFailedProperty;
  Extended cp = SpecHeat(Args);
  if (Failed()) return kFailedProperty;
  Extended k = Conductivity(Args);
  if (Failed()) return kFailedProperty;
  // cp is per kJ, so k goes from W to kW; on the molar basis cp is per kmol.
  if (UnitSettings.UnitSystem == kUnitSystemSI) k /= 1000;
  if (UnitSettings.MolarBasis != 0) cp /= FluidMolarMass;
  return mu * cp / k;
}

Extended THelmholtzFluid::SurfaceTension(const TPropArgs& Args) {
  if (SigmaTLow < 0) {
    ErrParam[1] = "Surface tension";
    ErrCode = kMsgDataNotAvailable;
    return kFailedProperty;
  }
  Extended T;
  if (!SurfaceTensionTemperature(*this, Args, T)) return kFailedProperty;
  if (!(T >= SigmaTLow && T <= SigmaTHigh)) {
    RefuseTemperature(*this, FluidText(SigmaTLow, 3) + " K < T < " + FluidText(SigmaTHigh, 3) + " K", T);
    return kFailedProperty;
  }
  Extended sigma = 0;
  for (size_t i = 0; i < 3; ++i) sigma += SigmaCoef[i] * RaisePower(1 - T / TCrit, SigmaExp[i]);
  SIToUserUnits(kPropSurfaceTension, sigma);
  return sigma;
}
