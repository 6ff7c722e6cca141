// User fluid files (.MHE): R134a's own record written out in both layouts,
// and the reader's line accounting.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "real_fluids/MartinHouFile.h"
#include "tests/common/GermanLocale.h"
#include "tests/real_fluids/MartinHouFixture.h"
#include "tests/real_fluids/MartinHouText.h"

namespace {

// A test blend: R134a's equation with its bubble line as the first vapour
// pressure and a dew line 10 % lower, and a rough latent heat 150·y.
constexpr Extended kDewFactor = 0.9L;
std::string BlendR134a(const std::string& count = "7") {
  const MHCoefRecord& rec = *GetMHCoefficients(9);
  std::string text = "MyBlend\r\n102.03\r\n400\r\n" + MHEElementLines(rec, 1, 7);
  for (int32_t k = 8; k <= 13; ++k) {
    const double dew = k == 9 ? rec[k] + std::log(static_cast<double>(kDewFactor)) : rec[k];
    text += MHENumber(rec[k]) + " " + MHENumber(dew) + "\r\n";
  }
  text += MHEElementLines(rec, 14, 44) + count + "\r\n";
  for (const char* latent : {"0", "0", "0", "150", "0", "0", "0"}) text += std::string(latent) + "\r\n";
  return text + MHEElementLines(rec, 66, 78) + MHEElementLines(rec, 82, 94) + "\r\n";
}

class MartinHouFile : public MartinHouTest {
 protected:
  // Writes the file and registers it as start-up does; its substance code.
  int32_t Install(const std::string& text, const std::string& file = "myr134a.MHE") {
    WriteText(folder / "USERLIB" / file, text);
    BuildSubstanceList();
    for (int32_t code = kLastBuiltinSubstance + 1; code <= SubstanceCount; ++code) {
      if (SubstanceTable[code].FileName.find(file) != std::string::npos) return code;
    }
    return -1;
  }
};

}  // namespace

TEST_F(MartinHouFile, TheRecordOfR134aGivesR134a) {
  const int32_t code = Install(PlainR134a());
  ASSERT_GT(code, kLastBuiltinSubstance);
  EXPECT_EQ(SubstanceTable[code].Name, "MyR134a");
  const Extended mine = Value(code, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(mine, Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {560, 20}));
  // A compressed liquid of a file fluid is warned about with an empty name.
  SetupForWarnings();
  Value(code, &TSubstanceObj::Enthalpy, {T, P}, {500, 100});
  EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{"Properties for  in the subcooled region have been estimated "
                                                   "assuming the fluid to be incompressible."});
  // No surface tension for file fluids; the file's own transport block.
  Value(code, &TSubstanceObj::SurfaceTension, {T}, {500});
  EXPECT_EQ(ErrCode, 215);
  UseUnits(kSIKelvin);
  EXPECT_NEAR(static_cast<double>(Value(code, &TSubstanceObj::Viscosity, {T, P}, {298.15L, 100})), 1.18462370e-5,
              1e-10);
}

// A German user's copy of ZOL runs with a decimal comma in the C library's
// locale; the file's numbers take the point all the same.
TEST_F(MartinHouFile, ReadsTheSameUnderALocaleWithADecimalComma) {
  const std::string text = PlainR134a();
  const GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << kNoGermanLocale;
  MHCoefRecord rec{};
  Extended molarMass = 0;
  uint8_t glide = 0;
  std::string nameLine;
  ASSERT_EQ(ParseMHFluidText(text, rec, molarMass, glide, nameLine), 0);
  EXPECT_EQ(molarMass, 102.03L);
  const MHCoefRecord& r134a = *GetMHCoefficients(9);
  for (const auto& [first, last] : {std::pair{1, 45}, std::pair{66, 78}, std::pair{82, 94}})
    for (int32_t e = first; e <= last; ++e) EXPECT_EQ(rec[e], r134a[e]) << "element " << e;
  const int32_t code = Install(text);
  ASSERT_GT(code, kLastBuiltinSubstance);
  EXPECT_EQ(Value(code, &TSubstanceObj::Enthalpy, {T, P}, {560, 20}),
            Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {560, 20}));
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(MartinHouFile, LinesThatCannotBeRead) {
  std::string word = PlainR134a();
  // Line 20 is element 17.
  const size_t line20 = [&] {
    size_t at = 0;
    for (int i = 1; i < 20; ++i) at = word.find("\r\n", at) + 2;
    return at;
  }();
  word.replace(line20, word.find("\r\n", line20) - line20, "B2");
  const struct {
    const char* name;
    std::string text;
    int32_t line;  // 0: read
  } cases[] = {
      {"a word on line 20", word, 20},
      {"no line after the last value", PlainR134a(""), 74},
      {"an empty closing line", PlainR134a("\r\n"), 0},
      {"an empty file", "", 3},
      {"blank lines between values", "X\r\n\r\n102\r\n\r\n\r\n0\r\n" + PlainR134a().substr(26), 0},
      {"a blend file", BlendR134a(), 0},
      {"a blend count beyond the record", BlendR134a("12"), 48},
      {"a blend count that is no whole number", BlendR134a("2.5"), 48},
  };
  for (const auto& c : cases) {
    MHCoefRecord rec{};
    Extended molarMass = 0;
    uint8_t glide = 0;
    std::string nameLine;
    EXPECT_EQ(ParseMHFluidText(c.text, rec, molarMass, glide, nameLine), c.line) << c.name;
  }
  // A count of 0 goes straight to the transport lines.
  {
    MHCoefRecord rec{};
    Extended molarMass = 0;
    uint8_t glide = 0;
    std::string nameLine;
    EXPECT_EQ(ParseMHFluidText(BlendR134a("0"), rec, molarMass, glide, nameLine), 0);
    EXPECT_EQ(rec[56], 0);
    EXPECT_EQ(rec[66], 0);
  }
  // Through the substance: 336 with the name line and the line number, when
  // the object is made.
  const int32_t code = Install(word);
  ErrCode = 0;
  Make(code);
  EXPECT_EQ(ErrCode, 336);
  EXPECT_EQ(GetMessageText(336), "Error in reading MyR134a|test fluid on line 20.");
  // The slot stays empty: the next object reads the file again.
  EXPECT_EQ(MHCoefficientCache[code], nullptr);
  WriteText(folder / "USERLIB" / "myr134a.MHE", PlainR134a());
  Value(code, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  EXPECT_EQ(ErrCode, 0);
  // A file gone after the first read is not needed again.
  std::filesystem::remove(folder / "USERLIB" / "myr134a.MHE");
  Value(code, &TSubstanceObj::Enthalpy, {T, P}, {560, 20});
  EXPECT_EQ(ErrCode, 0);
  // Registered again, the file is read again, and now it is missing.
  const int32_t missing = Install(PlainR134a());
  std::filesystem::remove(folder / "USERLIB" / "myr134a.MHE");
  ErrCode = 0;
  Make(missing);
  EXPECT_EQ(ErrCode, 355);
}

// The equation divides by the critical constants and the gas constant: a
// file that gives one of them as 0 is refused when it is read, naming the
// file and the constant, instead of failing on every later evaluation.
TEST_F(MartinHouFile, ConstantsTheEquationDividesByMustBePositive) {
  const struct {
    int32_t element;
    const char* reason;
  } cases[] = {
      {kMHTCrit, "its critical temperature is not positive"},
      {kMHGasConstR, "its gas constant R is not positive"},
      {kMHPCrit, "its critical pressure is not positive"},
      {kMHVCrit, "its critical volume is not positive"},
  };
  for (const auto& c : cases) {
    std::string text = PlainR134a();
    // Element e is on line e + 3.
    size_t at = 0;
    for (int32_t i = 1; i < c.element + 3; ++i) at = text.find("\r\n", at) + 2;
    text.replace(at, text.find("\r\n", at) - at, "0 zeroed");
    const int32_t code = Install(text, "zeroed.MHE");
    ErrCode = 0;
    Make(code);
    EXPECT_EQ(ErrCode, 1133) << c.reason;
    EXPECT_NE(GetMessageText(1133).find("zeroed.MHE cannot be used: " + std::string(c.reason) + "."),
              std::string::npos)
        << GetMessageText(1133);
    EXPECT_EQ(MHCoefficientCache[code], nullptr) << c.reason;
  }
}

TEST_F(MartinHouFile, LayoutMarker) {
  const struct {
    const char* marker;
    uint8_t glide;
  } cases[] = {{"400.0005", 1}, {"400.002", 0}, {"0", 0}};
  for (const auto& c : cases) {
    std::string text = BlendR134a();
    text.replace(text.find("400"), 3, c.marker);
    MHCoefRecord rec{};
    Extended molarMass = 0;
    uint8_t glide = 9;
    std::string nameLine;
    ParseMHFluidText(text, rec, molarMass, glide, nameLine);
    EXPECT_EQ(glide, c.glide) << c.marker;
    EXPECT_EQ(rec[kMHFileMolarMass], 102.03);
    if (c.glide == 1) {
      EXPECT_EQ(rec[kMHGlideMarker], 1.0);
      EXPECT_EQ(rec[58], 150);
    }
  }
}

TEST_F(MartinHouFile, ABlendBetweenItsLines) {
  const int32_t code = Install(BlendR134a(), "myblend.MHE");
  ASSERT_GT(code, kLastBuiltinSubstance);
  const Extended Pb = Value(code, &TSubstanceObj::Pressure, {T, X}, {500, 0});
  const Extended Pd = Value(code, &TSubstanceObj::Pressure, {T, X}, {500, 1});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(Pd / Pb), static_cast<double>(kDewFactor), 1e-12);
  for (Extended between : {Pd + 0.1L, (Pb + Pd) / 2, Pb - 0.1L}) {
    const Extended x = Value(code, &TSubstanceObj::Quality, {T, P}, {500, between});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(1 - (between - Pd) / (Pb - Pd)), 1e-12);
  }
  Value(code, &TSubstanceObj::Viscosity, {T, X}, {500, 0.5L});
  EXPECT_EQ(ErrCode, 214);
  Value(code, &TSubstanceObj::Viscosity, {T, X}, {500, 0.9995L});
  EXPECT_EQ(ErrCode, 207);
  // Bubble and dew temperatures of one pressure differ.
  const Extended Tb = Value(code, &TSubstanceObj::Temperature, {P, X}, {Pd, 0});
  const Extended Td = Value(code, &TSubstanceObj::Temperature, {P, X}, {Pd, 1});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_LT(Tb, 499.9L);
  EXPECT_NEAR(static_cast<double>(Td), 500, 1e-3);
  // The latent heat is the blend's correlation in T alone: 150·y.
  SelectMHFluid(code, *MHCoefficientCache[code]);
  EXPECT_NEAR(static_cast<double>(MHLatentHeat(1, 2, 3, 500)), 150 * std::pow(1 - 500 / 673.65, 0.3333), 1e-9);
}
