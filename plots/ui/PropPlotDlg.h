// "Property Plot Information": the window over the Property Plot model. Each
// control hands its change to the model and the model's state is shown
// again, so the rules live in one place.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <array>
#include <functional>

#include "plots/PropPlotDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// A group frame that reports where on it the mouse was pressed: its "[X]"
// mark at the left edge toggles the group's rows.
class TMarkGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;
  std::function<void(int)> Pressed;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TPropPlotDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPropPlotDlg(QWidget* parent = nullptr);

  PropPlotModel Model;

  QListWidget* ListBox1 = nullptr;
  QPushButton* FluidInfo = nullptr;
  QGroupBox* PlotTypeGB = nullptr;
  // TSB, TVB, PVB, PHB, (none), HSB, THB by diagram type.
  std::array<QRadioButton*, 7> TypeButtons{};
  TMarkGroupBox* GroupBox1 = nullptr;
  TMarkGroupBox* GroupBox2 = nullptr;
  // The rows by Tag (1-6, 11-16).
  std::array<QCheckBox*, kPropPlotRowEntries> Checks{};
  std::array<QLineEdit*, kPropPlotRowEntries> Edits{};
  std::array<QLabel*, kPropPlotRowEntries> UnitLabels{};
  QCheckBox* doQualityB = nullptr;
  QGroupBox* PressureGB = nullptr;
  QLineEdit* PressureV = nullptr;
  QLabel* PressureUnits = nullptr;
  QGroupBox* TemperatureGB = nullptr;
  QLineEdit* TLowEB = nullptr;
  QLineEdit* THighEB = nullptr;
  QLabel* TempUnits1 = nullptr;
  QLabel* TempUnits2 = nullptr;
  QCheckBox* MollierCB = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // The model's state into the controls.
  void ShowModel();
  void OKBtnClick();
  void FluidInfoClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRows(TMarkGroupBox* group, int32_t firstTag);
  QLineEdit* FieldOf(int32_t field) const;
};

// Plots > Property Plot and its tool button: the dialog, modal (or through
// RunPropPlotDlg when a test set it).
void PropertyPlot1Click(QWidget* parent);
inline std::function<int(TPropPlotDlg&)> RunPropPlotDlg;
