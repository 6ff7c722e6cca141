// The stored images of the plot records, checked at their byte positions.
#include <gtest/gtest.h>

#include "foundation/BinaryIO.h"
#include "plots/PlotImages.h"
#include "tests/plots/PlotsFixture.h"

namespace {

using PlotImagesTest = PlotsTest;

TEST_F(PlotImagesTest, ANewPlotsImageHoldsItsTitleNumberAndWindowHeight) {
  Preferences.PlotWidth = 400;
  Preferences.PlotHeight = 300;
  Preferences.PlotLayout = {60, 40};
  ThePlotWindow().CreateMPRPtr();
  const MPR& second = ThePlotWindow().CreateMPRPtr();
  const MPRImage image = EncodeMPR(second);
  EXPECT_EQ(image[911], 6);
  EXPECT_EQ(std::string(image.begin() + 912, image.begin() + 918), "Plot 2");
  EXPECT_EQ(image[918], 0);  // zero padding after the title
  EXPECT_EQ(GetInt32(&image[850]), 2);
  EXPECT_EQ(GetInt16(&image[365]), second.YBottom + 100);
  EXPECT_EQ(GetInt16(&image[4]), 340);
  // The settings copy stays empty until the window stores the plot back.
  EXPECT_EQ(GetInt16(&image[429 + 357]), 0);
  EXPECT_EQ(GetInt32(&image[858]), 0);  // references are written as 0
}

TEST_F(PlotImagesTest, IsolineValuesAreSixByteReals) {
  struct Case {
    Extended value;
    std::array<uint8_t, 6> bytes;
  };
  const Case cases[] = {
      {-999, {0x8A, 0x00, 0x00, 0x00, 0xC0, 0xF9}},
      {100, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {0, {0, 0, 0, 0, 0, 0}},
      {1, {0x81, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PlotLine line;
    line.IsolineValue = c.value;
    const PlotLineImage image = EncodePlotLine(line);
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), image.begin() + 130)) << static_cast<double>(c.value);
    EXPECT_EQ(GetReal48(&image[130]), c.value);
  }
  // A value the six bytes cannot hold exactly comes back within their 39 bits.
  uint8_t bytes[6];
  PutReal48(bytes, 0.1L);
  EXPECT_NEAR(static_cast<double>(GetReal48(bytes)), 0.1, 1e-12);
}

TEST_F(PlotImagesTest, DecodingAnEncodedRecordGivesItBack) {
  PlotLine line;
  line.PointCount = 12;
  line.Kind = 5;
  line.Spline = 1;
  line.LogY = 1;
  line.XMin = -1.5L;
  line.YMax = 1e300L;
  line.XName = "T";
  line.YName = std::string(30, 'y');
  line.IsolineValue = 100;
  line.Source = -2001;
  line.YScale = 2;
  line.CurveNumber = 3;
  line.XMinorTicks = -4;
  line.LineColor = 7;
  line.TableIndex = 70000;
  line.XInterval = 0.25L;
  PlotLine back;
  const PlotLineImage lineImage = EncodePlotLine(line);
  ASSERT_TRUE(DecodePlotLine(lineImage.data(), lineImage.size(), back));
  EXPECT_EQ(back, line);

  PlotText text;
  text.Text = "\\sD\\T_sat = 5";
  text.Left = -3;
  text.Pending = -1.5f;
  text.Orientation = 2;
  text.Angle = -45;
  text.Working = {1, 2, 3, 4, 5, 6};
  text.Variable = 12;
  PlotText textBack;
  const PlotTextImage textImage = EncodePlotText(text);
  ASSERT_TRUE(DecodePlotText(textImage.data(), textImage.size(), textBack));
  EXPECT_EQ(textBack, text);

  MPR plot;
  plot.XLeft = 10;
  plot.Settings.AxisSize = {8, 10, 12, 14};
  plot.Settings.LabelOffset = {-5, 0, 0, 7};
  plot.Settings.ThickFrame = 1;
  plot.SettingsCopy = plot.Settings;
  plot.PlotNumber = 4;
  plot.Title = std::string(80, 't');
  plot.DragIndex = 2;
  plot.CurrentText = 1;
  MPR plotBack;
  const MPRImage plotImage = EncodeMPR(plot);
  ASSERT_TRUE(DecodeMPR(plotImage.data(), plotImage.size(), plotBack));
  EXPECT_EQ(plotBack, plot);
}

TEST_F(PlotImagesTest, AShortImageGivesAMessageAndNoRecord) {
  const PlotLineImage lineImage = EncodePlotLine(Curve({1, 2}, {3, 4}));
  const MPRImage plotImage = EncodeMPR(MPR{});
  const PlotTextImage textImage = EncodePlotText(PlotText{});
  const DrawObjectImage objectImage = EncodeDrawObject(DrawObject{});
  PlotLine line;
  line.CurveNumber = 9;
  MPR plot;
  plot.Title = "kept";
  PlotText text;
  text.Text = "kept";
  DrawObject object;
  object.Size = 9;
  const bool results[] = {DecodePlotLine(lineImage.data(), lineImage.size() - 1, line),
                          DecodeMPR(plotImage.data(), plotImage.size() - 1, plot),
                          DecodePlotText(textImage.data(), textImage.size() - 1, text),
                          DecodeDrawObjectImage(objectImage.data(), objectImage.size() - 1, object)};
  for (bool ok : results) EXPECT_FALSE(ok);
  EXPECT_NE(ErrCode, 0);
  EXPECT_EQ(line.CurveNumber, 9);
  EXPECT_EQ(plot.Title, "kept");
  EXPECT_EQ(text.Text, "kept");
  EXPECT_EQ(object.Size, 9);
}

}  // namespace
