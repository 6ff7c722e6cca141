// Times property-function calls as the evaluator makes them: one object per
// call, the arguments changed slightly from call to call, units converted.
// Run a release build: zol_bench_property [calls [part of a row's name]]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "platform/script/ScriptPlatform.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceTable.h"

namespace {

using Clock = std::chrono::steady_clock;
using Slot = Extended (TSubstanceObj::*)(const TPropArgs&);

// Only the rows whose names hold this are timed (all where empty): one row
// alone under a profiler.
const char* rowFilter = "";

// Calls Slot of a new object of Code with Values, the first argument moved by
// up to Spread from call to call (Relative: by Spread times its value more at
// every call). Returns ns per call.
double Bench(const char* name, int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
             TPropArgs values, Extended spread, long calls, bool relative = false) {
  if (std::string(name).find(rowFilter) == std::string::npos) return 0;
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
    // A relative step starts one step off: the row's setup solved the
    // unstepped state, and a call there would time a cache.
    args[0] = relative ? values[0] * (1 + spread * static_cast<Extended>(k + 1))
                       : values[0] + spread * static_cast<Extended>(k & 1023) / 1024;
    sum += (obj->*slot)(args);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double ns = seconds * 1E9 / static_cast<double>(calls);
  std::printf("%-34s %8.1f ns per call  (error %d, checksum %.10Lg)\n", name, ns, ErrCode,
              sum / static_cast<Extended>(calls));
  DisposeSubstance(obj);
  return ns;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (argc > 2) rowFilter = argv[2];
  ScriptPlatform platform;
  BuildSubstanceList();
  UnitSettings.AbsoluteTemperature = 1;  // SI with K and kPa, mass basis
  Bench("Enthalpy(Air, T)", 1, &TSubstanceObj::Enthalpy, {kPropTemperature}, {300, 0, 0}, 900, calls);
  Bench("Entropy(CO2, T, P)", 9, &TSubstanceObj::Entropy, {kPropTemperature, kPropPressure}, {300, 200, 0},
        900, calls);
  Bench("Temperature(Air, h)", 1, &TSubstanceObj::Temperature, {kPropEnthalpy}, {300, 0, 0}, 900, calls / 10);
  // Water and steam rows, every call a new state (1E-9 relative apart).
  constexpr PropertyIndicator T = kPropTemperature, P = kPropPressure, X = kPropQuality;
  constexpr Slot h = &TSubstanceObj::Enthalpy;
  struct RowRec {
    const char* name;
    std::initializer_list<PropertyIndicator> kinds;
    TPropArgs values;
  };
  const RowRec rows[] = {{"(T,P) 25 C, 101.325 kPa", {T, P}, {298.15L, 101.325L, 0}},
                         {"(T,P) 200 C, 1000 kPa", {T, P}, {473.15L, 1000, 0}},
                         {"(T,x) 100 C", {T, X}, {373.15L, 0.5L, 0}},
                         {"(P,x) 500 kPa", {P, X}, {500, 0.5L, 0}}};
  const int32_t water = 30, steam = 26;
  double waterTP = 0;
  for (const RowRec& row : rows) {
    const std::string name = std::string("Enthalpy(Water) ") + row.name;
    const double ns = Bench(name.c_str(), water, h, row.kinds, row.values, 1E-9L, calls / 10, true);
    if (row.kinds.begin()[1] == P) waterTP += ns / 2;
  }
  for (const RowRec& row : rows) {
    const std::string name = std::string("Enthalpy(Steam) ") + row.name;
    Bench(name.c_str(), steam, h, row.kinds, row.values, 1E-9L, calls / 100, true);
  }
  Bench("Enthalpy(Steam) (T,P) repeated", steam, h, {T, P}, {473.15L, 1000, 0}, 0, calls);
  std::printf("water (T,P) mean %.0f ns (goal 2000)\n", waterTP);
  // Water's inverse pairs without T or P, from states made by forward calls:
  // a liquid, a vapour, and a mixture near enough to the critical point that
  // a vapour of the same values is sought as well.
  constexpr PropertyIndicator H = kPropEnthalpy, S = kPropEntropy;
  // One forward call of Slot at T and one other property, on a new object.
  auto of = [](int32_t code, Slot slot, Extended temperature, PropertyIndicator kind, Extended value) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(code, obj);
    obj->CheckOnly = false;
    obj->ArgCount = 2;
    obj->ArgKind[0] = T;
    obj->ArgKind[1] = kind;
    ConvertUnitsOn = true;
    // In the program an error ends the evaluation, so no call starts with
    // one pending; one left by a row before (R134a's (h, x) is refused)
    // would have this call give back the state kept from that row.
    ErrCode = 0;
    const Extended result = (obj->*slot)({temperature, value, 0});
    DisposeSubstance(obj);
    return result;
  };
  auto forward = [&of](Slot slot, Extended temperature, PropertyIndicator kind, Extended value) {
    return of(30, slot, temperature, kind, value);
  };
  const struct {
    const char* name;
    Extended T, value;
    PropertyIndicator kind;
  } inverses[] = {{"Temperature(Water, h, s) liquid", 300, 10000, P},
                  {"Temperature(Water, h, s) vapour", 500, 100, P},
                  {"Temperature(Water, h, s) mixture", 590, 0.5L, X}};
  for (const auto& row : inverses) {
    const Extended hGiven = forward(h, row.T, row.kind, row.value);
    const Extended sGiven = forward(&TSubstanceObj::Entropy, row.T, row.kind, row.value);
    Bench(row.name, water, &TSubstanceObj::Temperature, {H, S}, {hGiven, sGiven, 0}, 1E-9L, calls / 100, true);
  }
  Bench("Temperature(Water, s, x) 400 K", water, &TSubstanceObj::Temperature, {S, X},
        {forward(&TSubstanceObj::Entropy, 400, X, 0.9L), 0.9L, 0}, 1E-9L, calls / 100, true);
  // Real fluids: 1,024 distinct single-phase states per row, each solved.
  constexpr PropertyIndicator V = kPropVolume;
  const int32_t nitrogen = 28, carbonDioxide = 29, steamIAPWS = 56;
  Bench("Pressure(Nitrogen, T, v) gas", nitrogen, &TSubstanceObj::Pressure, {T, V}, {200, 0.1L, 0}, 100, calls / 10);
  Bench("Pressure(CO2, T, v) above TCrit", carbonDioxide, &TSubstanceObj::Pressure, {T, V}, {310, 0.01L, 0}, 90,
        calls / 10);
  Bench("Pressure(CO2, T, v) vapour", carbonDioxide, &TSubstanceObj::Pressure, {T, V}, {250, 0.05L, 0}, 50,
        calls / 100);
  Bench("Pressure(Steam_IAPWS, T, v)", steamIAPWS, &TSubstanceObj::Pressure, {T, V}, {700, 0.1L, 0}, 200,
        calls / 10);
  Bench("Pressure(Steam_IAPWS, T, v) vapour", steamIAPWS, &TSubstanceObj::Pressure, {T, V}, {400, 10, 0}, 200,
        calls / 10);
  Bench("Volume(Nitrogen, T, P)", nitrogen, &TSubstanceObj::Volume, {T, P}, {200, 1000, 0}, 100, calls / 100);
  Bench("Volume(CO2, T, P)", carbonDioxide, &TSubstanceObj::Volume, {T, P}, {310, 5000, 0}, 90, calls / 100);
  Bench("Volume(Steam_IAPWS, T, P)", steamIAPWS, &TSubstanceObj::Volume, {T, P}, {700, 1000, 0}, 200, calls / 100);
  Bench("Volume(Steam_IAPWS, T, P) liquid", steamIAPWS, &TSubstanceObj::Volume, {T, P}, {300, 1000, 0}, 100,
        calls / 100);
  constexpr PropertyIndicator Hs = kPropEnthalpy;
  Bench("Temperature(Steam_IAPWS, P, h) vapour", steamIAPWS, &TSubstanceObj::Temperature, {Hs, P}, {3000, 1000, 0},
        400, calls / 100);
  Bench("Temperature(Steam_IAPWS, P, h) liquid", steamIAPWS, &TSubstanceObj::Temperature, {Hs, P}, {200, 1000, 0},
        400, calls / 100);
  // Tables of 21 terms, 37 terms, and 44 terms with numeric derivatives.
  const int32_t r134a = 47, nButane = 54, methanol = 64;
  Bench("Pressure(R134a_ha, T, v) gas", r134a, &TSubstanceObj::Pressure, {T, V}, {380, 0.05L, 0}, 70, calls / 10);
  Bench("Pressure(n-Butane, T, v) gas", nButane, &TSubstanceObj::Pressure, {T, V}, {430, 0.05L, 0}, 70, calls / 10);
  Bench("Pressure(Methanol, T, v) gas", methanol, &TSubstanceObj::Pressure, {T, V}, {520, 0.05L, 0}, 50, calls / 10);
  Bench("Volume(R134a_ha, T, P)", r134a, &TSubstanceObj::Volume, {T, P}, {380, 1000, 0}, 70, calls / 100);
  Bench("Volume(n-Butane, T, P)", nButane, &TSubstanceObj::Volume, {T, P}, {430, 1000, 0}, 70, calls / 100);
  Bench("Volume(Methanol, T, P)", methanol, &TSubstanceObj::Volume, {T, P}, {520, 1000, 0}, 50, calls / 100);
  // cp and cp/cv (both solve the state and step along the isobar), and T of a
  // thin gas from P and v.
  const int32_t r32 = 37;
  Bench("SpecHeat(Nitrogen, T, P) gas", nitrogen, &TSubstanceObj::SpecHeat, {T, P}, {200, 1000, 0}, 100,
        calls / 100);
  Bench("IsentropicIndex(Nitrogen, T, P) gas", nitrogen, &TSubstanceObj::IsentropicIndex, {T, P}, {200, 1000, 0},
        100, calls / 100);
  Bench("IsentropicIndex(R32, T, P) liquid", r32, &TSubstanceObj::IsentropicIndex, {T, P}, {150, 1000, 0}, 50,
        calls / 100);
  Bench("Temperature(Nitrogen, P, v) thin gas", nitrogen, &TSubstanceObj::Temperature, {P, V}, {1e-4L, 296800, 0},
        1e-4L, calls / 100);
  // The Martin-Hou R134a: (T, P) is solved at every call; the (P, h) and
  // (T, x) states differ from call to call, so the cache never serves them.
  const int32_t r134aMH = 19;
  constexpr PropertyIndicator Hk = kPropEnthalpy;
  Bench("Enthalpy(R134a, T, P) vapour", r134aMH, h, {T, P}, {330, 200, 0}, 50, calls / 10);
  Bench("Temperature(R134a, P, h) vapour", r134aMH, &TSubstanceObj::Temperature, {Hk, P}, {300, 200, 0}, 40,
        calls / 100);
  Bench("Enthalpy(R134a, T, x)", r134aMH, h, {T, X}, {260, 0.5L, 0}, 60, calls / 10);
  // Helmholtz fluids' inverse pairs from states made by forward calls, every
  // call a new state (1E-9 relative apart): liquids just above their vapour
  // pressure, a mixture, and saturated states near the critical point.
  constexpr PropertyIndicator U = kPropIntEnergy;
  constexpr Slot s = &TSubstanceObj::Entropy, u = &TSubstanceObj::IntEnergy, v = &TSubstanceObj::Volume,
                 p = &TSubstanceObj::Pressure;
  const int32_t ammonia = 50, argon = 59, propane = 52;
  const Extended r134aP = of(r134a, p, 250, X, 0) * (1 + 1E-6L), ammoniaP = of(ammonia, p, 246.811147L, X, 0) * (1 + 5E-7L),
                 argonP = of(argon, p, 89.86L, X, 0) * (1 + 1E-5L);
  Bench("Temperature(R134a_ha, h, s) liquid", r134a, &TSubstanceObj::Temperature, {H, S},
        {of(r134a, h, 250, P, r134aP), of(r134a, s, 250, P, r134aP), 0}, 1E-9L, calls / 1000, true);
  Bench("Pressure(Ammonia_ha, u, s) liquid", ammonia, p, {U, S},
        {of(ammonia, u, 246.811147L, P, ammoniaP), of(ammonia, s, 246.811147L, P, ammoniaP), 0}, 1E-9L, calls / 1000,
        true);
  Bench("Pressure(Argon, u, s) liquid", argon, p, {U, S},
        {of(argon, u, 89.86L, P, argonP), of(argon, s, 89.86L, P, argonP), 0}, 1E-9L, calls / 1000, true);
  Bench("Temperature(Nitrogen, h, x) wet", nitrogen, &TSubstanceObj::Temperature, {H, X},
        {of(nitrogen, h, 100, X, 0.5L), 0.5L, 0}, 1E-9L, calls / 1000, true);
  Bench("Pressure(Steam_IAPWS, s, v) wet", steamIAPWS, p, {S, V},
        {of(steamIAPWS, s, 450, X, 0.4L), of(steamIAPWS, v, 450, X, 0.4L), 0}, 1E-9L, calls / 1000, true);
  Bench("Temperature(R134a_ha, P, v) near TCrit", r134a, &TSubstanceObj::Temperature, {P, V},
        {of(r134a, p, 373.18L, X, 1), of(r134a, v, 373.18L, X, 1), 0}, 1E-9L, calls / 1000, true);
  Bench("Temperature(Propane_ha, h, s) near TCrit", propane, &TSubstanceObj::Temperature, {H, S},
        {of(propane, h, 369, P, 4300), of(propane, s, 369, P, 4300), 0}, 1E-9L, calls / 1000, true);
  // Methanol's inverses whose sweeps of the saturation line reach the end of
  // its equation's own dome, where its equilibria are bracketed.
  Bench("Temperature(Methanol, h, s) sat. vapour", methanol, &TSubstanceObj::Temperature, {H, S},
        {of(methanol, h, 392.077L, X, 1), of(methanol, s, 392.077L, X, 1), 0}, 1E-9L, calls / 1000, true);
  Bench("Temperature(Methanol, u, s) 588 MPa", methanol, &TSubstanceObj::Temperature, {U, S},
        {of(methanol, u, 206.27L, P, 588069), of(methanol, s, 206.27L, P, 588069), 0}, 1E-9L, calls / 1000, true);
  Bench("Temperature(Methanol, u, s) 137 MPa", methanol, &TSubstanceObj::Temperature, {U, S},
        {of(methanol, u, 176.265L, P, 137458), of(methanol, s, 176.265L, P, 137458), 0}, 1E-9L, calls / 1000,
        true);
  Bench("Volume(Nitrogen, T, P) at 1 kPa", nitrogen, v, {T, P}, {300, 1, 0}, 100, calls / 100);
  // Inverse pairs of the Martin-Hou fluids, the 1984 steam formulation, the
  // water correlations, the ideal gases and moist air, from states made by
  // forward calls; each call a new state.
  constexpr Slot temperature = &TSubstanceObj::Temperature;
  const int32_t r407c = 44, air = 1, co2 = 9;
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator k1, k2;  // the pair, from the state (T, kind, value)
    Extended T, value;
    PropertyIndicator kind;
  } pairs[] = {{"Temperature(R134a, h, x) sat. vapour", r134aMH, Hk, X, 300, 1, X},
               {"Temperature(R134a, h, s) wet", r134aMH, Hk, S, 300, 0.4L, X},
               {"Temperature(R134a, h, v) vapour", r134aMH, Hk, V, 340, 500, P},
               {"Temperature(R134a, h, s) liquid", r134aMH, Hk, S, 280, 2000, P},
               {"Temperature(R407C, h, s) wet", r407c, Hk, S, 280, 0.3L, X},
               {"Temperature(Steam, h, v) liquid", steam, Hk, V, 300, 50000, P},
               {"Temperature(Steam, h, v) vapour", steam, Hk, V, 600, 1000, P},
               {"Temperature(Steam, v, x) wet", steam, V, X, 600, 0.5L, X},
               {"Temperature(Steam, P, v) liquid", steam, P, V, 300, 50000, P},
               {"Temperature(Steam, u, x) wet", steam, U, X, 600, 0.5L, X},
               {"Temperature(Water, P, h) vapour", water, P, Hk, 640, 20000, P},
               {"Temperature(Water, P, v) liquid", water, P, V, 350, 1000, P},
               {"Temperature(Air, P, s)", air, P, S, 2800, 500, P},
               {"Temperature(CO2, P, s)", co2, P, S, 2000, 500, P}};
  for (const auto& row : pairs) {
    const auto value = [&](PropertyIndicator kind) {
      if (kind == row.kind) return row.value;
      const Slot slot = kind == P    ? &TSubstanceObj::Pressure
                        : kind == Hk ? h
                        : kind == U  ? u
                        : kind == S  ? s
                        : kind == V  ? v
                                     : &TSubstanceObj::Quality;
      return of(row.code, slot, row.T, row.kind, row.value);
    };
    Bench(row.name, row.code, temperature, {row.k1, row.k2}, {value(row.k1), value(row.k2), 0}, 1E-6L, calls / 1000,
          true);
  }
  // Saturated moist air just below the boiling point of its pressure.
  TSubstanceObj* moist = nullptr;
  AllocateSubstance(2, moist);
  moist->CheckOnly = false;
  moist->ArgCount = 3;
  moist->ArgKind = {kPropTemperature, kPropPressure, kPropRelHum};
  const Extended hSaturated = moist->Enthalpy({410.24L, 436.319L, 1});
  DisposeSubstance(moist);
  Bench("Temperature(AirH2O, h, P, R) saturated", 2, temperature, {kPropEnthalpy, kPropPressure, kPropRelHum},
        {hSaturated, 436.319L, 1}, 1E-7L, calls / 1000, true);
  Bench("HumRat(AirH2O, T, P, R)", 2, &TSubstanceObj::HumRat, {kPropTemperature, kPropPressure, kPropRelHum},
        {283.15L, 101.325L, 0.6L}, 30, calls);
  Bench("WetBulb(AirH2O, T, P, R)", 2, &TSubstanceObj::WetBulb, {kPropTemperature, kPropPressure, kPropRelHum},
        {283.15L, 101.325L, 0.6L}, 30, calls / 20);
  return 0;
}
