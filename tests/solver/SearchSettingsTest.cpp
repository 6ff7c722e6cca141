#include <gtest/gtest.h>

#include <vector>

#include "foundation/BinaryIO.h"
#include "solver/SearchSettings.h"

// Documents hold these records as byte images, so a field at the wrong
// offset would silently scramble every saved min/max or uncertainty setup.
TEST(SearchSettings, MinMaxImageKeepsFieldsAtTheirOffsets) {
  MinMaxSettingsRec s;
  s.Maximize = true;
  s.Objective = 7;
  s.MaxCalls = 250;
  s.Tolerance = 2.5E-6L;
  s.IndependentCount = 2;
  s.Independent[0] = 3;
  s.Independent[1] = 9;
  s.Independent[9] = 11;
  s.Method = 1;
  std::vector<uint8_t> image(kMinMaxSettingsImageSize, 0xEE);
  WriteMinMaxSettingsImage(s, image.data());
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(GetInt16(image.data() + 1), 7);
  EXPECT_EQ(GetInt16(image.data() + 3), 250);
  EXPECT_EQ(GetExtended(image.data() + 5), 2.5E-6L);
  EXPECT_EQ(GetInt16(image.data() + 15), 2);
  EXPECT_EQ(GetInt16(image.data() + 17), 3);
  EXPECT_EQ(GetInt16(image.data() + 35), 11);
  EXPECT_EQ(GetInt16(image.data() + 37), 1);
  EXPECT_EQ(ReadMinMaxSettingsImage(image.data()), s);
}

TEST(SearchSettings, UncertaintyImageKeepsFieldsAtTheirOffsets) {
  UncertaintySettingsRec s;
  s.CalculatedVar = 4;
  s.MeasuredCount = 2;
  s.MeasuredVars[1] = 5;
  s.MeasuredVars[2] = 6;
  s.Partials[1] = -0.75L;
  s.Partials[30] = 0.01L;
  s.Reserved2[30] = 12;
  std::vector<uint8_t> image(kUncertaintySettingsImageSize, 0xEE);
  WriteUncertaintySettingsImage(s, image.data());
  EXPECT_EQ(GetInt32(image.data() + 2), 4);
  EXPECT_EQ(GetInt32(image.data() + 6), 2);
  EXPECT_EQ(GetInt32(image.data() + 18 + 4), 5);
  EXPECT_EQ(GetInt32(image.data() + 18 + 4 * 3), -1);  // unused entries
  EXPECT_EQ(GetExtended(image.data() + 152), -0.75L);
  EXPECT_EQ(GetExtended(image.data() + 442), 0.01L);
  EXPECT_EQ(GetInt32(image.data() + 572), 12);
  EXPECT_EQ(image[606], 0);
  EXPECT_EQ(ReadUncertaintySettingsImage(image.data()), s);
}

TEST(SearchSettings, ResetGivesANewProblemsValues) {
  MinMaxSettings.Maximize = true;
  MinMaxSettings.IndependentCount = 3;
  UncertaintySettings.MeasuredCount = 5;
  ResetSearchSettings();
  EXPECT_FALSE(MinMaxSettings.Maximize);
  EXPECT_EQ(MinMaxSettings.MaxCalls, 400);
  EXPECT_EQ(MinMaxSettings.Tolerance, 1E-4L);
  EXPECT_EQ(MinMaxSettings.Method, 2);
  EXPECT_EQ(UncertaintySettings.MeasuredCount, 0);
  EXPECT_EQ(UncertaintySettings.MeasuredVars[30], -1);
  EXPECT_EQ(UncertaintySettings.Partials[1], 0);
}
