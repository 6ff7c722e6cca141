#include "diagram/DiagramEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "diagram/DiagramHitTests.h"
#include "foundation/Globals.h"

namespace {

bool OnWindow(const DiagramText& t, int32_t window) { return t.OwnerWindow == window; }
bool OnWindow(const DrawObject& o, int32_t window) { return o.OwnerWindow == window; }

int16_t Clip16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

// Moves the near and far edges of a text's rectangle along one axis; a far
// edge not yet measured stays so.
void ShiftEdges(int16_t& low, int16_t& high, int32_t d) {
  low = Clip16(low + d);
  if (high != kNotMeasured) high = Clip16(high + d);
}

void ShiftText(DiagramText& t, int32_t dx, int32_t dy) {
  const auto shift = [](int16_t& low, int16_t& high, int32_t d) {
    const int32_t newLow = low + d;
    if (newLow < 0) d -= newLow;  // held at 0, the width kept
    ShiftEdges(low, high, d);
  };
  shift(t.Rect.Left, t.Rect.Right, dx);
  shift(t.Rect.Top, t.Rect.Bottom, dy);
}

void ShiftHandle(HandleRec& h, int32_t dx, int32_t dy) {
  h.Left = Clip16(h.Left + dx);
  h.Right = Clip16(h.Right + dx);
  h.Top = Clip16(h.Top + dy);
  h.Bottom = Clip16(h.Bottom + dy);
}

void ShiftObject(DrawObject& o, int32_t dx, int32_t dy) {
  o.X1 = Clip16(o.X1 + dx);
  o.X2 = Clip16(o.X2 + dx);
  o.Y1 = Clip16(o.Y1 + dy);
  o.Y2 = Clip16(o.Y2 + dy);
  const int handles = o.Kind == kObjectLine ? 2 : 4;
  for (int h = 0; h < handles; ++h) ShiftHandle(o.Handles[h], dx, dy);
}

// Measured from (Fx, Fy), the end (X, Y) becomes horizontal when its
// horizontal distance exceeds twice the vertical one, vertical in the
// opposite case, else diagonal.
void SnapEnd(int32_t fx, int32_t fy, int32_t& x, int32_t& y) {
  const int32_t w = x - fx, h = y - fy;
  if (std::abs(w) > 2 * std::abs(h)) {
    y = fy;
  } else if (std::abs(h) > 2 * std::abs(w)) {
    x = fx;
  } else {
    y = fy + (static_cast<int64_t>(w) * h >= 0 ? w : -w);
  }
}

bool RectHolds(const DiagramRectRec& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// The edges an alignment reads and moves: a text's rectangle or an
// object's corners, which AlignSelection first normalises.
struct AlignItemRec {
  DiagramText* Text = nullptr;
  DrawObject* Object = nullptr;
  int32_t Low(bool vertical) const {
    return Text ? (vertical ? Text->Rect.Top : Text->Rect.Left) : (vertical ? Object->Y1 : Object->X1);
  }
  int32_t High(bool vertical) const {
    return Text ? (vertical ? Text->Rect.Bottom : Text->Rect.Right) : (vertical ? Object->Y2 : Object->X2);
  }
  void Move(bool vertical, int32_t d, bool withHandles) const {
    if (Text) {
      DiagramRectRec& r = Text->Rect;
      ShiftEdges(vertical ? r.Top : r.Left, vertical ? r.Bottom : r.Right, d);
      return;
    }
    if (withHandles) {
      ShiftObject(*Object, vertical ? 0 : d, vertical ? d : 0);
      return;
    }
    (vertical ? Object->Y1 : Object->X1) = Clip16((vertical ? Object->Y1 : Object->X1) + d);
    (vertical ? Object->Y2 : Object->X2) = Clip16((vertical ? Object->Y2 : Object->X2) + d);
  }
};

void AlignAxis(std::vector<AlignItemRec>& items, const AlignItemRec& anchor, int32_t choice, bool vertical) {
  if (choice == 4) {
    const int32_t n = static_cast<int32_t>(items.size());
    if (n < 2) return;
    int32_t start = std::numeric_limits<int32_t>::max(), end = 0, farthest = std::numeric_limits<int32_t>::min();
    for (const AlignItemRec& item : items) {
      start = std::min(start, item.Low(vertical));
      if (item.High(vertical) > farthest) {
        farthest = item.High(vertical);
        end = item.Low(vertical);
      }
    }
    const int32_t step = (end - start) / (n - 1);
    std::vector<bool> placed(items.size(), false);
    int32_t position = start;
    for (int32_t round = 0; round < n; ++round) {
      int32_t pick = -1;
      for (int32_t i = 0; i < n; ++i) {
        // Texts come first in the list, so they win on equal values.
        if (!placed[i] && (pick < 0 || items[i].Low(vertical) < items[pick].Low(vertical))) pick = i;
      }
      items[pick].Move(vertical, position - items[pick].Low(vertical), false);
      placed[pick] = true;
      position += step;
    }
    return;
  }
  const auto key = [&](const AlignItemRec& item) {
    switch (choice) {
      case 1: return item.Low(vertical);
      case 2: return item.High(vertical);
      default: return (item.Low(vertical) + item.High(vertical)) / 2;
    }
  };
  if (choice < 1 || choice > 3) return;
  const int32_t target = key(anchor);
  for (const AlignItemRec& item : items) {
    if (item.Object != nullptr && item.Object->Fixed) continue;
    item.Move(vertical, target - key(item), true);
  }
}

template <typename T>
void MoveInList(std::vector<std::unique_ptr<T>>& list, int32_t from, OrderMove move) {
  const int32_t last = static_cast<int32_t>(list.size()) - 1;
  int32_t to = from;
  switch (move) {
    case OrderMove::Forward: to = std::min(from + 1, last); break;
    case OrderMove::ToFront: to = last; break;
    case OrderMove::Backward: to = std::max(from - 1, 0); break;
    case OrderMove::ToBack: to = 0; break;
  }
  if (to == from) return;
  auto item = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(item));
}

template <typename T>
int32_t OnlySelected(const std::vector<std::unique_ptr<T>>& list, int32_t window) {
  int32_t found = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]->Selected || !OnWindow(*list[i], window)) continue;
    if (found >= 0) return -1;
    found = static_cast<int32_t>(i);
  }
  return found;
}

}  // namespace

void MakeCorners(DrawObject& object) {
  if (object.Kind > kObjectPicture) return;
  if (object.Kind != kObjectLine) {
    if (object.X1 > object.X2) std::swap(object.X1, object.X2);
    if (object.Y1 > object.Y2) std::swap(object.Y1, object.Y2);
  }
  MakeObjectHandles(object);
}

void UnselectAll(DiagramContent& content, int32_t window, DiagramSelectionRec& selection) {
  for (auto& o : content.Objects) o->Selected = 0;
  for (auto& t : content.Texts) {
    if (OnWindow(*t, window)) t->Selected = 0;
  }
  selection.FirstSelectedText = -1;
  selection.AnchorIndex = -1;
  selection.Anchor = AnchorKind::None;
}

int32_t NTextSelected(const DiagramContent& content, int32_t window) {
  return static_cast<int32_t>(std::count_if(content.Texts.begin(), content.Texts.end(), [&](const auto& t) {
    return t->Selected && OnWindow(*t, window);
  }));
}

int32_t NObjectItemsSelected(const DiagramContent& content, int32_t window) {
  return static_cast<int32_t>(std::count_if(content.Objects.begin(), content.Objects.end(), [&](const auto& o) {
    return o->Selected && OnWindow(*o, window);
  }));
}

int32_t NItemsSelected(const DiagramContent& content, int32_t window) {
  return NTextSelected(content, window) + NObjectItemsSelected(content, window);
}

void SelectAll(DiagramContent& content, int32_t window) {
  for (auto& t : content.Texts) {
    if (OnWindow(*t, window)) t->Selected = 1;
  }
  for (auto& o : content.Objects) {
    if (OnWindow(*o, window)) o->Selected = 1;
  }
}

void SelectInside(DiagramContent& content, int32_t window, DiagramBoundsRec area, DiagramSelectionRec& selection) {
  const auto inside = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    return std::min(l, r) >= area.Left && std::max(l, r) <= area.Right && std::min(t, b) >= area.Top &&
           std::max(t, b) <= area.Bottom;
  };
  for (size_t i = 0; i < content.Texts.size(); ++i) {
    DiagramText& t = *content.Texts[i];
    if (!OnWindow(t, window) || t.Hidden || !inside(t.Rect.Left, t.Rect.Top, t.Rect.Right, t.Rect.Bottom)) continue;
    t.Selected = 1;
    if (selection.Anchor == AnchorKind::None) selection.AnchorIndex = static_cast<int32_t>(i), selection.Anchor = AnchorKind::Text;
  }
  for (size_t i = 0; i < content.Objects.size(); ++i) {
    DrawObject& o = *content.Objects[i];
    if (!OnWindow(o, window) || !inside(o.X1, o.Y1, o.X2, o.Y2)) continue;
    o.Selected = 1;
    if (selection.Anchor == AnchorKind::None) {
      selection.AnchorIndex = static_cast<int32_t>(i);
      selection.Anchor = AnchorKind::Object;
    }
  }
}

void SetFirstSelectedText(DiagramContent& content, int32_t window, DiagramSelectionRec& selection) {
  const int32_t n = static_cast<int32_t>(content.Texts.size());
  const int32_t first = selection.FirstSelectedText;
  if (NTextSelected(content, window) <= 1 || first < 0 || first >= n || !content.Texts[first]->Selected) {
    selection.FirstSelectedText = -1;
    if (selection.Anchor == AnchorKind::Text) selection.Anchor = AnchorKind::None, selection.AnchorIndex = -1;
  }
  if (selection.FirstSelectedText >= 0) return;
  for (int32_t i = n - 1; i >= 0; --i) {
    if (content.Texts[i]->Selected && OnWindow(*content.Texts[i], window)) {
      selection.FirstSelectedText = i;
      selection.AnchorIndex = i;
      selection.Anchor = AnchorKind::Text;
      return;
    }
  }
}

int32_t TextAtPoint(const DiagramContent& content, int32_t window, int32_t x, int32_t y) {
  for (int32_t i = static_cast<int32_t>(content.Texts.size()) - 1; i >= 0; --i) {
    const DiagramText& t = *content.Texts[i];
    if (OnWindow(t, window) && !t.Hidden && RectHolds(t.Rect, x, y)) return i;
  }
  return -1;
}

bool SelectAtPress(DiagramContent& content, int32_t window, int32_t x, int32_t y, bool shift, bool ctrl,
                   DiagramSelectionRec& selection) {
  const int32_t text = TextAtPoint(content, window, x, y);
  if (text >= 0) {
    DiagramText& t = *content.Texts[text];
    selection.FocusedText = text;
    if (selection.Anchor == AnchorKind::None) selection.AnchorIndex = text, selection.Anchor = AnchorKind::Text;
    if (ctrl) {
      t.Selected = !t.Selected;
    } else {
      if (!t.Selected && !shift) {
        const DiagramSelectionRec kept = selection;
        UnselectAll(content, window, selection);
        selection.AnchorIndex = text;
        selection.Anchor = AnchorKind::Text;
        selection.FocusedText = kept.FocusedText;
      }
      t.Selected = 1;
    }
    SetFirstSelectedText(content, window, selection);
    return true;
  }
  const ObjectHitRec hit = OnObject(content, window, x, y);
  selection.CurrentObject = hit.Index;
  selection.HitPart = hit.Part;
  if (hit.Index < 0) return false;
  DrawObject& o = *content.Objects[hit.Index];
  const bool handle = (o.Kind == kObjectLine && (hit.Part == 1 || hit.Part == 2)) || (hit.Part >= 4 && hit.Part <= 7);
  if (handle || (!o.Selected && !shift)) UnselectAll(content, window, selection);
  if (selection.Anchor == AnchorKind::None) selection.AnchorIndex = hit.Index, selection.Anchor = AnchorKind::Object;
  o.Selected = ctrl ? !o.Selected : 1;
  if (NObjectItemsSelected(content, window) == 0) selection.AnchorIndex = -1, selection.Anchor = AnchorKind::None;
  return true;
}

void DragSelection(DiagramContent& content, int32_t window, const DiagramSelectionRec& selection, int32_t dx,
                   int32_t dy, int32_t x, int32_t y, bool shift) {
  const int32_t current = selection.CurrentObject;
  if (NObjectItemsSelected(content, window) <= 1 && selection.Anchor == AnchorKind::Object && current >= 0 &&
      current < static_cast<int32_t>(content.Objects.size()) && content.Objects[current]->Selected) {
    DrawObject& o = *content.Objects[current];
    switch (selection.HitPart) {
      case 1:
        if (shift) SnapEnd(o.X2, o.Y2, x, y);
        o.X1 = Clip16(x), o.Y1 = Clip16(y);
        break;
      case 2:
        if (shift) SnapEnd(o.X1, o.Y1, x, y);
        o.X2 = Clip16(x), o.Y2 = Clip16(y);
        break;
      // A box's side follows the pointer; Shift makes the box square.
      case 4:
      case 6:
        (selection.HitPart == 4 ? o.X1 : o.X2) = Clip16(x);
        if (shift) o.Y2 = Clip16(o.Y1 + (o.X2 - o.X1));
        break;
      case 5:
      case 7:
        (selection.HitPart == 5 ? o.Y1 : o.Y2) = Clip16(y);
        if (shift) o.X2 = Clip16(o.X1 + (o.Y2 - o.Y1));
        break;
      default: ShiftObject(o, dx, dy); break;
    }
    if (selection.HitPart != 0 && selection.HitPart != 3 && selection.HitPart < 8) MakeObjectHandles(o);
  } else {
    for (auto& o : content.Objects) {
      if (o->Selected && OnWindow(*o, window) && !o->Fixed) ShiftObject(*o, dx, dy);
    }
  }
  for (auto& t : content.Texts) {
    if (t->Selected && t->Movable && OnWindow(*t, window)) ShiftText(*t, dx, dy);
  }
}

void NudgeSelection(DiagramContent& content, int32_t window, int32_t dx, int32_t dy) {
  for (auto& t : content.Texts) {
    if (!t->Selected || !OnWindow(*t, window)) continue;
    ShiftEdges(t->Rect.Left, t->Rect.Right, dx);
    ShiftEdges(t->Rect.Top, t->Rect.Bottom, dy);
  }
  for (auto& o : content.Objects) {
    if (o->Selected && OnWindow(*o, window)) ShiftObject(*o, dx, dy);
  }
}

void FinishDrag(DiagramContent& content, int32_t window) {
  for (auto& o : content.Objects) {
    if (o->Selected && OnWindow(*o, window)) MakeCorners(*o);
  }
}

DrawObject& NewDrawObject(DiagramContent& content, int32_t window, uint8_t kind) {
  auto made = std::make_unique<DrawObject>();
  bool modelled = false;
  for (auto it = content.Objects.rbegin(); it != content.Objects.rend() && !modelled; ++it) {
    const DrawObject& model = **it;
    if (model.Kind != kind) continue;
    if (kind != kObjectLine && model.OwnerWindow != window) continue;
    *made = model;
    made->Picture.reset();
    modelled = true;
  }
  if (!modelled) {
    made->Kind = kind;
    made->LineType = 1;
    made->LineColor = 0;
    made->FillColor = 0xFFFFFF;
    made->SingleArrow = 1;
    made->Size = kind == kObjectLine ? 3 : 0;
  }
  made->Selected = 0;
  made->OwnerWindow = static_cast<int16_t>(window);
  made->X1 = made->Y1 = made->X2 = made->Y2 = 0;
  made->Handles = {};
  content.Objects.push_back(std::move(made));
  return *content.Objects.back();
}

void ConstrainNewObject(uint8_t kind, int32_t startX, int32_t startY, int32_t& endX, int32_t& endY) {
  if (kind == kObjectLine) {
    SnapEnd(startX, startY, endX, endY);
    return;
  }
  const int32_t w = endX - startX, h = endY - startY;
  const int32_t side = std::min(std::abs(w), std::abs(h));
  endX = startX + (w < 0 ? -side : side);
  endY = startY + (h < 0 ? -side : side);
}

void PlaceNewObject(DrawObject& object, int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool shift,
                    int32_t scrollX, int32_t scrollY) {
  if (shift) ConstrainNewObject(object.Kind, startX, startY, endX, endY);
  // Content coordinates for the corners and the handles alike, so a scrolled
  // window grips the object where it is drawn.
  object.X1 = Clip16(startX + scrollX), object.Y1 = Clip16(startY + scrollY);
  object.X2 = Clip16(endX + scrollX), object.Y2 = Clip16(endY + scrollY);
  MakeCorners(object);
}

bool OrderSelection(DiagramContent& content, int32_t window, DiagramSelectionRec& selection, OrderMove move) {
  const int32_t object = OnlySelected(content.Objects, window);
  if (object >= 0) {
    const DrawObject* moved = content.Objects[object].get();
    MoveInList(content.Objects, object, move);
    for (size_t i = 0; i < content.Objects.size(); ++i) {
      if (content.Objects[i].get() == moved) selection.CurrentObject = static_cast<int32_t>(i);
    }
    selection.Anchor = AnchorKind::None, selection.AnchorIndex = -1;
    return true;
  }
  const int32_t text = OnlySelected(content.Texts, window);
  if (text < 0) return false;
  const DiagramText* moved = content.Texts[text].get();
  MoveInList(content.Texts, text, move);
  for (size_t i = 0; i < content.Texts.size(); ++i) {
    if (content.Texts[i].get() == moved) selection.FocusedText = static_cast<int32_t>(i);
  }
  selection.FirstSelectedText = -1;
  selection.Anchor = AnchorKind::None, selection.AnchorIndex = -1;
  return true;
}

void AlignSelection(DiagramContent& content, int32_t window, DiagramSelectionRec& selection, int32_t horizontal,
                    int32_t vertical) {
  std::vector<AlignItemRec> items;
  std::vector<std::pair<DrawObject*, std::pair<bool, bool>>> swapped;
  for (auto& t : content.Texts) {
    if (t->Selected && OnWindow(*t, window)) items.push_back({t.get(), nullptr});
  }
  for (auto& o : content.Objects) {
    if (!o->Selected || !OnWindow(*o, window)) continue;
    const bool sx = o->X1 > o->X2, sy = o->Y1 > o->Y2;
    if (sx) std::swap(o->X1, o->X2);
    if (sy) std::swap(o->Y1, o->Y2);
    if (o->Kind == kObjectLine) swapped.push_back({o.get(), {sx, sy}});
    items.push_back({nullptr, o.get()});
  }
  const int32_t texts = NTextSelected(content, window), objects = NObjectItemsSelected(content, window);
  if (objects == 0 && selection.Anchor == AnchorKind::Object) {
    SetFirstSelectedText(content, window, selection);
  } else if (texts == 0 && selection.Anchor == AnchorKind::Text) {
    selection.Anchor = AnchorKind::None;
    for (size_t i = 0; i < content.Objects.size(); ++i) {
      if (content.Objects[i]->Selected && OnWindow(*content.Objects[i], window)) {
        selection.AnchorIndex = static_cast<int32_t>(i), selection.Anchor = AnchorKind::Object;
        break;
      }
    }
  }
  AlignItemRec anchor;
  const int32_t a = selection.AnchorIndex;
  if (selection.Anchor == AnchorKind::Text && a >= 0 && a < static_cast<int32_t>(content.Texts.size())) {
    anchor.Text = content.Texts[a].get();
  } else if (selection.Anchor == AnchorKind::Object && a >= 0 && a < static_cast<int32_t>(content.Objects.size())) {
    anchor.Object = content.Objects[a].get();
  }
  if (anchor.Text != nullptr || anchor.Object != nullptr) {
    AlignAxis(items, anchor, horizontal, false);
    AlignAxis(items, anchor, vertical, true);
  }
  for (auto& [o, s] : swapped) {
    if (s.first) std::swap(o->X1, o->X2);
    if (s.second) std::swap(o->Y1, o->Y2);
    MakeCorners(*o);
  }
  for (AlignItemRec& item : items) {
    if (item.Object != nullptr && item.Object->Kind != kObjectLine) MakeCorners(*item.Object);
  }
  RunState.DocumentSaved = false;
}

void MakeBackup(DiagramContent& content) {
  content.TextBackup.clear();
  content.ObjectBackup.clear();
  for (const auto& t : content.Texts) content.TextBackup.push_back(std::make_unique<DiagramText>(*t));
  for (const auto& o : content.Objects) content.ObjectBackup.push_back(std::make_unique<DrawObject>(*o));
  content.PictureBackup.clear();
  for (const auto& [number, w] : content.Windows) content.PictureBackup[number] = {w.Picture, w.OriginX, w.OriginY};
  content.BackupTaken = true;
}

void RestoreBackup(DiagramContent& content) {
  if (!content.BackupTaken) return;
  std::swap(content.Texts, content.TextBackup);
  std::swap(content.Objects, content.ObjectBackup);
  for (auto& [number, saved] : content.PictureBackup) {
    DiagramWindowRec& w = content.Window(number);
    DiagramPictureBackupRec now{w.Picture, w.OriginX, w.OriginY};
    w.Picture = saved.Picture, w.OriginX = saved.OriginX, w.OriginY = saved.OriginY;
    saved = now;
  }
  RunState.DocumentSaved = false;
}

bool HasBackup(const DiagramContent& content) { return content.BackupTaken; }

DiagramBoundsRec ContentExtent(const DiagramContent& content, int32_t window, DiagramBoundsRec start) {
  DiagramBoundsRec e = start;
  bool any = !start.Empty();
  const auto grow = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    if (!any) {
      e = {l, t, r, b};
      any = true;
      return;
    }
    e.Left = std::min(e.Left, l), e.Top = std::min(e.Top, t);
    e.Right = std::max(e.Right, r), e.Bottom = std::max(e.Bottom, b);
  };
  for (const auto& o : content.Objects) {
    if (OnWindow(*o, window)) {
      grow(std::min(o->X1, o->X2), std::min(o->Y1, o->Y2), std::max(o->X1, o->X2), std::max(o->Y1, o->Y2));
    }
  }
  for (const auto& t : content.Texts) {
    if (!OnWindow(*t, window) || t->Hidden || t->Rect.Right == kNotMeasured || t->Rect.Bottom == kNotMeasured) continue;
    grow(t->Rect.Left, t->Rect.Top, t->Rect.Right, t->Rect.Bottom);
  }
  return e;
}

bool FitToScreen(DiagramContent& content, int32_t window, DiagramBoundsRec extent, int32_t clientWidth,
                 int32_t clientHeight, bool ctrl) {
  if (extent.Empty()) return false;
  double f = std::min(static_cast<double>(clientWidth - 15) / (extent.Right - extent.Left),
                      static_cast<double>(clientHeight - 15) / (extent.Bottom - extent.Top));
  // No coordinate may leave int16 (a tiny content scaled hundredfold wraps).
  const double largest = std::max({std::abs(extent.Left), std::abs(extent.Right), std::abs(extent.Top),
                                   std::abs(extent.Bottom), 1});
  f = std::min(f, 32000.0 / largest);
  if (!(f > 0)) return false;
  const int32_t left = static_cast<int32_t>(std::lround(extent.Left * f));
  const int32_t top = static_cast<int32_t>(std::lround(extent.Top * f));
  const auto sx = [&](int32_t c) { return Clip16(std::lround(c * f) - left); };
  const auto sy = [&](int32_t c) { return Clip16(std::lround(c * f) - top); };
  DiagramWindowRec& w = content.Window(window);
  if (w.Picture) {
    w.OriginX = sx(w.OriginX);
    w.OriginY = sy(w.OriginY);
  }
  if (!ctrl) {
    for (auto& t : content.Texts) {
      if (!OnWindow(*t, window)) continue;
      t->Rect.Left = sx(t->Rect.Left);
      t->Rect.Top = sy(t->Rect.Top);
      t->Size = static_cast<int16_t>(std::clamp<long>(std::lround(t->Size * f), 6, 999));
      t->Rect.Right = t->Rect.Bottom = kNotMeasured;
    }
    for (auto& o : content.Objects) {
      if (!OnWindow(*o, window)) continue;
      o->X1 = sx(o->X1), o->X2 = sx(o->X2), o->Y1 = sy(o->Y1), o->Y2 = sy(o->Y2);
      if (o->Kind == kObjectLine) o->Size = static_cast<int16_t>(std::clamp<long>(std::lround(o->Size * f), 1, 10));
      MakeObjectHandles(*o);
    }
    for (HotAreaRec& area : content.HotAreas) {
      if (area.SitsOn != window) continue;
      area.Left = sx(area.Left), area.Right = sx(area.Right), area.Top = sy(area.Top), area.Bottom = sy(area.Bottom);
    }
  }
  RunState.DocumentSaved = false;
  return true;
}
