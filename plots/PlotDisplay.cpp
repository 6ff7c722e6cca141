#include "plots/PlotDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "plots/PlotBands.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotCurves.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "foundation/NumberFormat.h"

namespace {

uint32_t RgbOfColorRef(uint32_t ref) { return ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF); }

PlotBrushStyle ObjectFill(int16_t fillStyle) {
  static constexpr PlotBrushStyle kStyles[] = {PlotBrushStyle::None,      PlotBrushStyle::Solid,
                                               PlotBrushStyle::BDiagonal, PlotBrushStyle::FDiagonal,
                                               PlotBrushStyle::Cross,     PlotBrushStyle::DiagCross,
                                               PlotBrushStyle::Vertical,  PlotBrushStyle::Horizontal};
  return fillStyle >= 0 && fillStyle < 8 ? kStyles[fillStyle] : PlotBrushStyle::None;
}

int32_t SuperscriptSize(int32_t size) { return size < 16 ? size - 2 : size * 2 / 3; }

}  // namespace

PlotResizeRectsRec MakeResizeRect(const PlotFrameRec& f) {
  PlotResizeRectsRec r;
  r.Corner = {f.Right - 5, f.Bottom - 5, f.Right + 5, f.Bottom + 5};
  r.LowerX = {f.Left, f.Bottom, f.Right, f.Bottom + 25};
  r.UpperX = {f.Left, f.Top - 25, f.Right, f.Top};
  r.LeftY = {f.Left - 40, f.Top, f.Left, f.Bottom};
  r.RightY = {f.Right, f.Top, f.Right + 40, f.Bottom};
  return r;
}

int32_t PlotPainter::Scaled(Extended v) const {
  return static_cast<int32_t>(std::lround(static_cast<double>(v * PlotsState.PlotScale)));
}

void PlotPainter::FillPlotMinMax(int32_t x, int32_t y) {
  if (!output_.TracksExtent()) return;
  extent_.Left = std::min(extent_.Left, x);
  extent_.Right = std::max(extent_.Right, x);
  extent_.Top = std::min(extent_.Top, y);
  extent_.Bottom = std::max(extent_.Bottom, y);
}

void PlotPainter::DisplayPlot(MPR& plot) {
  DisplayPlot(plot, {plot.XLeft, plot.YTop, plot.XRight, plot.YBottom}, plot.Settings);
}

void PlotPainter::DisplayPlot(MPR& plot, const PlotFrameRec& frame, const PlotSettingsRec& settings) {
  plot_ = &plot;
  frame_ = frame;
  settings_ = settings;
  extent_ = FrameRect();
  if (plot.Lines.empty()) return;
  upperXDrawn_ = rightYDrawn_ = yGridDrawn_ = false;
  canvas_.FillRect(FrameRect(), kPlotWhite);
  upperAxisUsed_ = UpperXCurve(plot) != nullptr;
  allLeft_ = RightYCurve(plot) == nullptr;
  // On a property plot the value labels are opaque boxes on the lines; the
  // curves laid over it (a cycle's states from a table) are drawn after the
  // texts, so that no label hides a state point or a process line.
  const bool propertyPlot = std::any_of(plot.Lines.begin(), plot.Lines.end(), IsPropertyCurve);
  bool anyRight = false, anyUpper = false;
  const auto draw = [&](size_t i) {
    DrawPlotLine(i);
    anyRight = anyRight || plot.Lines[i].YScale == 2;
    anyUpper = anyUpper || plot.Lines[i].XScale == 2;
    rightYDrawn_ = rightYDrawn_ || anyRight;
    upperXDrawn_ = upperXDrawn_ || anyUpper;
  };
  for (size_t i = 0; i < plot.Lines.size(); ++i)
    if (!propertyPlot || IsPropertyCurve(plot.Lines[i])) draw(i);
  DrawPlotObjects();
  bool frameCovered = false;
  const RectRec frameRect = FrameRect();
  for (PlotText& item : plot.Texts) {
    if (item.Pending < 0) continue;
    const RectRec drawn = DrawPlotText(canvas_, item, &plot, output_);
    FillPlotMinMax(drawn.Left, drawn.Top);
    FillPlotMinMax(drawn.Right, drawn.Bottom);
    // The white margin of an opaque text reaches 2 pixels beyond its box.
    const bool crosses = [&] {
      const RectRec box{drawn.Left - 3, drawn.Top - 2, drawn.Right + 3, drawn.Bottom + 2};
      const bool overlaps = box.Left <= frameRect.Right && box.Right >= frameRect.Left &&
                            box.Top <= frameRect.Bottom && box.Bottom >= frameRect.Top;
      const bool within = box.Left > frameRect.Left && box.Right < frameRect.Right && box.Top > frameRect.Top &&
                          box.Bottom < frameRect.Bottom;
      return overlaps && !within;
    }();
    frameCovered = frameCovered || (item.Opaque && crosses);
  }
  // The dome goes over the value labels too: where the lines crowd, a label
  // that must stand on its own line may reach over the dome with its white
  // margin, which would otherwise cut the dome in pieces.
  for (size_t i = 0; i < plot.Lines.size(); ++i)
    if (propertyPlot && (!IsPropertyCurve(plot.Lines[i]) || IsSaturationLine(plot.Lines[i]))) draw(i);
  // An opaque text over the frame would leave a gap in it.
  if (frameCovered) DrawFrame();
}

void PlotPainter::FramePen() { canvas_.Pen = {OutputColor(settings_.FrameColor, output_), 1, PlotPenStyle::Solid}; }

void PlotPainter::GridPen() {
  SetLinePen(settings_.GridStyle == 1 ? 16 : 15, settings_.GridColor, canvas_, output_);
}

void PlotPainter::LabelPen() {
  SetLinePen(1, 0, canvas_, output_);
  canvas_.Pen.Color = labelColor_;
}

bool PlotPainter::Inside(int32_t x, int32_t y) const {
  // A copy holds the same points as the screen: a bar or symbol at either end
  // of the X axis stands on the frame's edge and belongs to the picture.
  return x >= frame_.Left - 1 && x <= frame_.Right + 1 && y >= frame_.Top - 1 && y <= frame_.Bottom + 1;
}

void PlotPainter::ClipToFrame() {
  if (!output_.ArithmeticClip()) canvas_.ClipTo(FrameRect());
}

void PlotPainter::DrawPlotLine(size_t index) {
  const PlotLine& curve = plot_->Lines[index];
  const bool first = index == 0;
  tick_ = Scaled(settings_.MajorTick);
  minor_ = Scaled(settings_.MinorTick);
  splined_ = false;
  if (curve.Spline == 1 && curve.Kind != kColourBandsKind && curve.Kind != kContourLinesKind &&
      PrepareSplineKnots(curve, output_.BucketCount, knots_)) {
    spline_ = SplineCoefficients(knots_.X, knots_.Y);
    splined_ = true;
  }
  const bool drawsX = first || (curve.XScale == 2 && !upperXDrawn_);
  if (drawsX) DrawXAxis(curve, first);
  DrawYAxis(curve, first);
  DrawCurveLine(curve);
  DrawErrorBars(curve);
  LabelPen();
  DrawSymbols(curve);
  DrawFrame();
  LabelPen();
  DrawZeroLines(curve);
  knots_ = {};
  spline_ = {};
}

void PlotPainter::SelectAxisFont(int32_t axisIndex, int32_t size) {
  const uint32_t color = OutputColor(settings_.AxisColor[axisIndex], output_);
  canvas_.SetFont(PlotTextFont(settings_.AxisFont[axisIndex], size, settings_.AxisStyle[axisIndex], 0, 0), color);
}

void PlotPainter::DrawXAxis(const PlotLine& curve, bool first) {
  const int32_t axisIndex = first ? kLowerXAxis : kUpperXAxis;
  SelectAxisFont(axisIndex, settings_.AxisSize[axisIndex]);
  int32_t offset = static_cast<int32_t>(std::lround(1.2 * canvas_.TextHeight("TEST")));
  if (settings_.MajorTick < 0) offset += std::abs(Scaled(settings_.MajorTick / 2.0L));
  lastXLabelEnd_ = INT32_MIN / 2;
  TickWalker walker(kAxisX, curve, frame_);
  TickRec tick;
  int32_t previous = 0;
  for (int32_t number = 1; walker.Next(tick); ++number) {
    const int32_t x = tick.Position;
    if (tick.Labelled && x >= frame_.Left && x <= frame_.Right) {
      const int32_t row = first ? frame_.Bottom + (8 * offset) / 7
                                : frame_.Top + Scaled(settings_.LabelOffset[0]) - (2 * offset) / 7;
      DrawTickLabel(axisIndex, x, row, tick.Label);
    }
    const bool inside = x > frame_.Left && x < frame_.Right;
    if (!(curve.GridX && tick_ >= 0) && inside) {
      FramePen();
      if (first) {
        canvas_.Line(x, frame_.Bottom, x, frame_.Bottom - tick_);
        if (!upperAxisUsed_) canvas_.Line(x, frame_.Top, x, frame_.Top + tick_);
      } else {
        canvas_.Line(x, frame_.Top, x, frame_.Top + tick_);
      }
    }
    if (curve.GridX && inside) {
      GridPen();
      canvas_.Line(x, frame_.Top, x, frame_.Bottom - 1);
      LabelPen();
    }
    if (number > 1) DrawMinorTicks(axisIndex, curve, first, previous, x);
    previous = x;
  }
}

void PlotPainter::DrawYAxis(const PlotLine& curve, bool first) {
  const bool right = curve.YScale == 2;
  const bool rightLabels = !first && right && !rightYDrawn_;
  const int32_t axisIndex = first ? kLeftYAxis : (right ? kRightYAxis : kLeftYAxis);
  lastYLabelRow_ = INT32_MIN / 2;
  const int32_t outward = settings_.MajorTick < 0 ? std::abs(Scaled(settings_.MajorTick)) : 0;
  const int32_t leftColumn = frame_.Left - Scaled(1) - outward;
  const int32_t rightColumn = frame_.Right + Scaled(3) + outward + Scaled(settings_.LabelOffset[3]);
  const bool firstRight = right && RightYCurve(*plot_) == &curve;
  TickWalker walker(kAxisY, curve, frame_);
  TickRec tick;
  int32_t previous = 0;
  for (int32_t number = 1; walker.Next(tick); ++number) {
    const int32_t y = tick.Position;
    if (y >= frame_.Top && y <= frame_.Bottom) {
      if (tick.Labelled && (first || rightLabels)) {
        const int32_t row = static_cast<int32_t>(std::lround(static_cast<double>(y - PlotsState.PlotScale)));
        const int32_t distance = std::abs(row - lastYLabelRow_);
        const bool room = first ? distance > 10 : (distance >= 20 || output_.MetafileCopy);
        if (room) {
          DrawTickLabel(first ? kLeftYAxis : kRightYAxis, first ? leftColumn : rightColumn, row, tick.Label);
          lastYLabelRow_ = row;
        }
      }
      FramePen();
      if (first && !(curve.GridY && tick_ >= 0)) canvas_.Line(frame_.Left, y, frame_.Left + tick_, y);
      if (((right && !rightYDrawn_) || allLeft_) && !curve.GridY && !yGridDrawn_) {
        canvas_.Line(frame_.Right, y, frame_.Right - tick_, y);
      }
      if (curve.GridY && (first || firstRight) && y > frame_.Top && y < frame_.Bottom) {
        GridPen();
        canvas_.Line(frame_.Right - 1, y, frame_.Left + 1, y);
        LabelPen();
      }
    }
    if (number > 1) DrawMinorTicks(axisIndex, curve, first, previous, y);
    previous = y;
  }
  if (curve.GridY) yGridDrawn_ = true;
  if (right) rightYDrawn_ = true;
}

void PlotPainter::DrawMinorTicks(int32_t axisIndex, const PlotLine& curve, bool first, int32_t a, int32_t b) {
  const bool xAxis = axisIndex == kLowerXAxis || axisIndex == kUpperXAxis;
  const int32_t count = xAxis ? curve.XMinorTicks : curve.YMinorTicks;
  if (count == 0 || (xAxis ? curve.LogX : curve.LogY) == 1) return;
  if ((axisIndex == kLowerXAxis || axisIndex == kLeftYAxis) && !first) return;
  if (axisIndex == kUpperXAxis && upperXDrawn_) return;
  if (axisIndex == kRightYAxis && (rightYDrawn_ || yGridDrawn_)) return;
  // No more minor marks than pixels between the majors.
  const int32_t n = std::min(std::abs(count), std::abs(b - a));
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t m = a + k * (b - a) / (n + 1);
    if (xAxis ? (m < frame_.Left || m > frame_.Right) : (m < frame_.Top || m > frame_.Bottom)) continue;
    if (count < 0) {
      GridPen();
      if (xAxis) canvas_.Line(m, frame_.Top, m, frame_.Bottom - 1);
      else canvas_.Line(frame_.Right - 1, m, frame_.Left + 1, m);
      LabelPen();
      continue;
    }
    FramePen();
    switch (axisIndex) {
      case kLowerXAxis:
        canvas_.Line(m, frame_.Bottom, m, frame_.Bottom - minor_);
        if (!upperAxisUsed_) canvas_.Line(m, frame_.Top, m, frame_.Top + minor_);
        break;
      case kUpperXAxis: canvas_.Line(m, frame_.Top, m, frame_.Top + minor_); break;
      case kLeftYAxis:
        canvas_.Line(frame_.Left, m, frame_.Left + minor_, m);
        if (allLeft_) canvas_.Line(frame_.Right, m, frame_.Right - minor_, m);
        break;
      default: canvas_.Line(frame_.Right, m, frame_.Right - minor_, m); break;
    }
  }
}

void PlotPainter::DrawTickLabel(int32_t axisIndex, int32_t x, int32_t y, const std::string& text) {
  const int32_t size = settings_.AxisSize[axisIndex];
  SelectAxisFont(axisIndex, size);
  labelColor_ = OutputColor(settings_.AxisColor[axisIndex], output_);
  const bool xAxis = axisIndex == kLowerXAxis || axisIndex == kUpperXAxis;
  const ExponentLabelRec label = SplitExponentLabel(text);
  if (!label.Exponential) {
    const int32_t width = canvas_.TextWidth(text);
    if (xAxis) {
      if (x < lastXLabelEnd_ && !output_.MetafileCopy) return;
      OutTextxy(canvas_, x, y, false, text, {2, 3});
      lastXLabelEnd_ = x - (width + 4) / 2 + width;
    } else {
      OutTextxy(canvas_, x, y, false, text, {axisIndex == kLeftYAxis ? 3 : 1, 2});
    }
    return;
  }
  // Mantissa, "x" and "10" in the axis font, the exponent raised in a
  // smaller one.
  const int32_t tenWidth = canvas_.TextWidth("10");
  const int32_t tenHeight = canvas_.TextHeight("10");
  const int32_t mantissaWidth = label.Mantissa.empty() ? 0 : canvas_.TextWidth(label.Mantissa);
  SelectAxisFont(axisIndex, SuperscriptSize(size));
  const int32_t timesWidth = label.Times ? canvas_.TextWidth("x") : 0;
  const int32_t exponentWidth = canvas_.TextWidth(label.Exponent);
  const int32_t width = mantissaWidth + timesWidth + tenWidth + exponentWidth;
  int32_t left = x;
  if (xAxis) {
    left = x - width / 2;
    if (left < lastXLabelEnd_ + width / 2) return;
  } else if (axisIndex == kLeftYAxis) {
    left = x - width;
  }
  // Rows of the parts: X labels stand on Y, Y labels are centred on it.
  const int32_t top = xAxis ? y - tenHeight : y - tenHeight / 2;
  int32_t pen = left;
  SelectAxisFont(axisIndex, size);
  if (!label.Mantissa.empty()) {
    canvas_.Text(pen, top, label.Mantissa, false);
    pen += mantissaWidth;
  }
  SelectAxisFont(axisIndex, SuperscriptSize(size));
  if (label.Times) {
    canvas_.Text(pen, top - tenHeight / 10, "x", false);
    pen += timesWidth;
  }
  SelectAxisFont(axisIndex, size);
  canvas_.Text(pen, top, "10", false);
  pen += tenWidth;
  SelectAxisFont(axisIndex, SuperscriptSize(size));
  canvas_.Text(pen, top - (3 * tenHeight / 8 - Scaled(1)), label.Exponent, false);
  pen += exponentWidth;
  if (xAxis) lastXLabelEnd_ = pen;
}

void PlotPainter::Segment(PointRec a, PointRec b, bool dashed, DashStateRec& dash) {
  if (output_.ArithmeticClip() && !ClipSegment(FrameRect(), a, b)) return;
  if (dashed) DrawDottedLine(canvas_, a, dash, b);
  else canvas_.Line(a.X, a.Y, b.X, b.Y);
}

void PlotPainter::DrawCurveLine(const PlotLine& curve) {
  const size_t count = UsablePoints(curve);
  if (curve.XValues.empty() || curve.YValues.empty()) return;
  if (curve.Kind == kColourBandsKind) {
    BandGridRec grid;
    if (!ReadBandGrid(curve, grid)) return;
    ClipToFrame();
    DrawColourBands(canvas_, grid, curve, frame_, output_.Monochrome());
    canvas_.ClearClip();
    if (settings_.ShowColourScale) DrawColourScale(grid);
    return;
  }
  if (curve.LineType == 0) return;
  if (curve.LineType >= 1 && curve.LineType <= 16) SetLinePen(curve.LineType, curve.LineColor, canvas_, output_);
  const bool plain = curve.LineType == 1 || curve.LineType == 3 || curve.LineType == 15 || curve.LineType == 16;
  ClipToFrame();
  auto device = [&](size_t i) {
    return PointRec{WorldToDevice(kAxisX, curve.XValues[i], curve, frame_),
                    WorldToDevice(kAxisY, curve.YValues[i], curve, frame_)};
  };
  DashStateRec dash;
  if (curve.Kind == kContourLinesKind) {
    for (size_t i = 0; i + 1 < count; i += 2) Segment(device(i), device(i + 1), !plain, dash);
  } else if (splined_) {
    const Extended first = spline_.X.front();
    const Extended last = spline_.X.back();
    std::vector<PointRec> samples;
    const int32_t step = curve.LineType == 2 ? 2 : 1;
    for (int32_t i = 0; i < kSplineSamples; i += step) {
      const Extended u = first + (last - first) * i / (kSplineSamples - 1);
      samples.push_back({ScaledToDevice(kAxisX, u, curve, frame_), ScaledToDevice(kAxisY, SplineValue(spline_, u), curve, frame_)});
    }
    if (plain && !output_.ArithmeticClip()) {
      canvas_.Polyline(samples);
    } else {
      for (size_t i = 0; i + 1 < samples.size(); ++i) Segment(samples[i], samples[i + 1], !plain, dash);
    }
  } else {
    for (size_t i = 0; i + 1 < count; ++i) Segment(device(i), device(i + 1), !plain, dash);
  }
  canvas_.ClearClip();
}

void PlotPainter::DrawErrorBars(const PlotLine& curve) {
  if (curve.Source != 1) return;
  const size_t count = UsablePoints(curve);
  canvas_.Pen = {OutputColor(curve.LineColor, output_), 1, PlotPenStyle::Solid};
  ClipToFrame();
  DashStateRec none;
  const int32_t cap = Scaled(2);
  if (curve.ErrorBarsX && curve.XErrors.size() >= count) {
    for (size_t i = 0; i < count; ++i) {
      const int32_t y = WorldToDevice(kAxisY, curve.YValues[i], curve, frame_);
      const int32_t hi = WorldToDevice(kAxisX, curve.XValues[i] + curve.XErrors[i], curve, frame_);
      const int32_t lo = WorldToDevice(kAxisX, curve.XValues[i] - curve.XErrors[i], curve, frame_);
      Segment({hi, y}, {lo, y}, false, none);
      Segment({hi, y - cap}, {hi, y + cap}, false, none);
      Segment({lo, y - cap}, {lo, y + cap}, false, none);
    }
  }
  if (curve.ErrorBarsY && curve.YErrors.size() >= count) {
    for (size_t i = 0; i < count; ++i) {
      const int32_t x = WorldToDevice(kAxisX, curve.XValues[i], curve, frame_);
      const int32_t hi = WorldToDevice(kAxisY, curve.YValues[i] + curve.YErrors[i], curve, frame_);
      const int32_t lo = WorldToDevice(kAxisY, curve.YValues[i] - curve.YErrors[i], curve, frame_);
      Segment({x, hi}, {x, lo}, false, none);
      Segment({x - 2, hi}, {x + 2, hi}, false, none);
      Segment({x - 2, lo}, {x + 2, lo}, false, none);
    }
  }
  canvas_.ClearClip();
}

void PlotPainter::DrawSymbols(const PlotLine& curve) {
  if (curve.Symbol < 1 || curve.Kind == kColourBandsKind) return;
  const size_t count = UsablePoints(curve);
  const size_t every = static_cast<size_t>(std::max<int16_t>(curve.SymbolEvery, 1));
  const int32_t bars = splined_ ? static_cast<int32_t>(knots_.X.size()) : static_cast<int32_t>(count);
  ClipToFrame();
  for (size_t i = 0; i < count; i += every) {
    const int32_t x = WorldToDevice(kAxisX, curve.XValues[i], curve, frame_);
    const int32_t y = WorldToDevice(kAxisY, curve.YValues[i], curve, frame_);
    if (!Inside(x, y)) continue;
    DrawSymbol(canvas_, x, y, curve.Symbol, curve.LineColor, curve.SymbolSize, bars, FrameRect(), output_);
  }
  canvas_.ClearClip();
}

void PlotPainter::DrawFrame() {
  SetLinePen(settings_.ThickFrame ? 3 : 1, settings_.FrameColor, canvas_, output_);
  canvas_.Line(frame_.Left, frame_.Bottom, frame_.Right, frame_.Bottom);
  canvas_.Line(frame_.Right, frame_.Bottom, frame_.Right, frame_.Top);
  canvas_.Line(frame_.Left, frame_.Bottom, frame_.Left, frame_.Top);
  canvas_.Line(frame_.Left, frame_.Top, frame_.Right, frame_.Top);
}

void PlotPainter::DrawZeroLines(const PlotLine& curve) {
  if (curve.ZeroLineX) {
    const int32_t x0 = WorldToDevice(kAxisX, 0, curve, frame_);
    if (x0 >= frame_.Left && x0 <= frame_.Right) {
      canvas_.Line(x0, WorldToDevice(kAxisY, curve.YMin, curve, frame_), x0, WorldToDevice(kAxisY, curve.YMax, curve, frame_));
    }
  }
  if (curve.ZeroLineY) {
    const int32_t y0 = WorldToDevice(kAxisY, 0, curve, frame_);
    if (y0 >= frame_.Top && y0 <= frame_.Bottom) {
      canvas_.Line(WorldToDevice(kAxisX, curve.XMin, curve, frame_), y0, WorldToDevice(kAxisX, curve.XMax, curve, frame_), y0);
    }
  }
}

void PlotPainter::DrawColourScale(const BandGridRec& grid) {
  const ColourScaleRec scale = ColourScaleLayout(grid, frame_, PlotsState.PlotScale);
  for (size_t k = 0; k < scale.Boxes.size(); ++k) {
    const uint32_t color = BandColor(static_cast<int32_t>(k), grid.Bands, output_.Monochrome());
    canvas_.Pen = {color, 1, PlotPenStyle::Solid};
    canvas_.Brush = {color, PlotBrushStyle::Solid};
    canvas_.Rectangle(scale.Boxes[k]);
  }
  SelectAxisFont(kLeftYAxis, settings_.AxisSize[kLeftYAxis]);
  for (const ScaleLabelRec& label : scale.Labels) {
    OutTextxy(canvas_, label.X, label.Y, false, FormatValue(PackDisplayFormat(kStyleAutomatic, 4), label.Value), {1, 2});
  }
  if (!scale.Labels.empty()) FillPlotMinMax(scale.Labels.back().X + 30, scale.Labels.front().Y + 10);
}

void PlotPainter::DrawPlotObjects() {
  canvas_.Pen = {};
  canvas_.Brush = {};
  const bool black = output_.Monochrome();
  const Extended s = PlotsState.PlotScale;
  for (const DrawObject& o : plot_->Objects) {
    const uint32_t color = black ? 0 : RgbOfColorRef(o.LineColor);
    canvas_.Pen = {color, canvas_.Pen.Width, PlotPenStyle::Solid};
    if (o.LineType == 0 || o.LineType == 1) canvas_.Pen.Width = s > 2 ? static_cast<int32_t>(std::lround(static_cast<double>(s / 2))) : 1;
    else if (o.LineType == 2) canvas_.Pen.Width = s > 2 ? static_cast<int32_t>(std::lround(static_cast<double>(s))) : 2;
    else if (o.LineType == 3) canvas_.Pen = {color, 1, PlotPenStyle::Dotted};
    const RectRec box{o.X1, o.Y1, o.X2, o.Y2};
    if (o.Kind == kObjectLine) {
      canvas_.Line(o.X1, o.Y1, o.X2, o.Y2);
    } else if (o.Kind == kObjectRectangle || o.Kind == kObjectEllipse) {
      const PlotBrushRec brush = canvas_.Brush;
      canvas_.Brush = {black ? 0u : RgbOfColorRef(o.FillColor), ObjectFill(o.FillStyle)};
      if (o.Kind == kObjectRectangle) canvas_.RoundRect(box, o.Size);
      else canvas_.Ellipse(box);
      canvas_.Brush = brush;
    } else {
      continue;
    }
    FillPlotMinMax(o.X1, o.Y1);
    FillPlotMinMax(o.X2, o.Y2);
    if (o.Kind == kObjectLine && o.ArrowType != 0) {
      auto head = [&](PointRec from, PointRec tip) {
        const ArrowHeadRec a = ArrowHeadGeometry(from, tip, s, o.ArrowType, o.Size);
        if (!a.Drawn) return;
        const PlotBrushRec brush = canvas_.Brush;
        canvas_.Pen.Style = PlotPenStyle::Solid;
        canvas_.Brush = {a.Style == kArrowOpen ? kPlotWhite : color, PlotBrushStyle::Solid};
        if (a.Style == kArrowDot) canvas_.Ellipse({a.Tip.X - a.Radius, a.Tip.Y - a.Radius, a.Tip.X + a.Radius, a.Tip.Y + a.Radius});
        else if (a.Style == kArrowBarbed) canvas_.Polygon({a.Tip, a.Corner1, a.Notch, a.Corner2});
        else canvas_.Polygon({a.Tip, a.Corner1, a.Corner2});
        canvas_.Brush = brush;
      };
      head({o.X1, o.Y1}, {o.X2, o.Y2});
      if (o.SingleArrow == 0) head({o.X2, o.Y2}, {o.X1, o.Y1});
    }
    if (o.Selected && !output_.Printing && !output_.Copying) {
      const size_t handles = o.Kind == kObjectLine ? 3 : 4;
      for (size_t h = 0; h < handles; ++h) {
        const HandleRec& r = o.Handles[h];
        canvas_.FillRect({r.Left, r.Top, r.Right, r.Bottom}, color);
      }
    }
  }
  canvas_.Pen = {};
  canvas_.Brush = {};
}
