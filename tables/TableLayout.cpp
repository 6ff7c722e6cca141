#include "tables/TableLayout.h"

#include <algorithm>

#include "tables/TableStore.h"

int32_t FullGridWidth(const TableStore& store) {
  int32_t width = 0;
  for (const int32_t w : store.ColWidths) width += w + 1;
  return width;
}

int32_t FullGridHeight(const TableStore& store) {
  return store.HeaderHeight + 1 + std::max(store.GridRows - 1, 0) * (store.DefaultRowHeight + 1);
}

TableFitRec FitTableGrid(TableStore& store, int32_t proposedWidth, int32_t proposedHeight, int32_t scrollBar) {
  TableFitRec fit;
  const int32_t dataCols = static_cast<int32_t>(store.ColWidths.size()) - 1;
  const int32_t dataRows = std::max(store.GridRows - 1, 0);
  const int32_t labelWidth = store.ColWidths.empty() ? 0 : store.ColWidths[0] + 1;
  const int32_t rowHeight = store.DefaultRowHeight + 1;
  // Rows first: a vertical scroll bar takes width from the columns, and a
  // horizontal one then takes height from the rows. Counting the rows in
  // the whole height would make a window fitted to its grid grow by a row
  // each time it is fitted again (as every opening of its document does).
  const auto fitRows = [&](int32_t height) {
    fit.VScroll = height < FullGridHeight(store);
    fit.VisibleRows = fit.VScroll ? std::clamp((height + store.DefaultRowHeight - store.HeaderHeight - 4) / rowHeight,
                                               1, std::max(dataRows, 1))
                                  : dataRows;
  };
  fitRows(proposedHeight);
  fit.HScroll = proposedWidth - (fit.VScroll ? scrollBar : 0) < FullGridWidth(store);
  if (fit.HScroll) fitRows(proposedHeight - scrollBar);
  if (!fit.VScroll) store.TopRow = 1;
  const int32_t room = proposedWidth - (fit.VScroll ? scrollBar : 0);
  fit.HScroll = room < FullGridWidth(store);
  if (fit.HScroll) {
    store.LeftCol = std::clamp(store.LeftCol, 1, std::max(dataCols, 1));
    int32_t width = labelWidth;
    for (int32_t c = store.LeftCol; c <= dataCols; ++c) {
      const int32_t next = width + store.ColWidths[static_cast<size_t>(c)] + 1;
      if (next > room && fit.VisibleCols >= 1) break;
      width = next;
      ++fit.VisibleCols;
    }
    // Scrolled to the last column, the grid shows as many before it as the
    // room holds, never empty room after it.
    if (store.LeftCol + fit.VisibleCols > dataCols) {
      while (store.LeftCol > 1 && width + store.ColWidths[static_cast<size_t>(store.LeftCol - 1)] + 1 <= room) {
        --store.LeftCol;
        width += store.ColWidths[static_cast<size_t>(store.LeftCol)] + 1;
        ++fit.VisibleCols;
      }
    }
    fit.Width = width;
  } else {
    fit.VisibleCols = dataCols;
    fit.Width = FullGridWidth(store);
    store.LeftCol = 1;
  }
  fit.Height = fit.VScroll ? store.HeaderHeight + 1 + fit.VisibleRows * rowHeight : FullGridHeight(store);
  if (fit.VScroll) fit.Width += scrollBar;
  if (fit.HScroll) fit.Height += scrollBar;
  return fit;
}
