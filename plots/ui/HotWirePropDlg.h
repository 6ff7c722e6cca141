// "Modify Automatic Plot Data": the table, columns and rows a curve reads.
#pragma once

#include <QDialog>

#include "plots/PlotLinkDlgModel.h"

class QComboBox;
class QListWidget;
class QSpinBox;

class THotWirePropDlg : public QDialog {
 public:
  explicit THotWirePropDlg(QWidget* parent = nullptr);

  CurveLinkModel Model;

  // FormActivate over the preset model.
  void Prepare();
  void OKBtnClick();

  QComboBox* WhichTableBox = nullptr;
  QComboBox* TableIDBox = nullptr;
  QListWidget* ListBoxX = nullptr;
  QListWidget* ListBoxY = nullptr;
  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;

 private:
  void ShowModel();
  void TakeControls();
  bool loading_ = false;
};
