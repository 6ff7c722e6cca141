// The size rules of a table window: the window fits its grid. A window
// narrower than its grid shows whole columns only and a horizontal scroll
// bar; a shorter one shows whole rows and a vertical scroll bar.
#pragma once

#include <cstdint>

class TableStore;

struct TableFitRec {
  int32_t Width = 0;   // of the grid area, scroll bars included
  int32_t Height = 0;
  int32_t VisibleCols = 0;  // data columns shown from LeftCol
  int32_t VisibleRows = 0;  // data rows shown from TopRow
  bool HScroll = false;
  bool VScroll = false;
};

// The grid area that a proposed one of ProposedWidth x ProposedHeight pixels
// becomes; ScrollBar is the thickness of a scroll bar. Scrolls the store back
// to its first column or row when everything fits.
TableFitRec FitTableGrid(TableStore& store, int32_t proposedWidth, int32_t proposedHeight, int32_t scrollBar);

// The full grid size: every column and row with its one-pixel line.
int32_t FullGridWidth(const TableStore& store);
int32_t FullGridHeight(const TableStore& store);
