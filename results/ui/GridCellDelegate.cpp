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
  bool lossless = true;
  const std::string text = ToZolText(line->text(), &lossless);
  // A character the document's code page cannot hold is refused, not changed.
  if (!lossless) return ErrorBeep();
  setText_(index.row(), index.column(), text);
}
