// The Tables menu's dialogs that insert or delete runs, rows, columns and
// whole tables of the Parametric and Lookup windows.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the insert/delete dialogs share: the table, insert or delete, the
// place (at the start, at the end, after a number) and the count.
class TInsertDeleteDlg : public QDialog {
  Q_OBJECT
 public:
  struct Texts {
    const char* caption;
    int helpTopic;
    const char* insert;
    const char* remove;
    const char* after;
    const char* count;
  };
  virtual void OKBtnClick() = 0;
  virtual void CancelBtnClick() { reject(); }
  // The position buttons' captions follow insert or delete.
  virtual void ModeChanged() = 0;
  // The count as the core takes it: negative to delete.
  int32_t SignedCount() const;
  int32_t Place() const;

  QComboBox* TableIDBox = nullptr;
  QRadioButton* InsertButton = nullptr;
  QRadioButton* DeleteButton = nullptr;
  QRadioButton* Attop = nullptr;
  QRadioButton* Atbottom = nullptr;
  QRadioButton* AfterRow = nullptr;
  QSpinBox* AfterEdit = nullptr;
  QSpinBox* CountEdit = nullptr;

 protected:
  TInsertDeleteDlg(int32_t kind, const Texts& texts, QWidget* parent);
  // Connects the buttons and shows the captions; the subclass calls it last.
  void Finish();
};

// Insert or delete runs of a Parametric table (kind 1) or rows of a Lookup
// table (kind 2).
class TInsertRunsDlg : public TInsertDeleteDlg {
  Q_OBJECT
 public:
  TInsertRunsDlg(int32_t kind, QWidget* parent = nullptr);
  void OKBtnClick() override;
  void CancelBtnClick() override;
  void reject() override;
  void ModeChanged() override;

 private:
  int32_t kind_;
};

// Insert or delete columns of a Lookup table.
class TInsertColsDlg : public TInsertDeleteDlg {
  Q_OBJECT
 public:
  explicit TInsertColsDlg(QWidget* parent = nullptr);
  void OKBtnClick() override;
  void ModeChanged() override;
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
