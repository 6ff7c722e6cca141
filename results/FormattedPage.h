// The page of the Formatted Equations window: every compiled equation in a
// fixed order (functions and procedures, modules, the main program), placed
// one under another with equations of one source line side by side, the
// quoted comments of the equations text among them, and a selection record
// for each item drawn. Screen, clipboard and printer share this layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "results/FormatDrawing.h"
#include "results/FormatEquation.h"

struct EquationNode;

struct SelectionRec {
  RectRec Bounds;  // without the item's user offset
  EquationNode* Equation = nullptr;
  // k > 0 the header of routine k, -k its End line; for an equation the
  // routine that holds it (0 the main program or a module).
  int32_t Routine = 0;
  int32_t Problem = 0;  // the Index of the problem that holds the equation
  int32_t Occurrence = 0;  // equations of the same text before it in its list
};

struct FormattedPageRec {
  std::vector<FormatDrawOp> Ops;
  std::vector<SelectionRec> Selections;
  int32_t PrintLine = 5;  // the y of the next line
  int32_t MaxX = 0;       // the right edge of what was drawn
};

struct PageRequest {
  const std::string* Text = nullptr;  // the equations text, for the comments
  bool CopyMode = false;      // only the selected items
  bool MetafilePass = false;  // the drawn items lose their selection
  bool Printing = false;      // no selection marks
  int32_t StartY = 5;
  bool UseColours = true;  // comments in the colours of the preferences
  int32_t RightLimit = 0;  // comments wrap before it (0: never)
  // Equations drawn before whose rectangles lie outside Visible (by more
  // than 64 pixels below) keep their place without being laid out again.
  bool Cull = false;
  RectRec Visible;
  int32_t LeftMargin = 10;
  // Paper: equations end before EquationRight, wrapped or moved below
  // their neighbour (0: no limit). An item that would pass PageBottom goes
  // to the top of the next page, which NewPage begins after taking the
  // operations of the page drawn so far; it returns the new page's first y,
  // or -1 when the print was cancelled (PageBottom 0: one endless page).
  int32_t EquationRight = 0;
  int32_t PageBottom = 0;
  std::function<int32_t(std::vector<FormatDrawOp>& ops)> NewPage;
};

// Lays out and draws the page. A typesetting error is shown at its equation
// and leaves ErrCode set; the page then ends there.
void DrawFormatEqns(const FormatContext& ctx, const PageRequest& request, FormattedPageRec& page);

// Breaks List, drawn at X, into lines that end before Right: each line ends
// before a spaced operator sign, which begins the next line at WrapX. A list
// without such a sign where it would help stays as it is.
void WrapEquation(const FormatContext& ctx, BoxList& list, int32_t x, int32_t right, int32_t wrapX);

// The record whose rectangle, moved by its item's offset, holds (X, Y); -1 none.
int32_t HitSelection(const FormattedPageRec& page, int32_t x, int32_t y);
// The quoted comment whose drawn area, moved by its offset, holds (X, Y); -1 none.
int32_t HitComment(int32_t x, int32_t y);
RectRec ItemRect(const SelectionRec& record);
bool ItemSelected(const SelectionRec& record);
void SetItemSelected(const SelectionRec& record, bool selected);
// Adds (Dx, Dy) to the item's user offset; an equation's offset is kept for
// the same equation text after the next compile.
void MoveItem(const SelectionRec& record, int32_t dx, int32_t dy);
void UnselectAllItems(const FormattedPageRec& page);
// Selects the items and comments that lie entirely between Top and Bottom.
void SelectItemsWithin(const FormattedPageRec& page, int32_t top, int32_t bottom);
bool AnyItemSelected(const FormattedPageRec& page);
// Forgets the offsets kept for equations (a new document).
void ForgetEquationOffsets();
