// Water and steam by the IAPWS-95 formulation, with its own saturation
// temperature, specific heats, surface tension and the 1985 transport
// formulations of water substance.
#pragma once

#include "real_fluids/HelmholtzFluid.h"
#include "real_fluids/HelmholtzTerms.h"

constexpr int32_t kSteamIAPWSCode = 56;
// The specific gas constant of IAPWS-95, kJ/kg-K (the engine's state uses
// GasConstant/MolarMass, slightly above it).
constexpr Extended kSteamGasR = 0.46151805L;

// φ° and its derivatives; only the entries of Want are computed.
HelmholtzDerivsRec SteamIdealTerms(Extended Delta, Extended Tau, uint32_t Want);
// φʳ and its derivatives in one pass over the 56 terms.
HelmholtzDerivsRec SteamResidualTerms(Extended Delta, Extended Tau, uint32_t Want);
// The residual table, for the tests that compare it with the published one.
const ResidualTableRec& SteamResidualTable();

// Pσ/PCrit at Tr = T/TCrit and its derivative by Tr.
Extended SteamSatPressureSlope(Extended Tr, Extended& Slope);

class TSteamIAPWS final : public THelmholtzFluid {
 public:
  TSteamIAPWS();

  // cv of the state of the last SpecHeat call, in the user's units.
  Extended LastCv = 0;
  // How many ancillary evaluations the last AncillaryTemperature took.
  int32_t SatTemperatureEvaluations = 0;

  Extended SpecHeat(const TPropArgs& Args) override;
  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended CvAfterSpecHeat(const TPropArgs&) override { return LastCv; }
  Extended SurfaceTension(const TPropArgs& Args) override;
  Extended Alpha0(Extended Tau, Extended Delta) override;
  Extended AlphaR(Extended Tau, Extended Delta) override;
  Extended DAlphaRDDelta(Extended Tau, Extended Delta) override;
  Extended DAlpha0DTau(Extended Tau, Extended Delta) override;
  Extended DAlphaRDTau(Extended Tau, Extended Delta) override;
  Extended AncillaryPressure(Extended T) override;
  Extended AncillaryTemperature(Extended P) override;
  Extended SatLiquidDensity(Extended T) override;
  Extended SatVaporDensity(Extended T) override;
  HelmholtzStateRec HelmholtzAt(Extended Tau, Extended Delta) override;
  bool SatDensityEstimates(Extended T, Extended& Liquid, Extended& Vapour) override;
  bool AnalyticDerivs(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Ideal,
                      HelmholtzDerivsRec& Residual) override;
  bool AnalyticResidual(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) override;

 private:
  AncillaryMemoRec liquid_, vapour_;
  Extended SatLiquidDensityAt(Extended T) const;
  Extended SatVaporDensityAt(Extended T) const;

  // Whether the state (K, kPa) lies where the formulation of the property
  // Name ("Viscosity" or "Conductivity") is published; else its message.
  bool TransportInRange(const char* Name, Extended T, Extended P);
  // Both transport properties of the arguments' state in SI; false when it
  // failed (the error is pending).
  bool SteamTransport(const TPropArgs& Args, const char* Name, Extended& Viscosity, Extended& Conductivity);
};
