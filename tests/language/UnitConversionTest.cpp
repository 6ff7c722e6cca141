#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "tests/common/StartupFixture.h"

namespace {

// Unit settings: system, molar basis, absolute temperature, second pressure unit.
UnitSettingsRec Settings(uint8_t system, uint8_t molar, uint8_t absolute, uint8_t second) {
  UnitSettingsRec settings;
  settings.UnitSystem = system;
  settings.MolarBasis = molar;
  settings.AbsoluteTemperature = absolute;
  settings.SecondPressureUnit = second;
  return settings;
}

const UnitSettingsRec kSIC = Settings(0, 0, 0, 0);
const UnitSettingsRec kSIKBar = Settings(0, 0, 1, 1);
const UnitSettingsRec kSIMolar = Settings(0, 1, 0, 0);
const UnitSettingsRec kEnglishF = Settings(1, 0, 0, 0);
const UnitSettingsRec kEnglishRAtm = Settings(1, 0, 1, 1);

constexpr Extended kPsia = 6.894757293168L;

class UnitConversion : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ConvertUnitsOn = true;
  }
  void TearDown() override {
    UnitSettings = UnitSettingsRec{};
    ConvertUnitsOn = true;
    StartupTest::TearDown();
  }
};

struct ConversionCase {
  const char* name;
  UnitSettingsRec settings;
  std::function<void(Extended&)> convert;
  Extended input;
  Extended expected;
};

TEST_F(UnitConversion, ConvertsByKindAndUnitSystem) {
  const ConversionCase cases[] = {
      {"25 C to K", kSIC, [](Extended& v) { UserToSIUnits(1, v); }, 25, 298.15L},
      {"298.15 K to C", kSIC, [](Extended& v) { SIToUserUnits(1, v); }, 298.15L, 25},
      {"K stays K", kSIKBar, [](Extended& v) { UserToSIUnits(12, v); }, 300, 300},
      {"bar to kPa", kSIKBar, [](Extended& v) { UserToSIUnits(2, v); }, 2, 200},
      {"32 F to K", kEnglishF, [](Extended& v) { UserToSIUnits(1, v); }, 32, 273.15L},
      {"R to K", kEnglishRAtm, [](Extended& v) { UserToSIUnits(11, v); }, 540, 300},
      {"psia to kPa", kEnglishF, [](Extended& v) { UserToSIUnits(2, v); }, 1, kPsia},
      {"atm to kPa", kEnglishRAtm, [](Extended& v) { UserToSIUnits(2, v); }, 1, 101.325L},
      {"Btu/lb_m to kJ/kg", kEnglishF, [](Extended& v) { UserToSIUnits(3, v); }, 1, 2.326L},
      {"lb_m/ft^3 to kg/m^3", kEnglishF, [](Extended& v) { UserToSIUnits(15, v); }, 1, 1 / 0.06242797L},
      {"SI energy unchanged", kSIC, [](Extended& v) { UserToSIUnits(3, v); }, 5, 5},
      {"specific heat to Btu/lb_m-R", kEnglishF, [](Extended& v) { SIToUserUnits(8, v); }, 4.18689L, 1},
      {"viscosity to lb_m/ft-hr", kEnglishF, [](Extended& v) { SIToUserUnits(9, v); }, 1, 2419.1L},
      {"conductivity to Btu/hr-ft-R", kEnglishF, [](Extended& v) { SIToUserUnits(10, v); }, 1, 0.57782L},
      {"quality never converted", kEnglishF, [](Extended& v) { SIToUserUnits(7, v); }, 0.5L, 0.5L},
      {"kind beyond 16 unchanged", kEnglishF, [](Extended& v) { UserToSIUnits(17, v); }, 3, 3},
      {"32 F to R", kEnglishF, [](Extended& v) { UserToEnglishUnits(1, v, 1); }, 32, 491.67L},
      {"32 F stays F", kEnglishF, [](Extended& v) { UserToEnglishUnits(-1, v, 1); }, 32, 32},
      {"0 C to F", kSIC, [](Extended& v) { UserToEnglishUnits(-1, v, 1); }, 0, 32},
      {"100 kPa to psia", kSIC, [](Extended& v) { UserToEnglishUnits(2, v, 1); }, 100, 100 / kPsia},
      {"1 bar to psia", kSIKBar, [](Extended& v) { UserToEnglishUnits(2, v, 1); }, 1, 100 / kPsia},
      {"1 atm to psia", kEnglishRAtm, [](Extended& v) { UserToEnglishUnits(2, v, 1); }, 1, 101.325L / kPsia},
      {"molar kJ/kmol to Btu/lb_m", kSIMolar, [](Extended& v) { UserToEnglishUnits(3, v, 2); }, 100, 50 * 0.42992L},
      {"psia to kPa", kSIC, [](Extended& v) { EnglishToUserUnits(2, v, 1); }, 100 / kPsia, 100},
      {"491.67 R to C", kSIC, [](Extended& v) { EnglishToUserUnits(1, v, 1); }, 491.67L, 0},
      {"212 F to K", kSIKBar, [](Extended& v) { EnglishToUserUnits(-1, v, 1); }, 212, 373.15L},
      {"molar Btu/lb_m to kJ/kmol", kSIMolar, [](Extended& v) { EnglishToUserUnits(5, v, 2); }, 1, 2 / 0.238846L},
      {"English viscosity to SI", kSIC, [](Extended& v) { EnglishToUserUnits(-9, v, 1); }, 2419.1L, 1},
      {"SI viscosity stays for SI users", kSIC, [](Extended& v) { EnglishToUserUnits(9, v, 1); }, 2, 2},
      {"SI conductivity to English", kEnglishF, [](Extended& v) { EnglishToUserUnits(10, v, 1); }, 1, 0.5778L},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitSettings = c.settings;
    Extended value = c.input;
    c.convert(value);
    EXPECT_TRUE(Close(value, c.expected));
    EXPECT_EQ(ErrCode, 0);
  }
}

// Absolute zero written in a relative unit is zero, not a rounding speck
// that a message would show as 1.542E-17 K or a check refuse as negative.
TEST_F(UnitConversion, AbsoluteZeroInARelativeUnitIsExactlyZero) {
  struct ZeroCase {
    const char* name;
    UnitSettingsRec settings;
    std::function<void(Extended&)> convert;
    Extended input;
  };
  const ZeroCase cases[] = {
      {"C to K", kSIC, [](Extended& v) { UserToSIUnits(1, v); }, -273.15L},
      {"C to R", kSIC, [](Extended& v) { UserToEnglishUnits(1, v, 1); }, -273.15L},
      {"F to K", kEnglishF, [](Extended& v) { UserToSIUnits(1, v); }, -459.67L},
      {"F to R", kEnglishF, [](Extended& v) { UserToEnglishUnits(1, v, 1); }, -459.67L},
  };
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitSettings = c.settings;
    Extended value = c.input;
    c.convert(value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ErrCode, 0);
  }
}

TEST_F(UnitConversion, SIConversionsWaitForConvertUnitsOn) {
  UnitSettings = kEnglishRAtm;
  ConvertUnitsOn = false;
  for (int32_t kind = 0; kind <= 17; ++kind) {
    Extended in = 25;
    Extended out = 25;
    UserToSIUnits(kind, in);
    SIToUserUnits(kind, out);
    EXPECT_EQ(in, 25) << kind;
    EXPECT_EQ(out, 25) << kind;
  }
  // The English conversions do not depend on it.
  UnitSettings = kEnglishF;
  Extended temperature = 32;
  UserToEnglishUnits(-1, temperature, 1);
  EXPECT_EQ(temperature, 32);
  Extended rankine = 491.67L;
  EnglishToUserUnits(1, rankine, 1);
  EXPECT_TRUE(Close(rankine, 32));
}

TEST_F(UnitConversion, SIConversionsAreInversesInEverySystem) {
  const UnitSettingsRec systems[] = {kSIC, kSIKBar, kSIMolar, kEnglishF, kEnglishRAtm};
  for (const UnitSettingsRec& settings : systems) {
    UnitSettings = settings;
    for (int32_t kind : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16}) {
      Extended value = 123.456L;
      UserToSIUnits(kind, value);
      SIToUserUnits(kind, value);
      EXPECT_TRUE(Close(value, 123.456L)) << "kind " << kind << " system " << int(settings.UnitSystem);
      Extended english = 123.456L;
      UserToEnglishUnits(kind == 11 || kind == 12 ? 1 : kind, english, 28.97L);
      EnglishToUserUnits(kind == 11 || kind == 12 ? 1 : kind, english, 28.97L);
      EXPECT_TRUE(Close(english, 123.456L)) << "English, kind " << kind;
    }
  }
}

TEST_F(UnitConversion, NegativeAbsoluteValuesRaiseErrorsButStillConvert) {
  UnitSettings = kSIC;
  Extended temperature = -500;
  UserToEnglishUnits(1, temperature, 1);
  EXPECT_EQ(ErrCode, 143);
  EXPECT_TRUE(Close(temperature, -500 * 1.8L + 491.67L));

  ErrCode = 0;
  Extended fahrenheit = -300;
  UserToEnglishUnits(-1, fahrenheit, 1);
  EXPECT_EQ(ErrCode, 143);

  ErrCode = 0;
  Extended pressure = -1;
  UserToEnglishUnits(2, pressure, 1);
  EXPECT_EQ(ErrCode, 144);
  EXPECT_TRUE(Close(pressure, -1 / kPsia));
}

TEST_F(UnitConversion, UnitTextFollowsTheSettings) {
  struct Case {
    UnitSettingsRec settings;
    int32_t kind;
    std::string text;
  };
  const Case cases[] = {
      {kSIC, 1, "C"},           {kSIKBar, 12, "K"},        {kEnglishF, 11, "F"},
      {kEnglishRAtm, 1, "R"},   {kSIC, 2, "kPa"},          {kSIKBar, 2, "bar"},
      {kEnglishF, 2, "psia"},   {kEnglishRAtm, 2, "atm"},  {kSIMolar, 3, "kJ/kmol"},
      {kEnglishF, 5, "Btu/lb_m-R"}, {kSIMolar, 15, "kmol/m^3"}, {kEnglishF, 9, "lb_m/ft-hr"},
      {kSIC, 17, "kg/kmol"},    {kSIC, 7, ""},             {kSIC, 8, ""},
  };
  for (const Case& c : cases) {
    UnitSettings = c.settings;
    EXPECT_EQ(UnitTextForKind(c.kind), c.text) << "kind " << c.kind;
  }
}

TEST(AngleFactor, DegreesAreExactlyPiOver180) {
  // sin(180 degrees) is as small as sin(pi) in extended precision.
  EXPECT_LT(std::abs(std::sin(180 * kDegreesAngleFactor)), 1E-18L);
  EXPECT_TRUE(Close(kDegreesAngleFactor * 180, 3.14159265358979323846264338327950288L));
}

}  // namespace
