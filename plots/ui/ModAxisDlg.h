// "Modify Axis:": one axis of the shown plot at a time, over ModifyAxisModel.
#pragma once

#include <QDialog>
#include <functional>

#include "plots/PlotModifyAxis.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TModAxisDlg : public QDialog {
 public:
  explicit TModAxisDlg(QWidget* parent = nullptr);
  ~TModAxisDlg() override;

  ModifyAxisModel Model;

  // FormActivate at Axis; false when there is no plot to change.
  bool Prepare(int32_t axis);
  void OKBtnClick();
  void CancelBtnClick();
  // Escape and the close button cancel as the Cancel button does.
  void reject() override;
  void AxisButtonClick(int32_t axis);

  QRadioButton* AxisButtons[4] = {};  // XAxis2, Xaxis, YAxis1, YAxis2 by axis index
  QLineEdit* MinVE = nullptr;
  QLineEdit* MaxVE = nullptr;
  QLineEdit* IntervalV = nullptr;
  QLabel* IntervalLabel = nullptr;
  QCheckBox* AutoRescaleCB = nullptr;
  QRadioButton* LinearBox = nullptr;
  QRadioButton* LogBox = nullptr;
  QCheckBox* LogTicks = nullptr;
  QCheckBox* GridBox = nullptr;
  QCheckBox* ZeroBox = nullptr;
  QPushButton* GridsorTicksC = nullptr;
  QLineEdit* MinorTicksV = nullptr;
  QCheckBox* ShowScaleBox = nullptr;
  QGroupBox* DisplayBox = nullptr;
  QToolButton* Stylebox = nullptr;
  QToolButton* DigitBox = nullptr;
  QComboBox* SFontBox = nullptr;
  QLineEdit* SizeV = nullptr;
  QComboBox* ColorBox = nullptr;
  QCheckBox* BoldBox = nullptr;
  QCheckBox* ItalicBox = nullptr;

 private:
  void ShowModel();
  void TakeControls();
  void FocusRefused(ModAxisField field);
  bool loading_ = false;
};

// Tests replace how the dialog is run (exec otherwise).
inline std::function<int(TModAxisDlg&)> RunModAxisDlg;

// Opens the dialog for Axis of the shown plot; true when closed with OK (the
// caller then has the curves that follow their tables read again).
bool ModifyAxisOfShownPlot(QWidget* parent, int32_t axis);
// Plots > Modify Axes: the lower X axis of the shown plot, then the curves
// that follow their tables are read again.
void ModifyAxes1Click(QWidget* parent);
