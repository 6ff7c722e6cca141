#include "substances/UnavailableSubstance.h"

#include "substances/SubstanceTable.h"
#include "substances/SubstanceMessages.h"

Extended TUnavailableSubstanceObj::Refuse() {
  ErrCode = kMsgDataNotAvailable;
  const bool known = SubstanceCode >= 0 && SubstanceCode < static_cast<int32_t>(SubstanceTable.size());
  ErrParam[1] = known ? SubstanceTable[SubstanceCode].Name : "";
  return -999;
}

Extended TUnavailableSubstanceObj::IsIdealGas() { return Refuse(); }
Extended TUnavailableSubstanceObj::MolarMass() { return Refuse(); }
Extended TUnavailableSubstanceObj::T_crit() { return Refuse(); }
Extended TUnavailableSubstanceObj::P_crit() { return Refuse(); }
Extended TUnavailableSubstanceObj::v_crit() { return Refuse(); }
Extended TUnavailableSubstanceObj::Temperature(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Pressure(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Enthalpy(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::IntEnergy(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Entropy(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Volume(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Quality(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::SpecHeat(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Viscosity(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Conductivity(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::WetBulb(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::DewPoint(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::HumRat(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::RelHum(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::Prandtl(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::IsentropicIndex(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::SurfaceTension(const TPropArgs&) { return Refuse(); }
Extended TUnavailableSubstanceObj::VolExpCoef(const TPropArgs&) { return Refuse(); }

void TUnavailableSubstanceObj::PropPlotData(int32_t, int32_t&, PlotValues& Values, std::vector<Extended>&,
                                            std::vector<Extended>&) {
  Values.fill(0.0);
  Refuse();
}
