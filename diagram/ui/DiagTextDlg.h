// The dialog that adds a text item or a field to a diagram window, modifies
// one, or restyles several selected ones; TGetDiagramStrings edits the
// allowed strings of a string input.
#pragma once

#include <QDialog>
#include <vector>

#include "diagram/DiagTextDlgModel.h"

class ColorSwatchButton;
class KeptSelection;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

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
  QRadioButton *TextRB = nullptr, *InputRB = nullptr, *OutputRB = nullptr;
  QListWidget* ListBox1 = nullptr;
  QCheckBox* HideArrayVarsCB = nullptr;
  QCheckBox *ShowVarNameB = nullptr, *ShowUnitsB = nullptr, *DrawSubsB = nullptr, *OpaqueBox = nullptr,
            *FrameBox = nullptr;
  QCheckBox *BoldBox = nullptr, *ItalicBox = nullptr, *UnderlineBox = nullptr, *VerticalB = nullptr;
  QPushButton* EditButton = nullptr;
  // Wrap the selection of TextEdit in the subscript or superscript codes.
  QPushButton *SubscriptB = nullptr, *SuperscriptB = nullptr;
  std::vector<QToolButton*> SymbolButtons;
  QLabel* TabLabel = nullptr;
  QLineEdit *TextEdit = nullptr, *SizeV = nullptr;
  QComboBox* SFontBox = nullptr;
  QSpinBox *TabEdit = nullptr, *LeftEdit = nullptr, *TopEdit = nullptr;
  ColorSwatchButton *TextColorBox = nullptr, *FillColorBox = nullptr;
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *Apply = nullptr, *DeleteBtn = nullptr;

 private:
  void LoadItem();
  void FillListBox();
  void WrapTextSelection(const char* code);
  void TakeControls();
  void ShowKind();
  void EditStrings();
  KeptSelection* selection_ = nullptr;
};
