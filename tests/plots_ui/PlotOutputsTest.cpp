// The whole plot leaving the window: the copy's SVG and PNG, and the plot
// drawn onto a printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <set>

#include "documents/MacroRecorder.h"
#include "documents/PrintEngine.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotOutputs.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

namespace {

class PlotOutputsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Preferences.PlotWidth = 400;
    Preferences.PlotHeight = 200;
    Preferences.PlotLayout = {80, 30};
    Preferences.CopyResolution = 2;
    Preferences.CopyAsBitmap = 1;
    Preferences.CopyInColor = 0;
  }
  void TearDown() override {
    RunState.MacroRecording = false;
    ResetMacroRecorder();
    ThePlotWindow().DisposeAll();
    PrintCanvas = nullptr;
    PrintJob.PrintLine = 1;
    PrintState.PrintPixelsPerInch = 96;
    MainWindowFixture::TearDown();
  }

  // Plot 2, "Pressure": the red line and a circle of size 6 at (5, 25).
  void TwoPlots() {
    MakeLinePlot();
    MPR& plot = MakeLinePlot();
    PlotLine dot = plot.Lines[0];
    dot.PointCount = 1;
    dot.XValues = {5};
    dot.YValues = {25};
    dot.LineType = 0;
    dot.Symbol = 1;
    dot.SymbolSize = 6;
    plot.Lines.push_back(dot);
    ThePlotWindow().ChangeTabInfo(2, "Pressure", 2);
    ThePlotWindow().SelectTab(1);
  }

  struct SvgRec {
    QString title;
    std::set<QString> colours;  // of strokes and fills
    std::vector<double> radii;  // of circles
  };
  static SvgRec Parsed(const QByteArray& bytes) {
    SvgRec svg;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QStringLiteral("title")) svg.title = xml.readElementText();
      for (const char* attribute : {"stroke", "fill"}) {
        const QString value = xml.attributes().value(QLatin1String(attribute)).toString();
        if (!value.isEmpty() && value != QStringLiteral("none")) svg.colours.insert(value.toLower());
      }
      if (xml.name() == QStringLiteral("circle")) svg.radii.push_back(xml.attributes().value("r").toDouble());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
  }
};

TEST_F(PlotOutputsTest, ACopyIsAnSvgTitledByItsTabAndAPngAtTheCopyScale) {
  TwoPlots();
  RunState.MacroRecording = true;
  ASSERT_TRUE(PlotForm()->DoEditCommand(EditCommand::Copy));
  EXPECT_EQ(static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines, std::vector<std::string>{"Copy PlotWindow 2"});
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  ASSERT_NE(clip, nullptr);
  const SvgRec svg = Parsed(clip->data(QStringLiteral("image/svg+xml")));
  EXPECT_EQ(svg.title, QStringLiteral("Pressure"));
  EXPECT_TRUE(std::all_of(svg.colours.begin(), svg.colours.end(),
                          [](const QString& c) { return c == "#000000" || c == "#ffffff" || c == "black"; }))
      << "black and white without Copy in colour";
  ASSERT_EQ(svg.radii.size(), 1u);
  EXPECT_NEAR(svg.radii[0], 9, 0.5) << "size 6 at three times";
  EXPECT_TRUE(clip->hasImage());

  const PlotCopyRec copy = MakePlotCopy(2);
  const QImage png = QImage::fromData(copy.Png, "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_GE(copy.ScreenSize.width(), 400) << "the frame is inside";
  EXPECT_EQ(png.size(), copy.ScreenSize * 3);
  for (int y = 0; y < png.height(); y += 7)
    for (int x = 0; x < png.width(); x += 7) {
      const QRgb p = png.pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
    }

  Preferences.CopyInColor = 1;
  EXPECT_TRUE(Parsed(MakePlotCopy(2).Svg).colours.count(QStringLiteral("#ff0000"))) << "the red line";
  Preferences.CopyAsBitmap = 0;
  EXPECT_TRUE(MakePlotCopy(2).Png.isEmpty());
}

// A picture drawn at a higher scale still pastes at the plot's own size: a
// frame set to 9 cm is 9 cm in the picture at every copy resolution.
TEST_F(PlotOutputsTest, ACopiedPictureDeclaresThePlotsSizeOnPaper) {
  int32_t pixels = 0;
  ASSERT_TRUE(FrameSidePixels(9, true, pixels));
  Preferences.PlotWidth = pixels;
  MPR& plot = MakeLinePlot();
  const struct {
    int32_t resolution;
    double scale;
  } cases[] = {{1, 1}, {2, 3}, {3, 6}, {4, 12}};
  for (const auto& c : cases) {
    Preferences.CopyResolution = c.resolution;
    const QByteArray svg = MakePlotCopy(1).Svg;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("svg"))) {
    }
    const QString width = xml.attributes().value("width").toString();
    const QStringList box = xml.attributes().value("viewBox").toString().split(' ');
    ASSERT_TRUE(width.endsWith(QStringLiteral("mm"))) << width.toStdString();
    ASSERT_EQ(box.size(), 4);
    const double mmPerUnit = width.chopped(2).toDouble() / box[2].toDouble();
    const double frameUnits = (plot.XRight - plot.XLeft) * c.scale;
    EXPECT_NEAR(frameUnits * mmPerUnit, 90, 0.5) << "copy resolution " << c.resolution;
  }
}

TEST_F(PlotOutputsTest, APrintedPlotIsScaledToThePageAndCentred) {
  MakeLinePlot();
  QImage page(2550, 3300, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  PrintCanvas = &painter;
  PrintState.PrintPixelsPerInch = 300;
  PrintJob.PrintPageWidth = 2550;
  PrintJob.PrintPageHeight = 3300;
  PrintJob.PrintLeftMargin = PrintJob.PrintRightMargin = 150;
  PrintJob.PrintLineHeight = 50;
  PrintJob.LinesPerPage = 60;
  PrintJob.PrintLine = 5;
  PrintPlot(1);
  painter.end();
  // Scale 300 x 8/7 / 96 (below 0.95 x 2100 / 400): 1429 pixels wide, 16
  // lines claimed, the top at line 5 + 2.
  EXPECT_EQ(PrintJob.PrintLine, 21);
  EXPECT_EQ(PlotsState.PlotScale, 1.0L);
  const int middle = 350 + 357;
  auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  EXPECT_TRUE(dark(635, middle)) << "the frame's left edge";
  EXPECT_FALSE(dark(630, middle));
  EXPECT_TRUE(dark(635 + 1428, middle) || dark(635 + 1429, middle)) << "its right edge";
  EXPECT_TRUE(dark(1000, 350)) << "its top";
  EXPECT_FALSE(dark(1000, 345));
  EXPECT_EQ(ThePlotWindow().TabIndex, 0);

  PrintPlot(2);  // no such plot: nothing happens
  EXPECT_EQ(PrintJob.PrintLine, 21);
}

}  // namespace
