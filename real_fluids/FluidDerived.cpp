#include "real_fluids/FluidDerived.h"

#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/PropertyConventions.h"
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

void RefuseTemperature(const TSubstanceObj& Fluid, const RangeTextRec& Texts) {
  ErrParam[1] = Texts.Range;
  ErrParam[2] = Texts.Value + " K";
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

// cp and β of the state of the arguments from the equation's derivatives at
// the state's own density; a saturated end state is its phase at the
// saturated density. Differences of h or ρ along the isobar stepped a
// thousandth of a degree to one side: near TCrit, where cp climbs steeply,
// that was a few parts in a thousand off (Helium's 1.7 %), and a saturated
// vapour taken at 0.99 of its pressure was a per cent from its own cp.
Extended THelmholtzFluid::IsobaricDerivative(bool Volumes, const TPropArgs& Args) {
  if (CheckOnly) return 1.0;
  SkipRangeCheck = 0;
  SolveFluidState(*this, ArgCount, StateOnlyKind(*this), ArgKind[0], ArgKind[1], Args[0], Args[1]);
  if (Failed()) return kFailedProperty;
  if (RefuseTwoPhase(PropResults[6], Volumes ? "VolExpCoef" : "SpecHeat", Volumes ? kVolExpCoefHelp : kSpecHeatHelp)) {
    return kFailedProperty;
  }
  const auto saved = PropResults;
  Extended T = PropResults[0];
  UserToSIUnits(kPropTemperature, T);
  const Extended rho = SinglePhaseDensity(T);
  PropResults = saved;
  if (Failed()) return kFailedProperty;
  const HeatCapacitiesRec c = HeatCapacitiesOfState(T, rho);
  return Volumes ? c.beta / UserDegree(T) : UserHeatCapacity(c.cp, T);
}

Extended THelmholtzFluid::SpecHeat(const TPropArgs& Args) { return IsobaricDerivative(false, Args); }

Extended THelmholtzFluid::VolExpCoef(const TPropArgs& Args) { return IsobaricDerivative(true, Args); }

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

// cv  = −R τ² (α°_ττ + αʳ_ττ)
// cp  = cv + R (1 + δαʳ_δ − δτ αʳ_δτ)² / (1 + 2δαʳ_δ + δ² αʳ_δδ)
//     = cv + T (∂P/∂T)_ρ² / (ρ² (∂P/∂ρ)_T)
// β   = (1 + δαʳ_δ − δτ αʳ_δτ) / (T (1 + 2δαʳ_δ + δ² αʳ_δδ))
THelmholtzFluid::HeatCapacitiesRec THelmholtzFluid::HeatCapacities(Extended T, Extended Rho) {
  const Extended tau = TCrit / T, delta = Rho * VCrit;
  constexpr uint32_t want = kWantD | kWantDD | kWantTT | kWantDT;
  HelmholtzDerivsRec ideal, residual;
  if (!AnalyticDerivs(tau, delta, want, ideal, residual)) {
    // The ideal part by a central difference of its τ-derivative at fixed
    // δ, the step well above the noise of a derivative that is a
    // difference too; the residual part from its terms where the fluid has
    // them, else by differences of its slots.
    const Extended h = 1e-4L * tau, hd = 1e-4L * delta;
    ideal.tt = (DAlpha0DTau(tau + h, delta) - DAlpha0DTau(tau - h, delta)) / (2 * h);
    if (!ResidualOfTerms(tau, delta, want, residual)) {
      residual.d = DAlphaRDDelta(tau, delta);
      residual.dd = (DAlphaRDDelta(tau, delta + hd) - DAlphaRDDelta(tau, delta - hd)) / (2 * hd);
      residual.dt = (DAlphaRDDelta(tau + h, delta) - DAlphaRDDelta(tau - h, delta)) / (2 * h);
      residual.tt = (DAlphaRDTau(tau + h, delta) - DAlphaRDTau(tau - h, delta)) / (2 * h);
    }
  }
  const Extended R = GasR();
  const Extended num = 1 + delta * residual.d - delta * tau * residual.dt;
  const Extended den = 1 + 2 * delta * residual.d + delta * delta * residual.dd;
  HeatCapacitiesRec c;
  c.cv = -R * tau * tau * (ideal.tt + residual.tt);
  c.cp = c.cv + R * num * num / den;
  c.beta = num / (T * den);
  c.unstable = (c.cv > 0 ? 0 : kCvNotPositive) | (den > 0 ? 0 : kSlopeNotPositive);
  return c;
}

// A saturated end is its phase at the saturated density, which near TCrit,
// where the ancillaries' dome stands in for the equation's, may be no
// stable phase of the equation: the state's own solve does not see it.
THelmholtzFluid::HeatCapacitiesRec THelmholtzFluid::HeatCapacitiesOfState(Extended T, Extended Rho) {
  const HeatCapacitiesRec c = HeatCapacities(T, Rho);
  if (c.unstable != 0) WarnUnstableState(*this, c.unstable, PropResults[0], PropResults[1]);
  return c;
}

Extended THelmholtzFluid::UserDegree(Extended T) const {
  return InUserUnits(kPropTemperature, T + 1) - InUserUnits(kPropTemperature, T);
}

// In the units of energy per mass (or mole) over the size of the user's
// degree, for cp and cv alike, so that cp/cv is the same number in every
// unit system (the entropy unit's factor is not quite the enthalpy's over
// 1.8).
Extended THelmholtzFluid::UserHeatCapacity(Extended C, Extended T) const {
  SIToUserUnits(kPropEnthalpy, C);
  C /= UserDegree(T);
  if (UnitSettings.MolarBasis != 0) C *= FluidMolarMass;
  return C;
}

// cv at the state's own τ and δ. A difference of states solved at the
// state's volume would step across the saturation line for a liquid a
// little above its vapour pressure (cooling at constant volume soon leaves
// it) and return a two-phase mixture's slope. A saturated end state is its
// phase at the saturated density, as SpecHeat takes it, so that cp/cv is
// that of one state.
Extended THelmholtzFluid::Cv(const TPropArgs&) {
  SkipRangeCheck = 0;
  if (CheckOnly || Failed()) return kFailedProperty;
  if (RefuseTwoPhase(PropResults[6], "IsentropicIndex", kSpecHeatHelp)) return kFailedProperty;
  const auto saved = PropResults;
  Extended T = PropResults[0];
  UserToSIUnits(kPropTemperature, T);
  const Extended rho = SinglePhaseDensity(T);
  PropResults = saved;
  if (Failed()) return kFailedProperty;
  return UserHeatCapacity(HeatCapacitiesOfState(T, rho).cv, T);
}

Extended THelmholtzFluid::IsentropicIndex(const TPropArgs& Args) {
  if (CheckOnly) return kFailedProperty;
  const Extended cp = SpecHeat(Args);
  NameTwoPhaseRefusal("IsentropicIndex");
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
    RefuseTemperature(*this, RangeTexts(SigmaTLow, " K < T < ", SigmaTHigh, " K", T));
    return kFailedProperty;
  }
  Extended sigma = 0;
  for (size_t i = 0; i < 3; ++i) sigma += SigmaCoef[i] * RaisePower(1 - T / TCrit, SigmaExp[i]);
  SIToUserUnits(kPropSurfaceTension, sigma);
  return sigma;
}
