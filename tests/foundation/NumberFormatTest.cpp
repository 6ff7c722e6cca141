#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"

namespace {

class NumberFormatTest : public CoreTest {};

TEST_F(NumberFormatTest, PackedFormatLayout) {
  // Other modules store and pass the packed word; its layout is fixed.
  EXPECT_EQ(PackDisplayFormat(kStyleFixed, 2), 0x0201);
  int32_t packed = PackDisplayFormat(kStyleString, -3);
  EXPECT_EQ(packed, 0x00FFFD04);
  EXPECT_EQ(DisplayFormatStyle(packed), kStyleString);
  EXPECT_EQ(DisplayFormatDigits(packed), -3);
}

struct FormatCase {
  const char* name;
  uint8_t style;
  int16_t digits;
  Extended x;
  char separator;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatNumberTest : public NumberFormatTest,
                         public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatNumberTest, ShowsValueByStyle) {
  const FormatCase& c = GetParam();
  Numbers.DecimalSeparator = c.separator;
  EXPECT_EQ(FormatValue(PackDisplayFormat(c.style, c.digits), c.x), c.text);
  EXPECT_EQ(ErrCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Explicit, FormatNumberTest,
    ::testing::Values(
        FormatCase{"Exponential", kStyleExponential, 3, 12345.678L, '.', "1.235E+04"},
        FormatCase{"Fixed", kStyleFixed, 2, 12345.678L, '.', "12345.68"},
        FormatCase{"FixedComma", kStyleFixed, 2, 12345.678L, ',', "12345,68"},
        FormatCase{"ExponentialComma", kStyleExponential, 2, -0.5L, ',', "-5,00E-01"},
        FormatCase{"TwoExponentDigits", kStyleExponential, 3, 1000, '.', "1.000E+03"},
        FormatCase{"ThreeExponentDigits", kStyleExponential, 2, 1E123L, '.', "1.00E+123"},
        FormatCase{"NegativeExponent", kStyleExponential, 3, -5E-7L, '.', "-5.000E-07"},
        FormatCase{"HugeExponent", kStyleExponential, 3, BlankValue, '.', "9.990E+3998"},
        FormatCase{"NoDigitsRoundsDown", kStyleExponential, 0, 1940, '.', "1E+03"},
        FormatCase{"NoDigitsRoundsUp", kStyleExponential, 0, 1960, '.', "2E+03"},
        FormatCase{"NoDigitsCarries", kStyleExponential, 0, 9960, '.', "1E+04"},
        FormatCase{"ZeroExponential", kStyleExponential, 2, 0, '.', "0.00E+00"},
        FormatCase{"HiddenIsExponential", kStyleHidden, 1, 2.26L, '.', "2.3E+00"},
        FormatCase{"AtMostEighteenDigits", kStyleExponential, 20, 1.0L / 3, '.',
                   "3.33333333333333333000E-01"},
        FormatCase{"FixedNoDecimals", kStyleFixed, 0, 99.7L, '.', "100"},
        FormatCase{"FixedNegativeDigits", kStyleFixed, -2, 3.2L, '.', "3"},
        FormatCase{"FixedRoundsToZeroWithoutSign", kStyleFixed, 2, -0.001L, '.', "0.00"},
        FormatCase{"FixedSmall", kStyleFixed, 4, 0.00012L, '.', "0.0001"},
        FormatCase{"FixedLargeWithoutNoise", kStyleFixed, 0, 1E30L, '.',
                   "1000000000000000000000000000000"},
        FormatCase{"FixedManyDecimals", kStyleFixed, 22, 0.001L, '.', "0.0010000000000000000000"},
        FormatCase{"Infinity", kStyleFixed, 2, InfinityValue, ',', "infinity"},
        FormatCase{"MinusInfinity", kStyleExponential, 2, -InfinityValue, '.', "-infinity"},
        FormatCase{"InfinityHidden", kStyleHidden, 2, InfinityValue, '.', "infinity"},
        FormatCase{"InfinityAutomatic", kStyleAutomatic, 2, -InfinityValue, '.', "-infinity"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberFormatTest, FixedTextIsCutAt255) {
  std::string text = FormatNumber(PackDisplayFormat(kStyleFixed, 2), BlankValue);
  EXPECT_EQ(text.size(), kMaxShortString);
  EXPECT_EQ(text.substr(0, 4), "9990");
}

// A stored format can ask for 32,767 digits (a damaged plot axis does); the
// text is the same short string as for any count past its length.
TEST_F(NumberFormatTest, MostDigitsAFormatHoldsAreCutAt255) {
  for (uint8_t style : {kStyleExponential, kStyleFixed}) {
    std::string text = FormatNumber(PackDisplayFormat(style, INT16_MAX), 1.5L);
    EXPECT_EQ(text, "1.5" + std::string(kMaxShortString - 3, '0')) << int(style);
  }
}

struct AutomaticCase {
  Extended x;
  const char* text;
};

TEST_F(NumberFormatTest, AutomaticChoosesNotationAndDigits) {
  const AutomaticCase cases[] = {
      {3.14159L, "3.142"},    {0.001234L, "0.001234"},   {0, "0"},        {2.5L, "2.5"},
      {1234567, "1.235E+06"}, {0.0000005L, "5.000E-07"}, {-2.5L, "-2.5"}, {100, "100"},
      {12345.678L, "12346"},  {1E6L, "1000000"},         {0.05L, "0.05"}, {1E-6L, "0.000001"},
  };
  for (char separator : {'.', ','}) {
    Numbers.DecimalSeparator = separator;
    for (const AutomaticCase& c : cases) {
      std::string expected = c.text;
      if (separator == ',' && expected.find('.') != std::string::npos)
        expected[expected.find('.')] = ',';
      EXPECT_EQ(FormatValue(PackDisplayFormat(kStyleAutomatic, 0), c.x), expected);
    }
  }
}

TEST_F(NumberFormatTest, AutomaticFollowsAutoFormatDigits) {
  Numbers.AutoFormatDigits = 6;
  EXPECT_EQ(FormatValue(PackDisplayFormat(kStyleAutomatic, 2), 3.14159265L), "3.14159");
  EXPECT_EQ(FormatValue(PackDisplayFormat(kStyleAutomatic, 2), 1234567), "1.23457E+06");
}

TEST_F(NumberFormatTest, AutoFormatsDifferForSmallAndLargeValues) {
  struct Case {
    Extended x;
    int32_t display, fixed;
  };
  const Case cases[] = {
      {0, PackDisplayFormat(kStyleFixed, 2), PackDisplayFormat(kStyleFixed, 2)},
      {3.14159L, PackDisplayFormat(kStyleFixed, 3), PackDisplayFormat(kStyleFixed, 3)},
      // Too many decimals: the automatic display keeps them, the fixed one takes n + 1.
      {0.0005L, PackDisplayFormat(kStyleFixed, 7), PackDisplayFormat(kStyleFixed, 5)},
      {1E-7L, PackDisplayFormat(kStyleExponential, 3), PackDisplayFormat(kStyleFixed, 5)},
      {1E-9L, PackDisplayFormat(kStyleExponential, 3), PackDisplayFormat(kStyleExponential, 3)},
      {-2E6L, PackDisplayFormat(kStyleExponential, 3), PackDisplayFormat(kStyleFixed, 0)},
      {123456, PackDisplayFormat(kStyleFixed, 0), PackDisplayFormat(kStyleFixed, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoDisplayFormat(4, c.x), c.display) << static_cast<double>(c.x);
    EXPECT_EQ(AutoFixedFormat(4, c.x), c.fixed) << static_cast<double>(c.x);
  }
}

TEST_F(NumberFormatTest, StringStyleShowsStringValues) {
  ClearStringConsts();
  AddStringConst("a.b");
  Numbers.DecimalSeparator = ',';
  const int32_t format = PackDisplayFormat(kStyleString, 0);
  EXPECT_EQ(FormatNumber(format, 2), "a.b");
  EXPECT_EQ(FormatValue(format, 1.6L), "a.b");
  EXPECT_EQ(FormatValue(format, 1), "??");
  EXPECT_EQ(ErrCode, 0);

  for (Extended x : {Extended{0}, Extended{3}, Extended{-2}, InfinityValue}) {
    ErrCode = 0;
    EXPECT_EQ(FormatValue(format, x), "??");
    EXPECT_EQ(ErrCode, kMsgStringIndexRange);
    EXPECT_FALSE(MessageText.empty());
  }
}

}  // namespace
