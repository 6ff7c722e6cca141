// The units table, units strings and conversion factors, and the shipped
// UNITS.TXT and Constants.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/ConstantEditing.h"
#include "language/NamedConstants.h"
#include "foundation/UnitConversion.h"
#include "language/UnitMessages.h"
#include "foundation/UnitSettings.h"
#include "language/UnitStrings.h"
#include "language/UnitsTable.h"
#include "tests/common/StartupFixture.h"

namespace {

const std::filesystem::path kResources = ZOL_RESOURCES_DIR;

class ShippedUnitsTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(ReadUnitsFile(kResources / "UNITS.TXT"));
    ASSERT_TRUE(platform.boxes.empty());
  }
  void TearDown() override {
    FreeUnitConversions();
    UnitsTable.SearchFromTail = false;
    StartupTest::TearDown();
  }

  // The factor text, or the message of the error it raised.
  static std::string Convert(const std::string& from, const std::string& to) {
    ErrCode = 0;
    std::string factor = "unwritten";
    ConvertFactor(from, to, factor);
    const std::string result = ErrCode == 0 ? factor : std::to_string(ErrCode) + " " + GetMessageText(ErrCode);
    ErrCode = 0;
    return result;
  }
};

struct UnitStringCase {
  const char* from;
  const char* to;
  const char* expected;  // the factor text, or the error number and its message
};

TEST_F(ShippedUnitsTest, ConvertFactorGivesTheFactorText) {
  const UnitStringCase cases[] = {
      {"ft", "m", "0.3048"},
      {"m", "ft", "3.280840E+00"},  // 3.28084 would not read back as the factor
      {"psi", "Pa", "6.894757E+03"},
      {"mph", "m/s", "0.44704"},
      {"hr", "s", "3600"},
      {"Btu/hr-ft^2-R", "W/m^2-K", "5.678263E+00"},
      {"kJ", "J", "1000"},
      {"'kJ/kg-K'", "Btu/lbm-R", "2.388459E-01"},
      {"ton", "kg", "9.071847E+02"},  // the first definition: mass
      {"ton", "kW", "3.516853E+00"},  // the later one, found on the retry: power
      {"kW", "ton", "2.843451E-01"},
      {"m2*s", "m^2-s", "1"},         // the star becomes a hyphen first
      {"(ft/s)/(ft3/lbm)", "(m/s)/(m^3/kg)", "4.882428E+00"},
      {"kg/(m-s)", "Reyn", "1.450377E-04"},
      {"$", "cents", "100"},
      {"%", "", "0.01"},
      {"BTU", "btu", "1"},
      {"W-m-2", "W/m^2", "1"},
      {"kJ", "kW",
       "352 Inconsistent units. kJ has dimensions of (L^2-M/T^2) and kW has dimensions of (L^2-M/T^3)."},
      {"ft", "kg", "352 Inconsistent units. ft has dimensions of (L) and kg has dimensions of (M)."},
      {"furlongs", "m",
       "346 FURLONGS is not a recognized unit.  If you wish, you can add this unit definition to the Units file."},
      {"2/s", "Hz", "349 2/s is not a recognized unit specification."},
      {"m)", "m", "351 Improper use of parentheses was detected in the Convert function."},
      {"'m", "m", "343 Unmatched quote marks. "},
  };
  for (const UnitStringCase& c : cases) EXPECT_EQ(Convert(c.from, c.to), c.expected) << c.from << " to " << c.to;
}

TEST_F(ShippedUnitsTest, UnitsStringsReadIntoFactorAndDimensions) {
  struct ReadCase {
    const char* units;
    DimVector dims;  // L M T D A C N $
    int32_t error;
  };
  const ReadCase cases[] = {
      {"m^-2", {-2}, 0},
      {"m-2", {-2}, 0},
      {"/m2", {-2}, 0},
      {"1/s", {0, 0, -1}, 0},
      {"kJ/kg-K", {2, 0, -2, -1}, 0},
      {"(ft/s)/(ft3/lbm)", {-2, 1, -1}, 0},  // ft3 below the line, lbm above
      {"/(s)(s)", {0, 0, -2}, 0},            // the slash holds for every later group
      {"mmH2O", {-1, 1, -2}, 0},             // a digit inside a name
      {"", {}, 0},
      {"kg/m/s", {}, kMsgTwoSlashes},
      {"((m))", {}, kMsgUnknownUnit},        // the term "(" is no unit
      {"(m", {}, kMsgUnknownUnit},
      {"m2*s", {}, kMsgUnknownUnit},         // a star does not end an exponent here
      {"2/s", {}, kMsgBadUnitSpec},
  };
  for (const ReadCase& c : cases) {
    ErrCode = 0;
    DimVector dims;
    const Extended factor = ParseUnits(c.units, dims);
    EXPECT_EQ(ErrCode, c.error) << c.units;
    if (c.error == 0) { EXPECT_EQ(dims, c.dims) << c.units; }
    else EXPECT_EQ(factor, 1) << c.units;
  }
  ErrCode = 0;
}

TEST_F(ShippedUnitsTest, TheTailReadingServesOnlyItsOwnConversion) {
  ASSERT_EQ(Convert("ton", "kW"), "3.516853E+00");
  DimVector dims;
  EXPECT_EQ(ParseUnits("ton", dims), 907.18474L);
  EXPECT_EQ(dims, (DimVector{0, 1}));
  EXPECT_EQ(ParseUnits("oz", dims), 0.028349523125L);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(ShippedUnitsTest, APendingErrorOrWarningLeavesTheTextUnwritten) {
  for (int32_t pending : {kMsgUnknownUnit, -1}) {
    ErrCode = pending;
    std::string factor = "unwritten";
    ConvertFactor("ft", "m", factor);
    EXPECT_EQ(factor, "unwritten");
    EXPECT_EQ(ErrCode, pending);
  }
  ErrCode = 0;
}

TEST_F(ShippedUnitsTest, WithTheCommaTheFixedTextKeepsItsZerosAndReadsBack) {
  Numbers.DecimalSeparator = ',';
  EXPECT_EQ(Convert("ft", "m"), "0,304800");
  Numbers.DecimalSeparator = '.';
}

TEST(DimensionText, WritesPositiveThenNegativeExponents) {
  EXPECT_EQ(DimensionText({2, 1, -2}), "(L^2-M/T^2)");
  EXPECT_EQ(DimensionText({0, 0, -1}), "(/T)");
  EXPECT_EQ(DimensionText({-1, 1, -2}), "(M/L-T^2)");
  EXPECT_EQ(DimensionText({0, 0, 0, 0, 0, 0, 0, 1}), "($)");
  EXPECT_EQ(DimensionText({}), "()");
}

TEST_F(ShippedUnitsTest, TheShippedTableHoldsItsSectionsInOrder) {
  std::vector<std::string> sections;
  for (const UnitConvRec& rec : UnitsTable.UnitConvList)
    if (sections.empty() || sections.back() != rec.DimensionName) sections.push_back(rec.DimensionName);
  const std::vector<std::string> expected = {
      "Length ", "Mass ", "Moles ", "Time ", "Inverse Time ", "Temp. Difference ", "Velocity ", "Area ",
      "Volume ", "Volumetric flow ", "Force ", "Pressure ", "Energy ", "Power ",
      "Viscosity-dynamic ", "Viscosity-kinematic ", "Angles ", "Charge ", "Current ",
      "Electrical Resistance ", "Electromotive Force ", "Cost ", "Non Dimensional "};
  EXPECT_EQ(sections, expected);
  EXPECT_EQ(UnitsTable.UnitConvList.size(), 176u);
  // Aliases carry identical factors, and the given factors are kept.
  DimVector dims;
  for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
           {"LBM", "LB_M"}, {"PSIA", "PSIG"}, {"KBTU", "MBTU"}, {"LBF", "LB_F"}, {"\xB0" "F", "R"}})
    EXPECT_EQ(FindUnit(a, dims), FindUnit(b, dims)) << a;
  EXPECT_EQ(FindUnit("R", dims), 0.55555556L);
  EXPECT_EQ(FindUnit("$", dims), 1);
  EXPECT_EQ(dims, (DimVector{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(ShippedUnitsTest, EveryPropertyUnitTextReads) {
  // The dimensions (L M T D A C N $) each kind's text must read to, on a mass
  // and on a molar basis; kinds without units read as no dimension.
  const DimVector none{};
  const DimVector temperature{0, 0, 0, 1};
  const struct {
    int32_t kind;
    DimVector mass;
    DimVector molar;
  } cases[] = {
      {kPropTemperature, temperature, temperature},
      {kPropPressure, {-1, 1, -2}, {-1, 1, -2}},
      {kPropEnthalpy, {2, 0, -2}, {2, 1, -2, 0, 0, 0, -1}},
      {kPropIntEnergy, {2, 0, -2}, {2, 1, -2, 0, 0, 0, -1}},
      {kPropEntropy, {2, 0, -2, -1}, {2, 1, -2, -1, 0, 0, -1}},
      {kPropVolume, {3, -1}, {3, 0, 0, 0, 0, 0, -1}},
      {kPropQuality, none, none},
      {kPropSpecHeat, none, none},
      {kPropViscosity, {-1, 1, -1}, {-1, 1, -1}},
      {kPropConductivity, {1, 1, -3, -1}, {1, 1, -3, -1}},
      {kPropWetBulb, temperature, temperature},
      {kPropDewPoint, temperature, temperature},
      {kPropHumRat, none, none},
      {kPropRelHum, none, none},
      {kPropDensity, {-3, 1}, {-3, 0, 0, 0, 0, 0, 1}},
      {kPropSurfaceTension, {0, 1, -2}, {0, 1, -2}},
      {kPropMolarMass, {0, 1, 0, 0, 0, 0, -1}, {0, 1, 0, 0, 0, 0, -1}},
  };
  static_assert(sizeof(cases) / sizeof(cases[0]) == kPropMolarMass - kPropTemperature + 1, "one row per kind");
  for (uint8_t system : {kUnitSystemSI, kUnitSystemEnglish}) {
    for (uint8_t variant : {0, 1}) {
      UnitSettings.UnitSystem = system;
      UnitSettings.MolarBasis = variant;
      UnitSettings.AbsoluteTemperature = variant;
      UnitSettings.SecondPressureUnit = variant;
      for (const auto& c : cases) {
        const std::string text = UnitTextForKind(c.kind);
        DimVector dims;
        ParseUnits(text, dims);
        EXPECT_EQ(ErrCode, 0) << text;
        EXPECT_EQ(dims, variant != 0 ? c.molar : c.mass) << "kind " << c.kind << ": " << text;
        ErrCode = 0;
      }
    }
  }
  UnitSettings = UnitSettingsRec{};
  // The result units of the transport properties and the constants group.
  for (const char* units : {"g/gmol", "lbm/lbmol", "kJ/kg-K", "kJ/kmol-K", "Btu/lbm-R", "Btu/lbmol-R", "kg/m-s",
                            "lb_m/ft-hr", "W/m-K", "Btu/hr-ft-R", "N/m", "lbf/ft", "1/K", "1/R"}) {
    DimVector dims;
    ParseUnits(units, dims);
    EXPECT_EQ(ErrCode, 0) << units;
    ErrCode = 0;
  }
}

TEST_F(ShippedUnitsTest, EachConstantsEnglishValueIsItsSIValueConverted) {
  ReadConstantsFile(kResources / "Constants.txt");
  ASSERT_TRUE(platform.boxes.empty());
  std::vector<std::string> names;
  std::set<std::string> upperNames;
  for (const ConstantRec& rec : ConstantList) {
    names.push_back(rec.Name);
    // Equations name constants in any case: a second name equal in upper
    // case could never be reached.
    EXPECT_TRUE(upperNames.insert(UpperCaseText(rec.Name)).second) << rec.Name;
    std::string factorText;
    ConvertFactor(rec.SIUnits, rec.EngUnits, factorText);
    ASSERT_EQ(ErrCode, 0) << rec.Name;
    bool ok = false;
    const Extended expected = rec.SIValue * ParseNumber(factorText, ok);
    EXPECT_NEAR(static_cast<double>(rec.EngValue / expected), 1.0, 1e-6) << rec.Name;
  }
  for (const char* name : {"g#", "R#", "c#", "h#", "k#", "e#", "N_A#", "sigma#", "G_grav#"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

class UnitsFileTest : public StartupTest {
 protected:
  void TearDown() override {
    FreeUnitConversions();
    StartupTest::TearDown();
  }
  // The lines of Text as the units file's; false at a line that does not read.
  bool Read(const std::string& text) { return ReadUnitsText(text, folder / "UNITS.TXT"); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const UnitConvRec& rec : UnitsTable.UnitConvList) names.push_back(rec.UnitName);
    return names;
  }
};

TEST_F(UnitsFileTest, HeadersGiveTheDimensionsOfTheirLines) {
  ASSERT_TRUE(Read("free text $ before any header\r\nft 0.3048\r\n$Volumetric flow (L^3/T)\r\n} a remark\r\ncfm 4.7E-4\r\n"
       "$Pressure (M/L-T^2)\r\nPa 1\r\n  $Cost ($)\r\n#$ 1\r\n$Plain\r\ncycle 1\r\n$Weird (l^x*Q)\r\nw 2\r\n"
       "$Length of the longest of the sections (L)\r\nabcdefghijklmnopqrstuvwxyzabcdefghijklmn 3\r\n"));
  ASSERT_EQ(Names(), (std::vector<std::string>{"cfm", "Pa", "$", "cycle", "w", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn"}));
  // Names of 40 characters are whole.
  EXPECT_EQ(UnitsTable.UnitConvList[5].DimensionName, "Length of the longest of the sections ");
  EXPECT_EQ(UnitsTable.UnitConvList[0].Dims, (DimVector{3, 0, -1}));
  EXPECT_EQ(UnitsTable.UnitConvList[0].DimensionName, "Volumetric flow ");
  EXPECT_EQ(UnitsTable.UnitConvList[1].Dims, (DimVector{-1, 1, -2}));
  EXPECT_EQ(UnitsTable.UnitConvList[2].Dims, (DimVector{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(UnitsTable.UnitConvList[3].Dims, DimVector{});
  EXPECT_EQ(UnitsTable.UnitConvList[3].DimensionName, "Plain");
  EXPECT_EQ(UnitsTable.UnitConvList[4].Dims, DimVector{});  // ^x reads as exponent 0
  EXPECT_TRUE(platform.boxes.empty());
}

// The box names the file and the line, so that whoever reads it can mend it.
TEST_F(UnitsFileTest, AFaultyLineIsShownWithItsPlaceAndKeepsTheUnitsBeforeIt) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"foot", "Improper format in Conversions files for foot."},
      {"ft 0.3048 foot", "0.3048 foot can not be converted into a number.  Please check the equation ft 0.3048 foot"},
      // Conversions divide by factors: 0 or infinity would give 0, infinity
      // or a false count of equations far from this line.
      {"ft 0", "The unit ft has the factor 0: a factor must be a finite number greater than 0."},
      {"dm  -0.0E5", "The unit dm has the factor -0.0E5: a factor must be a finite number greater than 0."},
      {"ft INF", "The unit ft has the factor INF: a factor must be a finite number greater than 0."},
      {"ft 1E-5000", "The unit ft has the factor 1E-5000: a factor must be a finite number greater than 0."},
      // A negative factor fails only later, in the equation of a user's
      // CONVERT, which names the user's file and not this one.
      {"ft -0.3048", "The unit ft has the factor -0.3048: a factor must be a finite number greater than 0."},
      {"ft -1", "The unit ft has the factor -1: a factor must be a finite number greater than 0."},
      // A name cut to what a record holds would be another unit, or the
      // unit of another line.
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmno 2",
       "The name abcdefghijklmnopqrstuvwxyzabcdefghijklmno is longer than 40 characters, the most that a unit or a "
       "section of units may have."},
      {"$Length of the longest of all the sections (L)",
       "The name Length of the longest of all the sections  is longer than 40 characters, the most that a unit or a "
       "section of units may have."},
  };
  for (const auto& c : cases) {
    platform.boxes.clear();
    EXPECT_FALSE(Read(std::string("$Length (L)\r\nm 1\r\n") + c.line + "\r\nkm 1000\r\n"));
    EXPECT_EQ(Names(), std::vector<std::string>{"m"}) << c.line;
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.ends_with("UNITS.TXT:3: " + std::string(c.message))) << platform.boxes[0].text;
    EXPECT_EQ(ErrCode, 0);
    FreeUnitConversions();
  }
}

TEST_F(UnitsFileTest, RecordImagesGiveBackTheSameList) {
  ASSERT_TRUE(ReadUnitsFile(kResources / "UNITS.TXT"));
  const std::vector<UnitConvRec> original = UnitsTable.UnitConvList;
  std::vector<uint8_t> program(100, 0x5A);
  const std::vector<uint8_t> block = WriteUnitImages();
  ASSERT_EQ(block.size(), 2 + kUnitImageSize * original.size());
  program.insert(program.end(), block.begin(), block.end());
  WriteBytes(folder / "program", program);
  FreeUnitConversions();
  ReadUnitImages(folder / "program", 100);
  ASSERT_EQ(UnitsTable.UnitConvList.size(), original.size());
  for (size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(UnitsTable.UnitConvList[i].UnitName, original[i].UnitName);
    EXPECT_EQ(UnitsTable.UnitConvList[i].Factor, original[i].Factor);
    EXPECT_EQ(UnitsTable.UnitConvList[i].Dims, original[i].Dims);
    EXPECT_EQ(UnitsTable.UnitConvList[i].DimensionName, original[i].DimensionName);
  }
}

TEST_F(UnitsFileTest, WithoutTheFileStartUpSaysSoAndConvertFails) {
  LoadUnitConversions();
  EXPECT_TRUE(UnitsTable.UnitConvList.empty());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.starts_with("The UNITS.TXT file was not found."));
  std::string factor;
  ConvertFactor("ft", "m", factor);
  EXPECT_EQ(ErrCode, kMsgUnknownUnit);
  ErrCode = 0;
}

}  // namespace

namespace {

class ConstantsFileTest : public ShippedUnitsTest {
 protected:
  void TearDown() override {
    ConstantList.clear();
    ShippedUnitsTest::TearDown();
  }
};

TEST_F(ConstantsFileTest, AQuestionMarkComputesTheEnglishValue) {
  WriteText(folder / "Constants.txt",
            "//comment\r\ng#\tacceleration of gravity\t9.80665\tm/s^2\t?\tft/s^2\r\n"
            "a#\tAlpha\t2\tkJ\t?\tkg\r\n");
  ReadConstantsFile(folder / "Constants.txt");
  ASSERT_EQ(ConstantList.size(), 2u);
  EXPECT_EQ(ConstantList[0].Name, "g#");  // sorted by description
  EXPECT_EQ(ConstantList[1].Name, "a#");
  EXPECT_EQ(ConstantList[0].EngValueText, "3.217405E+01");
  EXPECT_EQ(ConstantList[1].EngValue, 2);  // units that do not convert keep the value
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(ConstantsFileTest, AFaultyLineStopsTheReadingAndKeepsTheLinesBefore) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"x\tno hash\t1\tm\t1\tft", "Constant names must begin with a letter and end with the # character."},
      {"x#\tno value\tone\tm\t1\tft",
       "Format error encountered while reading the Constants.Txt file.  The offending line is x#\tno value\tone\tm\t1\tft"},
      {"x# no tab", "Format error encountered while reading the Constants.Txt file.  The offending line is x# no tab"},
      // The name of the line before in another case.
      {"Z#\tZed again\t2\tm\t6.56\tft",
       "Format error encountered while reading the Constants.Txt file.  The offending line is Z#\tZed again\t2\tm\t6.56\tft"},
  };
  for (const auto& c : cases) {
    platform.boxes.clear();
    WriteText(folder / "Constants.txt", std::string("z#\tZed\t1\tm\t3.28\tft\r\n") + c.line + "\r\ny#\tWhy\t1\tm\t1\tm\r\n");
    ReadConstantsFile(folder / "Constants.txt");
    ASSERT_EQ(ConstantList.size(), 1u) << c.line;
    EXPECT_EQ(ConstantList[0].Name, "z#");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, c.message);
  }
}

// A job without a window reads the message on standard error, at the line.
TEST_F(ConstantsFileTest, AFaultyLineIsReportedAtItsLineInARunWithoutAWindow) {
  WriteText(folder / "Constants.txt",
            "//Name [tab] Description\r\ng#\tAcceleration of gravity\t9.80665\tm/s^2\t?\tft/s^2\r\n"
            "G#\tGravitational constant\t6.6743E-11\tm^3/kg-s^2\t?\tft^3/lbm-s^2\r\n");
  RunState.SilentMode = true;
  testing::internal::CaptureStderr();
  ReadConstantsFile(folder / "Constants.txt");
  const std::string errors = testing::internal::GetCapturedStderr();
  RunState.SilentMode = false;
  ASSERT_EQ(ConstantList.size(), 1u);
  EXPECT_EQ(ConstantList[0].Name, "g#");
  const std::string expected = "Constants.txt:3: warning: Format error encountered while reading the Constants.Txt "
                               "file.  The offending line is G#\tGravitational constant";
  EXPECT_NE(errors.find(expected), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(ConstantsFileTest, StoreWritesTheListInItsOrderThroughATemporaryFile) {
  ReadConstantsFile(kResources / "Constants.txt");
  std::reverse(ConstantList.begin(), ConstantList.end());
  const std::vector<ConstantRec> stored = ConstantList;
  int32_t ioCode = 0;
  ASSERT_TRUE(StoreConstants(folder / "Constants.txt", ioCode));
  EXPECT_FALSE(std::filesystem::exists(folder / "Constants.txt.tmp"));
  std::string text;
  ASSERT_TRUE(ReadTextFile(folder / "Constants.txt", text, ioCode));
  EXPECT_TRUE(text.starts_with(
      "//Name [tab] Description [tab] SIValue [tab] SIUnits [tab] EngValue [tab], EngUnits\r\n" + stored[0].Name + "\t"));
  ReadConstantsFile(folder / "Constants.txt");
  ASSERT_EQ(ConstantList.size(), stored.size());
  for (const ConstantRec& rec : stored) {
    const auto found = std::find_if(ConstantList.begin(), ConstantList.end(),
                                    [&](const ConstantRec& c) { return c.Name == rec.Name; });
    ASSERT_NE(found, ConstantList.end());
    EXPECT_EQ(found->SIValue, rec.SIValue);
    EXPECT_EQ(found->EngValue, rec.EngValue);
    EXPECT_EQ(found->EngUnits, rec.EngUnits);
  }
  // A folder that cannot be written keeps the file as it was.
  EXPECT_FALSE(StoreConstants(folder / "missing" / "Constants.txt", ioCode));
  EXPECT_NE(ioCode, 0);
}

// Constants.txt is one file for every locale: a constant added under either
// separator is stored with the point, shown with the user's separator, and
// read back under the other one with the constants after it. A file an
// earlier Store wrote with the comma reads too.
TEST_F(ConstantsFileTest, TheFileHoldsPointsWhateverTheUsersSeparator) {
  struct Case {
    const char* name;
    char storedUnder, readUnder;
    const char* typed;  // SI value, as the user typed it
    const char* shown;  // the file's value text as the grid shows it when stored
  } cases[] = {
      {"comma user, point reader", ',', '.', "2,5", "2,5"},
      {"point user, comma reader", '.', ',', "2.5", "2.5"},
      {"comma user, comma reader", ',', ',', "2,5E-3", "2,5E-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Numbers.DecimalSeparator = c.storedUnder;
    ConstantList.clear();
    NewConstantBoxes boxes = {"k#", "Kay", c.typed, "m", "", "ft"};
    ConstantRec added;
    int32_t focus = 0;
    ASSERT_EQ(AcceptNewConstant(boxes, added, focus), 0);
    ConstantRec after{"z#", "Zed", "7.25", "7.25", 7.25L, 7.25L, "m", "m"};
    ConstantList = {added, after};
    EXPECT_EQ(ConstantShownNumber(added.SIValueText), c.shown);
    int32_t ioCode = 0;
    ASSERT_TRUE(StoreConstants(folder / "Constants.txt", ioCode));
    std::string text;
    ASSERT_TRUE(ReadTextFile(folder / "Constants.txt", text, ioCode));
    const std::string point = c.typed[1] == ',' ? std::string("2.5") + (c.typed + 3) : c.typed;
    EXPECT_NE(text.find("k#\tKay\t" + point + "\tm\t"), std::string::npos) << text;
    EXPECT_EQ(text.find(',', text.find('\n')), std::string::npos) << text;

    Numbers.DecimalSeparator = c.readUnder;
    platform.boxes.clear();
    ReadConstantsFile(folder / "Constants.txt");
    EXPECT_TRUE(platform.boxes.empty());
    ASSERT_EQ(ConstantList.size(), 2u);
    EXPECT_EQ(ConstantList[0].SIValue, added.SIValue);
    EXPECT_EQ(ConstantList[1].SIValue, 7.25L);
  }
  Numbers.DecimalSeparator = '.';
  // What an earlier Store left under the comma, with a computed value after it.
  for (const char reader : {'.', ','}) {
    Numbers.DecimalSeparator = reader;
    platform.boxes.clear();
    WriteText(folder / "Constants.txt", "a#\tAy\t2,5\tm\t8,2\tft\r\ng#\tGee\t9,80665\tm/s^2\t?\tft/s^2\r\n");
    ReadConstantsFile(folder / "Constants.txt");
    EXPECT_TRUE(platform.boxes.empty()) << reader;
    ASSERT_EQ(ConstantList.size(), 2u);
    EXPECT_EQ(ConstantList[0].SIValue, 2.5L);
    EXPECT_EQ(ConstantList[0].EngValue, 8.2L);
    EXPECT_EQ(ConstantList[1].EngValueText, "3.217405E+01");
  }
  Numbers.DecimalSeparator = '.';
}

// Add keeps a constant only through Store, which writes the program folder.
TEST_F(ConstantsFileTest, StoreCanWriteOnlyWhereTheProgramFolderTakesTheFile) {
  const std::filesystem::path saved = Program.ProgramDir;
  Program.ProgramDir = folder;
  EXPECT_TRUE(ConstantsFileWritable());
  // A folder that cannot take the file: one that is not there (the mode
  // bits of a read-only folder would not bind the superuser).
  Program.ProgramDir = folder / "gone";
  EXPECT_FALSE(ConstantsFileWritable());
  Program.ProgramDir = saved;
}

}  // namespace
