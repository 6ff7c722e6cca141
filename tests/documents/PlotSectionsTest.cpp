#include "documents/PlotSections.h"

#include <gtest/gtest.h>

#include "foundation/ByteCursor.h"
#include "documents/CarriedSections.h"
#include "foundation/BinaryIO.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "tables/TableState.h"
#include "tests/common/CoreTest.h"

namespace {

DocumentHeaderRec Header(Extended version, bool modeLetter = true) {
  DocumentHeaderRec header;
  header.hasModeLetter = modeLetter;
  header.version = version + 0.0001L;
  return header;
}

class PlotSectionsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    ThePlotWindow().DisposeAll();
  }
  void TearDown() override {
    ThePlotWindow().DisposeAll();
    CoreTest::TearDown();
  }

  static PlotLine Curve(int16_t number, std::vector<Extended> x, std::vector<Extended> y) {
    PlotLine c;
    c.PointCount = static_cast<int16_t>(x.size());
    c.XValues = std::move(x);
    c.YValues = std::move(y);
    c.CurveNumber = number;
    c.Source = 3;
    c.XName = "A";
    c.YName = "B";
    c.XMin = 0;
    c.XMax = 10;
    c.YMin = -1;
    c.YMax = 1;
    c.XInterval = 2;
    c.YInterval = 0.5L;
    c.YScale = 1;
    return c;
  }

  // Three curves, the second from a Parametric table with both kinds of
  // error bars; three texts, a line and a rectangle.
  static MPR& Fixture() {
    MPR& plot = ThePlotWindow().CreateMPRPtr();
    plot.Lines = {Curve(1, {1, 2}, {3, 4}), Curve(2, {5, 6, 7}, {8, 9, 10}), Curve(3, {0.5L}, {-0.5L})};
    PlotLine& bars = plot.Lines[1];
    bars.Source = 1;
    bars.ErrorBarsX = bars.ErrorBarsY = 1;
    bars.XErrors = {0.1L, 0.2L, 0.3L};
    bars.YErrors = {1, 2, 3};
    bars.Symbol = 4;
    for (const char* t : {"first", "second", "third"}) {
      PlotText text;
      text.Text = t;
      text.Left = 30;
      text.Top = 40;
      text.Opaque = 1;
      plot.Texts.push_back(text);
    }
    DrawObject line;
    line.X1 = 10, line.Y1 = 20, line.X2 = 60, line.Y2 = 80, line.Size = 4;
    DrawObject box;
    box.Kind = kObjectRectangle;
    box.X1 = 5, box.Y1 = 5, box.X2 = 50, box.Y2 = 40, box.FillStyle = 2;
    plot.Objects = {line, box};
    plot.Settings.AutoScale = {1, 0, 1, 0};
    plot.Settings.LabelOffset = {3, 4, 5, 6};
    ThePlotWindow().TabTitles.back() = plot.Title = "B against A";
    return plot;
  }

  static std::vector<uint8_t> Encoded(const std::vector<PlotBlockRec>& blocks, DocumentLayout layout) {
    CarriedSectionsRec carried;
    carried.plots = blocks;
    carried.plotsKept = true;
    ByteWriter out;
    EncodePlots(out, carried, layout);
    return std::vector<uint8_t>(out.bytes.begin(), out.bytes.end());
  }

  // The section's bytes read as a file of Header's version would be.
  static bool Reopen(const std::vector<uint8_t>& bytes, const DocumentHeaderRec& header) {
    ByteReader in(bytes.data(), bytes.size());
    CarriedSectionsRec carried;
    bool old = false;
    if (!DecodePlots(in, header, carried, old) || in.position() != bytes.size()) return false;
    ReadPlots(carried.plots, header);
    return true;
  }
};

TEST_F(PlotSectionsTest, APlotComesBackAsItWasStored) {
  const MPR saved = Fixture();
  const std::vector<uint8_t> bytes = Encoded(WritePlots(), DocumentLayout::Current);
  EXPECT_EQ(GetInt16(bytes.data()), 1) << "one plot";
  EXPECT_EQ(GetInt16(bytes.data() + 2), 4) << "three curves and one error-bar record";
  // The record after curve 2: size prefix of curve 1, its image and 2 + 2
  // values, then curve 2's prefix, image and 3 + 3 values.
  const size_t errorRecord = 4 + (4 + 524 + 40) + (4 + 524 + 60);
  EXPECT_EQ(GetInt16(bytes.data() + errorRecord + 153), -2) << "CurveNumber";
  EXPECT_EQ(GetInt16(bytes.data() + errorRecord + 171), 0) << "Symbol";
  EXPECT_EQ(GetExtended(bytes.data() + errorRecord + 524 + 10), 0.2L);
  EXPECT_EQ(GetExtended(bytes.data() + errorRecord + 524 + 50), 3.0L);

  ASSERT_TRUE(Reopen(bytes, Header(6.111L)));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& read = *PlotsState.PlotList[0];
  ASSERT_EQ(read.Lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(EncodePlotLine(read.Lines[i]), EncodePlotLine(saved.Lines[i])) << "curve " << i + 1;
    EXPECT_EQ(read.Lines[i].XValues, saved.Lines[i].XValues);
    EXPECT_EQ(read.Lines[i].YValues, saved.Lines[i].YValues);
  }
  EXPECT_EQ(read.Lines[1].XErrors, saved.Lines[1].XErrors);
  EXPECT_EQ(read.Lines[1].YErrors, saved.Lines[1].YErrors);
  ASSERT_EQ(read.Texts.size(), 3u) << "the title is no text";
  for (size_t i = 0; i < 3; ++i) {
    PlotText expected = saved.Texts[i];
    if (i < 2) expected.Opaque = 0;
    EXPECT_EQ(EncodePlotText(read.Texts[i]), EncodePlotText(expected)) << "text " << i + 1;
  }
  ASSERT_EQ(read.Objects.size(), 2u);
  EXPECT_EQ(EncodeDrawObject(read.Objects[0]), EncodeDrawObject(saved.Objects[0]));
  EXPECT_EQ(EncodeDrawObject(read.Objects[1]), EncodeDrawObject(saved.Objects[1]));
  EXPECT_EQ(read.Settings, saved.Settings);
  EXPECT_EQ(read.Title, "B against A");
  EXPECT_EQ(ThePlotWindow().TabTitles, std::vector<std::string>{"B against A"});
  const std::vector<uint8_t> again = Encoded(WritePlots(), DocumentLayout::Current);
  ASSERT_TRUE(Reopen(again, Header(6.111L)));
  EXPECT_EQ(Encoded(WritePlots(), DocumentLayout::Current), again) << "stored again byte for byte";
}

TEST_F(PlotSectionsTest, ErrorBarRecordsFollowTheFlagsOfParametricCurves) {
  struct CaseRec {
    int16_t source;
    uint8_t barsX, barsY;
    bool keepX;  // an X array kept after its flag was cleared
    int16_t records;
  };
  for (const CaseRec& c : {CaseRec{1, 0, 1, false, 2}, CaseRec{1, 0, 1, true, 2}, CaseRec{2, 1, 1, false, 1},
                           CaseRec{1, 0, 0, true, 1}}) {
    ThePlotWindow().DisposeAll();
    MPR& plot = ThePlotWindow().CreateMPRPtr();
    PlotLine curve = Curve(1, {1, 2}, {3, 4});
    curve.Source = c.source;
    curve.ErrorBarsX = c.barsX;
    curve.ErrorBarsY = c.barsY;
    if (c.barsY) curve.YErrors = {0.5L, 0.25L};
    if (c.keepX) curve.XErrors = {7, 8};
    plot.Lines = {curve, Curve(2, {1}, {1})};
    const std::vector<uint8_t> bytes = Encoded(WritePlots(), DocumentLayout::Current);
    SCOPED_TRACE(testing::Message() << "source " << c.source << " flags " << int(c.barsX) << int(c.barsY));
    EXPECT_EQ(GetInt16(bytes.data() + 2), c.records + 1);
    ASSERT_TRUE(Reopen(bytes, Header(6.111L))) << "the whole section is read";
    ASSERT_EQ(PlotsState.PlotList[0]->Lines.size(), 2u);
    const PlotLine& read = PlotsState.PlotList[0]->Lines[0];
    EXPECT_EQ(read.YErrors, c.records == 2 ? curve.YErrors : std::vector<Extended>{});
    EXPECT_EQ(read.XErrors, c.records == 2 && c.keepX ? curve.XErrors : std::vector<Extended>{});
  }
}

// A block of the 5.182 layout as version 5.0 stored it: 180-byte curves,
// 122-byte texts, 67-byte objects and a 79-byte settings block.
TEST_F(PlotSectionsTest, AFivePointZeroPlotGetsTheLaterFieldsDefaults) {
  MPR& plot = Fixture();
  plot.Title.clear();
  ThePlotWindow().TabTitles.back().clear();
  plot.Lines[1].Source = 3;
  plot.Lines[1].ErrorBarsX = plot.Lines[1].ErrorBarsY = 0;
  plot.Settings.WindowHeight = 900;
  const int16_t frameTop = plot.Settings.Frame[1];
  ThePlotWindow().TabHeight = 20;
  const std::vector<uint8_t> bytes = Encoded(WritePlots(), DocumentLayout::Older);
  ASSERT_TRUE(Reopen(bytes, Header(5.0L)));
  const MPR& read = *PlotsState.PlotList[0];
  EXPECT_EQ(read.Settings.AutoScale, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(read.Settings.LabelOffset, (std::array<int16_t, 4>{}));
  EXPECT_EQ(read.Settings.WindowHeight, 300);
  EXPECT_EQ(read.Settings.WindowWidth, 400);
  EXPECT_EQ(read.Settings.Frame[1], frameTop + 20) << "below the tab strip";
  EXPECT_EQ(read.Title, "B vs A");
  EXPECT_EQ(ThePlotWindow().TabTitles.back(), "B vs A");
  EXPECT_EQ(read.Lines[2].XValues, (std::vector<Extended>{0.5L}));
  ASSERT_EQ(read.Objects.size(), 2u);
  EXPECT_EQ(read.Objects[0].Size, 3) << "arrows before 5.014";
  EXPECT_EQ(read.Objects[0].SingleArrow, 1);
  EXPECT_EQ(read.Objects[0].Y1, 40);
  // Colours were colour numbers then (the box's, the last object before the
  // 79 bytes of settings): fill 1 blue and outline 15 orange.
  std::vector<uint8_t> numbered = bytes;
  uint8_t* box = numbered.data() + numbered.size() - 79 - 67;
  PutInt16(box + 63, 1);
  PutInt16(box + 3, 15);
  ASSERT_TRUE(Reopen(numbered, Header(5.0L)));
  EXPECT_EQ(PlotsState.PlotList.back()->Objects[1].FillColor, 0xFF0000u);
  EXPECT_EQ(PlotsState.PlotList.back()->Objects[1].LineColor, 0x4080FFu);
  ThePlotWindow().TabHeight = 0;
}

TEST_F(PlotSectionsTest, AThreePointFiveFileHoldsRealFortyEights) {
  // One plot without count, one 180-byte curve of one point, Real48 values
  // each followed by 4 bytes that carry nothing, one title, a 77-byte block.
  ByteWriter out;
  out.I16(1);
  std::vector<uint8_t> curve(180, 0);
  PutInt16(curve.data(), 1);
  PutShortString(curve.data() + 68, "A", 30);
  PutShortString(curve.data() + 99, "B", 30);
  PutInt16(curve.data() + 64, 4);
  PutExtended(curve.data() + 36, 8);
  PutInt16(curve.data() + 149, 1);
  out.Raw(curve);
  for (const uint8_t b : {0x87, 0, 0, 0, 0, 0x48, 9, 9, 9, 9, 0x81, 0, 0, 0, 0, 0x80, 9, 9, 9, 9}) out.U8(b);
  out.I16(1);
  std::vector<uint8_t> title(122, 0);
  PutInt16(title.data() + 101, -99);
  out.Raw(title);
  out.Raw(std::vector<uint8_t>(77, 0));
  ASSERT_TRUE(Reopen(std::vector<uint8_t>(out.bytes.begin(), out.bytes.end()), Header(3.5L)));
  const PlotLine& read = PlotsState.PlotList[0]->Lines[0];
  EXPECT_EQ(read.XValues, std::vector<Extended>{100});
  EXPECT_EQ(read.YValues, std::vector<Extended>{-1});
  EXPECT_EQ(read.SymbolSize, 6);
  EXPECT_EQ(read.XInterval, 2) << "(XMax - XMin) / XIntervals";
  EXPECT_EQ(read.IsolineValue, -999.9L);
  EXPECT_EQ(PlotsState.PlotList[0]->Title, "B vs A");
}

// The stored table reference is a value of the run that wrote the file: from
// 5.5 on the index finds the table again, within the list of its kind.
TEST_F(PlotSectionsTest, CurvesFindTheirTablesByTheStoredIndex) {
  auto& list = TableState.TableLists[1];
  list = std::make_unique<TableList>();
  for (int i = 0; i < 2; ++i) list->push_back(std::make_unique<TableRec>());
  MPR& plot = ThePlotWindow().CreateMPRPtr();
  plot.Lines = {Curve(1, {1}, {1}), Curve(2, {1}, {1}), Curve(3, {1}, {1})};
  plot.Lines[0].Source = 1;
  plot.Lines[0].Table = (*list)[1].get();
  plot.Lines[1].Source = 1;
  plot.Lines[1].Table = nullptr;
  plot.Lines[2].Table = (*list)[0].get();  // an Arrays curve: no list of its kind
  const std::vector<uint8_t> bytes = Encoded(WritePlots(), DocumentLayout::Current);
  EXPECT_EQ(GetInt32(bytes.data() + 4 + 4 + 184), 2) << "TableIndex of curve 1";
  for (const Extended version : {6.111L, 5.5L}) {
    SCOPED_TRACE(static_cast<double>(version));
    ASSERT_TRUE(Reopen(bytes, Header(version)));
    const MPR& read = *PlotsState.PlotList[0];
    EXPECT_EQ(read.Lines[0].Table, (*list)[1].get());
    EXPECT_EQ(read.Lines[0].TableIndex, 2);
    EXPECT_EQ(read.Lines[1].Table, nullptr);
    EXPECT_EQ(read.Lines[2].Table, nullptr);
    EXPECT_EQ(read.Lines[2].TableIndex, 0);
  }
  list->pop_back();
  ASSERT_TRUE(Reopen(bytes, Header(6.111L)));
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].Table, nullptr) << "an index past the list";
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].TableIndex, 0);
  list.reset();
}

TEST_F(PlotSectionsTest, ShareAxisSettingsCopiesTheFirstCurveOfEachAxis) {
  MPR plot;
  plot.Lines = {Curve(1, {}, {}), Curve(2, {}, {}), Curve(3, {}, {})};
  plot.Lines[1].XMax = 99;
  plot.Lines[1].YScale = 2;
  plot.Lines[1].YMax = 50;
  plot.Lines[2].YScale = 7;  // outside 1..2: the first axis
  plot.Lines[2].YMin = -70;
  ShareAxisSettings(plot);
  EXPECT_EQ(plot.Lines[1].XMax, 10);
  EXPECT_EQ(plot.Lines[1].YMax, 50) << "the right axis is its own";
  EXPECT_EQ(plot.Lines[2].YScale, 1);
  EXPECT_EQ(plot.Lines[2].YMin, -1);
}

}  // namespace
