// Viscosity, conductivity, Prandtl number and surface tension of the
// Martin-Hou fluids: dilute-gas and liquid correlations in T with the banded
// dense-gas corrections for the single fluids, polynomials in T and ρ for the
// blends.
#include <cmath>
#include <string>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kAtmInPsia = 14.697L;

// Elements of the transport block: the vapour correlation starts with its
// form, the liquid one with its lower temperature.
constexpr int32_t kViscVap = 66, kViscLiq = 73, kCondVap = 82, kCondLiq = 89;

void RefuseNoData(const TSubstanceObj& Fluid, const char* Name) {
  ErrParam[1] = Name;
  if (Fluid.HelpContext > 0) HelpContextId = Fluid.HelpContext;
  ErrCode = kMsgDataNotAvailable;
}

void RefuseRange(const TSubstanceObj& Fluid, Extended TMin, Extended TMax, Extended T) {
  RefuseTemperature(Fluid, RangeTexts(TMin, " < T [K] < ", TMax, "", T));
}

// The dilute-gas correlation at T in K (factor 1e-12 for viscosity); 1.0
// after its message.
Extended VapourCorrelation(const TMartinHouFluid& Fluid, const char* Name, int32_t first, Extended factor,
                           Extended T) {
  const MHCoefRecord& rec = *Fluid.CoefRecord;
  const Extended TMin = rec[first + 1], TMax = rec[first + 2];
  if (TMin < 0) {
    RefuseNoData(Fluid, Name);
  } else if (T < TMin || T > TMax) {
    RefuseRange(Fluid, TMin, TMax, T);
  }
  if (ErrCode > 0) return 1;
  const Extended c1 = rec[first + 3], c2 = rec[first + 4], c3 = rec[first + 5], c4 = rec[first + 6];
  switch (std::lround(rec[first])) {
    case 1: return std::sqrt(T) * factor / (c1 + c2 / T + c3 / (T * T));
    case 2: return (c1 + c2 * T + c3 * T * T + c4 * T * T * T) * factor;
    default: return 1;
  }
}

// The liquid cubic at T in K (factor 1e-6 for viscosity); 1.0 after its
// message.
Extended LiquidCorrelation(const TMartinHouFluid& Fluid, const char* Name, int32_t first, Extended factor,
                           Extended T) {
  const MHCoefRecord& rec = *Fluid.CoefRecord;
  const Extended TMin = rec[first], TMax = rec[first + 1];
  if (T >= TMin && T <= TMax) {
    return (rec[first + 2] + rec[first + 3] * T + rec[first + 4] * T * T + rec[first + 5] * T * T * T) * factor;
  }
  if (TMin < 0) {
    RefuseNoData(Fluid, Name);
  } else {
    RefuseRange(Fluid, TMin, TMax, T);
  }
  return 1;
}

// μ in Pa·s at T (R), P and v (psia, ft^3/lbm) by the dense-gas bands.
Extended DenseViscosity(const TMartinHouFluid& Fluid, Extended T, Extended P, Extended v, Extended Psat) {
  if (Psat >= 0 && P >= Psat) return LiquidCorrelation(Fluid, "Viscosity", kViscLiq, 1e-6L, T / 1.8L);
  const Extended dilute = VapourCorrelation(Fluid, "Viscosity", kViscVap, 1e-12L, T / 1.8L) * 1e7L;
  const Extended rhoR = MHCoef(kMHVCrit) / v;
  const Extended xi = RaisePower(MHCoef(kMHTCrit) / 1.8L, 1.0L / 6) /
                      (SafeSqrt(Fluid.FluidMolarMass) * RaisePower(MHCoef(kMHPCrit) / kAtmInPsia, 2.0L / 3));
  Extended mu = dilute;
  if (rhoR <= 0.1L) {
    mu += 1.656L * RaisePower(rhoR, 1.111L) / xi;
  } else if (rhoR <= 0.9L) {
    mu += 0.0607L * RaisePower(9.045L * rhoR + 0.63L, 1.739L) / xi;
  } else if (rhoR <= 2.2L) {
    mu += std::pow(10.0L, 4 - std::pow(10.0L, 0.6439L - 0.1005L * rhoR)) / xi;
  } else if (rhoR < 2.6L) {
    const Extended cube = rhoR * rhoR * rhoR - 10.65L;
    mu += std::pow(10.0L, 4 - std::pow(10.0L, 0.6439L - 0.1005L * rhoR - 0.000475L * cube * cube)) / xi;
  } else if (rhoR > 2.6L && ErrCode <= 0) {
    ErrParam[1] = "reduced density < 2.6";
    ErrCode = kMsgPressureRange;
  }
  return mu / 1e7L;
}

// λ in W/(m·K) at T (R), P and v (psia, ft^3/lbm) by the dense-gas bands.
Extended DenseConductivity(const TMartinHouFluid& Fluid, Extended T, Extended P, Extended v, Extended Psat) {
  if (Psat >= 0 && P > Psat) return LiquidCorrelation(Fluid, "Conductivity", kCondLiq, 1, T / 1.8L);
  const Extended dilute = VapourCorrelation(Fluid, "Conductivity", kCondVap, 1, T / 1.8L);
  const Extended Tc = MHCoef(kMHTCrit), Pc = MHCoef(kMHPCrit), vc = MHCoef(kMHVCrit);
  const Extended rhoR = vc / v;
  const Extended Zc = Pc * vc / (MHCoef(kMHGasConstR) * Tc);
  const Extended G = RaisePower(Tc / 1.8L, 1.0L / 6) * IntPower(5, Zc) * SafeSqrt(Fluid.FluidMolarMass) /
                     RaisePower(Pc / kAtmInPsia, 2.0L / 3);
  if (rhoR <= 0.5L) return dilute + 5.8576e-5L * (std::exp(0.535L * rhoR) - 1) / G;
  if (rhoR <= 2.0L) return dilute + 5.48104e-5L * (std::exp(0.67L * rhoR) - 1.069L) / G;
  if (rhoR <= 2.8L) return dilute + 1.2451584e-5L * (std::exp(1.155L * rhoR) + 2.016L) / G;
  if (ErrCode <= 0) ErrCode = kMsgConductivityPressure;
  return kFailedProperty;
}

}  // namespace

Extended TMartinHouFluid::DenseTransport(const TPropArgs& Args, bool Viscosity) {
  const char* name = Viscosity ? "Viscosity" : "Conductivity";
  if (!SelectFluid() || CheckOnly) return kFailedProperty;
  Solve(Args, StateOnlyKind(*this), false);
  if (ErrCode > 0) return kFailedProperty;
  const Extended x = MHStateCache[6];
  if (RefuseTwoPhase(x, name, Viscosity ? kViscosityHelp : 0)) return kFailedProperty;
  Extended T = MHStateCache[0], P = MHStateCache[1], v = MHStateCache[5];
  // A saturated state takes the side its quality names.
  if (x <= kTwoPhaseLow) P += 0.001L;
  if (x >= kTwoPhaseHigh) P -= 0.001L;
  UserToEnglishUnits(kPropTemperature, T, FluidMolarMass);
  UserToEnglishUnits(kPropPressure, P, FluidMolarMass);
  UserToEnglishUnits(kPropVolume, v, FluidMolarMass);
  SolveMHState(SubstanceCode, false, GlideFlag != 0, FluidMolarMass, 2,
               Viscosity ? kMHTransportRequest : kMHTransportRequest + 1, kPropTemperature, kPropPressure, T, P);
  const Extended Psat = T < MHCoef(kMHTCrit) ? MHSatPressure(T) : -1;
  if (GlideFlag == 1 && Psat > P && P > MHSatPressure2(T)) {
    ErrCode = kMsgTwoPhaseTransport;
    return kFailedProperty;
  }
  Extended result = Viscosity ? DenseViscosity(*this, T, P, v, Psat) : DenseConductivity(*this, T, P, v, Psat);
  EnglishToUserUnits(Viscosity ? kPropViscosity : kPropConductivity, result, FluidMolarMass);
  return result;
}

Extended TMartinHouFluid::Viscosity(const TPropArgs& Args) { return DenseTransport(Args, true); }
Extended TMartinHouFluid::Conductivity(const TPropArgs& Args) { return DenseTransport(Args, false); }

Extended TMartinHouBlend::BlendTransport(const TPropArgs& Args, bool Viscosity) {
  if (!SelectFluid() || CheckOnly) return kFailedProperty;
  Solve(Args, StateOnlyKind(*this), false);
  if (ErrCode > 0) return kFailedProperty;
  if (RefuseTwoPhase(MHStateCache[6], Viscosity ? "Viscosity" : "Conductivity", Viscosity ? kViscosityHelp : 0)) {
    return kFailedProperty;
  }
  Extended T = MHStateCache[0], rho = 1 / MHStateCache[5];
  UserToSIUnits(kPropTemperature, T);
  UserToSIUnits(kPropDensity, rho);
  if (UnitSettings.MolarBasis != 0) rho *= FluidMolarMass;
  Extended result = 0;
  if (Viscosity) {
    result = BlendViscA[0] + BlendViscA[1] * T + BlendViscA[2] * T * T;
    for (int32_t i = 1; i <= 6; ++i) result += BlendViscB[i] * IntPower(i, rho);
    result /= 1e6L;
  } else {
    const Extended rhoR = rho / BlendRhoRef;
    result = BlendCondA[0] + BlendCondA[1] * T;
    for (int32_t i = 1; i <= 4; ++i) result += BlendCondB[i] * IntPower(i, rhoR);
    result /= 1000;
  }
  SIToUserUnits(Viscosity ? kPropViscosity : kPropConductivity, result);
  return result;
}

Extended TMartinHouBlend::Viscosity(const TPropArgs& Args) { return BlendTransport(Args, true); }
Extended TMartinHouBlend::Conductivity(const TPropArgs& Args) { return BlendTransport(Args, false); }

Extended TMartinHouFluid::Prandtl(const TPropArgs& Args) {
  ErrParam[1] = "Prandtl";
  if (CheckOnly) return kFailedProperty;
  const Extended mu = Viscosity(Args);
  if (ErrCode > 0) return kFailedProperty;
  Extended cp = SpecHeat(Args);
  if (ErrCode > 0) return kFailedProperty;
  Extended k = Conductivity(Args);
  if (ErrCode > 0) return kFailedProperty;
  if (!EnglishUnits()) k /= 1000;
  if (UnitSettings.MolarBasis != 0) cp /= FluidMolarMass;
  return mu * cp / k;
}

Extended TMartinHouFluid::SurfaceTension(const TPropArgs& Args) {
  if (SigmaTLow < 0) {
    RefuseNoData(*this, "Surface tension");
    return kFailedProperty;
  }
  if (ArgCount != 1 || ArgKind[0] != kPropTemperature) {
    ErrParam[1] = "SurfaceTension";
    ErrCode = kMsgTemperatureOnly;
    return kFailedProperty;
  }
  if (CheckOnly || CoefRecord == nullptr) return kFailedProperty;
  Extended T = Args[0];
  UserToSIUnits(kPropTemperature, T);
  if (T < SigmaTLow || T > SigmaTHigh) {
    RefuseTemperature(*this, RangeTexts(SigmaTLow, " K < T < ", SigmaTHigh, " K", T));
    return kFailedProperty;
  }
  Extended sigma = SigmaCoef * RaisePower(1 - T / ((*CoefRecord)[kMHTCrit] / 1.8L), SigmaExp);
  SIToUserUnits(kPropSurfaceTension, sigma);
  return sigma;
}
