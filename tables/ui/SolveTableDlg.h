// The Solve Table dialog: which runs of which Parametric table to solve, and
// the three options of the run loop. OK solves.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

class TSolveTableDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSolveTableDlg(QWidget* parent = nullptr);
  ~TSolveTableDlg() override;

  void FormActivate();
  void TableIDBoxChange(int index);
  void OKBtnClick();

  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;
  QComboBox* TableIDBox = nullptr;
  QCheckBox* UpdateGuessBox = nullptr;
  QCheckBox* StoponWarningBox = nullptr;
  QCheckBox* UseDiagramW = nullptr;
};

// The Calculate menu's Solve Table after the main window's own steps: the
// dialog, shown modally; the grid is repainted afterwards.
void RunSolveTableDialog(QWidget* parent);
// Installs the save dialogs that a recorded Solve Table and Arrays table ask.
void InstallTableSaveDialogs(QWidget* owner);
