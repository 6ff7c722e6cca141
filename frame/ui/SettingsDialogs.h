// The Tolerances and Specify Unit System dialogs: both edit a settings record
// that the solver or the property functions read, and Store makes it the
// default.
#pragma once

#include <QDialog>

#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QStackedWidget;
class QWidget;

class TStopCritDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TStopCritDlg(QWidget* parent);

  // Iterations, relative residuals, change in variables, elapsed seconds.
  QLineEdit* Edits[4];
  QRadioButton *FixedRB, *VariableRB;
  QSpinBox *FixedEdit, *IntervalEdit, *MinEdit, *MaxEdit;
  QLineEdit *HalveEdit, *DoubleEdit;
  QWidget* VariableInfoGB;
  QPushButton *OKBtn, *StoreBtn, *CancelBtn;
  QTabBar* TabSet;

  // Reads the edits into the current records; false (with a beep and the
  // field's text selected) when a stop-criteria field does not read.
  bool GetV();

 private:
  void SwitchSteps(bool fixed);
  StopCriteriaRec saved_;
  QStackedWidget* pages_;
};

class TUnitSysDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TUnitSysDlg(QWidget* parent);

  QRadioButton *SIbutton, *EngButton, *MassButton, *Molebutton, *DegButton, *Radiansbutton;
  QRadioButton *kPbutton, *baratmbutton, *CFbutton, *KRbutton;
  QPushButton *OKBtn, *CancelBtn, *Store;

  // Captions of the pressure and temperature buttons by the unit system.
  void FixSIEng();

 private:
  void OKBtnClick();
  UnitSettingsRec saved_;
};
