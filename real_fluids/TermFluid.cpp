#include <new>

#include "real_fluids/Fluids.h"
#include "real_fluids/SteamIAPWS.h"

namespace {

struct FactoryEntryRec {
  int32_t code;
  const FluidDefRec* def;
};

constexpr int32_t kR744Code = 43;

const FactoryEntryRec kFactory[] = {
    {28, &kNitrogenDef}, {33, &kHeliumDef},        {31, &kOxygenDef},        {59, &kArgonDef},
    {51, &kMethaneDef},  {50, &kAmmoniaDef},       {29, &kCarbonDioxideDef}, {kR744Code, &kCarbonDioxideDef},
    {48, &kEthaneDef},   {47, &kR134aDef},         {57, &kR22Def},           {37, &kR32Def},
    {58, &kR152aDef},    {55, &kNeonDef},          {34, &kEthyleneDef},      {60, &kIsopentaneDef},
    {61, &kPropyleneDef}, {62, &kRC318Def},        {64, &kMethanolDef},      {35, &kNPentaneDef},
    {49, &kR23Def},       {54, &kNButaneDef},      {40, &kNButaneDef},       {53, &kIsobutaneDef},
    {52, &kPropaneDef},
};

// Whether the fluid's derivatives are its terms' own, all of them.
bool AnalyticTerms(const FluidDefRec& Def) {
  return !Def.numericResidualDerivs && !Def.numericIdealDeriv && Def.heatCapacityIdeal == nullptr;
}

}  // namespace

void ApplyFluidConstants(THelmholtzFluid& F, const FluidConstantsRec& c) {
  F.FluidKey = c.fluidKey;
  F.PlotTLow = c.plotTLow;
  F.PlotTHigh = c.plotTHigh;
  F.SigmaTLow = c.sigmaTLow;
  F.SigmaTHigh = c.sigmaTHigh;
  for (size_t i = 0; i < 3; ++i) {
    F.SigmaCoef[i] = c.sigmaCoef[i];
    F.SigmaExp[i] = c.sigmaExp[i];
  }
  F.GasConstant = c.gasConstant;
  F.TCrit = c.tCrit;
  F.PCrit = c.pCrit;
  F.VCrit = c.vCrit;
  F.FluidMolarMass = c.molarMass;
  F.TMin = c.tMin;
  F.TMax = c.tMax;
  F.PMax = c.pMax;
}

TTermFluid::TTermFluid(const FluidDefRec& Def) : Def(Def) {
  ApplyFluidConstants(*this, Def.constants);
  SaturationToOwnCriticalPoint = Def.saturationToOwnCriticalPoint;
}

Extended TTermFluid::Alpha0(Extended Tau, Extended Delta) {
  if (Def.heatCapacityIdeal != nullptr) return IdealFromHeatCapacity(*this, *Def.heatCapacityIdeal, Tau, Delta);
  return EvaluateIdeal(*Def.ideal, Tau, Delta, kWantF).f;
}

Extended TTermFluid::DAlpha0DTau(Extended Tau, Extended Delta) {
  if (Def.numericIdealDeriv) return NumDerivIdealByTau(Tau, Delta);
  return EvaluateIdeal(*Def.ideal, Tau, Delta, kWantT).t;
}

Extended TTermFluid::AlphaR(Extended Tau, Extended Delta) {
  if (Def.alphaRSelect != nullptr) return Def.alphaRSelect(0, Tau, Delta);
  return EvaluateResidual(Def.residual, Tau, Delta, kWantF).f;
}

Extended TTermFluid::DAlphaRDDelta(Extended Tau, Extended Delta) {
  if (Def.alphaRSelect != nullptr) return Def.alphaRSelect(2, Tau, Delta);
  if (Def.numericResidualDerivs) return NumDerivByDelta(Tau, Delta);
  return EvaluateResidual(Def.residual, Tau, Delta, kWantD).d;
}

Extended TTermFluid::DAlphaRDTau(Extended Tau, Extended Delta) {
  if (Def.alphaRSelect != nullptr) return Def.alphaRSelect(1, Tau, Delta);
  if (Def.numericResidualDerivs) return NumDerivResByTau(Tau, Delta);
  return EvaluateResidual(Def.residual, Tau, Delta, kWantT).t;
}

Extended TTermFluid::AlphaRSelect(int32_t Selector, Extended Tau, Extended Delta) {
  return Def.alphaRSelect != nullptr ? Def.alphaRSelect(Selector, Tau, Delta) : 0;
}

Extended TTermFluid::AncillaryPressure(Extended T) { return Def.satPressure(*this, T); }
Extended TTermFluid::SatLiquidDensity(Extended T) {
  return liquid_.Get(T, [this](Extended At) { return Def.satLiquidDensity(*this, At); });
}

Extended TTermFluid::SatVaporDensity(Extended T) {
  return vapour_.Get(T, [this](Extended At) { return Def.satVaporDensity(*this, At); });
}

bool TTermFluid::SatDensityEstimates(Extended T, Extended& Liquid, Extended& Vapour) {
  estimatesOnly_ = true;
  Liquid = Def.satLiquidDensity(*this, T);
  Vapour = Def.satVaporDensity(*this, T);
  estimatesOnly_ = false;
  return true;
}

bool TTermFluid::AnalyticDerivs(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Ideal,
                                HelmholtzDerivsRec& Residual) {
  if (!AnalyticTerms(Def)) return false;
  Ideal = EvaluateIdeal(*Def.ideal, Tau, Delta, Want);
  Residual = EvaluateResidual(Def.residual, Tau, Delta, Want);
  return true;
}

bool TTermFluid::AnalyticResidual(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) {
  if (!AnalyticTerms(Def)) return false;
  Residual = EvaluateResidual(Def.residual, Tau, Delta, Want);
  return true;
}

bool TTermFluid::ResidualSlopes(Extended Tau, Extended Delta, HelmholtzDerivsRec& Residual, bool& Exact) {
  if (Def.alphaRSelect != nullptr) return false;
  Residual = EvaluateResidual(Def.residual, Tau, Delta, kWantF | kWantD | kWantDD);
  Exact = !Def.numericResidualDerivs;
  return true;
}

bool TTermFluid::ResidualOfTerms(Extended Tau, Extended Delta, uint32_t Want, HelmholtzDerivsRec& Residual) {
  Residual = EvaluateResidual(Def.residual, Tau, Delta, Want);
  return true;
}

namespace {

// The second difference of f at the points Low < Mid < High, as taken.
Extended SecondDifference(Extended low, Extended mid, Extended high, Extended fLow, Extended fMid, Extended fHigh) {
  return 2 * ((fHigh - fMid) / (high - mid) - (fMid - fLow) / (mid - low)) / (high - low);
}

}  // namespace

HelmholtzStateRec TTermFluid::HelmholtzAt(Extended Tau, Extended Delta) {
  constexpr uint32_t want = kWantF | kWantD | kWantT | kWantSigns;
  if (!Def.numericResidualDerivs && !Def.numericIdealDeriv) {
    return HelmholtzStateOf(EvaluateIdeal(*Def.ideal, Tau, Delta, kWantF | kWantT | kWantTT),
                            EvaluateResidual(Def.residual, Tau, Delta, want), want, Tau, Delta);
  }
  // The slots' central differences, as NumDerivIdealByTau, NumDerivByDelta
  // and NumDerivResByTau take them; their points and the middle one give
  // the second derivatives as well, at no further evaluation.
  HelmholtzStateRec a;
  a.curved = true;
  a.a0 = Alpha0(Tau, Delta);
  if (Def.numericIdealDeriv) {
    const Extended hi = 1.0001L * Tau, lo = 0.9999L * Tau;
    const Extended atHi = Alpha0(hi, Delta), atLo = Alpha0(lo, Delta);
    a.a0Tau = (atHi - atLo) / (hi - lo);
    a.cvSum = Tau * Tau * SecondDifference(lo, Tau, hi, atLo, a.a0, atHi);
  } else {
    const HelmholtzDerivsRec o = EvaluateIdeal(*Def.ideal, Tau, Delta, kWantT | kWantTT);
    a.a0Tau = o.t;
    a.cvSum = Tau * Tau * o.tt;
  }
  if (Def.numericResidualDerivs) {
    a.ar = AlphaR(Tau, Delta);
    const Extended dHi = 1.001L * Delta, dLo = 0.999L * Delta;
    const Extended atDHi = AlphaR(Tau, dHi), atDLo = AlphaR(Tau, dLo);
    a.arDelta = (atDHi - atDLo) / (dHi - dLo);
    a.slopeSum = Delta * Delta * SecondDifference(dLo, Delta, dHi, atDLo, a.ar, atDHi);
    const Extended tHi = 1.001L * Tau, tLo = 0.999L * Tau;
    const Extended atTHi = AlphaR(tHi, Delta), atTLo = AlphaR(tLo, Delta);
    a.arTau = (atTHi - atTLo) / (tHi - tLo);
    a.cvSum += Tau * Tau * SecondDifference(tLo, Tau, tHi, atTLo, a.ar, atTHi);
  } else {
    const HelmholtzDerivsRec r = EvaluateResidual(Def.residual, Tau, Delta, want);
    a.ar = r.f;
    a.arDelta = r.d;
    a.arTau = r.t;
    a.cvSum += r.tt;
    a.slopeSum = r.dd;
  }
  return a;
}

Extended TTermFluid::Viscosity(const TPropArgs& Args) {
  switch (Def.transport) {
    case FluidTransport::FamilyA: return ViscosityFamilyA(*this, *Def.familyA, Args);
    case FluidTransport::Argon: return ArgonViscosity(*this, Args);
    case FluidTransport::CarbonDioxide: return CO2Viscosity(*this, Args);
    case FluidTransport::FamilyC: return ViscosityFamilyC(*this, *Def.familyC, Args);
    case FluidTransport::FamilyB: return ViscosityFamilyB(*this, *Def.familyB, Args);
    case FluidTransport::Methanol: return MethanolViscosity(*this, Args);
    case FluidTransport::R23: return R23Viscosity(*this, Args);
  }
  return THelmholtzFluid::Viscosity(Args);
}

Extended TTermFluid::Conductivity(const TPropArgs& Args) {
  switch (Def.transport) {
    case FluidTransport::FamilyA: return ConductivityFamilyA(*this, *Def.familyA, Args);
    case FluidTransport::Argon: return ArgonConductivity(*this, Args);
    case FluidTransport::CarbonDioxide: return CO2Conductivity(*this, Args);
    case FluidTransport::FamilyC: return ConductivityFamilyC(*this, *Def.familyC, Args);
    case FluidTransport::FamilyB: return ConductivityFamilyB(*this, *Def.familyB, Args);
    case FluidTransport::Methanol: return ConductivityFamilyA(*this, *Def.familyA, Args);
    case FluidTransport::R23: return R23Conductivity(*this, Args);
  }
  return THelmholtzFluid::Conductivity(Args);
}

const FluidDefRec* FindFluidDef(int32_t Code) {
  for (const FactoryEntryRec& entry : kFactory) {
    if (entry.code == Code) return entry.def;
  }
  return nullptr;
}

TSubstanceObj* InitHelmholtzFluid(int32_t Code) {
  if (Code == kSteamIAPWSCode) return new (std::nothrow) TSteamIAPWS;
  if (const FluidDefRec* def = FindFluidDef(Code)) return new (std::nothrow) TTermFluid(*def);
  return nullptr;
}
