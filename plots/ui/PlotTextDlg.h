// "Format Text Item": makes new text items of the shown plot, edits one, or
// formats several selected at once; Greek letters and symbols come from a
// grid, and a sample shows the item as it will be drawn. The state and rules
// are the model's; this is the widgets over it.
#pragma once

#include <QDialog>

#include "foundation/ui/TextCodeControls.h"
#include "plots/PlotTextDlgModel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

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
  QLabel* LegendLabel = nullptr;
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
