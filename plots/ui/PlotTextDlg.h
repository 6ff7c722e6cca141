// "Format Text Item": makes new text items of the shown plot, edits one, or
// formats several selected at once; Greek letters and symbols come from a
// grid, and a sample shows the item as it will be drawn. The state and rules
// are the model's; this is the widgets over it.
#pragma once

#include <QDialog>
#include <functional>

#include "plots/PlotTextDlgModel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SymbolGridWidget;

// The selection of a text box as its Sub and Super buttons see it. A click on
// such a button (or Tab to it) takes the focus first, and the box drops its
// selection as it loses the focus; the selection is remembered at that moment
// and stands until the box has the focus again or its text changes.
class KeptSelection : public QObject {
 public:
  explicit KeptSelection(QLineEdit* edit);
  // Wraps the user's last selection in Code, the selection and "\"; false,
  // and nothing changed, without a selection. The box gets the focus back.
  bool Wrap(const char* code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  int start_ = 0, length_ = 0;
};

class TPlotTextDlg : public QDialog {
 public:
  explicit TPlotTextDlg(QWidget* parent = nullptr);
  ~TPlotTextDlg() override;

  PlotTextDlgModel Model;

  // FormActivate: a new item, or the text at Index (several when more are
  // selected); false without a plot.
  bool Prepare(bool newTextMode, int32_t index);
  void OKBtnClick();
  void ApplyBtnClick();
  void CancelBtnClick();
  void DeleteBtnClick();
  // The symbol buttons show the grid of their set.
  void ShowSymbolGrid(int32_t set);
  // A grid cell was released on: its code goes in at the caret.
  void InsertSymbol(int32_t cell);

  QGroupBox* TextInputBox = nullptr;
  QLineEdit* TextEdit = nullptr;
  QRadioButton* TextRB = nullptr;
  QRadioButton* ZOLVarRB = nullptr;
  QWidget* VarInfoPanel = nullptr;
  QComboBox* VariableBox = nullptr;
  QCheckBox* ShowVarNameCB = nullptr;
  QCheckBox* ShowVarUnitsCB = nullptr;
  QCheckBox* AutoUpdateCB = nullptr;
  QComboBox* SFontBox = nullptr;
  QLineEdit* SizeV = nullptr;
  QComboBox* ColorBox = nullptr;
  QComboBox* LegendBox = nullptr;
  QCheckBox* BoldBox = nullptr;
  QCheckBox* ItalicBox = nullptr;
  QCheckBox* UnderlineBox = nullptr;
  QCheckBox* OpaqueBox = nullptr;
  QCheckBox* FrameBox = nullptr;
  QRadioButton* HorizontalBox = nullptr;
  QRadioButton* VerticalBox = nullptr;
  QRadioButton* AngleRB = nullptr;
  QSpinBox* SpinAng = nullptr;
  QPushButton* SubscriptB = nullptr;
  QPushButton* SuperscriptB = nullptr;
  QPushButton* Symbol1B = nullptr;
  QPushButton* Symbol2B = nullptr;
  QPushButton* Symbol3B = nullptr;
  QWidget* Panel1 = nullptr;
  SymbolGridWidget* Grid1 = nullptr;
  QWidget* PaintText = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* ApplyBtn = nullptr;

 private:
  void LoadControls();
  void ReadControls();
  void ShowMode();
  void Changed();
  // A refused size takes the focus, selected, with a beep.
  bool SizeTaken(bool taken);
  bool loading_ = false;
  KeptSelection* selection_ = nullptr;
};

// The grid of one symbol set: 24 cells, six a row; the cell under the
// pointer is outlined and a release on it hands the cell to Chosen. The
// plot's and the diagram's text dialogs both offer it.
class SymbolGridWidget : public QWidget {
 public:
  SymbolGridWidget(std::function<void(int32_t cell)> chosen, QWidget* parent);
  int32_t Set = 1;
  int32_t HotCell = 0;
  static constexpr int kCell = 18;
  // The cell (1..24) under a point, 0 outside the grid.
  static int32_t CellAt(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int32_t cell)> chosen_;
};
