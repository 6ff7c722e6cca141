// The Insert/Modify Array dialog: an array typed into a grid becomes a block
// of equations in the Equations window, replacing its earlier block.
#pragma once

#include <QDialog>

#include "tables/ArrayEntry.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TInsertArrayDlg : public QDialog {
  Q_OBJECT
 public:
  // ClientWidth: the Equations window's text width in pixels, where the
  // written lines are broken.
  explicit TInsertArrayDlg(int32_t clientWidth, QWidget* parent = nullptr);

  void FormActivate();
  void ArrayNameListChange(int index);
  void RowEditChange(int rows);
  void ColEditChange(int cols);
  void CopyButtonClick();
  void PasteButtonClick();
  void OKBtnClick();

  QComboBox* ArrayNameList = nullptr;
  QSpinBox* RowEdit = nullptr;
  QSpinBox* ColEdit = nullptr;
  QPushButton* CopyButton = nullptr;
  QPushButton* PasteButton = nullptr;
  QTableWidget* Grid = nullptr;
  ArrayGridRec Cells;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadArrayValues();
  void SetGridHeaders();
  void ShowCells();
  void ReadCells();
  int32_t clientWidth_;
};

// The Edit menu's Insert/Modify Array: compiles (stopping at an error), runs
// the dialog modally and leaves the equations to be compiled again.
void InsertModifyArray1Click(QWidget* parent, int32_t clientWidth);
