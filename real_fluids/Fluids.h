// The fluids whose whole definition is data: constants, term tables of the
// reduced Helmholtz energy, ancillary functions and the transport family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/MathGuards.h"
#include "real_fluids/HelmholtzFluid.h"
#include "real_fluids/HelmholtzTerms.h"
#include "real_fluids/TransportData.h"

struct FluidConstantsRec {
  int32_t fluidKey;
  Extended plotTLow, plotTHigh;
  Extended sigmaTLow, sigmaTHigh, sigmaCoef[3], sigmaExp[3];
  Extended gasConstant, tCrit, pCrit, vCrit, molarMass, tMin, tMax, pMax;
};

// An ideal gas given by cp° (kJ/kg-K), a polynomial in T or in τ = TCrit/T,
// and its enthalpy h0 (kJ/kmol) and entropy s0 (kJ/kmol-K) at T0 and P0.
struct HeatCapacityIdealRec {
  bool inTau;
  Extended T0, P0, h0, s0;
  int32_t count;
  Extended c[5];
};

Extended IdealFromHeatCapacity(const THelmholtzFluid& Fluid, const HeatCapacityIdealRec& Ideal, Extended Tau,
                               Extended Delta);

// Σ a_i x^k_i of an ancillary fit (RaisePower: 0 for x ≤ 0).
template <size_t N>
Extended PowerSeries(const Extended (&a)[N], const Extended (&k)[N], Extended x) {
  Extended sum = 0;
  for (size_t i = 0; i < N; ++i) sum += a[i] * RaisePower(x, k[i]);
  return sum;
}

// The fitted coefficients of the triple-point-anchored ancillaries.
struct TriplePointFitRec {
  const Extended (&psatCoef)[5];
  Extended psatExp, vaporDensityExp;
  const Extended (&vaporDensityCoef)[6];
  const Extended (&liquidDensityCoef)[7];
};

Extended TriplePointSatPressure(const THelmholtzFluid& Fluid, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                Extended T);
Extended TriplePointSatVaporDensity(const THelmholtzFluid& Fluid, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                    Extended T);
Extended TriplePointSatLiquidDensity(const THelmholtzFluid& Fluid, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                     Extended T);

// The three as ancillaries of a fluid whose constants are C and Fit.
template <const FamilyCRec& C, const TriplePointFitRec& Fit>
Extended TriplePointPsat(THelmholtzFluid& Fluid, Extended T) {
  return TriplePointSatPressure(Fluid, C, Fit, T);
}
template <const FamilyCRec& C, const TriplePointFitRec& Fit>
Extended TriplePointLiquid(THelmholtzFluid& Fluid, Extended T) {
  return TriplePointSatLiquidDensity(Fluid, C, Fit, T);
}
template <const FamilyCRec& C, const TriplePointFitRec& Fit>
Extended TriplePointVapour(THelmholtzFluid& Fluid, Extended T) {
  return TriplePointSatVaporDensity(Fluid, C, Fit, T);
}

using AncillaryFn = Extended (*)(THelmholtzFluid& Fluid, Extended T);

// The residual part and its first derivatives through one entry: selector 0
// αʳ, 1 ∂αʳ/∂τ, 2 ∂αʳ/∂δ, any other 0.
using AlphaRSelectFn = Extended (*)(int32_t Selector, Extended Tau, Extended Delta);

enum class FluidTransport { FamilyA, Argon, CarbonDioxide, FamilyC, FamilyB, Methanol, R23 };

struct FluidDefRec {
  FluidConstantsRec constants;
  const IdealPartRec* ideal;
  ResidualTableRec residual;
  // The residual derivatives are central differences (the fluid has none of
  // its own).
  bool numericResidualDerivs;
  AncillaryFn satPressure, satLiquidDensity, satVaporDensity;
  FluidTransport transport;
  const FamilyARec* familyA;
  const FamilyCRec* familyC;
  const FamilyBRec* familyB = nullptr;
  // Set: the ideal part is this instead of `ideal`.
  const HeatCapacityIdealRec* heatCapacityIdeal = nullptr;
  // The ideal part's τ-derivative is a central difference.
  bool numericIdealDeriv = false;
  // Set (CarbonDioxide): the residual part and its first derivatives are
  // this one entry's, by selector.
  AlphaRSelectFn alphaRSelect = nullptr;
  // THelmholtzFluid::SaturationToOwnCriticalPoint.
  bool saturationToOwnCriticalPoint = false;
};

// Sets the engine's fields of Fluid from Constants.
void ApplyFluidConstants(THelmholtzFluid& Fluid, const FluidConstantsRec& Constants);

class TTermFluid final : public THelmholtzFluid {
 public:
  explicit TTermFluid(const FluidDefRec& Def);

  const FluidDefRec& Def;

  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended Alpha0(Extended Tau, Extended Delta) override;
  Extended AlphaR(Extended Tau, Extended Delta) override;
  Extended DAlphaRDDelta(Extended Tau, Extended Delta) override;
  Extended DAlpha0DTau(Extended Tau, Extended Delta) override;
  Extended DAlphaRDTau(Extended Tau, Extended Delta) override;
  // The fluid's selector entry (0 for a fluid without one).
  Extended AlphaRSelect(int32_t Selector, Extended Tau, Extended Delta);
  Extended AncillaryPressure(Extended T) override;
  Extended SatLiquidDensity(Extended T) override;
  Extended SatVaporDensity(Extended T) override;
  HelmholtzStateRec HelmholtzAt(Extended Tau, Extended Delta) override;
  bool AnalyticDerivs(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Ideal,
                      HelmholtzDerivsRec& Residual) override;
  bool AnalyticResidual(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) override;
  bool SatDensityEstimates(Extended T, Extended& Liquid, Extended& Vapour) override;
  bool ResidualSlopes(Extended Tau, Extended Delta, HelmholtzDerivsRec& Residual, bool& Exact) override;
  bool ResidualOfTerms(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) override;

 private:
  AncillaryMemoRec liquid_, vapour_;
};

extern const FluidDefRec kNitrogenDef, kHeliumDef, kOxygenDef, kArgonDef, kMethaneDef, kAmmoniaDef,
    kCarbonDioxideDef, kR134aDef, kR32Def, kR22Def, kR152aDef, kNeonDef, kEthyleneDef, kEthaneDef,
    kIsopentaneDef, kPropyleneDef, kRC318Def, kMethanolDef, kNPentaneDef, kR23Def, kNButaneDef, kIsobutaneDef,
    kPropaneDef;

// The definition of the fluid of a factory code, or nullptr.
const FluidDefRec* FindFluidDef(int32_t Code);

// A new object of a Helmholtz fluid of a factory code, or nullptr when ZOL
// has no such fluid built.
TSubstanceObj* InitHelmholtzFluid(int32_t Code);

// The transport correlations (slots 14 and 15) by family.
Extended ViscosityFamilyA(THelmholtzFluid& Fluid, const FamilyARec& Data, const TPropArgs& Args);
Extended ConductivityFamilyA(THelmholtzFluid& Fluid, const FamilyARec& Data, const TPropArgs& Args);
Extended ViscosityFamilyB(THelmholtzFluid& Fluid, const FamilyBRec& Data, const TPropArgs& Args);
Extended ConductivityFamilyB(THelmholtzFluid& Fluid, const FamilyBRec& Data, const TPropArgs& Args);
Extended MethanolViscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended R23Viscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended R23Conductivity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended ViscosityFamilyC(THelmholtzFluid& Fluid, const FamilyCRec& Data, const TPropArgs& Args);
Extended ConductivityFamilyC(THelmholtzFluid& Fluid, const FamilyCRec& Data, const TPropArgs& Args);
Extended ArgonViscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended ArgonConductivity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended CO2Viscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended CO2Conductivity(THelmholtzFluid& Fluid, const TPropArgs& Args);
