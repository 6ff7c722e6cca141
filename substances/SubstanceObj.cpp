#include "substances/SubstanceObj.h"

#include <string>

#include "substances/SubstanceMessages.h"

namespace {

// What the base operations return: no caller uses it.
constexpr Extended kNoValue = 0;

Extended NotAvailable(const char* what) {
  ErrCode = kMsgDataNotAvailable;
  ErrParam[1] = what;
  return kNoValue;
}

}  // namespace

void TSubstanceObj::Done() {}

Extended TSubstanceObj::IsIdealGas() { return 1.0; }
Extended TSubstanceObj::MolarMass() { return kNoValue; }
Extended TSubstanceObj::T_crit() { return kNoValue; }
Extended TSubstanceObj::P_crit() { return kNoValue; }
Extended TSubstanceObj::v_crit() { return kNoValue; }
Extended TSubstanceObj::Temperature(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Pressure(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Enthalpy(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::IntEnergy(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Entropy(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Volume(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Quality(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::SpecHeat(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Viscosity(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::Conductivity(const TPropArgs&) { return kNoValue; }

// Only moist air answers the psychrometric functions. Passing an undefined
// number into the equation would let a solve go on with garbage, so every
// other substance refuses them when they are evaluated (they are never
// trial-called, so the equation still compiles).
Extended TSubstanceObj::WetBulb(const TPropArgs&) { return NotAvailable("WetBulb"); }
Extended TSubstanceObj::DewPoint(const TPropArgs&) { return NotAvailable("DewPoint"); }
Extended TSubstanceObj::HumRat(const TPropArgs&) { return NotAvailable("HumRat"); }
Extended TSubstanceObj::RelHum(const TPropArgs&) { return NotAvailable("RelHum"); }

Extended TSubstanceObj::Prandtl(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::IsentropicIndex(const TPropArgs&) { return kNoValue; }
Extended TSubstanceObj::SurfaceTension(const TPropArgs&) { return NotAvailable("Surface tension"); }
Extended TSubstanceObj::VolExpCoef(const TPropArgs&) { return NotAvailable("VolExpCoef"); }

void TSubstanceObj::PropPlotData(int32_t, int32_t&, PlotValues& Values, std::vector<Extended>&,
                                 std::vector<Extended>&) {
  Values.fill(0.0);
}

void DisposeSubstance(TSubstanceObj* Obj) {
  if (Obj == nullptr) return;
  Obj->Done();
  delete Obj;
}

void DisposeSubstanceList(TSubstanceObj*& Head) {
  while (Head != nullptr) {
    TSubstanceObj* next = Head->Next;
    DisposeSubstance(Head);
    Head = next;
  }
}

bool AcceptStatePair(int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2) {
  if (ArgCount != 2) {
    ErrCode = kMsgTwoVariablesNeeded;
  } else if (Kind1 == Kind2) {
    ErrCode = kMsgIdenticalVariables;
  } else if (Wanted == Kind1 || Wanted == Kind2) {
    ErrCode = kMsgWantedAmongVariables;
  } else {
    return true;
  }
  return false;
}
