// The dialog that adds a text item or a field to a diagram window, modifies
// one, or restyles several selected ones; TGetDiagramStrings edits the
// allowed strings of a string input.
#pragma once

#include <QDialog>

#include "diagram/DiagTextDlgModel.h"

class ColorSwatchButton;
class KeptSelection;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SymbolGridWidget;
struct VariableRec;

class TGetDiagramStrings : public QDialog {
 public:
  TGetDiagramStrings(const std::string& variable, QWidget* parent);
  QPlainTextEdit* theChoices = nullptr;
};

class TDiagTextDlg : public QDialog {
 public:
  // Item null adds a new item; Several restyles the window's selected items.
  TDiagTextDlg(DiagramContent& content, int32_t window, DiagramText* item, bool several, QWidget* parent);
  ~TDiagTextDlg() override;

  // Background writes the opaque flag at once; cleared on a drop-down field it
  // also makes the fill white.
  void OpaqueBoxClick(bool checked);
  void OKBtnClick();
  void ApplyClick();
  void CancelBtnClick();
  void reject() override;
  void DeleteBtnClick();
  // Leaving the size field: a refused size keeps the focus there.
  bool SizeVExit();

  DiagTextDlgModel Model;
  QGroupBox* TypeGroup = nullptr;
  QRadioButton *TextRB = nullptr, *InputRB = nullptr, *OutputRB = nullptr;
  // The variables, captioned for the kind of field being made.
  QGroupBox* VariableList = nullptr;
  QListWidget* ListBox1 = nullptr;
  QCheckBox* HideArrayVarsCB = nullptr;
  QCheckBox *ShowVarNameB = nullptr, *ShowUnitsB = nullptr, *DrawSubsB = nullptr, *OpaqueBox = nullptr,
            *FrameBox = nullptr;
  QCheckBox *BoldBox = nullptr, *ItalicBox = nullptr, *UnderlineBox = nullptr;
  QGroupBox* Orientation = nullptr;
  QRadioButton *HorizontalB = nullptr, *VerticalB = nullptr;
  QPushButton* EditButton = nullptr;
  QLabel *TabLabel = nullptr, *textL = nullptr;
  QLineEdit *TextEdit = nullptr, *SizeV = nullptr;
  // The codes of a plain text: Sub and Super wrap the selection of TextEdit;
  // each symbol button shows the grid of its set in Panel1.
  QGroupBox* TextFormatBox = nullptr;
  QPushButton *SubscriptB = nullptr, *SuperscriptB = nullptr;
  QPushButton *Symbol1B = nullptr, *Symbol2B = nullptr, *Symbol3B = nullptr;
  QWidget* Panel1 = nullptr;
  SymbolGridWidget* Grid1 = nullptr;
  QGroupBox* FontGroup = nullptr;
  QComboBox* SFontBox = nullptr;
  QSpinBox* TabEdit = nullptr;
  QGroupBox* PositionBox = nullptr;
  QSpinBox *LeftEdit = nullptr, *TopEdit = nullptr;
  ColorSwatchButton *TextColorBox = nullptr, *FillColorBox = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *Apply = nullptr, *DeleteBtn = nullptr;

 private:
  void LoadItem();
  void FillListBox();
  void WrapTextSelection(const char* code);
  void InsertSymbol(int32_t cell);
  void TakeControls();
  void ShowKind();
  // Caption of ShowUnitsB and the string-list buttons by kind, variable and
  // the state of the "Use string list" box.
  void SetStringList();
  const VariableRec* ChosenVariable() const;
  void EditStrings();
  KeptSelection* selection_ = nullptr;
};
