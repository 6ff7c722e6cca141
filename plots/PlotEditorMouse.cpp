#include <algorithm>
#include <cstdlib>

#include "plots/PlotDisplay.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"

namespace {

PlotFrameRec FrameRecOf(const RectRec& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

int32_t SignOfProduct(int64_t v) { return v < 0 ? -1 : 1; }

// A line end drawn or dragged with Shift keeps to a horizontal, vertical or
// diagonal direction from the other end.
PointRec Constrained(PointRec q, int32_t otherX, int32_t otherY) {
  const int32_t ex = q.X - otherX, ey = otherY - q.Y;
  if (std::abs(ex) > 2 * std::abs(ey)) return {q.X, otherY};
  if (std::abs(ey) > 2 * std::abs(ex)) return {otherX, q.Y};
  return {q.X, otherY + SignOfProduct(static_cast<int64_t>(ex) * ey) * (otherX - q.X)};
}

PlotCursor CursorOfMode(int32_t mode) {
  switch (mode) {
    case kHitLineStart:
    case kHitLineEnd:
      return PlotCursor::SizeAll;
    case kHitLeftEdge:
    case kHitRightEdge:
      return PlotCursor::SizeWE;
    case kHitTopEdge:
    case kHitBottomEdge:
      return PlotCursor::SizeNS;
    default:
      return PlotCursor::Drag;
  }
}

// Pushes an item back right (down) as a whole when its left (top) would be
// negative.
void KeepOnCanvas(PlotText& t) {
  if (t.Left < 0) MoveText(t, -t.Left, 0);
  if (t.Top < 0) MoveText(t, 0, -t.Top);
}
void KeepOnCanvas(DrawObject& o) {
  const int32_t left = std::min(o.X1, o.X2), top = std::min(o.Y1, o.Y2);
  if (left < 0) MoveObject(o, -left, 0, false);
  if (top < 0) MoveObject(o, 0, -top, false);
}

}  // namespace

void PlotEditor::StartSelection(int32_t index, uint8_t kind) {
  PlotWorkingRec& w = model_->Working;
  if (w.DragIndex != -1) return;
  w.DragIndex = index;
  w.SelectionKind = kind;
  NewUndo(kUndoTexts | kUndoObjects);
}

PlotCursor PlotEditor::MouseDown(PointRec p, bool rightButton, PlotKeysRec keys, const RectRec& toolBar) {
  if (PrintState.Printing || Plot() == nullptr) return PlotCursor::Arrow;
  if (rightButton) {
    RightButton = true;
    DoubleClick(p);
    RightButton = false;
    return PlotCursor::Arrow;
  }
  PlotCursor cursor = PlotCursor::Arrow;
  PlotWorkingRec& w = model_->Working;
  if (!DoubleClicked) {
    const RectRec frame = Frame();
    PressPoint = p;
    w.MappedRight = frame.Right;
    w.MappedBottom = frame.Bottom;
    w.CurrentText = InTextRect(p, keys.Shift);
    LastPoint = p;
    FrameOutline = frame;
    int32_t hit = -1;
    if (RectContains(toolBar, p)) {
      UnselectAll();
      MovingToolBar = true;
      cursor = PlotCursor::Drag;
    } else if (RectContains(MakeResizeRect(FrameRecOf(frame)).Corner, p)) {
      UnselectAll();
      PressFrame = frame;
      ResizingFrame = true;
      NewUndo(kUndoTexts | kUndoObjects | kUndoSettings);
      cursor = PlotCursor::SizeNWSE;
    } else if (w.CurrentText >= 0) {
      StartSelection(w.CurrentText, 1);
      if (NTextItemsSelected() == 0) {
        Invalidate();
      } else {
        PlotEditState.PickedItemKind = 1;
        SetFirstSelectedText();
        MovingTexts = true;
        cursor = PlotCursor::Drag;
      }
    } else if ((hit = OnObject(p, keys.Shift)) >= 0) {
      if (CurrentObject < 0) {
        Invalidate();
      } else {
        StartSelection(hit, 2);
        const DrawObject& o = Plot()->Objects[hit];
        PlotEditState.PickedItemKind = static_cast<uint8_t>(o.Kind + 2);
        cursor = CursorOfMode(HitMode);
        // A fixed object alone stays where it is.
        MovingObjects = !(o.Fixed && NObjectItemsSelected() == 1);
      }
    } else if (RectContains(frame, p)) {
      UnselectAll();
      NewUndo(kUndoTexts | kUndoObjects | kUndoSettings);
      MovingFrame = true;
      cursor = PlotCursor::SizeAll;
    } else {
      UnselectAll();
    }
  }
  DoubleClicked = false;
  AlignEnabled = NTextItemsSelected() + NObjectItemsSelected() > 1;
  Invalidate();
  return cursor;
}

PlotCursor PlotEditor::MouseMove(PointRec p, PlotKeysRec keys) {
  const int32_t dx = p.X - LastPoint.X, dy = p.Y - LastPoint.Y;
  LastPoint = p;
  MPR* plot = Plot();
  if (NewObjectKind >= 0) {
    if (NewObjectPressed) NewObjectMove(p, keys.Shift);
    return PlotCursor::Cross;
  }
  if (MovingToolBar) {
    model_->ToolBarLeft = std::max(0, model_->ToolBarLeft + dx);
    model_->ToolBarTop = std::max(0, model_->ToolBarTop + dy);
  } else if ((MovingObjects || MovingTexts) && plot != nullptr) {
    RunState.DocumentSaved = false;
    if (NObjectItemsSelected() > 1 || MovingTexts) {
      for (DrawObject& o : plot->Objects) {
        if (!o.Selected) continue;
        MoveObject(o, dx, dy, false);
        KeepOnCanvas(o);
      }
    } else if (CurrentObject >= 0 && CurrentObject < static_cast<int32_t>(plot->Objects.size())) {
      DrawObject& o = plot->Objects[CurrentObject];
      if (HitMode == kHitLineBody || HitMode == kHitBoxBody || HitMode == kHitEllipseBody) MoveObject(o, dx, dy, false);
      else ChangeObjectByMode(o, p, keys.Shift);
    }
    for (PlotText& t : plot->Texts) {
      if (!t.Selected) continue;
      MoveText(t, dx, dy);
      KeepOnCanvas(t);
    }
  } else if (MovingFrame) {
    const int32_t mx = std::max(dx, -FrameOutline.Left), my = std::max(dy, -FrameOutline.Top);
    FrameOutline = {FrameOutline.Left + mx, FrameOutline.Top + my, FrameOutline.Right + mx, FrameOutline.Bottom + my};
    RunState.DocumentSaved = false;
  } else if (ResizingFrame) {
    RectRec& r = FrameOutline;
    int32_t bottom = p.Y;
    if (keys.Shift && r.Right != r.Left) {
      bottom = RoundEven(static_cast<double>(r.Bottom - r.Top) / (r.Right - r.Left) * (p.X - r.Left) + r.Top);
    }
    r.Right = p.X;
    r.Bottom = bottom;
    RunState.DocumentSaved = false;
  } else {
    return RectContains(MakeResizeRect(FrameRecOf(Frame())).Corner, p) ? PlotCursor::SizeNWSE : PlotCursor::Arrow;
  }
  Invalidate();
  return MovingFrame ? PlotCursor::SizeAll : ResizingFrame ? PlotCursor::SizeNWSE : PlotCursor::Drag;
}

void PlotEditor::ChangeObjectByMode(DrawObject& o, PointRec q, bool shift) {
  switch (HitMode) {
    case kHitLineStart: {
      const PointRec s = shift ? Constrained(q, o.X2, o.Y2) : q;
      o.X1 = static_cast<int16_t>(s.X);
      o.Y1 = static_cast<int16_t>(s.Y);
      break;
    }
    case kHitLineEnd: {
      const PointRec e = shift ? Constrained(q, o.X1, o.Y1) : q;
      o.X2 = static_cast<int16_t>(e.X);
      o.Y2 = static_cast<int16_t>(e.Y);
      break;
    }
    case kHitLeftEdge:
    case kHitRightEdge:
      (HitMode == kHitLeftEdge ? o.X1 : o.X2) = static_cast<int16_t>(q.X);
      if (shift) o.Y2 = static_cast<int16_t>(o.Y1 + (o.X2 - o.X1));
      break;
    case kHitTopEdge:
    case kHitBottomEdge:
      (HitMode == kHitTopEdge ? o.Y1 : o.Y2) = static_cast<int16_t>(q.Y);
      if (shift) o.X2 = static_cast<int16_t>(o.X1 + (o.Y2 - o.Y1));
      break;
    default:
      break;
  }
}

void PlotEditor::MouseUp(PointRec p, PlotKeysRec keys) {
  RightButton = false;
  MPR* plot = Plot();
  if (NewObjectKind >= 0) {
    if (NewObjectPressed) NewObjectRelease(p, keys.Shift);
    return;
  }
  if (MovingToolBar) {
    MovingToolBar = false;
    model_->MPRFreshen(model_->TabIndex + 1);
    return;
  }
  if (MovingFrame) {
    const RectRec frame = Frame();
    const int32_t dx = FrameOutline.Left - frame.Left, dy = FrameOutline.Top - frame.Top;
    // A press that wobbled a pixel down is a click, not a move.
    if (dx != 0 || std::abs(dy) > 1) MovePlot(dx, dy);
  } else if (ResizingFrame) {
    const RectRec old = Frame();
    // A frame turned inside out or flat has nothing to fit into.
    if (FrameOutline.Right > old.Left && FrameOutline.Bottom > old.Top) {
      SetFrame({old.Left, old.Top, FrameOutline.Right, FrameOutline.Bottom});
      MapPlotText(old, keys.Ctrl);
      MapObjects(old);
      MapSymbols(old);
    }
  } else if ((MovingObjects || MovingTexts) && plot != nullptr) {
    for (DrawObject& o : plot->Objects) {
      if (o.Selected) MakeObjectHandles(o);
    }
  }
  MovingObjects = MovingTexts = MovingFrame = ResizingFrame = false;
  model_->MPRFreshen(model_->TabIndex + 1);
  Invalidate();
}

void PlotEditor::DoubleClick(PointRec d) {
  MPR* plot = Plot();
  if (plot == nullptr) return;
  DoubleClicked = true;
  if (NTextItemsSelected() > 0 && NObjectItemsSelected() > 0) return;
  PlotWorkingRec& w = model_->Working;
  for (size_t i = 0; i < plot->Texts.size(); ++i) {
    if (!RectContains(TextHitRect(plot->Texts[i]), d)) continue;
    if (PlotEditState.PickedItemKind != 1) UnselectAll();
    plot->Texts[i].Selected = 1;
    w.CurrentText = static_cast<int32_t>(i);
    Invalidate();
    break;
  }
  if (NTextItemsSelected() > 0 && w.CurrentText >= 0) {
    NewUndo(kUndoTexts);
    const bool ok = Seams.EditText && Seams.EditText(w.CurrentText);
    if (ok) w.UndoFlags = kUndoTexts;
    else ClearUndo();
    UnselectAll();
  } else {
    NewUndo(kUndoObjects);
    int32_t found = -1;
    for (size_t i = 0; i < plot->Objects.size() && found < 0; ++i) {
      DrawObject& o = plot->Objects[i];
      RectRec box = ObjectBox(o);
      if (box.Bottom == box.Top) ++box.Bottom;
      if (box.Right == box.Left) ++box.Right;
      bool beep = false;
      if (!RectContains(box, d) || (o.Kind == kObjectLine && !OnLine(o, d, beep))) continue;
      if (o.Kind > kObjectEllipse) continue;
      found = static_cast<int32_t>(i);
      if (o.Kind + 2 != PlotEditState.PickedItemKind) UnselectAll();
      if (NObjectItemsSelected() == 0) CurrentObject = found;
      o.Selected = 1;
      Invalidate();
    }
    if (NObjectItemsSelected() > 0) {
      const uint8_t kind = found >= 0 ? plot->Objects[found].Kind : plot->Objects.back().Kind;
      if (Seams.EditObjects) Seams.EditObjects(kind);
      UnselectAll();
    } else {
      const PlotResizeRectsRec bands = MakeResizeRect(FrameRecOf(Frame()));
      int32_t axis = -1;
      if (RectContains(bands.LowerX, d)) axis = kLowerXAxis;
      else if (RectContains(bands.LeftY, d)) axis = kLeftYAxis;
      else if (RectContains(bands.UpperX, d) && model_->X2ScaleExists()) axis = kUpperXAxis;
      else if (RectContains(bands.RightY, d) && model_->Y2ScaleExists()) axis = kRightYAxis;
      if (axis >= 0) {
        if (Seams.ModifyAxis && Seams.ModifyAxis(axis) && model_->Hooks.CheckHotWire) model_->Hooks.CheckHotWire();
      } else if (RectContains(Frame(), d)) {
        if (Seams.ModifyPlot) Seams.ModifyPlot();
        if (!PlotsState.PlotList.empty() && model_->Hooks.CheckHotWire) model_->Hooks.CheckHotWire();
      } else if (Seams.ToggleToolBar) {
        Seams.ToggleToolBar();
      }
      UnselectAll();
    }
  }
  if (RightButton) DoubleClicked = false;
  Invalidate();
}

void PlotEditor::KeyDown(PlotKey key, PlotKeysRec keys) {
  MPR* plot = Plot();
  if (PrintState.Printing || plot == nullptr) return;
  PlotWorkingRec& w = model_->Working;
  if (key == PlotKey::Delete) {
    if (NTextItemsSelected() > 0) {
      NewUndo(kUndoTexts);
      CutText();
    } else if (NObjectItemsSelected() > 0) {
      NewUndo(kUndoObjects);
      CutObject();
    }
    return;
  }
  if (key == PlotKey::Other) return;
  const int32_t dx = key == PlotKey::Left ? -1 : key == PlotKey::Right ? 1 : 0;
  const int32_t dy = key == PlotKey::Up ? -1 : key == PlotKey::Down ? 1 : 0;
  if (NTextItemsSelected() > 0) {
    // One snapshot for a run of nudges: Undo takes them all back.
    if (w.UndoFlags != kUndoTexts) NewUndo(kUndoTexts);
    for (PlotText& t : plot->Texts) {
      if (t.Selected) MoveText(t, dx, dy);
    }
    RunState.DocumentSaved = false;
  } else if (NObjectItemsSelected() > 0) {
    for (DrawObject& o : plot->Objects) {
      if (o.Selected) MoveObject(o, dx, dy, false);
    }
    RunState.DocumentSaved = false;
  } else if (keys.Ctrl) {
    if (dy != 0 && model_->X2ScaleExists()) w.Settings.LabelOffset[kUpperXAxis] = static_cast<int16_t>(w.Settings.LabelOffset[kUpperXAxis] + dy);
    if (dx != 0 && model_->Y2ScaleExists()) w.Settings.LabelOffset[kRightYAxis] = static_cast<int16_t>(w.Settings.LabelOffset[kRightYAxis] + dx);
    model_->MPRFreshen(PlotsState.CurrentPlot);
  }
  Invalidate();
}

void PlotEditor::TextButtonClick() {
  if (NTextItemsSelected() + NObjectItemsSelected() > 0) UnselectAll();
  NewUndo(kUndoTexts);
  if (Seams.EditText) Seams.EditText(-1);
  Invalidate();
}

void PlotEditor::ObjectButtonClick(int32_t kind) {
  if (PrintState.Printing || Plot() == nullptr) return;
  if (NTextItemsSelected() + NObjectItemsSelected() > 0) UnselectAll();
  NewUndo(kUndoObjects);
  NewObjectKind = kind;
  NewObjectPressed = false;
}

void PlotEditor::NewObjectPress(PointRec p) {
  if (NewObjectKind < 0) return;
  NewObjectPressed = true;
  NewStart = NewEnd = p;
  Invalidate();
}

void PlotEditor::NewObjectMove(PointRec p, bool shift) {
  if (!shift) {
    NewEnd = p;
  } else if (NewObjectKind == kObjectLine) {
    NewEnd = Constrained(p, NewStart.X, NewStart.Y);
  } else {
    // A square or a circle.
    const int32_t dx = p.X - NewStart.X, dy = p.Y - NewStart.Y;
    NewEnd = std::abs(dx) < std::abs(dy) ? PointRec{p.X, NewStart.Y + dx} : PointRec{NewStart.X + dy, p.Y};
  }
  Invalidate();
}

void PlotEditor::NewObjectRelease(PointRec p, bool shift) {
  MPR* plot = Plot();
  NewObjectMove(p, shift);
  const int32_t kind = NewObjectKind;
  NewObjectKind = -1;
  NewObjectPressed = false;
  if (plot == nullptr) return;
  DrawObject o;
  bool templated = false;
  // The last object of the same kind (any line for lines) is the template.
  for (auto it = plot->Objects.rbegin(); it != plot->Objects.rend() && !templated; ++it) {
    if ((kind == kObjectLine && it->Kind == kObjectLine) || (kind != kObjectLine && it->Kind == kind)) {
      o = *it;
      templated = true;
    }
  }
  if (!templated) {
    o = DrawObject{};
    o.Kind = kind == kObjectLine ? kObjectLine : kind == kObjectEllipse ? kObjectEllipse : kObjectRectangle;
    o.LineType = 1;
    o.LineColor = 0;
    o.FillColor = 0xFFFFFF;
    o.Size = kind == kObjectLine ? 3 : 0;
    o.SingleArrow = 1;
  }
  o.Selected = 0;
  o.Picture.reset();
  o.X1 = static_cast<int16_t>(NewStart.X);
  o.Y1 = static_cast<int16_t>(NewStart.Y);
  o.X2 = static_cast<int16_t>(NewEnd.X);
  o.Y2 = static_cast<int16_t>(NewEnd.Y);
  MakeObjectHandles(o);
  plot->Objects.push_back(o);
  RunState.DocumentSaved = false;
  Invalidate();
}
