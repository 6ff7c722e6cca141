#include "results/ui/GridMenus.h"

#include <QMenu>
#include <QTableWidget>

void AddValueItem(QMenu* menu, const QString& caption, int value, const std::function<void(int)>& choose) {
  QAction* action = menu->addAction(caption);
  action->setCheckable(true);
  action->setData(value);
  QObject::connect(action, &QAction::triggered, menu, [choose, value] { choose(value); });
}

QMenu* MakeDigitMenu(QWidget* parent, const std::function<void(int)>& choose) {
  auto* menu = new QMenu(parent);
  for (int digits = 0; digits <= 9; ++digits) AddValueItem(menu, QString::number(digits), digits, choose);
  return menu;
}

void PopUpAtCell(QMenu* menu, int current, QTableWidget* grid, int row, int column) {
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) action->setChecked(action->data().toInt() == current);
  }
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  menu->popup(grid->viewport()->mapToGlobal(cell.topLeft()));
}
