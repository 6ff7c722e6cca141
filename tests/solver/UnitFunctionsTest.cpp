#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "solver/UnitFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

struct TemperatureCase {
  const char* from;
  const char* to;
  Extended t;
  Extended expected;
};

TEST_F(FunctionTest, ConvertTempBetweenAllScales) {
  const TemperatureCase cases[] = {
      {"C", "F", 100, 212},     {"F", "C", 212, 100},    {"K", "C", 0, -273.15L},
      {"R", "K", 1.8L, 1},      {"c", "k", 0, 273.15L},  {"F", "R", 32, 491.67L},
      {"K", "K", 300, 300},     {"R", "F", 0, -459.67L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    // The compiler marks literal scale names with an offset.
    Extended from = AddStringConst(c.from) + kUnitsLiteralOffset;
    Extended to = AddStringConst(c.to);
    EXPECT_TRUE(NearAbsolute(EvalConvertTemp(from, to, c.t), c.expected, 1e-15L));
  }
  EXPECT_EQ(ErrCode, 0);
}

// Each fixed point of the scales as written in C, F, K and R: typed in one
// scale it must land exactly, not a rounding speck off, on the others.
TEST_F(FunctionTest, ConvertTempKeepsTheFixedPointsExact) {
  struct FixedPoint {
    const char* name;
    Extended degrees[4];
  };
  const FixedPoint points[] = {
      {"absolute zero", {-273.15L, -459.67L, 0, 0}},
      {"C and F agree", {-40, -40, 233.15L, 419.67L}},
      {"ice point", {0, 32, 273.15L, 491.67L}},
      {"triple point of water", {0.01L, 32.018L, 273.16L, 491.688L}},
      {"body temperature", {37, 98.6L, 310.15L, 558.27L}},
      {"boiling point of water", {100, 212, 373.15L, 671.67L}},
  };
  const char* scales[] = {"C", "F", "K", "R"};
  for (const FixedPoint& point : points) {
    for (int from = 0; from < 4; ++from) {
      for (int to = 0; to < 4; ++to) {
        SCOPED_TRACE(std::string(point.name) + ", " + scales[from] + " to " + scales[to]);
        const Extended result =
            EvalConvertTemp(AddStringConst(scales[from]), AddStringConst(scales[to]), point.degrees[from]);
        EXPECT_EQ(result, point.degrees[to]) << ExtendedText(result);
      }
    }
  }
  // Away from decimals the conversion is the plain one.
  EXPECT_TRUE(NearAbsolute(EvalConvertTemp(AddStringConst("C"), AddStringConst("F"), 1 / 3.0L), 32.6L, 1e-15L));
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, ConvertTempRejectsOtherScales) {
  for (const char* scale : {"X", "CF", "", "??"}) {
    SCOPED_TRACE(scale);
    ResetFoundationState();
    EXPECT_EQ(EvalConvertTemp(AddStringConst(scale), AddStringConst("F"), 100), -999);
    EXPECT_EQ(ErrCode, kMsgTemperatureScale);
    EXPECT_EQ(HelpContextId, 323);
  }
  ResetFoundationState();
  EvalConvertTemp(AddStringConst("C"), 999, 100);  // no such string
  EXPECT_EQ(ErrCode, kMsgTemperatureScale);
}

TEST_F(FunctionTest, UnitSystemNamesTheCurrentSettings) {
  UnitSettingsRec si;  // SI, kPa, C, mass basis, degrees
  si.AngleMode = 0;
  UnitSettingsRec english;  // English, atm, R, molar basis, radians
  english.UnitSystem = kUnitSystemEnglish;
  english.SecondPressureUnit = 1;
  english.AbsoluteTemperature = 1;
  english.MolarBasis = 1;
  english.AngleMode = 1;
  // Codes 1 SI ... 14 R, in the compiler's order.
  const int siMatches[] = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const int englishMatches[] = {0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int code = 1; code <= 14; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(EvalUnitSystem(code, si), siMatches[code - 1]);
    EXPECT_EQ(EvalUnitSystem(code, english), englishMatches[code - 1]);
  }
  UnitSettingsRec bar = si;
  bar.SecondPressureUnit = 1;
  EXPECT_EQ(EvalUnitSystem(7, bar), 0);
  EXPECT_EQ(EvalUnitSystem(8, bar), 1);
}

}  // namespace
