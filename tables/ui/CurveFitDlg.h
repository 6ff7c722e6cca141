// The Curve Fit Plotted Data dialog with its guesses and statistics dialogs:
// one curve of the shown plot is fitted, its equation drawn, and on Plot the
// fitted curve (with the equation as legend) joins the plot.
#pragma once

#include <QDialog>
#include <string>

#include "tables/CurveFit.h"
#include "tables/ui/FitStatsDlgBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TCurveFitDlg;

// The equation box: draws the display form of the equation.
class FitEquationView : public QWidget {
 public:
  explicit FitEquationView(QWidget* parent) : QWidget(parent) {}
  std::string Text;
  QColor Colour;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TCurveFitDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCurveFitDlg(QWidget* parent = nullptr);

  void FormActivate();
  void ListBoxClick();
  void KindClick(int32_t kind);
  void SpinDIGChange(int order);
  void NameChange();
  void UserEqnChange();
  void OKBtnClick();
  void StatsBtnClick();
  void SetFit();
  void SetPlot();
  void MakeEqn(bool withValues);

  QListWidget* ListBox = nullptr;
  QRadioButton* KindButtons[6] = {};  // 1 .. 5: PolyB, ExpoB, PowerB, LogB, UserB
  QSpinBox* SpinDIG = nullptr;
  QLineEdit* XName = nullptr;
  QLineEdit* YName = nullptr;
  QCheckBox* LegendBox = nullptr;
  QCheckBox* CopyBox = nullptr;
  FitEquationView* PaintEqn = nullptr;
  QPlainTextEdit* UserEqn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* StatsBtn = nullptr;

  CurveFit Fit;
  bool PlotMode = false;
  int32_t SelectedCurve = -1;
  std::string PromptHead = "Enter your equation here in the form ";
  std::string PromptTail = "The coefficients which are to be determined must be represented as a0, a1, a2, ... a6.";
  // Replaces the guesses dialog in tests: returns whether the fit may run.
  bool (*RunGuesses)(TCurveFitDlg&) = nullptr;

 private:
  bool GetSelectedPlotPtr();
  void GetAxisNames();
  // The Fit or the Plot state of the OK button and of what a fit enables.
  void SetPlotMode(bool plot);
};

class TcfGuessDlg : public QDialog {
  Q_OBJECT
 public:
  TcfGuessDlg(CurveFit& fit, QWidget* parent = nullptr);
  void OKBtnClick();
  QTableWidget* Grid = nullptr;
  QLineEdit* MaxIt = nullptr;
  QLineEdit* tol = nullptr;

 private:
  CurveFit& fit_;
};

class TCFStatsDlg : public FitStatsDlgBase {
 public:
  TCFStatsDlg(const CurveFit& fit, QWidget* parent = nullptr);
  void OKBtnClick() override;
};

// The Plots menu's Curve Fit: nothing without a plot; the dialog otherwise.
void CurveFit1Click(QWidget* parent);
