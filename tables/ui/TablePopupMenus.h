// The context menus of a table window's grid: one for data cells, one for
// row labels (borders, colours, rows) and one for column headers (Alter
// Values, Properties, columns).
#pragma once

#include <cstdint>

class QMenu;
class QPoint;
class TTableForm;

// Builds the menu for a right click on grid cell (Col, Row), adjusting the
// selection as the click asks; nullptr where the grid has no menu (the
// top-left cell, an open single-cell editor, a header outside the
// Parametric and Lookup windows, which opens the column format instead).
QMenu* GridContextPopup(TTableForm& form, int32_t col, int32_t row, bool editorOpen);
