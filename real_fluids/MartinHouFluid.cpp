#include "real_fluids/MartinHouFluid.h"

#include <new>

#include "language/SubstanceTable.h"
#include "language/UnitConversion.h"
#include "real_fluids/MartinHouRecords.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/SubstanceMessages.h"

namespace {

struct MHSubstanceRec {
  int32_t codes[2];
  int32_t index;
  Extended molarMass;
  Extended sigma[4];  // TLow, THigh (K), σ0 (N/m), n; −999: none
};

constexpr Extended N = kNoSigmaData;

// Substance code 0 marks the end of a code list. R13 and R114 are absent:
// ZOL has no equation-of-state block for them.
constexpr MHSubstanceRec kSubstances[] = {
    {{15, 0}, 1, 137.38L, {N, N, N, N}},
    {{16, 0}, 2, 120.91L, {173.1L, 383.15L, 0.0564527L, 1.27005L}},
    {{20, 0}, 4, 88.01L, {145.2L, 223.15L, 0.046313L, 1.361L}},
    {{21, 0}, 5, 86.476L, {123.15L, 363.15L, 0.061918L, 1.2348L}},
    {{23, 0}, 7, 99.31L, {N, N, N, N}},
    {{24, 0}, 8, 111.64L, {N, N, N, N}},
    {{19, 0}, 9, 102.03L, {170, 374.1L, 0.06015L, 1.2596L}},
};

Extended CriticalInUserUnits(const TMartinHouFluid& Fluid, int32_t Kind, int32_t Element) {
  if (Fluid.CoefRecord == nullptr) return 0;
  Extended value = (*Fluid.CoefRecord)[Element];
  EnglishToUserUnits(Kind, value, Fluid.FluidMolarMass);
  return value;
}

}  // namespace

bool TMartinHouFluid::SelectFluid() const {
  // A file fluid whose file failed to read has no record.
  if (CoefRecord == nullptr) {
    ErrParam[1] = SubstanceTable[SubstanceCode].Name;
    ErrCode = kMsgDataNotAvailable;
    return false;
  }
  SelectMHFluid(MHIndex, *CoefRecord);
  return true;
}

void TMartinHouFluid::Solve(const TPropArgs& Args, int32_t Wanted, bool checkOnly) {
  if (!SelectFluid()) return;
  SolveMHState(SubstanceCode, checkOnly, GlideFlag != 0, FluidMolarMass, ArgCount, Wanted, ArgKind[0], ArgKind[1],
               Args[0], Args[1]);
}

Extended TMartinHouFluid::StateProperty(const TPropArgs& Args, int32_t Wanted) {
  Solve(Args, Wanted, CheckOnly);
  return MHStateCache[Wanted - 1];
}

Extended TMartinHouFluid::IsIdealGas() { return 0; }
Extended TMartinHouFluid::MolarMass() { return FluidMolarMass; }
Extended TMartinHouFluid::T_crit() { return CriticalInUserUnits(*this, kPropTemperature, kMHTCrit); }
Extended TMartinHouFluid::P_crit() { return CriticalInUserUnits(*this, kPropPressure, kMHPCrit); }
Extended TMartinHouFluid::v_crit() { return CriticalInUserUnits(*this, kPropVolume, kMHVCrit); }
Extended TMartinHouFluid::Temperature(const TPropArgs& Args) { return StateProperty(Args, kPropTemperature); }
Extended TMartinHouFluid::Pressure(const TPropArgs& Args) { return StateProperty(Args, kPropPressure); }
Extended TMartinHouFluid::Enthalpy(const TPropArgs& Args) { return StateProperty(Args, kPropEnthalpy); }
Extended TMartinHouFluid::IntEnergy(const TPropArgs& Args) { return StateProperty(Args, kPropIntEnergy); }
Extended TMartinHouFluid::Entropy(const TPropArgs& Args) { return StateProperty(Args, kPropEntropy); }
Extended TMartinHouFluid::Volume(const TPropArgs& Args) { return StateProperty(Args, kPropVolume); }
Extended TMartinHouFluid::Quality(const TPropArgs& Args) { return StateProperty(Args, kPropQuality); }

TSubstanceObj* InitMartinHouFluid(int32_t Code) {
  for (const MHSubstanceRec& def : kSubstances) {
    if (def.codes[0] != Code && def.codes[1] != Code) continue;
    const MHCoefRecord* record = GetMHCoefficients(def.index);
    if (record == nullptr) return nullptr;
    auto* fluid = new (std::nothrow) TMartinHouFluid;
    if (fluid == nullptr) return nullptr;
    fluid->MHIndex = def.index;
    fluid->CoefRecord = record;
    fluid->FluidMolarMass = def.molarMass;
    fluid->SigmaTLow = def.sigma[0];
    fluid->SigmaTHigh = def.sigma[1];
    fluid->SigmaCoef = def.sigma[2];
    fluid->SigmaExp = def.sigma[3];
    return fluid;
  }
  return nullptr;
}

TSubstanceObj* InitFileFluid(int32_t Code) {
  auto* fluid = new (std::nothrow) TMartinHouFluid;
  if (fluid == nullptr) return nullptr;
  fluid->MHIndex = Code;
  ReadMHFluidFile(SubstanceTable[Code].FileName, Code, fluid->FluidMolarMass, fluid->GlideFlag);
  if (ErrCode <= 0) fluid->CoefRecord = MHCoefficientCache[Code].get();
  return fluid;
}
