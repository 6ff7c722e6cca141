// Feeds arbitrary bytes to the plot readers and draws what they read: a
// curve image, a text image and the curve's values (10 bytes each, X and Y
// alternating); the curve's limits are also scaled. An odd first byte of the
// curve also reads a plot image from the same bytes and draws with its frame
// and settings. Drawing and scaling must end and stay within their records
// whatever they hold. The same bytes are read as the items of a PROPPLOT
// line, and the property-plot axes scale the decoded curves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotDescriptions.h"
#include "plots/PlotDisplay.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyCommands.h"
#include "plots/PlotReadout.h"
#include "plots/PropPlotCommand.h"
#include "plots/PropPlotCurves.h"
#include "plots/PropPlotSettings.h"

namespace {

class NullCanvas : public PlotCanvas {
 public:
  void Line(int32_t, int32_t, int32_t, int32_t) override { ++count; }
  void Polyline(const std::vector<PointRec>& points) override { count += points.size(); }
  void Polygon(const std::vector<PointRec>& points) override { count += points.size(); }
  void Rectangle(const RectRec&) override { ++count; }
  void RoundRect(const RectRec&, int32_t) override { ++count; }
  void Ellipse(const RectRec&) override { ++count; }
  void FillRect(const RectRec&, uint32_t) override { ++count; }
  void ClipTo(const RectRec&) override {}
  void ClearClip() override {}
  void SetFont(const TextFontRec&, uint32_t) override {}
  int32_t TextWidth(const std::string& text) override { return 6 * static_cast<int32_t>(text.size()); }
  int32_t TextHeight(const std::string& text) override { return text.empty() ? 0 : 10; }
  void Text(int32_t, int32_t, const std::string&, bool) override { ++count; }
  size_t count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 8192) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const size_t head = kPlotLineImageSize + kPlotTextImageSize;
  if (bytes.size() < std::max(head, kMPRImageSize)) bytes.resize(std::max(head, kMPRImageSize), 0);

  MPR plot;
  plot.XLeft = 50;
  plot.YTop = 40;
  plot.XRight = 450;
  plot.YBottom = 340;
  plot.Settings.AxisSize = {10, 10, 10, 10};
  plot.Settings.MajorTick = 6;
  plot.Settings.MinorTick = 3;
  if (bytes[0] & 1) {
    DecodeMPR(bytes.data(), bytes.size(), plot);
    plot.Title.clear();
  }
  PlotLine curve;
  if (!DecodePlotLine(bytes.data(), bytes.size(), curve)) __builtin_trap();
  // Scaling whatever limits a curve holds, infinite or not a number, ends.
  Extended minimum = curve.XMin, maximum = curve.XMax;
  int32_t count = 0;
  AutoScaleAxis((curve.LogX & 1) != 0, minimum, maximum, count);
  ScaleMinMax((curve.LogY & 1) != 0, curve.YMin, curve.YMax, PackDisplayFormat(kStyleAutomatic, 4));
  PlotText text;
  if (!DecodePlotText(bytes.data() + kPlotLineImageSize, bytes.size() - kPlotLineImageSize, text)) __builtin_trap();
  for (size_t at = head; at + 2 * kExtendedSize <= size; at += 2 * kExtendedSize) {
    curve.XValues.push_back(GetExtended(data + at));
    curve.YValues.push_back(GetExtended(data + at + kExtendedSize));
  }
  if (curve.ErrorBarsX) curve.XErrors = curve.YValues;
  if (curve.ErrorBarsY) curve.YErrors = curve.XValues;
  // What was read writes back to the same image.
  PlotLine again;
  const PlotLineImage image = EncodePlotLine(curve);
  DecodePlotLine(image.data(), image.size(), again);
  if (EncodePlotLine(again) != image) __builtin_trap();

  plot.Lines.push_back(curve);
  PlotLine overlay = curve;
  overlay.XScale = 2;
  overlay.YScale = 2;
  overlay.CurveNumber = 2;
  plot.Lines.push_back(overlay);
  text.Pending = 0;
  plot.Texts.push_back(text);
  std::string name;
  ReadPropPlotLine("PROPPLOT " + std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 255)), name);
  for (const std::string& kept : PropPlotSettings.PropPlotIsolineTexts) {
    if (kept.size() > kPropPlotRowText) __builtin_trap();
  }
  MPR property = plot;
  for (int32_t axis = 1; axis <= 2; ++axis) PropPlotAxisScale(property, axis, (bytes[0] & 2) != 0, (bytes[0] & 4) != 0);
  PropPlotToPixel(property, 1, curve.XMin);
  PropPlotToPixel(property, 2, curve.YMax);
  // The macro forms of Modify Axis and Modify Plot on a shown copy.
  if (DescribePlotLine(&curve).size() > 255) __builtin_trap();
  PlotWindowModel& window = ThePlotWindow();
  window.DisposeAll();
  MPR& shown = window.CreateMPRPtr();
  shown = plot;
  shown.PlotNumber = 1;
  window.SelectTab(0);
  const std::string line(reinterpret_cast<const char*>(data), std::min<size_t>(size, 255));
  RunModifyAxisCommand("MODIFYAX " + UpperCaseText(line), "MODIFYAX " + line);
  RunModifyPlotCommand("MODIFYPLOT " + UpperCaseText(line), "MODIFYPLOT " + line);
  window.DisposeAll();
  PlotsState.PlotScale = 1.0L;
  NullCanvas canvas;
  PlotPainter painter(canvas, PlotOutputRec{});
  painter.DisplayPlot(plot);
  PlotOutputRec metafile;
  metafile.MetafileCopy = true;
  metafile.Printing = true;
  metafile.BucketCount = 206;
  PlotPainter copy(canvas, metafile);
  copy.DisplayPlot(plot);
  // The read-out of a stored plot, band grid included, at the frame's
  // corners, its middle and beyond it.
  ReadoutRec readout;
  if (SetupReadout(readout, plot, {plot.XLeft, plot.XRight, plot.YBottom, plot.YTop})) {
    for (const PointRec p : {PointRec{0, 0}, PointRec{50, 340}, PointRec{250, 190}, PointRec{450, 40}, PointRec{900, 900}})
      ShowReadout(readout, ClampToFrame(readout, p, 0, 0), 0, 0);
  }
  ErrCode = 0;
  return 0;
}
