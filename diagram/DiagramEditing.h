// Edit mode of a diagram window as data: the selection and its anchor, the
// handles of drawing objects, moves and resizes by the mouse and the arrow
// keys, new lines and boxes, the ordering of the shared lists, alignment,
// the Undo snapshot and the fit of a window's content to its client area.
#pragma once

#include <cstdint>

#include "diagram/DiagramContent.h"

enum class AnchorKind : uint8_t { None = 0, Text = 1, Object = 2 };

// The selection bookkeeping of one window.
struct DiagramSelectionRec {
  int32_t AnchorIndex = -1;
  AnchorKind Anchor = AnchorKind::None;
  int32_t FirstSelectedText = -1;
  int32_t FocusedText = -1;    // the text item last hit or selected alone
  int32_t CurrentObject = -1;  // the object last hit by the mouse
  uint8_t HitPart = 0;
};

struct DiagramBoundsRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Left == Right || Top == Bottom; }
};

// A drag may move things only after this many ms since the press.
constexpr uint32_t kDragDelayMs = 250;

// The handles of Object; a box is first turned so that its left is at most
// its right and its top at most its bottom.
void MakeCorners(DrawObject& object);

void UnselectAll(DiagramContent& content, int32_t window, DiagramSelectionRec& selection);
int32_t NTextSelected(const DiagramContent& content, int32_t window);
int32_t NObjectItemsSelected(const DiagramContent& content, int32_t window);
// The selected texts and objects of Window together.
int32_t NItemsSelected(const DiagramContent& content, int32_t window);
void SelectAll(DiagramContent& content, int32_t window);
// Selects every text and then every object of Window lying entirely inside
// Area; the first one selected becomes the anchor.
void SelectInside(DiagramContent& content, int32_t window, DiagramBoundsRec area, DiagramSelectionRec& selection);
void SetFirstSelectedText(DiagramContent& content, int32_t window, DiagramSelectionRec& selection);

// The index of the topmost text of Window holding (X, Y), or -1.
int32_t TextAtPoint(const DiagramContent& content, int32_t window, int32_t x, int32_t y);

// An edit-mode press: a text hit selects it (Ctrl toggles, Shift adds), else
// an object hit (OnObject) does. Returns true when something was hit.
bool SelectAtPress(DiagramContent& content, int32_t window, int32_t x, int32_t y, bool shift, bool ctrl,
                   DiagramSelectionRec& selection);

// A drag by (Dx, Dy) to the pointer (X, Y): a single object anchored by the
// press is moved or resized by its hit part (Shift snaps ends and squares
// boxes), otherwise every selected movable text and free object is shifted.
// Texts are held at 0 on the left and top.
void DragSelection(DiagramContent& content, int32_t window, const DiagramSelectionRec& selection, int32_t dx,
                   int32_t dy, int32_t x, int32_t y, bool shift);
// Arrow keys: every selected item of Window moves by (Dx, Dy).
void NudgeSelection(DiagramContent& content, int32_t window, int32_t dx, int32_t dy);
// The release: handles of every selected object of Window recomputed.
void FinishDrag(DiagramContent& content, int32_t window);

// A new line or box of Kind on Window, appended to the object list: a line
// copies the last line of any window, a box the last object of its kind on
// this window, else the defaults.
DrawObject& NewDrawObject(DiagramContent& content, int32_t window, uint8_t kind);
// Where a new object's rubber band ends with Shift: a line turns horizontal,
// vertical or diagonal, a box square.
void ConstrainNewObject(uint8_t kind, int32_t startX, int32_t startY, int32_t& endX, int32_t& endY);
// The release of a new object drawn from Start to End (window coordinates)
// in a window scrolled by (ScrollX, ScrollY).
void PlaceNewObject(DrawObject& object, int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool shift,
                    int32_t scrollX, int32_t scrollY);

enum class OrderMove { Forward, ToFront, Backward, ToBack };
// Moves the current object (one object selected) or the focused text (one
// text selected) in its shared list; the selection follows the move.
bool OrderSelection(DiagramContent& content, int32_t window, DiagramSelectionRec& selection, OrderMove move);

// Aligns the selected items of Window to the anchor: Horizontal 1 left,
// 2 right, 3 centre, 4 equal spacing; Vertical likewise with tops.
void AlignSelection(DiagramContent& content, int32_t window, DiagramSelectionRec& selection, int32_t horizontal,
                    int32_t vertical);

// Undo: a snapshot of texts, objects and the picture of every window, and
// the exchange with it.
void MakeBackup(DiagramContent& content);
void RestoreBackup(DiagramContent& content);
bool HasBackup(const DiagramContent& content);

// The extent of Window's objects and measured texts, grown from Start.
DiagramBoundsRec ContentExtent(const DiagramContent& content, int32_t window, DiagramBoundsRec start);

// Scales Window's content (extent Extent) to a client area of ClientWidth x
// ClientHeight; with Ctrl only the picture. False when there is nothing.
bool FitToScreen(DiagramContent& content, int32_t window, DiagramBoundsRec extent, int32_t clientWidth,
                 int32_t clientHeight, bool ctrl);
