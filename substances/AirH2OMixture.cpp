// The mixture properties of moist air: volume, internal energy, entropy,
// specific heat, viscosity and conductivity, per unit of dry air.
#include <cmath>
#include <memory>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/AirH2O.h"
#include "substances/BuiltinGases.h"
#include "substances/PropertyConventions.h"
#include "substances/PsychArgs.h"
#include "substances/PsychCorrelations.h"
#include "substances/PsychMessages.h"
#include "substances/PsychRun.h"

namespace {

constexpr int32_t kH2OCode = 11;

// A gas object that lives for one nested call and is disposed of on every
// path out of it.
struct DisposeGas {
  void operator()(TSubstanceObj* obj) const { DisposeSubstance(obj); }
};
using GasHolder = std::unique_ptr<TSubstanceObj, DisposeGas>;

GasHolder MakeGas(bool water) {
  if (!water) return GasHolder(InitAir());
  const BuiltinGasRec* gas = FindBuiltinGas(kH2OCode);
  return GasHolder(gas != nullptr ? InitIdealGas(*gas) : nullptr);
}

// Slot of a new Air or H2O object at the arguments given by kind.
template <class Slot>
Extended GasProperty(bool water, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                     std::initializer_list<Extended> values) {
  GasHolder gas = MakeGas(water);
  if (gas == nullptr) return 0;
  ConvertUnitsOn = true;
  gas->CheckOnly = false;
  gas->ArgCount = static_cast<int32_t>(kinds.size());
  gas->ArgKind = {};
  TPropArgs args{};
  size_t i = 0;
  for (PropertyIndicator kind : kinds) gas->ArgKind[i++] = kind;
  i = 0;
  for (Extended value : values) args[i++] = value;
  return ((*gas).*slot)(args);
}

}  // namespace

// ---- Humidity ratio of a collected state ----

namespace {

// W of the state: given, derived by the collector, or from (T, P, R).
Extended HumRatOf(TAirH2OObj& obj, PsychStateRec& s) {
  if (!s.W) {
    s.vW = CallOwn(obj, &TAirH2OObj::HumRat, {kPropTemperature, kPropPressure, kPropRelHum}, {s.vT, s.vP, s.vR});
    s.W = true;
  }
  return s.vW;
}

}  // namespace

Extended TAirH2OObj::Volume(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!ParsePsychArgs("Volume or density", *this, Args, s) || CheckOnly) return 1.0L;
  Extended Pv = 0;
  if (s.W) {
    Pv = VaporPressure(s.vW, s.vP);
  } else {
    Extended Pws = 0;
    SatVaporEnthalpy(Pws, s.vT);
    Pv = s.vR * Pws;
  }
  if (!(Pv < s.vP)) return FailProperty(kMsgVaporAboveTotal, 1.0L);
  Extended v = kIdealGasR * InSIUnits(kPropTemperature, s.vT) / InSIUnits(kPropPressure, s.vP - Pv);
  if (UnitSettings.MolarBasis == 0) v /= GasMolarMass;
  SIToUserUnits(kPropVolume, v);
  return v;
}

Extended TAirH2OObj::IntEnergy(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::IntEnergy, *this, Args, s) || CheckOnly) return 0;
  if (!(s.P && (s.R || s.W) && (s.T || s.h))) return FailProperty(kMsgPsychIntEnergyArguments, 0);
  if (s.T) {
    s.vh = Enthalpy(Args);
  } else {
    s.vT = Temperature(Args);
  }
  if (ErrCode > 0) return 0;
  if (s.R) s.vW = HumRat(Args);
  if (ErrCode > 0) return 0;
  const Extended Pv = VaporPressure(s.vW, s.vP);
  const Extended Pa = s.vP - Pv;
  if (!(s.vP > Pv)) return FailProperty(kMsgVaporAboveTotal, 0);
  Extended Tabs = InSIUnits(kPropTemperature, s.vT);
  if (UnitSettings.UnitSystem == kUnitSystemEnglish) Tabs *= 1.8L;
  return s.vh - s.vP / Pa * R * Tabs;
}

Extended TAirH2OObj::Entropy(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!ParsePsychArgs("Entropy", *this, Args, s) || CheckOnly) return 0;
  const Extended W = HumRatOf(*this, s);
  if (ErrCode > 0) return 0;
  const Extended Pv = VaporPressure(W, s.vP);
  if (!(Pv < s.vP)) return FailProperty(kMsgVaporAboveTotal, 0);
  const Extended sv = Pv > 0 ? VaporEntropy(s.vT, Pv) : 0;
  const Extended sa = GasProperty(false, &TSubstanceObj::Entropy, {kPropTemperature, kPropPressure}, {s.vT, s.vP - Pv});
  return W * sv + sa;
}

Extended TAirH2OObj::SpecHeat(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!ParsePsychArgs("SpecHeat", *this, Args, s)) return 0;
  // The difference runs on the T argument itself.
  if (s.posT < 0) {
    ErrParam[1] = "SpecHeat";
    return FailProperty(kMsgMixtureArguments, 0);
  }
  if (CheckOnly) return 0;
  // The humidity ratio stays fixed over the difference, not R.
  std::array<PropertyIndicator, 3> kinds = ArgKind;
  TPropArgs work = Args;
  const int32_t humidity = s.posR >= 0 ? s.posR : s.posB;
  if (humidity >= 0) {
    kinds[humidity] = kPropHumRat;
    work[humidity] = HumRatOf(*this, s);
    if (ErrCode > 0) return 0;
  }
  work[s.posT] = s.vT + 1;
  const Extended h1 = CallOwn(*this, &TAirH2OObj::Enthalpy, kinds, work);
  work[s.posT] = s.vT - 1;
  const Extended h2 = CallOwn(*this, &TAirH2OObj::Enthalpy, kinds, work);
  return (h1 - h2) / 2;
}

Extended TAirH2OObj::TransportOfMixture(const TPropArgs& Args, bool viscosity) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!ParsePsychArgs(viscosity ? "Viscosity" : "Conductivity", *this, Args, s) || CheckOnly) return 0;
  const Extended W = HumRatOf(*this, s);
  if (ErrCode > 0) return 0;
  const Extended yv = W > 1e-6L ? 1 / (1 / W + 1) : 0;
  const Extended ya = 1 - yv;
  const Extended Pv = VaporPressure(W, s.vP);
  if (!(Pv < s.vP)) return FailProperty(kMsgVaporAboveTotal, 0);
  const auto slot = viscosity ? &TSubstanceObj::Viscosity : &TSubstanceObj::Conductivity;
  const Extended vapor = Pv > 1e-6L ? GasProperty(true, slot, {kPropTemperature}, {s.vT}) : 0;
  const Extended air = GasProperty(false, slot, {kPropTemperature}, {s.vT});
  // Interaction factors of the mixing rule, air-vapour and vapour-air.
  const Extended fav = viscosity ? 0.839L : 0.8153L;
  const Extended fva = viscosity ? 0.7438L : 0.7257L;
  return ya * air / (ya + fav * yv) + yv * vapor / (yv + fva * ya);
}

Extended TAirH2OObj::Viscosity(const TPropArgs& Args) { return TransportOfMixture(Args, true); }
Extended TAirH2OObj::Conductivity(const TPropArgs& Args) { return TransportOfMixture(Args, false); }
