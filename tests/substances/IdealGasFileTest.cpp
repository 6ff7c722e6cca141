#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SubstanceFixture.h"
#include "foundation/Messages.h"
#include "substances/IdealGasFile.h"
#include "substances/SubstanceMessages.h"

namespace {

using T = TSubstanceObj;

class IdealGasFile : public SubstanceTest {
 protected:
  // Writes the file and registers it as start-up does; its substance code.
  int32_t Install(const std::string& text) {
    WriteText(GasPath(), text);
    BuildSubstanceList();
    for (int32_t code = kLastBuiltinSubstance + 1; code <= SubstanceCount; ++code) {
      if (SubstanceTable[code].Name == "MyN2") return code;
    }
    return -1;
  }
  std::filesystem::path GasPath() const { return folder / "USERLIB" / "myn2.IDG"; }
};

TEST_F(IdealGasFile, RepeatingN2GivesN2) {
  const int32_t code = Install(NitrogenFile());
  ASSERT_GT(code, kLastBuiltinSubstance);
  for (const UnitsRec& units : {kSIKelvin, kSIMolar}) {
    UseUnits(units);
    const struct {
      Slot slot;
      std::initializer_list<PropertyIndicator> kinds;
      std::initializer_list<Extended> values;
    } calls[] = {{&T::Enthalpy, {kT}, {500}},
                 {&T::Entropy, {kT, kP}, {500, 200}},
                 {&T::Entropy, {kT, kP}, {298.15L, 100}},
                 {&T::Viscosity, {kT}, {600}},
                 {&T::Conductivity, {kT}, {600}}};
    for (const auto& c : calls) {
      ErrCode = 0;
      const Extended mine = Evaluate(code, c.slot, c.kinds, c.values);
      const Extended builtIn = Evaluate(kN2, c.slot, c.kinds, c.values);
      EXPECT_EQ(ErrCode, 0);
      EXPECT_NEAR(static_cast<double>(mine), static_cast<double>(builtIn),
                  1E-9 * std::fabs(static_cast<double>(builtIn)))
          << units.name;
    }
  }
  auto* gas = dynamic_cast<TIdealGasObj*>(Make(code));
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->Reserved[1], 8);
  EXPECT_EQ(gas->HelpContext, 0);

  SetupForWarnings();
  Evaluate(code, &T::Enthalpy, {kT}, {4000});
  ASSERT_EQ(WarningsState.WarningLines.size(), 1u);
  EXPECT_EQ(WarningsState.WarningLines[0],
            "MyN2" + GetMessageText(kMsgCorrelationRange) + "250<T<3500 K.  " + GetMessageText(626));
}

// A file's fit keeps the limits of its own specific heat, as a built-in
// gas's does: N2's written as a file refuses where N2 does (limits found
// independently by bisection of the fit), and answers above them.
TEST_F(IdealGasFile, RefusesWhereItsFitTurnsBack) {
  const int32_t code = Install(NitrogenFile());
  ASSERT_GT(code, kLastBuiltinSubstance);
  const Extended u170 = Evaluate(code, &T::IntEnergy, {kT}, {170});
  const Extended u176 = Evaluate(code, &T::IntEnergy, {kT}, {176});
  const Extended s566 = Evaluate(code, &T::Entropy, {kT, kP}, {566.5L, 394.2423L});
  const struct {
    const char* name;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    const char* range;  // nullptr: answered with Expected
    Extended expected;
  } cases[] = {{"SpecHeat at 155.456 K", &T::SpecHeat, {kT}, {155.456L}, "155.463 < T [K]", 0},
               {"Temperature from u at 170 K", &T::Temperature, {kU}, {u170}, "175.220 < T [K]", 0},
               {"Temperature from P, s at 566.5 K", &T::Temperature, {kP, kS}, {394.2423L, s566}, nullptr, 566.5L},
               {"Temperature from u at 176 K", &T::Temperature, {kU}, {u176}, nullptr, 176}};
  for (const auto& c : cases) {
    ErrCode = 0;
    ErrParam = {};
    const Extended value = Evaluate(code, c.slot, c.kinds, c.values);
    if (c.range != nullptr) {
      EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << c.name;
      EXPECT_EQ(ErrParam[1], c.range) << c.name;
    } else {
      EXPECT_LE(ErrCode, 0) << c.name;
      EXPECT_NEAR(value, c.expected, 1e-6L * c.expected) << c.name;
    }
  }
}

TEST_F(IdealGasFile, UnreadableLinesAreNamed) {
  const std::string good = NitrogenFile();
  // The text up to and including line N.
  auto upToLine = [&](int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = good.find('\n', pos) + 1;
    return good.substr(0, pos);
  };
  auto replaceLine = [&](int n, const std::string& line) {
    const std::string head = upToLine(n - 1);
    return head + line + "\r\n" + good.substr(upToLine(n).size());
  };
  const struct {
    const char* name;
    std::string text;
    int32_t line;
  } cases[] = {{"cut after a coefficient line", upToLine(13), 13},
               {"cut after the last coefficient line", upToLine(15), 15},
               {"cut before the reference pressure", upToLine(16), 17},
               {"no number", replaceLine(18, "zero"), 18},
               {"one number on a coefficient line", replaceLine(7, "-512.79"), 7},
               {"temperature scale 0", replaceLine(3, "0"), 3},
               {"molar mass negative", replaceLine(2, "-28"), 2},
               {"name line only", upToLine(1), 2}};
  for (const auto& c : cases) {
    const int32_t code = Install(c.text);
    ASSERT_GT(code, 0) << c.name;
    ErrCode = 0;
    TSubstanceObj* obj = Make(code);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(ErrCode, kMsgSubstanceFileLine) << c.name;
    EXPECT_EQ(ErrParam[1], "MyN2|Nitrogen once more") << c.name;
    EXPECT_EQ(ErrParam[2], std::to_string(c.line)) << c.name;
  }
}

TEST_F(IdealGasFile, MissingFileGivesItsName) {
  const int32_t code = Install(NitrogenFile());
  std::filesystem::remove(GasPath());
  ErrCode = 0;
  Make(code);
  EXPECT_EQ(ErrCode, kMsgSubstanceFileIO);
  EXPECT_EQ(ErrParam[2], SubstanceTable[code].FileName);
}

// The file is read once per run: later edits change nothing until restart,
// but a file that failed is read again by the next object.
TEST_F(IdealGasFile, FirstSoundReadIsKept) {
  const int32_t code = Install(NitrogenFile("bad"));
  ErrCode = 0;
  Make(code);
  EXPECT_EQ(ErrCode, kMsgSubstanceFileLine);

  WriteText(GasPath(), NitrogenFile());
  ErrCode = 0;
  const Extended first = Evaluate(code, &T::Enthalpy, {kT}, {500});
  EXPECT_EQ(ErrCode, 0);
  WriteText(GasPath(), NitrogenFile("56.026"));
  EXPECT_EQ(Evaluate(code, &T::Enthalpy, {kT}, {500}), first);
  BuildSubstanceList();
  EXPECT_NEAR(static_cast<double>(Evaluate(code, &T::Enthalpy, {kT}, {500})), static_cast<double>(first / 2),
              1E-9);
}

}  // namespace
