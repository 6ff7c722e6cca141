// The column format dialog: a column's display format, background colour,
// width, title, units and position, or the column's deletion.
#pragma once

#include <QDialog>

#include "tables/TableReshape.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TTableForm;

class TFormatTableDlg : public QDialog {
  Q_OBJECT
 public:
  TFormatTableDlg(const ColumnFormatRec& given, int32_t columnCount, QWidget* parent = nullptr);

  // Dialog results besides Accepted (OK): the Delete button.
  static constexpr int kDeleteResult = 6;

  void OKBtnClick();
  void DeleteBtnClick();
  void ShowExample();
  ColumnFormatRec Result() const { return result_; }

  QGroupBox* Format = nullptr;
  QComboBox* Stylebox = nullptr;
  QComboBox* DigitBox = nullptr;
  QComboBox* ColorBox = nullptr;
  QSpinBox* SpinWidth = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Title = nullptr;
  QLineEdit* Units = nullptr;
  QGroupBox* Position = nullptr;
  QSpinBox* ColEdit = nullptr;
  QPushButton* DeleteBtn = nullptr;

 private:
  ColumnFormatRec result_;
};

// doFormat: the dialog for column Col of Form's table; OK applies it, Delete
// deletes the column.
void doFormat(TTableForm& form, int32_t col);
