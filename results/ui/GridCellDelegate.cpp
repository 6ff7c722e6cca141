#include "results/ui/GridCellDelegate.h"

#include <QLineEdit>

#include "foundation/Messages.h"
#include "platform/qt/QtPlatform.h"

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(FromZolText(editText_(index.row(), index.column())));
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) return;
  std::string text;
  if (!TakeTypedText(line->text(), text)) return;
  setText_(index.row(), index.column(), text);
}
