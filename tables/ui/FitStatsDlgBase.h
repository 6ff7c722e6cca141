// What the statistics dialogs of the curve fit and the linear regression
// share: the four labels, the coefficient grid (name, value, standard error)
// and the Copy to Clipboard box, and the texts of their numbers.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include "foundation/Globals.h"

class QCheckBox;
class QLabel;
class QTableWidget;

// Exponent notation with Digits significant digits; empty for a statistic
// without a value (its divisor was 0).
QString FitExponentText(Extended value, int digits);
// Fixed notation with Decimals decimals, empty without a value.
QString FitFixedText(Extended value, int decimals);
QFont ArialFont(int points);

class FitStatsDlgBase : public QDialog {
 public:
  // Rows coefficient rows labelled "    a0" on; OK runs OKBtnClick.
  FitStatsDlgBase(const QString& caption, int helpTopic, int rows, QWidget* parent);
  virtual void OKBtnClick() = 0;

  QLabel* NoPts = nullptr;
  QLabel* rms = nullptr;
  QLabel* bias = nullptr;
  QLabel* R2 = nullptr;
  QTableWidget* Grid = nullptr;
  QCheckBox* Clipbox = nullptr;

 protected:
  // Value and error of coefficient Row, each after two blanks.
  void SetRow(int row, const QString& value, const QString& error);

 private:
  void FitGridWidth();
};
