// "Contour Plot Setup": the window over the contour setup model. Each control
// hands its change to the model and shows the model's state again; while OK
// calculates, the progress panel shows how far it got and Abort stops it.
#pragma once

#include <QDialog>
#include <functional>

#include "plots/ContourSetup.h"
#include "plots/ui/PlotSetupDlg.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QSlider;

class TContourSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TContourSetup(QWidget* parent = nullptr);

  ContourSetupModel Model;

  QLineEdit* TitleEdit = nullptr;
  QComboBox* WhichTableBox = nullptr;
  QComboBox* TableIDBox = nullptr;
  QRadioButton* ColumnsRB = nullptr;
  QRadioButton* TableRB = nullptr;
  QGroupBox* XGroup = nullptr;
  QGroupBox* YGroup = nullptr;
  QGroupBox* ZGroup = nullptr;
  QListWidget* ListBoxX = nullptr;
  QListWidget* ListBoxY = nullptr;
  QListWidget* ListBoxZ = nullptr;
  QGroupBox* ColBox2D = nullptr;
  QSpinBox* FirstCol2D = nullptr;
  QSpinBox* LastCol2D = nullptr;
  QGroupBox* RowBox2D = nullptr;
  QSpinBox* FirstRow2D = nullptr;
  QSpinBox* LastRow2D = nullptr;
  QGroupBox* GroupRowBox = nullptr;
  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;
  AxisWidgetsRec XAxis, YAxis;
  QLineEdit* MinZV = nullptr;
  QLineEdit* MaxZV = nullptr;
  QLineEdit* IntervalVZ = nullptr;
  QRadioButton* LinesB = nullptr;
  QRadioButton* BandsB = nullptr;
  QCheckBox* LegendBox = nullptr;
  QSlider* ResolutionInd = nullptr;
  QSlider* SmoothIndic = nullptr;
  QWidget* ProgressPanel = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* AbortBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void OKBtnClick();
  void AbortBtnClick();

 protected:
  // Esc or the close box while the calculation runs asks it to stop.
  void reject() override;

 private:
  void BuildAxis(AxisWidgetsRec& w, int32_t axis, const QString& prefix);
  void ShowModel();
  void TakeFields();
  void FocusRejected(ContourReject reject);
  bool Calculation(int32_t percent);
  bool showing_ = false;
  bool calculating_ = false;
};

// Plots > New Plot Window > Contour Plot: the dialog runs modally (or
// through RunContourSetupDlg when a test set it).
void ContourPlot1Click(QWidget* parent);
inline std::function<int(TContourSetup&)> RunContourSetupDlg;
