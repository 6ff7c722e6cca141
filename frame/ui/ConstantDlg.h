// The Constants dialog with its Add New Constant dialog: the named constants
// sorted by any column, a name pasted into the equations, new constants
// added and stored in Constants.txt.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "language/ConstantEditing.h"
#include "language/NamedConstants.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TNewConstDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TNewConstDlg(QWidget* parent);

  // Name, description, SI value, SI units, English value, English units.
  std::array<QLineEdit*, 6> Boxes;
  QPushButton *OKBtn, *CancelBtn, *ConvertBtn;
  // The new constant once the dialog ends with OK.
  ConstantRec Result;

 private:
  NewConstantBoxes Texts() const;
  // The boxes' texts as typed; false, with the first box that holds a
  // character ZOL's text cannot keep focused, when one does.
  bool TakeTexts(NewConstantBoxes& texts);
  void Focus(int32_t box);
};

class TConstantDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TConstantDlg(QWidget* parent);

  QTableWidget* Grid;
  QPushButton *PasteBtn, *AddBtn, *DoneBtn, *StoreBtn;

  void GridHeaderClick(int column);
  void AddBtnClick();
  void reject() override;
  void done(int result) override;

 private:
  void FillGrid();
  void Finish(int result);
  std::vector<ConstantRec> working_;
  ConstantSortRec sort_;
};
