// "New Plot Setup" / "Setup Overlay on ...": the window over the Plot Setup
// model. Each control hands its change to the model and shows the model's
// state again, so the rules live in one place.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "plots/PlotSetup.h"
#include "plots/ui/SetupDialogWidgets.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class TPlotSetup : public QDialog {
  Q_OBJECT
 public:
  TPlotSetup(bool barPlot, bool overlay, QWidget* parent = nullptr);

  PlotSetupModel Model;
  // Asks for the Y-axis label of a plot of several columns; a test answers.
  std::function<bool(std::string&)> AskYLabel;

  QLineEdit* TitleEdit = nullptr;
  QComboBox* WhichTableBox = nullptr;
  QComboBox* TableIDBox = nullptr;
  QListWidget* ListBoxX = nullptr;
  QListWidget* ListBoxY = nullptr;
  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;
  AxisWidgetsRec XAxis, YAxis;
  QCheckBox* SmoothingBox = nullptr;
  QCheckBox* AutoUpdate = nullptr;
  QCheckBox* LegendBox = nullptr;
  QCheckBox* ErrorBarsCB = nullptr;
  QComboBox* LineBox = nullptr;
  QComboBox* SymbolBox = nullptr;
  QComboBox* BarBox = nullptr;
  QComboBox* ColorBox = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;

 private:
  void BuildAxis(AxisWidgetsRec& w, int32_t axis, const QString& prefix);
  void FillItems();
  void ShowModel();
  void TakeFields();
  void FocusRejected(PlotSetupReject reject);
  bool showing_ = false;
};

// The Plots menu's commands and the New Plot Window tool button: the dialog
// runs modally (or through RunPlotSetupDlg when a test set it).
void XYPlot1Click(QWidget* parent);
void BarPlot1Click(QWidget* parent);
void OverlayPlot1Click(QWidget* parent);
inline std::function<int(TPlotSetup&)> RunPlotSetupDlg;
