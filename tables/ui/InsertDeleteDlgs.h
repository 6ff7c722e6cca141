// The Tables menu's dialogs that insert or delete runs, rows, columns and
// whole tables of the Parametric and Lookup windows.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Insert or delete runs of a Parametric table (kind 1) or rows of a Lookup
// table (kind 2).
class TInsertRunsDlg : public QDialog {
  Q_OBJECT
 public:
  TInsertRunsDlg(int32_t kind, QWidget* parent = nullptr);
  void OKBtnClick();
  void CancelBtnClick();
  // The position buttons' captions follow insert or delete.
  void ModeChanged();

  QComboBox* TableIDBox = nullptr;
  QRadioButton* InsertButton = nullptr;
  QRadioButton* DeleteButton = nullptr;
  QRadioButton* Attop = nullptr;
  QRadioButton* Atbottom = nullptr;
  QRadioButton* AfterRow = nullptr;
  QSpinBox* AfterRowEdit = nullptr;
  QSpinBox* RowsEdit = nullptr;

 private:
  int32_t kind_;
};

// Insert or delete columns of a Lookup table.
class TInsertColsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertColsDlg(QWidget* parent = nullptr);
  void OKBtnClick();
  void ModeChanged();

  QComboBox* TableIDBox = nullptr;
  QRadioButton* InsertButton = nullptr;
  QRadioButton* DeleteButton = nullptr;
  QRadioButton* Attop = nullptr;
  QRadioButton* Atbottom = nullptr;
  QRadioButton* AfterRow = nullptr;
  QSpinBox* AfterColEdit = nullptr;
  QSpinBox* ColsEdit = nullptr;
};

// Delete one or several tables of a kind's window.
class TDeleteTableDlg : public QDialog {
  Q_OBJECT
 public:
  TDeleteTableDlg(int32_t kind, QWidget* parent = nullptr);
  void TableListBoxClick();
  void DeleteClick();

  QListWidget* TableListBox = nullptr;
  QPushButton* Delete = nullptr;

 private:
  int32_t kind_;
};

// The Tables menu commands: Insert/Delete Runs (kind 1) and Lookup Rows
// (kind 2), Insert/Delete Lookup Cols, Delete Parametric and Lookup Table,
// Open and Save Lookup Table.
void InsertDeleteRuns1Click(QWidget* parent, int32_t kind);
void InsertDeleteLookupCols1Click(QWidget* parent);
void DeleteTable1Click(QWidget* parent, int32_t kind);
void OpenLookupTable1Click(QWidget* parent);
void SaveLookupTable1Click(QWidget* parent);
