// Times property-function calls as the evaluator makes them: one object per
// call, the arguments changed slightly from call to call, units converted.
// Run a release build: zol_bench_property [calls]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "language/SubstanceTable.h"
#include "language/UnitConversion.h"
#include "language/UnitSettings.h"
#include "platform/script/ScriptPlatform.h"
#include "substances/Allocate.h"

namespace {

using Clock = std::chrono::steady_clock;
using Slot = Extended (TSubstanceObj::*)(const TPropArgs&);

// Calls Slot of a new object of Code with Values, the first argument moved by
// up to Spread from call to call.
void Bench(const char* name, int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
           TPropArgs values, Extended spread, long calls) {
  TSubstanceObj* obj = nullptr;
  AllocateSubstance(code, obj);
  obj->CheckOnly = false;
  obj->ArgCount = static_cast<int32_t>(kinds.size());
  size_t i = 0;
  for (PropertyIndicator kind : kinds) obj->ArgKind[i++] = kind;
  ConvertUnitsOn = true;
  ErrCode = 0;
  Extended sum = 0;
  TPropArgs args = values;
  const auto start = Clock::now();
  for (long k = 0; k < calls; ++k) {
    args[0] = values[0] + spread * static_cast<Extended>(k & 1023) / 1024;
    sum += (obj->*slot)(args);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-28s %8.1f ns per call  (error %d, checksum %.10Lg)\n", name,
              seconds * 1E9 / static_cast<double>(calls), ErrCode, sum / static_cast<Extended>(calls));
  DisposeSubstance(obj);
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  ScriptPlatform platform;
  BuildSubstanceList();
  UnitSettings.AbsoluteTemperature = 1;  // SI with K and kPa, mass basis
  Bench("Enthalpy(Air, T)", 1, &TSubstanceObj::Enthalpy, {kPropTemperature}, {300, 0, 0}, 900, calls);
  Bench("Entropy(CO2, T, P)", 9, &TSubstanceObj::Entropy, {kPropTemperature, kPropPressure}, {300, 200, 0},
        900, calls);
  Bench("Temperature(Air, h)", 1, &TSubstanceObj::Temperature, {kPropEnthalpy}, {300, 0, 0}, 900, calls / 10);
  return 0;
}
