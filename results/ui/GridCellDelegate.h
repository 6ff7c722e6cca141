// The cell editor of the variable-information grids: the text it starts
// with and where the typed text goes come from the dialog's model, since a
// cell's edit text can differ from what the cell shows.
#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <string>

class GridCellDelegate : public QStyledItemDelegate {
 public:
  using EditTextFn = std::function<std::string(int row, int column)>;
  using SetTextFn = std::function<void(int row, int column, const std::string& text)>;

  GridCellDelegate(EditTextFn editText, SetTextFn setText, QObject* parent)
      : QStyledItemDelegate(parent), editText_(std::move(editText)), setText_(std::move(setText)) {}

  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  EditTextFn editText_;
  SetTextFn setText_;
};
