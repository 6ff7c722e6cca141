// The Function Information dialog: everything an equation can call, by
// category, with an example call that Paste puts into the equations. It lives
// as long as the program and reopens where the user left it.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "frame/ui/FrameWindows.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TFuncInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFuncInfoDlg(QWidget* parent);

  // Math functions, properties, user library routines, external routines.
  std::array<QRadioButton*, 4> CategoryButtons;
  QListWidget *ListBox1, *ListBox2;
  QLineEdit* Example;
  QPushButton *OKBtn, *HelpBtn, *CancelBtn, *View, *FluidInfo;

  // The category shown (0 none yet), the item last selected in each, the
  // substance last selected.
  int32_t Category = 0;
  std::array<int32_t, 5> LastItem{};
  int32_t SubstanceItem = 0;
  std::string ViewFile;

  // Enables the categories that have items and reopens the last one.
  void FormActivate();
  void CategoryClick(int32_t category);
  void SetExample();

 private:
  int32_t SelectedNumber() const;
  void HelpBtnClick();
  void FluidInfoClick();
};

