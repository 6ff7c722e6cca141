// The object of a substance whose type ZOL does not provide yet: every
// operation, the trial call included, fails with "<name> data are not
// available for this substance.", so a call of it never compiles and never
// hands an undefined number to an equation.
#pragma once

#include "substances/SubstanceObj.h"

class TUnavailableSubstanceObj final : public TSubstanceObj {
 public:
  Extended IsIdealGas() override;
  Extended MolarMass() override;
  Extended T_crit() override;
  Extended P_crit() override;
  Extended v_crit() override;
  Extended Temperature(const TPropArgs& Args) override;
  Extended Pressure(const TPropArgs& Args) override;
  Extended Enthalpy(const TPropArgs& Args) override;
  Extended IntEnergy(const TPropArgs& Args) override;
  Extended Entropy(const TPropArgs& Args) override;
  Extended Volume(const TPropArgs& Args) override;
  Extended Quality(const TPropArgs& Args) override;
  Extended SpecHeat(const TPropArgs& Args) override;
  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended WetBulb(const TPropArgs& Args) override;
  Extended DewPoint(const TPropArgs& Args) override;
  Extended HumRat(const TPropArgs& Args) override;
  Extended RelHum(const TPropArgs& Args) override;
  Extended Prandtl(const TPropArgs& Args) override;
  Extended IsentropicIndex(const TPropArgs& Args) override;
  Extended SurfaceTension(const TPropArgs& Args) override;
  Extended VolExpCoef(const TPropArgs& Args) override;
  void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                    std::vector<Extended>& YPoints) override;

 private:
  Extended Refuse();
};
