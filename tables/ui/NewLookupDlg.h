// The New Lookup Table dialog: the title and size of a new table of the
// Lookup window, which OK makes.
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

class TNewLookupDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNewLookupDlg(QWidget* parent = nullptr);

  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;

  QLineEdit* TitleEdit = nullptr;
  QSpinBox* RowsEdit = nullptr;
  QSpinBox* ColumnsEdit = nullptr;
};
