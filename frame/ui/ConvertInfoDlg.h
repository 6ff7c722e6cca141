// The Unit Conversion Information dialog: the units table by dimension, and
// the value of a chosen unit in base units.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

class TConvertInfoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TConvertInfoDlg(QWidget* parent);

  QListWidget *DimensionBox, *UnitsBox;
  QLabel* ConvValue;

  void DimensionBoxClick();
  void UnitsBoxClick();

 private:
  void FillUnitsBox(const QString& dimension);
};
