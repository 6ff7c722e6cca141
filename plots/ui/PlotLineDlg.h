// "Plot Line Characteristics": arrow heads, size, colour, line type and
// whether the selected lines may be moved. The diagram window reuses it in
// diagram mode through the model's target.
#pragma once

#include <QDialog>

#include "plots/PlotObjectDlgModels.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class ColorSwatchButton;

class TPlotLineDlg : public QDialog {
 public:
  explicit TPlotLineDlg(QWidget* parent = nullptr);
  ~TPlotLineDlg() override;

  PlotLineDlgModel Model;

  // FormActivate: loads the current line; false when there is none.
  bool Prepare();
  void OKBtnClick();
  void DeleteClick();

  QSlider* SizeBar = nullptr;
  QCheckBox* DoubleArrowB = nullptr;
  QCheckBox* Moveable = nullptr;
  QButtonGroup* ArrowTypes = nullptr;  // PlainB .. StickB, ids 0..4
  ColorSwatchButton* LineColorBox = nullptr;
  QComboBox* LineBox = nullptr;
  QWidget* SolidArrowImage = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* AllignBtn = nullptr;
};
