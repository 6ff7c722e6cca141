// Fuzz target: the text of a .IDG file through the reader and, when it reads,
// through a gas made from it and a few of its properties.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/Globals.h"
#include "foundation/UnitConversion.h"
#include "platform/script/ScriptPlatform.h"
#include "real_fluids/Allocate.h"
#include "substances/IdealGasFile.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr int32_t kFileCode = kLastBuiltinSubstance + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  ResetFoundationState();
  IdealGasFileRec rec;
  std::string nameLine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseIdealGasText(text, rec, nameLine) != 0) return 0;

  SubstanceTable.assign(kFileCode + 1, SubstanceRec{});
  SubstanceCount = kFileCode;
  SubstanceTable[kFileCode].Name = "Fuzzed";
  SubstanceTable[kFileCode].Kind = kSubstanceIdealGas;
  SubstanceTable[kFileCode].IdealGasData = std::make_shared<const IdealGasFileRec>(rec);
  TSubstanceObj* gas = nullptr;
  AllocateSubstance(kFileCode, gas);
  if (gas == nullptr) return 0;
  ConvertUnitsOn = true;
  gas->CheckOnly = false;
  gas->ArgCount = 1;
  gas->ArgKind = {kPropTemperature, 0, 0};
  const Extended h = gas->Enthalpy({500, 0, 0});
  gas->Viscosity({500, 0, 0});
  gas->ArgKind = {kPropEnthalpy, 0, 0};
  gas->Temperature({h, 0, 0});
  gas->ArgCount = 2;
  gas->ArgKind = {kPropPressure, kPropEntropy, 0};
  gas->Temperature({200, 6, 0});
  DisposeSubstance(gas);
  return 0;
}
