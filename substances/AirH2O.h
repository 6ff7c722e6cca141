// Moist air (AirH2O): dry air with water vapour at one total pressure. Every
// state is fixed by three arguments: P, a temperature-like property (T, h, or
// for some functions the wet bulb B) and a humidity property (R, W, B or D).
// Values are per unit of dry air, in the user's units; the operations switch
// the unit conversion on for their own run.
#pragma once

#include "substances/IdealGas.h"

class TAirH2OObj : public TIdealGasObj {
 public:
  Extended IsIdealGas() override;
  Extended MolarMass() override;
  Extended Temperature(const TPropArgs& Args) override;
  Extended Pressure(const TPropArgs& Args) override;
  Extended Enthalpy(const TPropArgs& Args) override;
  Extended IntEnergy(const TPropArgs& Args) override;
  Extended Entropy(const TPropArgs& Args) override;
  Extended Volume(const TPropArgs& Args) override;
  Extended SpecHeat(const TPropArgs& Args) override;
  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended WetBulb(const TPropArgs& Args) override;
  Extended DewPoint(const TPropArgs& Args) override;
  Extended HumRat(const TPropArgs& Args) override;
  Extended RelHum(const TPropArgs& Args) override;
  Extended Prandtl(const TPropArgs& Args) override;
  Extended IsentropicIndex(const TPropArgs& Args) override;
  Extended VolExpCoef(const TPropArgs& Args) override;
  void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                    std::vector<Extended>& YPoints) override;

 private:
  // T solved so that the wet bulb of (T, P, W or R) is the B argument.
  Extended TemperatureFromWetBulb(const TPropArgs& Args, int32_t BPos, Extended B, Extended Start);
  // This object's Enthalpy of the state (T, P, Kind) in user units.
  Extended EnthalpyAt(Extended T, Extended P, PropertyIndicator Kind, Extended Value);
  // h per unit of dry air at T with humidity ratio W, hg the saturated
  // vapour's enthalpy at T (user units, on the object's basis).
  Extended MixtureEnthalpy(Extended T, Extended W, Extended hg) const;
  // Viscosity (true) or conductivity of the mixture.
  Extended TransportOfMixture(const TPropArgs& Args, bool viscosity);
};

// AirH2O (substance code 2).
TAirH2OObj* InitAirH2O();
