// "Modify Plot": the curves, their styles, axes, data links and error bars,
// and the frame's size and look, over ModifyPlotModel.
#pragma once

#include <QDialog>
#include <functional>

#include "plots/PlotModifyPlot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class THotWirePropDlg;

class TModPlot : public QDialog {
 public:
  explicit TModPlot(QWidget* parent = nullptr);
  ~TModPlot() override;

  ModifyPlotModel Model;

  // FormActivate; false when there is no plot.
  bool Prepare();
  void PlotListBoxClick();
  void DeleteClick();
  void HotWirePropsBClick();
  void ApplyClick();
  void OKBtnClick();
  void CancelBtnClick();
  void reject() override;

  QLineEdit* TitleEdit = nullptr;
  QListWidget* PlotListBox = nullptr;
  QPushButton* Delete = nullptr;
  QGroupBox* PlotLineGroup = nullptr;
  QComboBox* LineBox = nullptr;
  QComboBox* ColorBox = nullptr;
  QComboBox* SymbolBox = nullptr;
  QSlider* SizeTrack = nullptr;
  QSpinBox* ShowSymbolEdit = nullptr;
  QCheckBox* SmoothingBox = nullptr;
  QCheckBox* AutoUpdate = nullptr;
  QPushButton* HotWirePropsB = nullptr;
  QRadioButton* X1RB = nullptr;
  QRadioButton* X2RB = nullptr;
  QRadioButton* Y1RB = nullptr;
  QRadioButton* Y2RB = nullptr;
  QCheckBox* ErrorBarsXCB = nullptr;
  QCheckBox* ErrorBarsYCB = nullptr;
  QComboBox* BorderLineBox = nullptr;
  QComboBox* BorderColorBox = nullptr;
  QLineEdit* Width = nullptr;
  QLineEdit* Height = nullptr;
  QLabel* WidthLabel = nullptr;
  QLabel* HeightLabel = nullptr;
  QGroupBox* GridLinesBox = nullptr;
  QComboBox* GridLineBox = nullptr;
  QComboBox* GridColorBox = nullptr;
  QCheckBox* XChange = nullptr;
  QCheckBox* WhiteBG = nullptr;
  QCheckBox* BandedLegendBox = nullptr;

 private:
  // The symbols' pictures in the size and colour the controls show.
  void DrawSymbolItems();
  void ShowModel();
  void TakeControls();
  bool Refused(ModPlotField field);
  bool loading_ = false;
};

// Tests replace how the dialogs are run (exec otherwise).
inline std::function<int(TModPlot&)> RunModPlotDlg;
inline std::function<int(THotWirePropDlg&)> RunHotWirePropDlg;

// Plots > Modify Plot and the double click inside the frame.
void ModifyPlot1Click(QWidget* parent);
