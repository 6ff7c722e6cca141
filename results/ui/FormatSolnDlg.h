// "Format Selected Variables": format, digits, highlight, colours, complex
// notation and units of one variable and of every variable selected with it
// in the Solution window.
#pragma once

#include <QDialog>

#include "results/FormatDialogModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class FormatSolnDlg : public QDialog {
  Q_OBJECT
 public:
  // VarNumber: a variable of CurrentProblem, which stays the variable's
  // problem while the dialog is up.
  FormatSolnDlg(int32_t varNumber, QWidget* parent = nullptr);

  FormatDialogModel& Model() { return model_; }
  QPushButton* StyleBox() const { return styleBox_; }
  QPushButton* DigitBox() const { return digitBox_; }
  QPushButton* HiliteBox() const { return hiliteBox_; }
  QPushButton* ComplexStyleBox() const { return complexBox_; }
  QComboBox* ForegroundBox() const { return fColorBox_; }
  QComboBox* BackgroundBox() const { return bColorBox_; }
  QLineEdit* UnitsEdit() const { return unitsEdit_; }
  QMenu* StyleMenu() const { return styleMenu_; }
  QMenu* DigitMenu() const { return digitMenu_; }
  QMenu* HiliteMenu() const { return hiliteMenu_; }

  // The captions and live boxes from the working values.
  void Update();

 public slots:
  void accept() override;

 private:
  void ShowExample();

  FormatDialogModel model_;
  QPushButton* styleBox_;
  QPushButton* digitBox_;
  QPushButton* hiliteBox_;
  QPushButton* complexBox_;
  QComboBox* fColorBox_;
  QComboBox* bColorBox_;
  QLineEdit* unitsEdit_;
  QLabel* formatLabel_;
  QMenu* styleMenu_;
  QMenu* digitMenu_;
  QMenu* hiliteMenu_;
  QMenu* complexMenu_;
};
