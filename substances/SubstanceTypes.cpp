#include "substances/SubstanceTypes.h"

#include <new>

#include "language/SubstanceTable.h"
#include "substances/BuiltinGases.h"
#include "substances/IdealGas.h"
#include "substances/IdealGasFile.h"
#include "substances/UnavailableSubstance.h"

namespace {

constexpr int32_t kAirCode = 1;

}  // namespace

TSubstanceObj* ConstructSubstance(int32_t Code) {
  if (Code == 0) return new (std::nothrow) TSubstanceObj;
  if (Code == kAirCode) return InitAir();
  if (const BuiltinGasRec* gas = FindBuiltinGas(Code)) return InitIdealGas(*gas);
  if (Code > kLastBuiltinSubstance && Code < static_cast<int32_t>(SubstanceTable.size())) {
    const int32_t kind = SubstanceTable[Code].Kind;
    if (kind != kSubstanceRealFluid && kind != kSubstanceHighAccuracy) return InitIdealGasFile(Code);
  }
  // Moist air, water and steam, the real fluids and the fluid files wait for
  // their types.
  return new (std::nothrow) TUnavailableSubstanceObj;
}
