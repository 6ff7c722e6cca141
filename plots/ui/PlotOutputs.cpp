#include "plots/ui/PlotOutputs.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "documents/PrintEngine.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"
#include "plots/PlotDisplay.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "plots/PlotPlacement.h"
#include "plots/ui/QtPlotCanvas.h"

namespace {

constexpr int32_t kMsgNoCopyBitmap = 199;
// Pixels (at the screen's scale) the picture reaches beyond the frame's lower
// right corner.
constexpr int32_t kPictureMargin = 10;
// The largest image a copy makes (in pixels): a plot copied at a high
// resolution must not take the memory of the whole machine.
constexpr int64_t kLargestImage = int64_t{64} << 20;

// Plot N as last shown, with its frame; null when there is none.
MPR* StoredPlot(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return nullptr;
  ThePlotWindow().MPRFreshen(n);
  return PlotsState.PlotList[static_cast<size_t>(n - 1)].get();
}

PlotFrameRec FrameOf(const MPR& plot) { return {plot.XLeft, plot.YTop, plot.XRight, plot.YBottom}; }

// Draws Mapped at Scale; returns the drawn extent, and in Drawn (when given)
// the box of everything drawn.
RectRec Draw(QPainter& painter, MappedPlotRec& mapped, Extended scale, const PlotOutputRec& output,
             QRect* drawn = nullptr) {
  PlotsState.PlotScale = scale;
  QtPlotCanvas canvas(painter);
  PlotPainter engine(canvas, output);
  engine.DisplayPlot(mapped.Plot, mapped.Frame, mapped.Settings);
  PlotsState.PlotScale = 1.0L;
  if (drawn != nullptr) *drawn = canvas.Drawn;
  return engine.Extent();
}

// The extent of a drawing without the pixels: a painter on one pixel.
RectRec Measure(MappedPlotRec mapped, Extended scale, const PlotOutputRec& output, QRect* drawn = nullptr) {
  QImage pixel(1, 1, QImage::Format_RGB32);
  QPainter painter(&pixel);
  return Draw(painter, mapped, scale, output, drawn);
}

PlotOutputRec CopyOutput() {
  PlotOutputRec output = ScreenOutput();
  output.Printing = false;
  output.BucketCount = 201;
  output.Copying = true;
  output.CopyInColor = Preferences.CopyInColor != 0;
  return output;
}

QByteArray SvgOf(const MPR& plot, const std::string& title) {
  const PlotFrameRec frame = FrameOf(plot);
  const Extended scale = CopyScale(Preferences.CopyResolution, true);
  MappedPlotRec mapped = MapPlot(plot, frame, plot.Settings, CopyMapping(CopyExtent(plot, frame, true), scale));
  PlotOutputRec output = CopyOutput();
  output.MetafileCopy = true;
  QRect box;
  const RectRec drawn = Measure(mapped, scale, output, &box);
  // The picture holds all that was drawn (a tick label centred on the frame's
  // right edge reaches past it) and ends a little beyond the frame, as a
  // blank written there would.
  const int32_t margin = static_cast<int32_t>(std::lround(static_cast<double>(kPictureMargin * scale)));
  const int32_t width = std::max({drawn.Right, box.right() + 1, mapped.Frame.Right + margin}) + 1;
  const int32_t height = std::max({drawn.Bottom, box.bottom() + 1, mapped.Frame.Bottom + margin}) + 1;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(QString::fromStdString(title));
  svg.setDescription(QStringLiteral("ZOL"));
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  // Drawn at the copy's scale, the picture declares the size the plot has
  // on paper: a plot set to 9 cm pastes 9 cm wide.
  svg.setResolution(static_cast<int>(std::lround(static_cast<double>(PaperPixelsPerInch() * scale))));
  QPainter painter(&svg);
  Draw(painter, mapped, scale, output);
  painter.end();
  return bytes;
}

void AddPng(const MPR& plot, PlotCopyRec& copy) {
  const PlotFrameRec frame = FrameOf(plot);
  const RectRec extent = CopyExtent(plot, frame, false);
  const Extended scale = CopyScale(Preferences.CopyResolution, false);
  PlotOutputRec output = CopyOutput();
  // The image covers all that the screen's drawing reaches, frame and axes
  // included, at the image's scale.
  QRect box;
  const RectRec screen = Measure(MapPlot(plot, frame, plot.Settings, CopyMapping(extent, 1)), 1, output, &box);
  copy.ScreenSize = QSize(std::max({screen.Right, box.right() + 1, 0}) + 1, std::max({screen.Bottom, box.bottom() + 1, 0}) + 1);
  const int32_t factor = static_cast<int32_t>(std::lround(static_cast<double>(scale)));
  copy.PngSize = copy.ScreenSize * factor;
  if (int64_t{copy.PngSize.width()} * copy.PngSize.height() > kLargestImage) return;
  QImage image(copy.PngSize, QImage::Format_RGB32);
  if (image.isNull()) return;
  image.fill(Qt::white);
  output.BitmapCopy = true;
  MappedPlotRec mapped = MapPlot(plot, frame, plot.Settings, CopyMapping(extent, scale));
  QPainter painter(&image);
  Draw(painter, mapped, scale, output);
  painter.end();
  if (!output.CopyInColor) image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  QBuffer buffer(&copy.Png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
}

}  // namespace

void PrintPlot(int32_t n) {
  PlotWindowModel& window = ThePlotWindow();
  if (PrintCanvas == nullptr || n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) return;
  window.SelectTab(n - 1);
  // The plot is printed as the commands before asked for it: its curves
  // re-read their tables and its self-scaling axes take their limits. The
  // refresh is held back while printing (a repaint during the job must not
  // change a plot), so it is asked for outside that.
  const bool printing = PrintState.Printing;
  PrintState.Printing = false;
  if (window.Hooks.CheckHotWire) window.Hooks.CheckHotWire();
  PrintState.Printing = printing;
  const MPR* plot = StoredPlot(n);
  if (plot == nullptr) return;
  const PlotFrameRec frame = FrameOf(*plot);
  const PrintPageRec page{PrintJob.PrintPageWidth, PrintJob.PrintLeftMargin, PrintJob.PrintRightMargin,
                          PrintState.PrintPixelsPerInch, PrintJob.PrintLineHeight};
  PrintPlacementRec placement = ScalePrintedPlot(*plot, frame, page);
  AdvanceLines(placement.Lines);
  PlacePrintedPlot(placement, *plot, frame, page, PrintJob.PrintLine);
  MappedPlotRec mapped = MapPlot(*plot, frame, plot->Settings, placement.Mapping);
  PlotOutputRec output = ScreenOutput();
  output.Printing = true;
  output.Preview = PrintState.PreviewMode;
  output.BucketCount = 206;
  QPainter& painter = *PrintCanvas;
  painter.save();
  painter.setClipRect(0, 0, PrintJob.PrintPageWidth, PrintJob.PrintPageHeight);
  Draw(painter, mapped, placement.Scale, output);
  painter.restore();
}

PlotCopyRec MakePlotCopy(int32_t n) {
  PlotCopyRec copy;
  const MPR* plot = StoredPlot(n);
  if (plot == nullptr) return copy;
  const PlotWindowModel& window = ThePlotWindow();
  const std::string title = static_cast<size_t>(n) <= window.TabTitles.size() ? window.TabTitles[n - 1] : plot->Title;
  copy.Svg = SvgOf(*plot, title);
  if (Preferences.CopyAsBitmap != 0) AddPng(*plot, copy);
  return copy;
}

void CopyWholePlot() {
  const int32_t n = ThePlotWindow().TabIndex + 1;
  const PlotCopyRec copy = MakePlotCopy(n);
  if (copy.Svg.isEmpty()) return;
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), copy.Svg);
  if (!copy.Png.isEmpty()) {
    mime->setData(QStringLiteral("image/png"), copy.Png);
    mime->setImageData(QImage::fromData(copy.Png, "PNG"));
  }
  QApplication::clipboard()->setMimeData(mime);
  if (Preferences.CopyAsBitmap != 0 && copy.Png.isEmpty())
    ShowMessageKind(GetMessageText(kMsgNoCopyBitmap), kKindWarning, true);
  if (RunState.MacroRecording) RecordMacroLine("Copy PlotWindow " + std::to_string(n));
}
