// The dialog "Determine Propagation of Uncertainty": the calculated variable,
// the measured variables and, for a table, the table and its runs. Its OK
// runs the propagation, or for a table leaves it to the table loop.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/Uncertainty.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// The tables of a table propagation: their tab titles, the one shown, and
// for each the candidates from its columns and its last run.
struct UncertTableRec {
  std::vector<std::string> titles;
  int32_t shown = 0;
  std::function<UncertaintyCandidatesRec(int32_t table)> candidates;
  std::function<int32_t(int32_t table)> lastRun;
  // The value of Variable in Run of the table: what the measured variables
  // show before the runs give them values.
  std::function<Extended(int32_t table, int32_t run, int32_t variable)> runValue;
};

class TUncert : public QDialog {
  Q_OBJECT
 public:
  TUncert(QWidget* parent, const UncertTableRec* table);

  void FormActivate();
  void OKClick();
  void SetUncertBClick();
  void ListBox2Click();
  void TableIDBoxChange();

  // After OK in table use: the table and the runs chosen.
  int32_t Table() const { return tableIndex_; }
  int32_t FirstRun() const { return firstRun_; }
  int32_t LastRun() const { return lastRun_; }

  QListWidget *ListBox1, *ListBox2;
  QComboBox* TableIDBox;
  QSpinBox *SpinFirst, *SpinLast;
  QPushButton *SetUncertB, *OK;

 private:
  std::vector<int32_t> SelectedMeasured() const;
  const UncertTableRec* table_;
  UncertaintyCandidatesRec candidates_;
  int32_t tableIndex_ = 0, firstRun_ = 1, lastRun_ = 1;
};

// Shows the dialog modally; true for OK.
bool RunUncertaintyDialog(QWidget* parent, const UncertTableRec* table = nullptr);
