// What the Unit Conversion Information and Function Information dialogs show.
#include <gtest/gtest.h>

#include <algorithm>

#include "language/FunctionInfo.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"
#include "language/UnitConversionInfo.h"
#include "foundation/ShortStrings.h"
#include "tests/common/StartupFixture.h"
#include "tests/language/ShippedUnitsFixture.h"

namespace {

class UnitConversionInfoTest : public ShippedUnitsDriverTest {};

TEST_F(UnitConversionInfoTest, ConversionLinesInBaseUnits) {
  struct Case {
    const char* dimension;
    const char* unit;
    const char* line;
  } cases[] = {
      {"Energy", "Btu", "1 Btu = 1.055056E+03 m^2-kg/sec^2"},
      {"Time", "hr", "1 hr = 3600 sec"},
      {"Non Dimensional", "%", "1 % = 0.01 "},
      {"Moles", "kgmole", "1 kgmole = 1 kgmole"},
  };
  const std::vector<std::string> dimensions = DimensionNames();
  for (const Case& c : cases) {
    const auto dimension = std::find_if(dimensions.begin(), dimensions.end(),
                                        [&](const std::string& d) { return d.starts_with(c.dimension); });
    ASSERT_NE(dimension, dimensions.end()) << c.dimension;
    const std::vector<std::string> units = UnitsOfDimension(*dimension);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units[0].front(), '(') << c.dimension;
    EXPECT_NE(std::find(units.begin(), units.end(), c.unit), units.end()) << c.unit;
    EXPECT_EQ(ConversionLine(c.unit, units[0]), c.line);
    EXPECT_EQ(ErrCode, 0);
  }
  // The dimension text stays first although "$" sorts before it.
  const auto cost = std::find_if(dimensions.begin(), dimensions.end(),
                                 [](const std::string& d) { return d.starts_with("Cost"); });
  ASSERT_NE(cost, dimensions.end());
  EXPECT_EQ(UnitsOfDimension(*cost)[0], "($)");
}

TEST_F(UnitConversionInfoTest, DimensionsInFileOrderWithoutRepeats) {
  const std::vector<std::string> dimensions = DimensionNames();
  ASSERT_EQ(dimensions.size(), 23u);
  for (size_t i = 1; i < dimensions.size(); ++i)
    EXPECT_EQ(std::count(dimensions.begin(), dimensions.end(), dimensions[i]), 1);
  FreeUnitConversions();
  EXPECT_TRUE(DimensionNames().empty());
}

class FunctionInfoTest : public ShippedUnitsDriverTest {};

TEST_F(FunctionInfoTest, MathExamplesFollowTheArgumentSeparator) {
  std::vector<FunctionItemRec> items = FunctionItems(kMathCategory);
  const auto convert = std::find_if(items.begin(), items.end(), [](const FunctionItemRec& i) { return i.text == "CONVERT"; });
  ASSERT_NE(convert, items.end());
  std::string viewFile;
  EXPECT_EQ(FunctionExample(kMathCategory, convert->number, -1, viewFile), "Convert(Btu/hr-ft^2-R,W/m^2-K)");
  Numbers.ArgSeparator = ';';
  EXPECT_EQ(FunctionExample(kMathCategory, convert->number, -1, viewFile), "Convert(Btu/hr-ft^2-R;W/m^2-K)");
  EXPECT_EQ(FunctionHelpTopic(kMathCategory, convert->number), 181);
  EXPECT_EQ(FunctionHelpTopic(kMathCategory, -1), 36);
}

TEST_F(FunctionInfoTest, PropertyUnitsFollowTheUnitSystem) {
  EXPECT_EQ(PropFuncUnits(6), "[kJ/kg]");
  EXPECT_EQ(PropFuncUnits(2), "[C]");
  UnitSettings.UnitSystem = kUnitSystemEnglish;
  UnitSettings.MolarBasis = 1;
  UnitSettings.SecondPressureUnit = 1;
  EXPECT_EQ(PropFuncUnits(6), "[Btu/lbmol]");
  EXPECT_EQ(PropFuncUnits(3), "[atm]");
  EXPECT_EQ(PropFuncUnits(12), "[lbm/ft-hr]");
  // The critical volume is a volume per amount, as v_crit returns it.
  EXPECT_EQ(PropFuncUnits(19), "[ft3/lbmol]");
  EXPECT_EQ(PropFuncUnits(0), "");
  EXPECT_EQ(PropFuncUnits(25), "");
}

TEST_F(FunctionInfoTest, LibraryRoutinesAreListedWithTheirCalls) {
  EXPECT_FALSE(LibraryRoutinesLoaded());
  RunState.LoadingLibrary = true;
  ASSERT_EQ(Compile("FUNCTION Twice(x)\nTwice := 2*x\nEND\nPROCEDURE Split(a, b : c, d)\nc := a\nd := b\nEND"), 0);
  RunState.LoadingLibrary = false;
  for (int32_t slot = 1; slot <= RoutineCount; ++slot) RoutineTable[slot]->SourceFile = "/lib/mine.lib";
  EXPECT_TRUE(LibraryRoutinesLoaded());
  std::vector<FunctionItemRec> items = FunctionItems(kLibraryCategory);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Split");
  EXPECT_EQ(items[1].text, "Twice");
  std::string viewFile;
  EXPECT_EQ(FunctionExample(kLibraryCategory, items[1].number, -1, viewFile), "Twice(x)");
  EXPECT_EQ(viewFile, "/lib/mine.lib");
  EXPECT_EQ(FunctionExample(kLibraryCategory, items[0].number, -1, viewFile), "CALL Split(a, b : c, d)");
  EXPECT_EQ(LibraryRoutineHelp(items[1].number).file, "/lib/mine.lib");
  EXPECT_EQ(LibraryRoutineHelp(items[1].number).title, "TWICE");
}

class PropertyExamplesTest : public StartupTest {};

TEST_F(PropertyExamplesTest, ThePropertyTailFollowsTheSubstanceClass) {
  BuildSubstanceList();
  const std::vector<std::string> substances = SubstanceNamesAlphabetical();
  auto substanceItem = [&](const char* name) {
    return static_cast<int32_t>(std::find(substances.begin(), substances.end(), name) - substances.begin());
  };
  struct Case {
    const char* property;
    const char* substance;
    const char* example;
  } cases[] = {
      {"ENTHALPY", "AirH2O", "ENTHALPY(AirH2O,T=T1,P=P1,w=w1)"},
      {"ENTHALPY", "Air", "ENTHALPY(Air,T=T1)"},
      {"QUALITY", "Air", "not applicable"},
      {"MOLARMASS", "Air", "MOLARMASS(Air)"},
  };
  for (const Case& c : cases) {
    const int32_t property = FindPropertyFunction(c.property);
    ASSERT_GT(property, 0) << c.property;
    ASSERT_LT(static_cast<size_t>(substanceItem(c.substance)), substances.size()) << c.substance;
    std::string viewFile;
    EXPECT_EQ(FunctionExample(kPropertyCategory, property, substanceItem(c.substance), viewFile), c.example);
  }
  std::string viewFile;
  EXPECT_EQ(FunctionExample(kPropertyCategory, FindPropertyFunction("ENTHALPY"), -1, viewFile), "");
  EXPECT_TRUE(std::is_sorted(substances.begin(), substances.end(), [](const std::string& a, const std::string& b) {
    return UpperCaseText(a) < UpperCaseText(b);
  }));
}

}  // namespace
