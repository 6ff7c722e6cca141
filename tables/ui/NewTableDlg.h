// One dialog for two commands: New Parametric Table (variables, runs and a
// name for a new table) and Insert/Delete Variables (which variables are the
// columns of an existing table, in which order).
#pragma once

#include <QDialog>
#include <QListWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// A list that takes drops from itself and its twin and hands them on.
class TVarListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TVarListBox(QWidget* parent);
  // Source is the list the drag started in; Row the row under the drop point.
  std::function<void(QListWidget* source, int row)> Dropped;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

class TNewTableDlg : public QDialog {
  Q_OBJECT
 public:
  // InsertMode: Insert/Delete Variables; FromMenu enables the table choice;
  // InsertPosition (from 1) is where added variables go, appended below 1.
  TNewTableDlg(QWidget* parent, bool insertMode, bool fromMenu, int insertPosition);

  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;
  void IncludeBtnClick();
  void ExcludeBtnClick();
  void TableNameBoxChange(int index);
  void SetButtons();
  // Moves the selected items of Source to Target.
  void MoveSelected(QListWidget* source, QListWidget* target);
  // The variables of TableList in order.
  std::vector<int32_t> TableVariables() const;

  TVarListBox* VarList = nullptr;
  TVarListBox* TableList = nullptr;
  QPushButton* IncludeBtn = nullptr;
  QPushButton* ExcludeBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QSpinBox* SpinRuns = nullptr;
  QLabel* RunsLabel = nullptr;
  QLineEdit* TableNameEdit = nullptr;
  QLabel* TableNameNewL = nullptr;
  QComboBox* TableNameBox = nullptr;
  QLabel* TableNameInsertL = nullptr;
  int InsertPosition = 0;

 private:
  void FillLists();
  bool insertMode_;
  bool fromMenu_;
};

// The Tables menu's New Parametric Table and Insert/Delete Vars; the table
// window's column menu calls the second with the column as InsertPosition.
void NewParametricTable1Click(QWidget* parent);
void InsertDeleteVars1Click(QWidget* parent, bool fromMenu, int insertPosition);
