#include <gtest/gtest.h>

#include "results/DisplayCode.h"

TEST(DisplayCode, EncodesAndDecodesTheFourDigits) {
  EXPECT_EQ(EncodeDisplayCode(2, 1, 3, 1), 1213);
  EXPECT_EQ(DecodeDisplayCode(1213), (DisplayCodeRec{2, 1, 1, 3}));
  // A selected variable's code is negative; readers decode its absolute value.
  EXPECT_EQ(HighlightOf(-1213), 3);
  EXPECT_TRUE(IsSelectedCode(-1213));
  EXPECT_EQ(DecodeDisplayCode(1), (DisplayCodeRec{0, 0, 0, 1}));
}

TEST(DisplayCode, ColourNumbersOutsideTheTablesAreBlackOnWhite) {
  EXPECT_EQ(ForegroundColorByNumber(9), (RgbRec{128, 0, 0}));
  EXPECT_EQ(BackgroundColorByNumber(1), (RgbRec{255, 255, 0}));
  EXPECT_EQ(ForegroundColorByNumber(10), (RgbRec{0, 0, 0}));
  EXPECT_EQ(BackgroundColorByNumber(-1), (RgbRec{255, 255, 255}));
}
