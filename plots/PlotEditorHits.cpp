#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Messages.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

namespace {

// Right and bottom edges are outside, as for every rectangle of the window.
bool HandleContains(const HandleRec& h, PointRec p) {
  return RectContains(RectRec{h.Left, h.Top, h.Right, h.Bottom}, p);
}

}  // namespace

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

RectRec ObjectBox(const DrawObject& o) {
  return {std::min(o.X1, o.X2), std::min(o.Y1, o.Y2), std::max(o.X1, o.X2), std::max(o.Y1, o.Y2)};
}

RectRec TextHitRect(const PlotText& t) {
  RectRec r{std::min(t.Left, t.Right), t.Top, std::max(t.Left, t.Right), t.Bottom};
  if (r.Bottom < r.Top) r = {r.Left, r.Bottom + t.Size, r.Right, r.Top + t.Size};
  return r;
}

bool OnLine(const DrawObject& o, PointRec p, bool& beep) {
  beep = false;
  RectRec box = ObjectBox(o);
  if (box.Right - box.Left < 4) {
    box.Left -= 2;
    box.Right += 2;
  }
  if (box.Bottom == box.Top) {
    box.Top -= 2;
    box.Bottom += 2;
  }
  if (!RectContains(box, p)) return false;
  if (std::abs(o.X2 - o.X1) > 2) {
    const int32_t y = o.Y1 + (o.Y2 - o.Y1) * (p.X - o.X1) / (o.X2 - o.X1);
    return std::abs(y - p.Y) <= 4;
  }
  if (std::abs(p.X - o.X1) <= 2) return true;
  beep = true;
  return false;
}

bool InRoundRect(const RectRec& box, int32_t corner, PointRec p) {
  if (!RectContains(box, p)) return false;
  const double rx = std::min(corner, box.Right - box.Left) / 2.0;
  const double ry = std::min(corner, box.Bottom - box.Top) / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  // Only the four corner quarters of the corner ellipse cut the rectangle.
  const double px = p.X + 0.5, py = p.Y + 0.5;
  const double cx = px < box.Left + rx ? box.Left + rx : (px > box.Right - rx ? box.Right - rx : px);
  const double cy = py < box.Top + ry ? box.Top + ry : (py > box.Bottom - ry ? box.Bottom - ry : py);
  const double ex = (px - cx) / rx, ey = (py - cy) / ry;
  return ex * ex + ey * ey <= 1.0;
}

bool InEllipse(const RectRec& box, PointRec p) {
  if (!RectContains(box, p)) return false;
  const double rx = (box.Right - box.Left) / 2.0, ry = (box.Bottom - box.Top) / 2.0;
  const double ex = (p.X + 0.5 - box.Left - rx) / rx, ey = (p.Y + 0.5 - box.Top - ry) / ry;
  return ex * ex + ey * ey <= 1.0;
}

PlotEditor& ThePlotEditor() {
  static PlotEditor editor(ThePlotWindow());
  return editor;
}

MPR* PlotEditor::Plot() const { return model_->ShownPlot(); }

RectRec PlotEditor::Frame() const {
  const auto& f = model_->Working.Settings.Frame;
  return {f[0], f[1], f[2], f[3]};
}

void PlotEditor::SetFrame(const RectRec& r) {
  PlotWorkingRec& w = model_->Working;
  w.Settings.Frame = {static_cast<int16_t>(r.Left), static_cast<int16_t>(r.Top), static_cast<int16_t>(r.Right),
                      static_cast<int16_t>(r.Bottom)};
  w.XLeft = w.Settings.Frame[0];
  w.YTop = w.Settings.Frame[1];
  w.XRight = w.Settings.Frame[2];
  w.YBottom = w.Settings.Frame[3];
}

void PlotEditor::Invalidate() {
  if (Seams.Invalidate) Seams.Invalidate();
}

int32_t PlotEditor::InTextRect(PointRec p, bool shift) {
  MPR* plot = Plot();
  if (plot == nullptr) return -1;
  int32_t hit = -1;
  for (size_t i = 0; i < plot->Texts.size(); ++i) {
    if (!RectContains(TextHitRect(plot->Texts[i]), p)) continue;
    PlotText& t = plot->Texts[i];
    if (shift) {
      t.Selected = t.Selected ? 0 : 1;
    } else if (!t.Selected) {
      UnselectAll();
      t.Selected = 1;
    }
    hit = static_cast<int32_t>(i);
  }
  return hit;
}

int32_t PlotEditor::OnObject(PointRec p, bool shift, bool* beeped) {
  MPR* plot = Plot();
  CurrentObject = -1;
  if (plot == nullptr) return -1;
  int32_t hit = -1;
  for (int32_t i = static_cast<int32_t>(plot->Objects.size()) - 1; i >= 0 && hit < 0; --i) {
    DrawObject& o = plot->Objects[i];
    if (o.Kind == kObjectLine) {
      bool beep = false;
      if (HandleContains(o.Handles[0], p) || HandleContains(o.Handles[1], p)) {
        HitMode = HandleContains(o.Handles[0], p) ? kHitLineStart : kHitLineEnd;
        UnselectAll();
        hit = i;
      } else if (OnLine(o, p, beep)) {
        HitMode = kHitLineBody;
        hit = i;
      } else if (beep) {
        ErrorBeep();
        if (beeped != nullptr) *beeped = true;
      }
    } else if (o.Kind == kObjectRectangle || o.Kind == kObjectEllipse) {
      const RectRec box = ObjectBox(o);
      o.X1 = static_cast<int16_t>(box.Left);
      o.Y1 = static_cast<int16_t>(box.Top);
      o.X2 = static_cast<int16_t>(box.Right);
      o.Y2 = static_cast<int16_t>(box.Bottom);
      for (int32_t h = 0; h < 4 && hit < 0; ++h) {
        if (!HandleContains(o.Handles[h], p)) continue;
        HitMode = kHitLeftEdge + h;
        UnselectAll();
        hit = i;
      }
      if (hit < 0 && o.Kind == kObjectRectangle && InRoundRect(box, o.Size, p)) {
        HitMode = kHitBoxBody;
        hit = i;
      } else if (hit < 0 && o.Kind == kObjectEllipse && InEllipse(box, p)) {
        HitMode = kHitEllipseBody;
        hit = i;
      }
    }
  }
  if (hit < 0) return -1;
  DrawObject& o = plot->Objects[hit];
  const bool body = HitMode == kHitLineBody || HitMode == kHitBoxBody || HitMode == kHitEllipseBody;
  if (body && !o.Selected && !shift) UnselectAll();
  o.Selected = shift ? (o.Selected ? 0 : 1) : 1;
  // Shift took the object out of the selection: there is nothing to drag.
  CurrentObject = o.Selected ? hit : -1;
  return hit;
}

void PlotEditor::UnselectAll() {
  model_->Working.DragIndex = -1;
  if (MPR* plot = Plot()) {
    for (PlotText& t : plot->Texts) t.Selected = 0;
    for (DrawObject& o : plot->Objects) o.Selected = 0;
  }
  EditedText = -1;
  PlotEditState.PickedItemKind = 0;
  MovingObjects = MovingTexts = MovingFrame = ResizingFrame = false;
  AlignEnabled = false;
  Invalidate();
}

int32_t PlotEditor::NTextItemsSelected() const {
  const MPR* plot = Plot();
  if (plot == nullptr) return 0;
  return static_cast<int32_t>(std::count_if(plot->Texts.begin(), plot->Texts.end(), [](const PlotText& t) { return t.Selected != 0; }));
}

int32_t PlotEditor::NObjectItemsSelected() const {
  const MPR* plot = Plot();
  if (plot == nullptr) return 0;
  return static_cast<int32_t>(
      std::count_if(plot->Objects.begin(), plot->Objects.end(), [](const DrawObject& o) { return o.Selected != 0; }));
}

void PlotEditor::SetFirstSelectedText() {
  const MPR* plot = Plot();
  if (plot == nullptr || NTextItemsSelected() <= 1) {
    EditedText = -1;
    return;
  }
  const int32_t count = static_cast<int32_t>(plot->Texts.size());
  if (EditedText >= count || (EditedText >= 0 && !plot->Texts[EditedText].Selected)) EditedText = -1;
  if (EditedText >= 0) return;
  for (int32_t i = 0; i < count; ++i) {
    if (plot->Texts[i].Selected) EditedText = i;
  }
}
