#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

namespace {

int16_t Shifted(int16_t v, int32_t d) { return v == kUnmeasured ? v : static_cast<int16_t>(v + d); }

// A coordinate of the old frame mapped onto the new one (integer division,
// as the frame keeps its left and top).
int32_t MapCoordinate(int32_t v, int32_t origin, int32_t oldEnd, int32_t newEnd) {
  if (oldEnd == origin) return v;
  return origin + (v - origin) * (newEnd - origin) / (oldEnd - origin);
}

}  // namespace

void MoveText(PlotText& t, int32_t dx, int32_t dy) {
  t.Left = static_cast<int16_t>(t.Left + dx);
  t.Top = static_cast<int16_t>(t.Top + dy);
  t.Right = Shifted(t.Right, dx);
  t.Bottom = Shifted(t.Bottom, dy);
}

void MoveObject(DrawObject& o, int32_t dx, int32_t dy, bool handles) {
  o.X1 = static_cast<int16_t>(o.X1 + dx);
  o.X2 = static_cast<int16_t>(o.X2 + dx);
  o.Y1 = static_cast<int16_t>(o.Y1 + dy);
  o.Y2 = static_cast<int16_t>(o.Y2 + dy);
  if (!handles) return;
  const size_t count = o.Kind == kObjectLine ? 2 : 4;
  for (size_t h = 0; h < count; ++h) {
    HandleRec& r = o.Handles[h];
    r = {static_cast<int16_t>(r.Left + dx), static_cast<int16_t>(r.Top + dy), static_cast<int16_t>(r.Right + dx),
         static_cast<int16_t>(r.Bottom + dy)};
  }
}

void PlotEditor::MovePlot(int32_t dx, int32_t dy) {
  if (MPR* plot = Plot()) {
    for (PlotText& t : plot->Texts) MoveText(t, dx, dy);
    for (DrawObject& o : plot->Objects) MoveObject(o, dx, dy, true);
  }
  const RectRec f = Frame();
  // A tool bar in the margin beside the frame stays there.
  if (model_->ToolBarLeft >= f.Right) model_->ToolBarLeft += dx, model_->ToolBarTop += dy;
  SetFrame({f.Left + dx, f.Top + dy, f.Right + dx, f.Bottom + dy});
  Invalidate();
}

void PlotEditor::MapPlotText(const RectRec& old, bool ctrl) {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  const RectRec f = Frame();
  if (model_->ToolBarLeft >= old.Right) model_->ToolBarLeft += f.Right - old.Right;
  const PlotWorkingRec& w = model_->Working;
  const double now = static_cast<double>(f.Right - f.Left) * (f.Bottom - f.Top);
  const double then = static_cast<double>(w.MappedRight - f.Left) * (w.MappedBottom - f.Top);
  const double factor = now > 0 && then > 0 ? std::sqrt(now / then) : 1.0;
  if (!ctrl) {
    for (int16_t& size : model_->Working.Settings.AxisSize) size = static_cast<int16_t>(RoundEven(size * factor));
  }
  for (PlotText& t : plot->Texts) {
    const int32_t left = MapCoordinate(t.Left, f.Left, old.Right, f.Right);
    const int32_t top = MapCoordinate(t.Top, f.Top, old.Bottom, f.Bottom);
    t.Left = static_cast<int16_t>(left);
    t.Top = static_cast<int16_t>(top);
    if (!ctrl) t.Size = static_cast<int16_t>(RoundEven(t.Size * factor));
    t.Right = kUnmeasured;
    t.Bottom = kUnmeasured;
  }
}

void PlotEditor::KeepPlotOnPage() {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  constexpr int32_t kMargin = 5;
  const RectRec f = Frame();
  const PlotSettingsRec& s = model_->Working.Settings;
  // The left axis' numbers: about five digits of its font, beside the ticks.
  int32_t left = f.Left - s.MajorTick - s.AxisSize[kLeftYAxis] * 96 / 72 * 5 * 3 / 5;
  // The upper axis' numbers, or at least their half line above the frame.
  int32_t top = f.Top - s.AxisSize[kLeftYAxis] * 96 / 72 / 2;
  for (const PlotText& t : plot->Texts) {
    left = std::min<int32_t>(left, t.Left);
    top = std::min<int32_t>(top, t.Top);
  }
  const int32_t dx = std::max(0, kMargin - left);
  const int32_t dy = std::max(0, model_->TabHeight + kMargin - top);
  if (dx > 0 || dy > 0) MovePlot(dx, dy);
}

void PlotEditor::MapObjects(const RectRec& old) {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  const RectRec f = Frame();
  const double now = std::abs(static_cast<double>(f.Right - f.Left) * (f.Bottom - f.Top));
  const double then = std::abs(static_cast<double>(old.Right - old.Left) * (old.Bottom - old.Top));
  for (DrawObject& o : plot->Objects) {
    o.X1 = static_cast<int16_t>(MapCoordinate(o.X1, f.Left, old.Right, f.Right));
    o.X2 = static_cast<int16_t>(MapCoordinate(o.X2, f.Left, old.Right, f.Right));
    o.Y1 = static_cast<int16_t>(MapCoordinate(o.Y1, f.Top, old.Bottom, f.Bottom));
    o.Y2 = static_cast<int16_t>(MapCoordinate(o.Y2, f.Top, old.Bottom, f.Bottom));
    if (o.Kind == kObjectLine) {
      const HandleRec keep3 = o.Handles[2], keep4 = o.Handles[3];
      MakeObjectHandles(o);
      o.Handles[2] = keep3;
      o.Handles[3] = keep4;
      if (then > 0) o.Size = static_cast<int16_t>(std::clamp(RoundEven(o.Size * std::sqrt(now / then)), 1, 10));
    } else {
      MakeObjectHandles(o);
    }
  }
}

void PlotEditor::MapSymbols(const RectRec& old) {
  MPR* plot = Plot();
  if (plot == nullptr || old.Right == old.Left || old.Bottom == old.Top) return;
  const RectRec f = Frame();
  const double ratio = static_cast<double>(f.Right - f.Left) / (old.Right - old.Left) *
                       (static_cast<double>(f.Bottom - f.Top) / (old.Bottom - old.Top));
  if (ratio <= 0) return;
  for (PlotLine& curve : plot->Lines) {
    curve.SymbolSize = static_cast<int16_t>(std::clamp(RoundEven(curve.SymbolSize * std::sqrt(ratio)), 4, 18));
  }
}
