// The two Alter Values dialogs: one column of a table window from its header
// (TTableChgDlg), and a chosen column of a chosen Parametric table from the
// Tables menu (TAlterValuesDlg, with Apply).
#pragma once

#include <QDialog>
#include <string>

#include "tables/AlterValues.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class TableStore;
struct GridRectRec;
struct TableColumn;

// The value fields both dialogs show: clear or set, the first value, the
// kind of the second value and the second value.
struct AlterValueFieldsRec {
  QRadioButton* ClearValues = nullptr;
  QRadioButton* SetValues = nullptr;
  QLineEdit* FirstValue = nullptr;
  QComboBox* LastIncBox = nullptr;
  QLineEdit* IncorLast = nullptr;
};

class TTableChgDlg : public QDialog, public AlterValueFieldsRec {
  Q_OBJECT
 public:
  TTableChgDlg(QWidget* parent, TableStore& store, TableColumn& column, const GridRectRec& selection,
               const std::string& units, const std::string& caption);

  void FormActivate(const GridRectRec& selection);
  void LastIncBoxChange();
  void OKBtnClick();

  QLineEdit* FirstRunV = nullptr;
  QLineEdit* LastRunV = nullptr;
  QLabel* Units1 = nullptr;
  QLabel* Units2 = nullptr;

 private:
  // The preview of the second value in the chosen mode, from rows Row and Next.
  void ShowPreview(int32_t row, int32_t next);
  void Reject(QLineEdit* field);
  TableStore& store_;
  TableColumn& column_;
  int32_t sumRows_ = 0;
};

class TAlterValuesDlg : public QDialog, public AlterValueFieldsRec {
  Q_OBJECT
 public:
  explicit TAlterValuesDlg(QWidget* parent);

  void FormActivate();
  void TableNameBoxChange(int index);
  void FillFirstValue();
  // OK and Apply: false when a field was refused.
  bool FillTable();
  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;

  QComboBox* TableNameBox = nullptr;
  QListWidget* ListBox = nullptr;
  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;

 private:
  void ListColumns();
  AlterValuesSession session_;
};

// The Tables menu's Alter Values.
void AlterValues1Click(QWidget* parent);
// The header's Alter icon and the column menu: the column dialog for column
// Col of the table window of Store.
void AlterColumnValues(QWidget* parent, TableStore& store, int32_t col);
