#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"

namespace {

class NumbersTest : public CoreTest {
 protected:

  static void UseSeparator(char separator) {
    Numbers.DecimalSeparator = separator;
    Numbers.ArgSeparator = separator == '.' ? ',' : ';';
  }
};

TEST_F(NumbersTest, SpecialValuesHaveTheirExactPatterns) {
  // Infinity lies one unit in the last place above the value nearest 10^3999;
  // files and comparisons depend on that exact pattern.
  EXPECT_EQ(InfinityValue, std::nextafter(1.0E3999L, std::numeric_limits<Extended>::infinity()));
  EXPECT_LT(BlankValue, InfinityValue);
  EXPECT_NEAR(static_cast<double>(BlankValue / 1E3998L), 9.99, 1e-12);
  unsigned char bytes[10];
  std::memcpy(bytes, &InfinityValue, 10);
  const unsigned char expected[10] = {0x4F, 0x70, 0x44, 0x98, 0xE9, 0x68, 0xC8, 0xA7, 0xE3, 0x73};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 10));
}

struct StrToExtendedCase {
  const char* name;
  char separator;
  const char* text;
  int32_t errorPos;
  Extended value;  // when errorPos is 0
};

void PrintTo(const StrToExtendedCase& c, std::ostream* os) { *os << c.name; }

class StrToExtendedTest : public NumbersTest,
                          public ::testing::WithParamInterface<StrToExtendedCase> {};

TEST_P(StrToExtendedTest, ReadsWholeTextOrNamesFirstBadCharacter) {
  const StrToExtendedCase& c = GetParam();
  UseSeparator(c.separator);
  Extended value = -123;
  EXPECT_EQ(StrToExtended(c.text, value), c.errorPos) << c.text;
  EXPECT_EQ(value, c.errorPos == 0 ? c.value : -123) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToExtendedTest,
    ::testing::Values(StrToExtendedCase{"Plain", '.', "1.5", 0, 1.5L},
                      StrToExtendedCase{"SignAndExponent", '.', "-2.5e3", 0, -2500},
                      StrToExtendedCase{"PlusSign", '.', "+7", 0, 7},
                      StrToExtendedCase{"SignedExponent", '.', "1E-02", 0, 0.01L},
                      StrToExtendedCase{"CorrectlyRounded", '.', "0.1", 0, 0.1L},
                      StrToExtendedCase{"BeyondDoubleRange", '.', "1e3999", 0, 1.0E3999L},
                      StrToExtendedCase{"TrailingPoint", '.', "1.", 0, 1},
                      StrToExtendedCase{"LeadingPoint", '.', ".5", 0, 0.5L},
                      StrToExtendedCase{"Underflow", '.', "1e-5000", 0, 0},
                      StrToExtendedCase{"CommaConvention", ',', "1,5", 0, 1.5L},
                      StrToExtendedCase{"CommaConventionTakesPointToo", ',', "1.5", 0, 1.5L},
                      StrToExtendedCase{"Empty", '.', "", 1, 0},
                      StrToExtendedCase{"PointOnly", '.', ".", 2, 0},
                      StrToExtendedCase{"SignOnly", '.', "-", 2, 0},
                      StrToExtendedCase{"ExponentWithoutDigits", '.', "1e", 3, 0},
                      StrToExtendedCase{"ExponentSignWithoutDigits", '.', "1e+", 4, 0},
                      StrToExtendedCase{"TrailingLetter", '.', "12x", 3, 0},
                      StrToExtendedCase{"LeadingBlank", '.', " 1", 1, 0},
                      StrToExtendedCase{"TrailingBlank", '.', "1 ", 2, 0},
                      StrToExtendedCase{"CommaWithPointConvention", '.', "1,5", 2, 0},
                      StrToExtendedCase{"SecondComma", ',', "1,5,3", 4, 0},
                      StrToExtendedCase{"InfinityWord", '.', "inf", 1, 0},
                      StrToExtendedCase{"NotANumberWord", '.', "nan", 1, 0},
                      StrToExtendedCase{"Hexadecimal", '.', "0x10", 2, 0},
                      StrToExtendedCase{"Overflow", '.', "1e5000", 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumbersTest, ConversionIgnoresTheProcessLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  Extended value = 0;
  int32_t errorPos = StrToExtended("1.25", value);
  std::string shown = FormatNumber(PackDisplayFormat(kStyleFixed, 2), 1.25L);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(errorPos, 0);
  EXPECT_EQ(value, 1.25L);
  EXPECT_EQ(shown, "1.25");
}

TEST_F(NumbersTest, TryStrToExtendedLeavesValueOnFailure) {
  Extended value = 42;
  EXPECT_FALSE(TryStrToExtended("4x", value));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(TryStrToExtended("-0.25", value));
  EXPECT_EQ(value, -0.25L);
}

struct ParseNumberCase {
  const char* name;
  char separator;
  const char* text;
  bool ok;
  Extended value;
};

void PrintTo(const ParseNumberCase& c, std::ostream* os) { *os << c.name; }

class ParseNumberTest : public NumbersTest,
                        public ::testing::WithParamInterface<ParseNumberCase> {};

TEST_P(ParseNumberTest, ReadsWhatTheUserTyped) {
  const ParseNumberCase& c = GetParam();
  UseSeparator(c.separator);
  bool ok = !c.ok;
  EXPECT_EQ(ParseNumber(c.text, ok), c.value) << c.text;
  EXPECT_EQ(ok, c.ok) << c.text;
  EXPECT_EQ(ErrCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(ParseNumberCase{"DecimalComma", ',', "1,5", true, 1.5L},
                      ParseNumberCase{"TrailingComma", ',', "3,", true, 3},
                      ParseNumberCase{"BlanksAroundAndBetween", ',', " 2 5 ", true, 25},
                      ParseNumberCase{"CommaWithPointConvention", '.', "1,5", false, BlankValue},
                      ParseNumberCase{"TrailingPoint", '.', "4.", true, 4},
                      ParseNumberCase{"LowerCaseExponent", '.', "2 e-3", true, 0.002L},
                      ParseNumberCase{"Inf", '.', "inf", true, InfinityValue},
                      ParseNumberCase{"Infinity", '.', "INFINITY", true, InfinityValue},
                      ParseNumberCase{"InfFollowedByDigit", '.', "Inf7", true, InfinityValue},
                      ParseNumberCase{"MinusInf", '.', "-inf", true, -InfinityValue},
                      ParseNumberCase{"BlankInsideInf", ',', "- in f", true, -InfinityValue},
                      ParseNumberCase{"PlusInf", '.', "+INF", false, BlankValue},
                      ParseNumberCase{"Empty", '.', "", false, BlankValue},
                      ParseNumberCase{"Word", '.', "abc", false, BlankValue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumbersTest, ParseIntegerTruncatesTowardZero) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"42", true, 42},
      {"-3.9", true, -3},
      {"7e2", true, 700},
      {"2,5", false, 0},
      {"", false, 0},
      {"3e9", false, 0},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    int32_t value = 99;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(NumbersTest, IntToShortStrCutsToMaxLen) {
  EXPECT_EQ(IntToShortStr(-123), "-123");
  EXPECT_EQ(IntToShortStr(0), "0");
  EXPECT_EQ(IntToShortStr(-123, 3), "-12");
}

TEST_F(NumbersTest, RoundExtendedTiesDependOnSign) {
  struct Case {
    Extended x, expected;
  };
  const Case cases[] = {
      {2.5L, 2},  {3.5L, 4},   {2.4L, 2},      {2.6L, 3},        {0.5L, 0},
      {1.5L, 2},  {-2.5L, -2}, {-3.5L, -3},    {-2.7L, -3},      {-2.4L, -2},
      {-0.5L, 0}, {0, 0},      {1E20L, 1E20L}, {-1E25L, -1E25L}, {InfinityValue, InfinityValue},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundExtended(c.x), c.expected) << static_cast<double>(c.x);
}

TEST_F(NumbersTest, TruncToIntGivesMostNegativeBeyondRange) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(TruncToInt(2.9L), 2);
  EXPECT_EQ(TruncToInt(-2.9L), -2);
  EXPECT_EQ(TruncToInt(9223372036854775807.0L - 1), 9223372036854775806LL);
  EXPECT_EQ(TruncToInt(9223372036854775808.0L), kMin);
  EXPECT_EQ(TruncToInt(-1E30L), kMin);
  EXPECT_EQ(TruncToInt(std::numeric_limits<Extended>::quiet_NaN()), kMin);
}

TEST_F(NumbersTest, CompareExtendedTreatsUnorderedAsEqual) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  EXPECT_EQ(CompareExtended(1.5L, 1.5L), 2);
  EXPECT_EQ(CompareExtended(2, 1), 0);
  EXPECT_EQ(CompareExtended(1, 2), 1);
  EXPECT_EQ(CompareExtended(nan, 1), 2);
  EXPECT_EQ(CompareExtended(-InfinityValue, InfinityValue), 1);
}

TEST_F(NumbersTest, IsValidExtendedReplacesNonNumbers) {
  Extended finite = -BlankValue;
  EXPECT_TRUE(IsValidExtended(finite));
  EXPECT_EQ(finite, -BlankValue);

  // An "unnormal": a non-zero exponent without the explicit integer bit.
  Extended unnormal = MakeExtended(0x3FFF, 0x4000000000000000);
  for (Extended x :
       {std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(), unnormal}) {
    EXPECT_FALSE(IsValidExtended(x));
    EXPECT_EQ(x, 0.999L);
  }
}

}  // namespace

// A value copied from a table carries the digits it was cut to, at least
// ten; one meant as written, or worked out, only its binary rounding.
TEST_F(NumbersTest, WrittenRoundingIsHalfTheLastDigitCarried) {
  const struct {
    const char* text;
    Extended rounding;
  } cases[] = {
      {"-66.0018224", 5e-9L},        // nine digits, a tenth nought lost
      {"-0.2957755169", 5e-11L},     // ten
      {"12345.678", 5e-6L},          // eight
      {"0.00154791597", 5e-13L},     // 0.001547915970
      {"1.23456789012", 5e-12L},     // twelve
      {"1.234567890123", 0},         // thirteen digits: worked out
      {"-1234567.8", 5e-4L},         // eight digits above a million
      {"9.99999999e-7", 5e-17L},     // 9.999999990e-7
      {"2500", 0},                   // meant as written
      {"101.325", 0},
      {"0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(WrittenRounding(std::strtold(c.text, nullptr), 8, 10), c.rounding, 1e-6L * c.rounding) << c.text;
  }
  EXPECT_EQ(WrittenRounding(std::sqrt(2.0L), 8, 10), 0);
  EXPECT_EQ(WrittenRounding(1.0L / 3, 8, 10), 0);
  EXPECT_EQ(WrittenRounding(std::numeric_limits<Extended>::infinity(), 8, 10), 0);
}

// The digits of a number as typed, and the rounding they leave when they
// make it a cut value: the typed text decides, trailing noughts included.
TEST_F(NumbersTest, TypedDigitsDecideTheRounding) {
  const struct {
    const char* text;
    int32_t digits;
    Extended rounding;
  } cases[] = {
      {"337.961231", 9, 5e-7L},
      {"0.00122541891", 9, 5e-12L},
      {"66.00182240", 10, 5e-9L},     // the nought counts
      {"1026.43765", 9, 5e-6L},
      {"1.20000000E+03", 9, 5e-6L},   // exponent digits do not count
      {"9.99999999e-7", 9, 5e-16L},
      {"12345.678", 8, 5e-4L},
      {"1.23456789012", 12, 5e-12L},
      {"1.234567890123", 13, 0},      // beyond a cut value: all its digits
      {"1234567", 7, 0},              // meant as written
      {"300", 3, 0},
      {"0.000", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrittenDigits(c.text), c.digits) << c.text;
    const Extended value = std::strtold(c.text, nullptr);
    EXPECT_NEAR(DigitsRounding(value, WrittenDigits(c.text)), c.rounding, 1e-6L * c.rounding) << c.text;
    EXPECT_NEAR(DigitsRounding(-value, WrittenDigits(c.text)), c.rounding, 1e-6L * c.rounding) << c.text;
  }
}
