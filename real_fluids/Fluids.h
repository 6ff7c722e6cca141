// The fluids whose whole definition is data: constants, term tables of the
// reduced Helmholtz energy, ancillary functions and the transport family.
#pragma once

#include <cstdint>

#include "real_fluids/HelmholtzFluid.h"
#include "real_fluids/HelmholtzTerms.h"
#include "real_fluids/TransportData.h"

struct FluidConstantsRec {
  int32_t fluidKey;
  Extended plotTLow, plotTHigh;
  Extended sigmaTLow, sigmaTHigh, sigmaCoef[3], sigmaExp[3];
  Extended gasConstant, tCrit, pCrit, vCrit, molarMass, tMin, tMax, pMax;
};

using AncillaryFn = Extended (*)(THelmholtzFluid& Fluid, Extended T);

enum class FluidTransport { FamilyA, Argon, CarbonDioxide, FamilyC, FamilyB };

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
  Extended SatPressure(Extended T) override;
  Extended SatLiquidDensity(Extended T) override;
  Extended SatVaporDensity(Extended T) override;
  HelmholtzStateRec HelmholtzAt(Extended Tau, Extended Delta) override;

 private:
  // The last density of each ancillary: the solvers ask again and again at
  // one temperature, and some ancillaries refine by iteration.
  struct AncillaryMemoRec {
    Extended T = -1, rho = 0;
  };
  AncillaryMemoRec liquid_, vapour_;
};

extern const FluidDefRec kNitrogenDef, kHeliumDef, kOxygenDef, kArgonDef, kMethaneDef, kAmmoniaDef,
    kCarbonDioxideDef, kR134aDef, kR32Def, kR22Def, kR152aDef, kNeonDef, kEthyleneDef, kEthaneDef;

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
Extended ViscosityFamilyC(THelmholtzFluid& Fluid, const FamilyCRec& Data, const TPropArgs& Args);
Extended ConductivityFamilyC(THelmholtzFluid& Fluid, const FamilyCRec& Data, const TPropArgs& Args);
Extended ArgonViscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended ArgonConductivity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended CO2Viscosity(THelmholtzFluid& Fluid, const TPropArgs& Args);
Extended CO2Conductivity(THelmholtzFluid& Fluid, const TPropArgs& Args);
