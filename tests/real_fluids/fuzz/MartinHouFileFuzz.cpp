// Fuzz target: the text of a .MHE file through the reader and, when it reads,
// through a fluid made from it: a state, its inversion, a transport property
// and cp.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/Globals.h"
#include "foundation/UnitConversion.h"
#include "platform/script/ScriptPlatform.h"
#include "real_fluids/Allocate.h"
#include "real_fluids/MartinHouFile.h"
#include "real_fluids/MartinHouRecords.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr int32_t kFileCode = kLastBuiltinSubstance + 1;

void Call(TSubstanceObj* fluid, Extended (TSubstanceObj::*slot)(const TPropArgs&), PropertyIndicator kind1,
          PropertyIndicator kind2, Extended value1, Extended value2) {
  ErrCode = 0;
  fluid->ArgCount = 2;
  fluid->ArgKind = {kind1, kind2, 0};
  (fluid->*slot)({value1, value2, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  ResetFoundationState();
  auto record = std::make_unique<MHCoefRecord>();
  Extended molarMass = 0;
  uint8_t glide = 0;
  std::string nameLine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseMHFluidText(text, *record, molarMass, glide, nameLine) != 0) return 0;

  SubstanceTable.assign(kFileCode + 1, SubstanceRec{});
  SubstanceCount = kFileCode;
  SubstanceTable[kFileCode].Name = "Fuzzed";
  SubstanceTable[kFileCode].Kind = kSubstanceRealFluid;
  MHCoefficientCache[kFileCode] = std::move(record);
  TSubstanceObj* fluid = nullptr;
  AllocateSubstance(kFileCode, fluid);
  if (fluid == nullptr) return 0;
  ConvertUnitsOn = true;
  fluid->CheckOnly = false;
  Call(fluid, &TSubstanceObj::Enthalpy, kPropTemperature, kPropPressure, 500, 20);
  const Extended h = MHStateCache[2];
  Call(fluid, &TSubstanceObj::Temperature, kPropPressure, kPropEnthalpy, 20, h);
  Call(fluid, &TSubstanceObj::Volume, kPropEnthalpy, kPropEntropy, h, 0.25L);
  Call(fluid, &TSubstanceObj::Pressure, kPropTemperature, kPropQuality, 450, 0.5L);
  Call(fluid, &TSubstanceObj::Viscosity, kPropTemperature, kPropPressure, 500, 20);
  Call(fluid, &TSubstanceObj::SpecHeat, kPropTemperature, kPropPressure, 500, 20);
  DisposeSubstance(fluid);
  ClearMHCoefficientSlot(kFileCode);
  return 0;
}
