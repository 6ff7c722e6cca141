// "Plot Object Characteristics": line and fill of the selected rectangles
// and ellipses, the rounding of rectangles and, for one object, its place
// and size. The diagram window reuses it in diagram mode through the model's
// target.
#pragma once

#include <QDialog>

#include "plots/PlotObjectDlgModels.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class ColorSwatchButton;

class TPlotBoxDlg : public QDialog {
 public:
  explicit TPlotBoxDlg(QWidget* parent = nullptr);
  ~TPlotBoxDlg() override;

  PlotBoxDlgModel Model;

  bool Prepare();
  void OKBtnClick();
  void DeleteClick();

  QGroupBox* LocationBox = nullptr;
  QLineEdit* LeftE = nullptr;
  QLineEdit* TopE = nullptr;
  QLineEdit* WidthE = nullptr;
  QLineEdit* HeightE = nullptr;
  QCheckBox* Moveable = nullptr;
  ColorSwatchButton* LineColorBox = nullptr;
  ColorSwatchButton* FillColorBox = nullptr;
  QComboBox* LineBox = nullptr;
  QComboBox* FillStyleBox = nullptr;
  QSlider* CurveBar = nullptr;
  QWidget* Image2 = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* AlignBtn = nullptr;

 private:
  void FillStyleItems();
};
