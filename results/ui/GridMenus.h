// The pop-up menus of the variable-information grids: checkable items that
// carry their value, opened over a cell with the current value checked.
#pragma once

#include <QString>
#include <functional>

class QMenu;
class QTableWidget;
class QWidget;

// A checkable item whose data is Value; choosing it calls Choose(Value).
void AddValueItem(QMenu* menu, const QString& caption, int value, const std::function<void(int)>& choose);

// The menu of the digits 0 to 9.
QMenu* MakeDigitMenu(QWidget* parent, const std::function<void(int)>& choose);

// Checks the item of Current and pops Menu up at the cell's top-left corner.
void PopUpAtCell(QMenu* menu, int current, QTableWidget* grid, int row, int column);
