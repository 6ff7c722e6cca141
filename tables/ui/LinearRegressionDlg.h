// The Linear Regression dialog: a table column fitted as a linear
// combination of powers (and cross products) of others, with terms excluded
// by clicking them in the drawn equation; and its coefficients dialog.
#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <string>
#include <vector>

#include "tables/LinearRegression.h"
#include "tables/ui/FitStatsDlgBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class TLinearRegressionDlg;

// The picture of the equation; a click selects the term under it.
class RegressionEquationView : public QWidget {
 public:
  explicit RegressionEquationView(TLinearRegressionDlg* dialog);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TLinearRegressionDlg* dialog_;
};

class TLinearRegressionDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TLinearRegressionDlg(QWidget* parent = nullptr);

  void FormActivate();
  void WhichTableBoxChange(int index);
  void TableIDBoxChange(int index);
  void ListBox1Click();
  void ListBox2Click();
  void SpinDIGChange(int order);
  void CrossTermsBoxClick();
  void ImageMouseDown(QPoint point);
  void ExcludeBtnClick();
  void OKBtnClick();
  void StatsBtnClick();
  void MakeEqn(bool withValues);
  // Lays out (and with a painter draws) the equation, setting TermRects.
  void DrawEqn(class QPainter* painter);

  QListWidget* ListBox1 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QComboBox* WhichTableBox = nullptr;
  QComboBox* TableIDBox = nullptr;
  QSpinBox* SpinFirst = nullptr;
  QSpinBox* SpinLast = nullptr;
  QSpinBox* SpinDIG = nullptr;
  QCheckBox* CrossTermsBox = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* StatsBtn = nullptr;
  QPushButton* ExcludeBtn = nullptr;
  QPushButton* Cancel = nullptr;
  QScrollArea* ScrollBox = nullptr;
  RegressionEquationView* Image = nullptr;

  int32_t RegressionTableKind = 0;
  LinearRegressionRec Fit;
  std::string EquationBuffer;
  bool Fitted = false;
  int32_t DependentIndex = -1;
  std::vector<int32_t> IndependentIndex;
  std::array<QRect, kMaxRegressionTerms> TermRects;
  int32_t SelectedTerm = -1;
  std::array<int32_t, 5> TabIndexByKind{};
  int32_t MinRow = 1, MaxRow = 1, RowOffset = 0;
  int32_t FirstRow = 1, LastRow = 1;

 private:
  void SetLists();
  void SetRows();
  void TableIDFill();
  void Unfit();
  bool ChoicesComplete() const;
  std::vector<std::string> columnTexts_;
};

class TLinRegressStatsDlg : public FitStatsDlgBase {
 public:
  TLinRegressStatsDlg(const TLinearRegressionDlg& owner, QWidget* parent = nullptr);
  void OKBtnClick() override;
};

// The Tables menu's Linear Regression: the dialog, shown modally.
void LinearRegression1Click(QWidget* parent);
