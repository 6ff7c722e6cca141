// Substance tests run in a fresh program folder with the substance table built
// and the foundation's state reset, on the SI units with kPa and K.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "foundation/Warnings.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceTable.h"
#include "tests/common/StartupFixture.h"

// The property kinds as the tests' tables name them.
inline constexpr PropertyIndicator kT = kPropTemperature, kP = kPropPressure, kH = kPropEnthalpy,
                                   kU = kPropIntEnergy, kS = kPropEntropy, kV = kPropVolume, kX = kPropQuality,
                                   kB = kPropWetBulb, kD = kPropDewPoint, kW = kPropHumRat, kR = kPropRelHum;
// Substance codes of water in its forms.
inline constexpr int32_t kSteam = 26, kWater = 30, kSteamNBS = 36, kR718 = 42;

class SubstanceTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    std::filesystem::create_directories(folder / "USERLIB");
    ConvertUnitsOn = true;
    UseUnits(kSIKelvin);
    Preferences.ShowWarnings = 1;
    SetupForWarnings();
    BuildSubstanceList();
  }

  void TearDown() override {
    for (TSubstanceObj* obj : made) DisposeSubstance(obj);
    StartupTest::TearDown();
  }

 public:
  // Unit settings of the tests: the system, the basis and the temperature
  // scale. Objects take the basis when they are made.
  struct UnitsRec {
    const char* name;
    uint8_t system;
    uint8_t molar;
    uint8_t absolute;
  };
  static constexpr UnitsRec kSIKelvin{"SI K kPa", kUnitSystemSI, 0, 1};
  static constexpr UnitsRec kSIMolar{"SI K kPa molar", kUnitSystemSI, 1, 1};
  static constexpr UnitsRec kEnglishF{"English F psia", kUnitSystemEnglish, 0, 0};
  static constexpr UnitsRec kSICelsius{"SI C kPa", kUnitSystemSI, 0, 0};
  static constexpr UnitsRec kEnglishRankine{"English R psia", kUnitSystemEnglish, 0, 1};

  static void UseUnits(const UnitsRec& units) {
    UnitSettings = UnitSettingsRec{};
    UnitSettings.UnitSystem = units.system;
    UnitSettings.MolarBasis = units.molar;
    UnitSettings.AbsoluteTemperature = units.absolute;
  }

  using Slot = Extended (TSubstanceObj::*)(const TPropArgs&);

 protected:
  // One evaluation of Slot of Obj with its arguments as the evaluator makes
  // it: the kinds and values in call order, units converted.
  static Extended Evaluate(TSubstanceObj* obj, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                           std::initializer_list<Extended> values) {
    obj->CheckOnly = false;
    obj->ArgCount = static_cast<int32_t>(kinds.size());
    obj->ArgKind = {};
    TPropArgs args{};
    size_t i = 0;
    for (PropertyIndicator kind : kinds) obj->ArgKind[i++] = kind;
    i = 0;
    for (Extended value : values) args[i++] = value;
    ConvertUnitsOn = true;
    return (obj->*slot)(args);
  }

  // Evaluate on a new object of substance Code.
  Extended Evaluate(int32_t code, Slot slot, std::initializer_list<PropertyIndicator> kinds,
                    std::initializer_list<Extended> values) {
    return Evaluate(Make(code), slot, kinds, values);
  }

  // A new object of Code, disposed of by the fixture.
  TSubstanceObj* Make(int32_t code) {
    TSubstanceObj* obj = nullptr;
    AllocateSubstance(code, obj);
    if (obj != nullptr) made.push_back(obj);
    return obj;
  }

  // A new object of Code prepared as the compiler leaves it for a call.
  TSubstanceObj* Call(int32_t code, std::initializer_list<PropertyIndicator> kinds) {
    TSubstanceObj* obj = Make(code);
    obj->CheckOnly = false;
    obj->ArgCount = static_cast<int32_t>(kinds.size());
    obj->ArgKind = {};
    size_t i = 0;
    for (PropertyIndicator kind : kinds) obj->ArgKind[i++] = kind;
    return obj;
  }

  // Substance codes of the tests.
  static constexpr int32_t kAir = 1, kCH4 = 4, kC3H8 = 6, kCO = 8, kCO2 = 9, kH2 = 10, kH2O = 11, kN2 = 12,
                           kNO2 = 13, kO2 = 14, kR134a = 19, kSO2 = 25, kNO = 27;

  std::vector<TSubstanceObj*> made;
};

// N2's correlation, reference state and transport fits written as a file,
// each number followed by a comment.
inline std::string NitrogenFile(const std::string& molarMass = "28.013") {
  return "MyN2|Nitrogen once more\r\n" + molarMass +
         " kg/kmol\r\n100 Ts\r\n250\r\n3500\r\n"
         "39.06 0\r\n-512.79 -1.5\r\n1072.7 -2 third\r\n-820.4 -3\r\n"
         "0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n"
         "298.15\r\n100\r\n0\r\n191.502 absolute\r\n7\r\n8\r\n"
         "250\r\n1050\r\n"
         "2.5465E-8\r\n7.5336535E-8\r\n-6.51566245E-11\r\n4.34945E-14\r\n-1.5622457E-17\r\n2.249666E-21\r\n"
         "250\r\n1050\r\n"
         "-1.5231785E-3\r\n1.18879965E-4\r\n-1.2092845E-7\r\n1.15567802E-10\r\n-6.36537349E-14\r\n"
         "1.47167023E-17\r\n";
}

// Half a unit in the last digit of a number as a message shows it ("0.1361"
// stands for any pressure within 5e-5 of it).
inline Extended HalfOfLastDigit(const std::string& shown) {
  const size_t e = shown.find_first_of("eE"), dot = shown.find('.');
  const size_t end = std::min(e, shown.size());
  const int32_t decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(end - dot - 1);
  const int32_t exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
  return 0.5L * std::pow(10.0L, static_cast<Extended>(exponent - decimals));
}
