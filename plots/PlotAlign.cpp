#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

namespace {

// The start and end of an item along one direction (true: horizontal).
int32_t StartOf(const PlotText& t, bool h) { return h ? t.Left : t.Top; }
int32_t EndOf(const PlotText& t, bool h) { return h ? t.Right : t.Bottom; }
int32_t StartOf(const DrawObject& o, bool h) { return h ? std::min(o.X1, o.X2) : std::min(o.Y1, o.Y2); }
int32_t EndOf(const DrawObject& o, bool h) { return h ? std::max(o.X1, o.X2) : std::max(o.Y1, o.Y2); }

void Shift(PlotText& t, bool h, int32_t d) { MoveText(t, h ? d : 0, h ? 0 : d); }
void Shift(DrawObject& o, bool h, int32_t d, bool handles) { MoveObject(o, h ? d : 0, h ? 0 : d, handles); }

// Swap marks of a line live in its third (unused) handle square.
int16_t& XSwapped(DrawObject& o) { return o.Handles[2].Left; }
int16_t& YSwapped(DrawObject& o) { return o.Handles[2].Top; }

// The start (1), end (2) or centre (3) of an item along one direction.
template <typename Item>
int32_t Anchor(const Item& item, bool h, int32_t which) {
  const int32_t start = StartOf(item, h), end = EndOf(item, h);
  return which == 1 ? start : which == 2 ? end : (start + end) / 2;
}

// The reference item's anchor: the item pressed first (a text or, with Kind
// 2, an object); none when it is gone.
std::optional<int32_t> Reference(const MPR& plot, int32_t dragIndex, uint8_t kind, bool h, int32_t which) {
  if (kind == 2) {
    if (dragIndex < 0 || dragIndex >= static_cast<int32_t>(plot.Objects.size())) return std::nullopt;
    return Anchor(plot.Objects[dragIndex], h, which);
  }
  if (dragIndex < 0 || dragIndex >= static_cast<int32_t>(plot.Texts.size())) return std::nullopt;
  return Anchor(plot.Texts[dragIndex], h, which);
}

// Lines up sides (1), ends (2) or centres (3) with the reference item; fixed
// objects stay.
void AlignSides(MPR& plot, int32_t dragIndex, uint8_t kind, bool h, int32_t which) {
  const std::optional<int32_t> ref = Reference(plot, dragIndex, kind, h, which);
  if (!ref) return;
  for (PlotText& t : plot.Texts) {
    if (t.Selected) Shift(t, h, *ref - Anchor(t, h, which));
  }
  for (DrawObject& o : plot.Objects) {
    if (o.Selected && !o.Fixed) Shift(o, h, *ref - Anchor(o, h, which), true);
  }
}

// Spreads the starts evenly from the first start to the start of the item
// that reaches furthest, keeping the items' order by start.
void SpaceEqually(MPR& plot, bool h) {
  std::vector<PlotText*> texts;
  std::vector<DrawObject*> objects;
  for (PlotText& t : plot.Texts) {
    if (t.Selected) texts.push_back(&t);
  }
  for (DrawObject& o : plot.Objects) {
    if (o.Selected) objects.push_back(&o);
  }
  const int32_t n = static_cast<int32_t>(texts.size() + objects.size());
  if (n < 3) return;
  int32_t min = 32766, largestEnd = -32766, last = 0;
  auto visit = [&](int32_t start, int32_t end) {
    min = std::min(min, start);
    if (end > largestEnd) {
      largestEnd = end;
      last = start;
    }
  };
  for (PlotText* t : texts) visit(StartOf(*t, h), EndOf(*t, h));
  for (DrawObject* o : objects) visit(StartOf(*o, h), EndOf(*o, h));
  const int32_t step = (last - min) / (n - 1);
  std::vector<bool> textPlaced(texts.size()), objectPlaced(objects.size());
  int32_t pos = min;
  for (int32_t round = 0; round < n; ++round) {
    int32_t best = 32767;
    int32_t bestText = -1, bestObject = -1;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!textPlaced[i] && StartOf(*texts[i], h) < best) {
        best = StartOf(*texts[i], h);
        bestText = static_cast<int32_t>(i);
      }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      if (!objectPlaced[i] && StartOf(*objects[i], h) < best) {
        best = StartOf(*objects[i], h);
        bestObject = static_cast<int32_t>(i);
        bestText = -1;
      }
    }
    if (bestObject >= 0) {
      Shift(*objects[bestObject], h, pos - best, false);
      objectPlaced[bestObject] = true;
    } else if (bestText >= 0) {
      Shift(*texts[bestText], h, pos - best);
      textPlaced[bestText] = true;
    }
    pos += step;
  }
}

}  // namespace

bool PlotEditor::BeginAlign() {
  if (model_->Working.SelectionKind == 0 || Plot() == nullptr) return false;
  NewUndo(kUndoTexts | kUndoObjects);
  return true;
}

void PlotEditor::EndAlign(bool ok, int32_t horizontal, int32_t vertical) {
  if (ok) DoAlign(horizontal, vertical);
  UnselectAll();
  model_->MPRFreshen(model_->Working.PlotNumber);
}

void PlotEditor::DoAlign(int32_t horizontal, int32_t vertical) {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  for (DrawObject& o : plot->Objects) {
    if (!o.Selected) continue;
    const bool line = o.Kind == kObjectLine;
    if (line) XSwapped(o) = YSwapped(o) = 0;
    if (o.X1 > o.X2) {
      std::swap(o.X1, o.X2);
      if (line) XSwapped(o) = 1;
    }
    if (o.Y1 > o.Y2) {
      std::swap(o.Y1, o.Y2);
      if (line) YSwapped(o) = 1;
    }
  }
  const int32_t dragIndex = model_->Working.DragIndex;
  const uint8_t kind = model_->Working.SelectionKind;
  for (const bool h : {true, false}) {
    const int32_t choice = h ? horizontal : vertical;
    if (choice >= 1 && choice <= 3) AlignSides(*plot, dragIndex, kind, h, choice);
    else if (choice == 4) SpaceEqually(*plot, h);
  }
  for (DrawObject& o : plot->Objects) {
    if (!o.Selected || o.Kind != kObjectLine) continue;
    if (XSwapped(o)) std::swap(o.X1, o.X2);
    if (YSwapped(o)) std::swap(o.Y1, o.Y2);
  }
  if (horizontal != 0 || vertical != 0) RunState.DocumentSaved = false;
  Invalidate();
}
