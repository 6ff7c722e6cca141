#include "real_fluids/SubstanceTypes.h"

#include <new>

#include "real_fluids/Fluids.h"
#include "real_fluids/MartinHouFluid.h"
#include "substances/AirH2O.h"
#include "substances/BuiltinGases.h"
#include "substances/IdealGas.h"
#include "substances/IdealGasFile.h"
#include "substances/Steam.h"
#include "substances/SubstanceTable.h"
#include "substances/UnavailableSubstance.h"
#include "substances/Water.h"

namespace {

constexpr int32_t kAirCode = 1;
constexpr int32_t kWaterCode = 30;
// Steam, Steam_NBS and R718.
constexpr int32_t kSteamCodes[] = {26, 36, 42};
constexpr int32_t kAirH2OCode = 2;

}  // namespace

TSubstanceObj* ConstructSubstance(int32_t Code) {
  if (Code == 0) return new (std::nothrow) TSubstanceObj;
  if (Code == kAirCode) return InitAir();
  if (Code == kWaterCode) return InitWater();
  for (int32_t steam : kSteamCodes) {
    if (Code == steam) return InitSteamNBS();
  }
  if (Code == kAirH2OCode) return InitAirH2O();
  if (const BuiltinGasRec* gas = FindBuiltinGas(Code)) return InitIdealGas(*gas);
  if (Code > kLastBuiltinSubstance && Code < static_cast<int32_t>(SubstanceTable.size())) {
    const int32_t kind = SubstanceTable[Code].Kind;
    if (kind != kSubstanceRealFluid && kind != kSubstanceHighAccuracy) return InitIdealGasFile(Code);
    if (kind == kSubstanceRealFluid) return InitFileFluid(Code);
  }
  if (TSubstanceObj* fluid = InitHelmholtzFluid(Code)) return fluid;
  if (TSubstanceObj* fluid = InitMartinHouFluid(Code)) return fluid;
  // The other real fluids and the fluid files wait for their types.
  return new (std::nothrow) TUnavailableSubstanceObj;
}
