// Times drawing one busy plot into a 1000 x 800 image: four curves of 10,000
// points (one a spline, one with symbols), a colour-band grid of 50 x 50
// cells and 50 text items. Prints one line of milliseconds, with what
// QPainter alone takes for the same segments and texts beside it; then
// copying the plot as an SVG picture and a PNG image at the copy's default
// scales.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotOutputs.h"
#include "plots/ui/QtPlotCanvas.h"

namespace {

constexpr int kPoints = 10000;
constexpr int kGrid = 50;
constexpr int kTexts = 50;

PlotLine Curve(int number, int lineType, int symbol, bool spline) {
  PlotLine c;
  c.CurveNumber = static_cast<int16_t>(number);
  c.PointCount = kPoints;
  for (int i = 0; i < kPoints; ++i) {
    const Extended x = 10.0L * i / (kPoints - 1);
    c.XValues.push_back(x);
    c.YValues.push_back(50 + 40 * std::sin(static_cast<double>(x) + number));
  }
  c.XMax = 10;
  c.YMax = 100;
  c.XInterval = 1;
  c.YInterval = 10;
  c.XFormat = c.YFormat = 1;
  c.XMinorTicks = 4;
  c.GridY = number == 1;
  c.LineType = static_cast<int16_t>(lineType);
  c.LineColor = static_cast<int16_t>(number + 1);
  c.Symbol = static_cast<int16_t>(symbol);
  c.SymbolSize = 6;
  c.SymbolEvery = 1;
  c.Spline = spline ? 1 : 0;
  return c;
}

PlotLine Bands() {
  PlotLine c;
  c.Kind = kColourBandsKind;
  const int nodes = (kGrid + 1) * (kGrid + 1);
  c.PointCount = static_cast<int16_t>(nodes + 3);
  c.XValues = {kGrid, 0, 10};
  c.YValues = {0, 0, 100, 0, 100, 10};
  for (int i = 0; i <= kGrid; ++i) {
    for (int j = 0; j <= kGrid; ++j) c.XValues.push_back(100.0L * (i + j) / (2 * kGrid) + 5 * std::sin(i * 0.3));
  }
  c.YValues.resize(c.XValues.size(), 0);
  c.XMax = 10;
  c.YMax = 100;
  c.XInterval = 1;
  c.YInterval = 10;
  c.CurveNumber = 5;
  return c;
}

double Time(const auto& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ResetFoundationState();
  MPR plot;
  plot.XLeft = 80;
  plot.YTop = 40;
  plot.XRight = 880;
  plot.YBottom = 700;
  plot.Settings.AxisSize = {10, 10, 10, 10};
  plot.Settings.AxisFont = {1, 1, 1, 1};
  plot.Settings.MajorTick = 6;
  plot.Settings.MinorTick = 3;
  plot.Settings.ShowColourScale = 1;
  plot.Lines.push_back(Bands());
  plot.Lines.push_back(Curve(1, 1, 0, false));
  plot.Lines.push_back(Curve(2, 3, 0, true));
  plot.Lines.push_back(Curve(3, 0, 2, false));
  plot.Lines.push_back(Curve(4, 4, 0, false));
  for (int k = 0; k < kTexts; ++k) {
    PlotText t;
    t.Text = k % 2 ? "T_sat = " + std::to_string(k) : "plain text " + std::to_string(k);
    t.Left = static_cast<int16_t>(100 + (k % 5) * 150);
    t.Top = static_cast<int16_t>(60 + (k / 5) * 60);
    t.Size = 10;
    t.FontNumber = 1;
    t.LegendCurve = static_cast<int16_t>(k % 5);
    plot.Texts.push_back(t);
  }
  QImage image(1000, 800, QImage::Format_RGB32);
  auto drawPlot = [&] {
    image.fill(Qt::white);
    RenderPlotImage(plot, image);
  };
  const double first = Time(drawPlot);
  double best = 1e9, total = 0;
  constexpr int kRepeats = 20;
  for (int k = 0; k < kRepeats; ++k) {
    const double ms = Time(drawPlot);
    best = std::min(best, ms);
    total += ms;
  }
  // The same number of segments and texts through QPainter alone.
  auto drawRaw = [&] {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int c = 0; c < 4; ++c) {
      QPolygon line;
      for (int i = 0; i < kPoints; ++i) line << QPoint(80 + i * 800 / kPoints, 370 + static_cast<int>(300 * std::sin(i * 0.001 + c)));
      painter.drawPolyline(line);
    }
    for (int k = 0; k < kTexts; ++k) painter.drawText(100 + (k % 5) * 150, 60 + (k / 5) * 60, QStringLiteral("plain text"));
  };
  double raw = 1e9;
  for (int k = 0; k < kRepeats; ++k) raw = std::min(raw, Time(drawRaw));
  std::printf("plot drawing: 4 curves x %d points, %dx%d bands, %d texts: first %.1f ms, mean %.1f ms, best %.1f ms"
              " (QPainter alone: best %.1f ms)\n",
              kPoints, kGrid, kGrid, kTexts, first, total / kRepeats, best, raw);
  // Where the time goes: each layer alone, best of the repeats.
  const char* names[] = {"bands", "straight", "spline", "symbols", "dashed"};
  for (size_t part = 0; part < plot.Lines.size(); ++part) {
    MPR alone;
    alone.XLeft = plot.XLeft;
    alone.YTop = plot.YTop;
    alone.XRight = plot.XRight;
    alone.YBottom = plot.YBottom;
    alone.Settings = plot.Settings;
    alone.Lines.push_back(plot.Lines[part]);
    double partBest = 1e9;
    for (int k = 0; k < kRepeats; ++k) {
      partBest = std::min(partBest, Time([&] {
                            image.fill(Qt::white);
                            RenderPlotImage(alone, image);
                          }));
    }
    std::printf("  %s alone: best %.1f ms\n", names[part], partBest);
  }

  // Copying: the picture at six times, the image at three times the screen.
  PlotsState.PlotList.push_back(std::make_unique<MPR>(plot));
  ThePlotWindow().TabTitles.push_back("Bench");
  Preferences.CopyResolution = 0;
  constexpr int kCopies = 5;
  auto copyTimes = [&](bool image, PlotCopyRec& copy) {
    Preferences.CopyAsBitmap = image ? 1 : 0;
    double copyBest = 1e9;
    for (int k = 0; k < kCopies; ++k) copyBest = std::min(copyBest, Time([&] { copy = MakePlotCopy(1); }));
    return copyBest;
  };
  PlotCopyRec copy;
  const double svgBest = copyTimes(false, copy);
  const double bothBest = copyTimes(true, copy);
  std::printf("copy: SVG alone best %.1f ms (%lld KB); SVG and PNG best %.1f ms (PNG %d x %d, %lld KB)\n", svgBest,
              static_cast<long long>(copy.Svg.size() / 1024), bothBest, copy.PngSize.width(), copy.PngSize.height(),
              static_cast<long long>(copy.Png.size() / 1024));
  return 0;
}
