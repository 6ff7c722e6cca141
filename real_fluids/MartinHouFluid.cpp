#include "real_fluids/MartinHouFluid.h"

#include <algorithm>
#include <new>

#include "substances/SubstanceTable.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/MartinHouCore.h"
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

// Substance code 0 marks the end of a code list.
constexpr MHSubstanceRec kSubstances[] = {
    {{15, 0}, 1, 137.38L, {N, N, N, N}},
    {{16, 0}, 2, 120.91L, {173.1L, 383.15L, 0.0564527L, 1.27005L}},
    {{18, 0}, 3, 104.47L, {N, N, N, N}},
    {{20, 0}, 4, 88.01L, {145.2L, 223.15L, 0.046313L, 1.361L}},
    {{21, 0}, 5, 86.476L, {123.15L, 363.15L, 0.061918L, 1.2348L}},
    {{22, 0}, 6, 170.94L, {N, N, N, N}},
    {{23, 0}, 7, 99.31L, {N, N, N, N}},
    {{24, 0}, 8, 111.64L, {N, N, N, N}},
    {{19, 0}, 9, 102.03L, {170, 374.1L, 0.06015L, 1.2596L}},
    {{3, 41}, 10, 17.031L, {N, N, N, N}},
    {{17, 0}, 11, 152.93L, {N, N, N, N}},
    {{32, 39}, 15, 44.097L, {86, 369.8L, 0.05326L, 1.2453L}},
    {{38, 0}, 20, 116.95L, {N, N, N, N}},
};

// The blends: their own transport constants.
struct MHBlendRec {
  int32_t code, index;
  uint8_t glide;
  Extended molarMass, rhoRef, viscA[3], viscB[6], condA[2], condB[4];
};

constexpr MHBlendRec kBlends[] = {
    {44, 21, 1, 86.202L, 512.7L, {-1.507L, 0.04894L, -9.305e-6L},
     {-0.003038L, 2.927e-4L, -9.559e-7L, 1.739e-9L, -1.455e-12L, 4.756e-16L}, {-9.628L, 0.07638L},
     {13.92L, 13.04L, -6.62L, 1.992L}},
    {45, 22, 1, 72.584L, 551.9L, {-2.695L, 0.0585L, -2.129e-5L},
     {0.009047L, 5.784e-5L, 1.309e-7L, -2.422e-10L, 9.424e-14L, 3.933e-17L}, {-8.872L, 0.0741L},
     {19.74L, -2.755L, 7.3L, -0.3437L}},
    {46, 23, 1, 97.6L, 488.5L, {0.9766L, 0.03676L, 2.938e-6L},
     {0.00226L, 1.786e-4L, -4.202e-7L, 8.489e-10L, -8.67e-13L, 3.566e-16L}, {-8.624L, 0.0736L},
     {15.74L, 6.13L, -3.139L, 1.143L}},
    {63, 24, 0, 98.86L, 492.5L, {-2.53L, 0.05626L, -2.323e-5L},
     {0.0005308L, 2.234e-4L, -6.742e-7L, 1.411e-9L, -1.388e-12L, 5.274e-16L}, {-8.656L, 0.07383L},
     {13.79L, 7.435L, -4.356L, 1.535L}},
};

TSubstanceObj* InitMartinHouBlend(const MHBlendRec& def) {
  const MHCoefRecord* record = GetMHCoefficients(def.index);
  auto* blend = new (std::nothrow) TMartinHouBlend;
  if (blend == nullptr || record == nullptr) {
    delete blend;
    return nullptr;
  }
  blend->MHIndex = def.index;
  blend->CoefRecord = record;
  blend->FluidMolarMass = def.molarMass;
  blend->GlideFlag = def.glide;
  blend->BlendRhoRef = def.rhoRef;
  std::copy(std::begin(def.viscA), std::end(def.viscA), blend->BlendViscA.begin());
  std::copy(std::begin(def.viscB), std::end(def.viscB), blend->BlendViscB.begin() + 1);
  std::copy(std::begin(def.condA), std::end(def.condA), blend->BlendCondA.begin());
  std::copy(std::begin(def.condB), std::end(def.condB), blend->BlendCondB.begin() + 1);
  return blend;
}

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
  // A call served from the cache leaves ErrCode as it found it, so only an
  // error this call raised marks its answer.
  const bool pending = ErrCode > 0;
  Solve(Args, Wanted, CheckOnly);
  // A refused call leaves the cache at the last state solved, which may be
  // another fluid's or another pair's: no number of it goes with the error.
  if (ErrCode > 0 && !pending) return kMHFailed;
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
  for (const MHBlendRec& def : kBlends) {
    if (def.code == Code) return InitMartinHouBlend(def);
  }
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
