// The texts of plots as the plot window draws them on a real desktop, with
// the fonts of the system: value labels, legends, axis titles and the
// numbers of the axes never lie on one another, an opaque label never
// covers the frame, and every label the plot asks for is there.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTransform>

#include "documents/MacroInterpreter.h"
#include "frame/ChildWindows.h"
#include "plots/PlotAxes.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotDisplay.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "plots/PropPlotCurves.h"
#include "plots/ui/ContourSetupDlg.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotOutputs.h"
#include "plots/ui/PlotSetupDlg.h"
#include "plots/ui/QtPlotCanvas.h"
#include "tables/ui/CurveFitDlg.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

// The outlines of the texts a drawing wrote: the numbers of the axes, and
// each text item's pieces.
struct PlotShapesRec {
  std::vector<QPolygonF> Numbers;
  std::vector<std::vector<QPolygonF>> Items;
};

class PlotTextsTest : public DesktopTest {
 protected:
  // The plot window shows plot N at Size; its record as drawn.
  MPR& ShowPlot(int32_t n, QSize size) {
    TPlotForm* form = PlotForm();
    EXPECT_NE(form, nullptr);
    ThePlotWindow().SelectTab(n - 1);
    form->ShowInFront();
    form->resize(size);
    QTest::qWait(100);
    ThePlotWindow().MPRFreshen(n);
    return *PlotsState.PlotList[static_cast<size_t>(n - 1)];
  }
  static std::vector<QPolygonF> Outlines(const std::vector<QPolygon>& shapes) {
    std::vector<QPolygonF> out;
    for (const QPolygon& shape : shapes) out.emplace_back(shape);
    return out;
  }
  static PlotShapesRec Shapes(MPR& plot) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    PlotsState.PlotScale = 1.0L;
    PlotShapesRec shapes;
    MPR bare = plot;
    bare.Texts.clear();
    std::vector<QPolygon> numbers;
    {
      QtPlotCanvas canvas(painter);
      canvas.TextShapes = &numbers;
      PlotPainter(canvas, ScreenOutput()).DisplayPlot(bare);
    }
    shapes.Numbers = Outlines(numbers);
    for (PlotText& item : plot.Texts) {
      std::vector<QPolygon> pieces;
      QtPlotCanvas canvas(painter);
      canvas.TextShapes = &pieces;
      DrawPlotText(canvas, item, &plot, ScreenOutput());
      shapes.Items.push_back(Outlines(pieces));
    }
    return shapes;
  }
  // Outlines that share more than their edges.
  static bool Cover(const QPolygonF& a, const QPolygonF& b) {
    const auto shrunk = [](const QPolygonF& p) {
      const QPointF centre = p.boundingRect().center();
      QPolygonF out;
      for (const QPointF& q : p) {
        const QPointF d = q - centre;
        const double length = std::hypot(d.x(), d.y());
        out << (length > 1 ? q - d / length : q);
      }
      return out;
    };
    return shrunk(a).intersects(shrunk(b));
  }
  static QString Name(const PlotText& item) { return QString::fromLatin1(item.Text.c_str()); }
  // What a drawn piece of an item covers: an opaque upright or level text
  // its whole white box, the pixels from 2 left of it to 2 right and from 1
  // above to 1 below (as far as the pixels' edges).
  static QPolygonF Covered(const PlotText& item, const QPolygonF& piece) {
    if (!item.Opaque || item.Orientation == 2) return piece;
    return QPolygonF(QRectF(QPointF(item.Left - 2.5, item.Top - 1.5), QPointF(item.Right + 1.5, item.Bottom + 0.5)));
  }

  // Nothing written over anything else; opaque texts clear of the frame.
  static void ExpectTextsClear(MPR& plot, const std::string& what) {
    const PlotShapesRec shapes = Shapes(plot);
    const QRectF frame(QPointF(plot.XLeft, plot.YTop), QPointF(plot.XRight, plot.YBottom));
    for (size_t i = 0; i < plot.Texts.size(); ++i) {
      const PlotText& item = plot.Texts[i];
      for (const QPolygonF& drawn : shapes.Items[i]) {
        const QPolygonF piece = Covered(item, drawn);
        for (const QPolygonF& number : shapes.Numbers)
          EXPECT_FALSE(Cover(piece, number)) << what << ": " << item.Text << " on an axis number";
        for (size_t j = i + 1; j < plot.Texts.size(); ++j)
          for (const QPolygonF& other : shapes.Items[j])
            EXPECT_FALSE(Cover(piece, Covered(plot.Texts[j], other)))
                << what << ": " << item.Text << " on " << plot.Texts[j].Text;
        if (!item.Opaque) {
          // A text over the frame's line would cross it.
          const QRectF box = piece.boundingRect().adjusted(1, 1, -1, -1);
          EXPECT_TRUE(frame.adjusted(1, 1, -1, -1).contains(box) || !frame.intersects(box))
              << what << ": " << item.Text << " crosses the frame";
          continue;
        }
        // The white margin of an opaque text: 2 pixels beside it, 1 above
        // and below.
        const QPolygonF area = piece;
        const bool inside = frame.adjusted(1, 1, -1, -1).contains(area.boundingRect());
        const bool outside = !frame.intersects(area.boundingRect());
        EXPECT_TRUE(inside || outside) << what << ": " << item.Text << " covers the frame";
      }
    }
  }
  // The curves of a property plot in pixels, as its drawing places them.
  static std::vector<QPolygonF> CurveLines(const MPR& plot) {
    std::vector<QPolygonF> lines;
    for (const PlotLine& c : plot.Lines) {
      QPolygonF line;
      for (size_t k = 0; k < UsablePoints(c); ++k)
        line << QPointF(PropPlotToPixel(plot, 1, c.XValues[k]), PropPlotToPixel(plot, 2, c.YValues[k]));
      lines.push_back(line);
    }
    return lines;
  }
  // Points along Line every half pixel, its corners among them.
  static std::vector<QPointF> PointsAlong(const QPolygonF& line) {
    std::vector<QPointF> points;
    for (int k = 0; k + 1 < line.size(); ++k) {
      const QPointF d = line[k + 1] - line[k];
      const int steps = std::max(1, static_cast<int>(std::hypot(d.x(), d.y()) * 2));
      for (int i = 0; i <= steps; ++i) points.push_back(line[k] + d * (static_cast<double>(i) / steps));
    }
    return points;
  }
  static bool Enters(const QPolygonF& line, const QPolygonF& area) {
    for (const QPointF& p : PointsAlong(line))
      if (area.containsPoint(p, Qt::OddEvenFill)) return true;
    return false;
  }
  // The white box of a value label never cuts the dome (the first two
  // curves, drawn with a thick pen) into pieces; a quality label, which must
  // stand on its line where the lines crowd under the dome, may reach over
  // the dome with its white margin (the dome is drawn over it), never with
  // its characters. The dome as painted is whole.
  static void ExpectLabelsOffTheDome(MPR& plot, const std::string& what) {
    const PlotShapesRec shapes = Shapes(plot);
    const std::vector<QPolygonF> lines = CurveLines(plot);
    for (size_t i = 0; i < plot.Texts.size(); ++i) {
      const PlotText& item = plot.Texts[i];
      if (!IsValueLabel(item)) continue;
      for (const QPolygonF& piece : shapes.Items[i]) {
        const QPolygonF area = item.Color == 14 ? QPolygonF(QRectF(Ink(plot, item))) : Covered(item, piece);
        for (size_t c = 0; c < std::min<size_t>(lines.size(), 2); ++c)
          EXPECT_FALSE(Enters(lines[c], area)) << what << ": " << item.Text << " at (" << item.Left << ", " << item.Top
                                               << ") cuts the dome's line " << c;
      }
    }
    const QImage image = Painted(plot);
    for (size_t c = 0; c < std::min<size_t>(lines.size(), 2); ++c) {
      for (const QPointF& p : PointsAlong(lines[c])) {
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) darkest = std::min(darkest, qGray(image.pixel(qRound(p.x()) + dx, qRound(p.y()) + dy)));
        EXPECT_LT(darkest, 128) << what << ": the dome's line " << c << " is broken at (" << p.x() << ", " << p.y() << ")";
        if (darkest >= 128) return;
      }
    }
  }
  // The plot as the window paints it.
  static QImage Painted(MPR& plot) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlotsState.PlotScale = 1.0L;
    QtPlotCanvas canvas(painter);
    PlotPainter(canvas, ScreenOutput()).DisplayPlot(plot);
    return image;
  }
  // Where a text's characters are: the pixels it paints that are not white.
  static QRect Ink(MPR& plot, const PlotText& item) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      PlotsState.PlotScale = 1.0L;
      QtPlotCanvas canvas(painter);
      PlotText copy = item;
      DrawPlotText(canvas, copy, &plot, ScreenOutput());
    }
    QRect ink;
    for (int y = std::max(0, item.Top - 40); y < std::min(image.height(), item.Top + 80); ++y)
      for (int x = std::max(0, item.Left - 40); x < std::min(image.width(), item.Left + 200); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    return ink;
  }
  // A quality line is labelled where it is broken: its label's white box
  // lies on it (the line runs through the box or passes within a few
  // pixels), never beside the dome or out in the open. Where the lines
  // crowd a label breaks its neighbours too, but every gap holds a label of
  // the line through it.
  static void ExpectQualityLabelsOnTheirLines(MPR& plot, const std::string& what) {
    const PlotShapesRec shapes = Shapes(plot);
    const std::vector<QPolygonF> lines = CurveLines(plot);
    for (size_t c = 0; c < plot.Lines.size(); ++c) {
      const PlotLine& line = plot.Lines[c];
      if (!IsPropertyCurve(line) || -line.Source % 10 != 4 || lines[c].size() < 2) continue;
      const std::string value = std::to_string(static_cast<double>(line.IsolineValue));
      bool labelled = false;
      for (size_t i = 0; i < plot.Texts.size(); ++i) {
        const PlotText& item = plot.Texts[i];
        if (!IsValueLabel(item)) continue;
        const bool own = item.Color == 14 && std::abs(std::stod(item.Text) - static_cast<double>(line.IsolineValue)) < 1e-9;
        if (!own) continue;
        for (const QPolygonF& piece : shapes.Items[i]) {
          const QPolygonF area = Covered(item, piece);
          labelled = true;
          const QRectF near = area.boundingRect().adjusted(-4, -4, 4, 4);
          EXPECT_TRUE(Enters(lines[c], QPolygonF(near)))
              << what << ": " << item.Text << " at (" << near.center().x() << ", " << near.center().y()
              << ") stands away from its line";
        }
      }
      EXPECT_TRUE(labelled) << what << ": the quality line " << value << " has no label";
    }
  }
  // The labels a property plot writes on its lines: small, on a white box.
  static bool IsValueLabel(const PlotText& item) { return item.Opaque && item.Size == 9; }
  static int ValueLabels(const MPR& plot) {
    return static_cast<int>(std::count_if(plot.Texts.begin(), plot.Texts.end(), IsValueLabel));
  }
};

struct PropertyCase {
  const char* name;
  const char* line;
  std::vector<const char*> labels;
};
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

class PropertyPlotTextsTest : public PlotTextsTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyPlotTextsTest, EveryLabelIsThereAndClearOfTheRest) {
  const PropertyCase& c = GetParam();
  Run(c.line);
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  for (const QSize size : {QSize(640, 480), QSize(1100, 800), QSize(1500, 900)}) {
    MPR& plot = ShowPlot(1, size);
    for (const char* label : c.labels) {
      const bool found = std::any_of(plot.Texts.begin(), plot.Texts.end(),
                                     [label](const PlotText& t) { return t.Text == label; });
      EXPECT_TRUE(found) << c.name << ": no label \"" << label << "\"";
    }
    EXPECT_EQ(ValueLabels(plot), static_cast<int>(c.labels.size()));
    ExpectTextsClear(plot, std::string(c.name) + " at " + std::to_string(size.width()));
    ExpectLabelsOffTheDome(plot, std::string(c.name) + " at " + std::to_string(size.width()));
    ExpectQualityLabelsOnTheirLines(plot, std::string(c.name) + " at " + std::to_string(size.width()));
  }
  // The dome is closed: its two lines meet at the critical point.
  MPR& plot = *PlotsState.PlotList.front();
  const std::vector<QPolygonF> lines = CurveLines(plot);
  ASSERT_GE(lines.size(), 2u);
  ASSERT_FALSE(lines[0].isEmpty());
  ASSERT_FALSE(lines[1].isEmpty());
  const QPointF gap = lines[0].back() - lines[1].front();
  EXPECT_LE(std::hypot(gap.x(), gap.y()), 3) << c.name << ": the dome's top is open";
}

INSTANTIATE_TEST_SUITE_P(
    Steam, PropertyPlotTextsTest,
    ::testing::Values(PropertyCase{"Ts", "PROPPLOT STEAM TS 2 10 8000 0 DOQLINES",
                                   {" 10 kPa ", " 8000 kPa ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 "}},
                      PropertyCase{"Tv", "PROPPLOT STEAM TV 2 10 8000 0 DOQLINES",
                                   {" 10 kPa ", " 8000 kPa ", " 0.05 ", " 0.1 ", " 0.2 ", " 0.5 "}},
                      PropertyCase{"IapwsTs", "PROPPLOT STEAM_IAPWS TS 2 10 8000 0 DOQLINES",
                                   {" 10 kPa ", " 8000 kPa ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 "}},
                      PropertyCase{"IapwsTv", "PROPPLOT STEAM_IAPWS TV 2 10 8000 0 DOQLINES",
                                   {" 10 kPa ", " 8000 kPa ", " 0.05 ", " 0.1 ", " 0.2 ", " 0.5 "}},
                      // The highest isobar runs close under the dome's top.
                      PropertyCase{"TsHigh", "PROPPLOT STEAM TS 2 1000 10000 0 DOQLINES",
                                   {" 1000 kPa ", " 10000 kPa ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 "}},
                      PropertyCase{"IapwsTsHigh", "PROPPLOT STEAM_IAPWS TS 2 1000 10000 0 DOQLINES",
                                   {" 1000 kPa ", " 10000 kPa ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 "}},
                      PropertyCase{"TvHigh", "PROPPLOT STEAM TV 2 1000 10000 0 DOQLINES",
                                   {" 1000 kPa ", " 10000 kPa ", " 0.05 ", " 0.1 ", " 0.2 ", " 0.5 "}},
                      PropertyCase{"IapwsTvHigh", "PROPPLOT STEAM_IAPWS TV 2 1000 10000 0 DOQLINES",
                                   {" 1000 kPa ", " 10000 kPa ", " 0.05 ", " 0.1 ", " 0.2 ", " 0.5 "}}),
    [](const auto& info) { return std::string(info.param.name); });

// An x-y plot of a table with a fitted curve and its equation as legend.
TEST_F(PlotTextsTest, CurveFitLegendStaysOffTheAxisNumbersAndTitles) {
  MakeQuadraticPlot();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ShowPlot(1, QSize(640, 480));
  bool fitted = false;
  WhenModal([&fitted](QWidget* modal) {
    auto* dialog = dynamic_cast<TCurveFitDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the curve fit";
    Click(dialog->OKBtn);  // Fit
    Click(dialog->OKBtn);  // Plot
    fitted = true;
  });
  window->RunCommand(QStringLiteral("CurveFit1"));
  ASSERT_TRUE(QTest::qWaitFor([&fitted] { return fitted; }, Patience(3000)));
  for (const QSize size : {QSize(640, 480), QSize(1100, 800)}) {
    MPR& plot = ShowPlot(1, size);
    const bool legend =
        std::any_of(plot.Texts.begin(), plot.Texts.end(), [](const PlotText& t) { return t.LegendCurve > 0; });
    EXPECT_TRUE(legend);
    ExpectTextsClear(plot, "fit at " + std::to_string(size.width()));
  }
}

// An overlay on a new upper X axis, chosen in the overlay dialog: the axis's
// title stands above the numbers of that axis, inside the window, the plot
// moving down under it where there is no room.
TEST_F(PlotTextsTest, AnUpperAxisTitleStandsAboveItsNumbers) {
  MakeQuadraticPlot();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ShowPlot(1, QSize(800, 600));
  bool overlaid = false;
  WhenModal([&overlaid](QWidget* modal) {
    auto* dialog = dynamic_cast<TPlotSetup*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the overlay setup";
    ASSERT_TRUE(Activated(dialog));
    Click(dialog->XAxis.ScaleBox);
    Key(Qt::Key_Escape);  // the list that the click opened
    Key(Qt::Key_Down);
    EXPECT_EQ(dialog->XAxis.ScaleBox->currentIndex(), 1);
    QListWidget* ys = dialog->ListBoxY;
    Click(ys->viewport(), ys->visualItemRect(ys->item(1)).center());
    Click(dialog->OKBtn);
    overlaid = true;
  });
  window->RunCommand(QStringLiteral("OverlayPlot1"));
  ASSERT_TRUE(QTest::qWaitFor([&overlaid] { return overlaid && QApplication::activeModalWidget() == nullptr; }, Patience(5000)));
  for (const QSize size : {QSize(800, 600), QSize(1100, 800)}) {
    MPR& plot = ShowPlot(1, size);
    ASSERT_TRUE(std::any_of(plot.Lines.begin(), plot.Lines.end(), [](const PlotLine& c) { return c.XScale == 2; }));
    const auto title = std::find_if(plot.Texts.begin(), plot.Texts.end(), [&plot](const PlotText& t) {
      return t.Orientation == 0 && t.Top < plot.YTop;
    });
    ASSERT_NE(title, plot.Texts.end()) << "no upper title";
    EXPECT_GE(title->Top, 0);
    ExpectTextsClear(plot, "upper axis at " + std::to_string(size.width()));
    // Not beside the numbers either, where it would hide a wider one: the
    // title's line lies wholly above theirs.
    const PlotShapesRec shapes = Shapes(plot);
    double numbersTop = plot.YTop;
    for (const QPolygonF& number : shapes.Numbers)
      if (number.boundingRect().bottom() < plot.YTop) numbersTop = std::min(numbersTop, number.boundingRect().top());
    ASSERT_LT(numbersTop, plot.YTop) << "no upper numbers";
    for (const QPolygonF& piece : shapes.Items[static_cast<size_t>(title - plot.Texts.begin())])
      EXPECT_LE(piece.boundingRect().bottom(), numbersTop) << "the upper title reaches into the numbers' line";
  }
}

// A contour plot of z = x y made through its dialog with grid lines: each
// level's opaque label keeps off the grid lines, which it would cut, off the
// frame and off the other labels; the title typed is the tab's caption, and
// the window's after the plot's number.
TEST_F(PlotTextsTest, ContourLabelsLeaveTheGridWholeAndTheTitleIsShown) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString points = folder.filePath(QStringLiteral("points.csv"));
  {
    QFile file(points);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Scattered points of two interleaved sequences over 0..10.
    for (int k = 1; k <= 80; ++k) {
      const double x = std::fmod(k * 0.618034, 1.0) * 10, y = std::fmod(k * 0.754878, 1.0) * 10;
      file.write(QStringLiteral("%1,%2,%3\n").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4).arg(x * y, 0, 'f', 4).toLatin1());
    }
  }
  Run("OPENLOOK " + points.toStdString());
  bool made = false;
  WhenModal([&made](QWidget* modal) {
    auto* dialog = dynamic_cast<TContourSetup*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the contour setup";
    ASSERT_TRUE(Activated(dialog));
    for (QCheckBox* grid : {dialog->XAxis.Grid, dialog->YAxis.Grid})
      if (!grid->isChecked()) Click(grid);
    Click(dialog->TitleEdit);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("Product map"));
    Click(dialog->OKBtn);
    made = true;
  });
  window->RunCommand(QStringLiteral("ContourPlot1"));
  ASSERT_TRUE(QTest::qWaitFor([&made] { return made && QApplication::activeModalWidget() == nullptr; }, Patience(10000)));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ASSERT_NE(PlotForm(), nullptr);
  EXPECT_EQ(PlotForm()->windowTitle(), QStringLiteral("Plot 1: Product map"));
  MPR& plot = ShowPlot(1, QSize(800, 600));
  EXPECT_EQ(PlotForm()->PlotTabControl->tabText(0), QStringLiteral("Product map"));
  ASSERT_FALSE(plot.Lines.empty());
  const PlotLine& first = plot.Lines.front();
  ASSERT_TRUE(first.GridX != 0 && first.GridY != 0);
  const PlotFrameRec frame{plot.XLeft, plot.YTop, plot.XRight, plot.YBottom};
  std::vector<int32_t> columns, rows;
  for (const PlotAxis axis : {kAxisX, kAxisY}) {
    TickWalker ticks(axis, first, frame);
    for (TickRec tick; ticks.Next(tick);) {
      const bool inside = axis == kAxisX ? tick.Position > frame.Left && tick.Position < frame.Right
                                         : tick.Position > frame.Top && tick.Position < frame.Bottom;
      if (inside) (axis == kAxisX ? columns : rows).push_back(tick.Position);
    }
  }
  ASSERT_FALSE(columns.empty());
  ASSERT_FALSE(rows.empty());
  ExpectTextsClear(plot, "contour");
  int labels = 0;
  for (const PlotText& item : plot.Texts) {
    if (!item.Opaque) continue;
    ++labels;
    // The pixels its white box paints.
    for (const int32_t x : columns)
      EXPECT_FALSE(x >= item.Left - 2 && x <= item.Right + 1) << item.Text << " cuts the grid line at x " << x;
    for (const int32_t y : rows)
      EXPECT_FALSE(y >= item.Top - 1 && y <= item.Bottom) << item.Text << " cuts the grid line at y " << y;
  }
  EXPECT_GE(labels, 8);
}

// The picture a copy makes holds every text whole: the number at the right
// end of the X axis reaches past the frame.
TEST_F(PlotTextsTest, CopiedPictureHoldsTheRightmostAxisNumber) {
  Run("PROPPLOT STEAM TS 2 10 8000 0 DOQLINES");
  ShowPlot(1, QSize(800, 600));
  const PlotCopyRec copy = MakePlotCopy(1);
  ASSERT_FALSE(copy.Svg.isEmpty());
  QSvgRenderer svg(copy.Svg);
  ASSERT_TRUE(svg.isValid());
  QImage picture(svg.defaultSize(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  svg.render(&painter);
  painter.end();
  // Ink in the last columns is a text cut at the picture's edge.
  for (int x = picture.width() - 2; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      ASSERT_GT(qGray(picture.pixel(x, y)), 200) << "ink at the right edge, row " << y;
}

}  // namespace
