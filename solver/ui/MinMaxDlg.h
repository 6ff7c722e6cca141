// The dialog "Find Minimum or Maximum": the variable to minimise or maximise,
// the independent variables, the method and its limits, the bounds of the
// independent variables, and for a table search the runs.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/MinMaxDialogModel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The table of a table search: its tab title, its last run and its columns
// without a value in the first run.
struct MinMaxTableRec {
  std::string title;
  int32_t lastRun = 1;
  std::vector<int32_t> variables;
};

class TMinMaxDlg : public QDialog {
  Q_OBJECT
 public:
  // Table: the table of a table search, or nullptr.
  TMinMaxDlg(QWidget* parent, const MinMaxTableRec* table);

  void FormActivate();
  void ListBox1Click();
  void ListBox2Click();
  void BoundsBClick();
  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;

  // The runs of a table search, after OK.
  int32_t FirstRun() const { return firstRun_; }
  int32_t LastRun() const { return lastRun_; }
  bool UpdateGuesses() const { return update_; }

  QListWidget *ListBox1, *ListBox2;
  QRadioButton *MinimizeB, *MaximizeB, *Algorithm1, *Algorithm2;
  QLineEdit *MaxItV, *TolV;
  QPushButton* BoundsB;
  QGroupBox* TableGroupBox;
  QSpinBox *SpinFirst, *SpinLast;
  QCheckBox* Update;
  QLabel *Select, *IndependentLabel;

 private:
  // The lists from the model.
  void ShowSelection();

  MinMaxDialogModel model_;
  bool table_ = false;
  int32_t tableLastRun_ = 1;
  int32_t firstRun_ = 1, lastRun_ = 1;
  bool update_ = true;
};

// Shows the dialog modally; true for OK.
bool RunMinMaxDialog(QWidget* parent, const MinMaxTableRec* table = nullptr);
