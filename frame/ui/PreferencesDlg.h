// The Preferences dialog: the user's preferences on seven pages. OK writes
// them back and applies them to the open windows; Store also makes them the
// defaults.
#pragma once

#include <QDialog>
#include <array>

#include "foundation/Preferences.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTimer;

class TPreferencesDlg : public QDialog {
  Q_OBJECT
 public:
  // AutoSaveTimer: the main window's timer, which OK starts or stops.
  TPreferencesDlg(QWidget* parent, QTimer* autoSaveTimer);
  ~TPreferencesDlg() override;

  // The screen's resolution for the plot size; a test may set it.
  int32_t ScreenPixelsPerInch = 96;

  QTabBar* TabSet;
  QCheckBox *AllowEqualB, *HideSolutionB, *TableSumRowB, *UseArrayWindowB, *WarningsB, *FileListBox, *LocalVarsB,
      *SpeedbarCB, *AutosaveCB;
  QLineEdit* MinuteEd;
  QComboBox *SFontBox, *SizeSBox, *EnteredTableColorBox, *CalculatedTableColorBox, *EnteredTableStyleBox,
      *CalculatedTableStyleBox;
  QCheckBox* subscriptsB;
  QComboBox *FuncNamesBox, *KeywordBox, *CommentColorBox1, *CommentColorBox2, *CommentStyleBox1, *CommentStyleBox2;
  QCheckBox *UniformcaseB, *WordwrapB, *ShowLineBreakB;
  QComboBox *PFontBox, *SizePBox, *PSpacingBox, *PCommentsBox1, *PCommentsBox2, *PEnteredHiliteTableBox,
      *PCalcHiliteTableBox;
  QLineEdit *PWidth, *PHeight, *PlotFontSize;
  QLabel *WidthUnits, *HeightUnits, *MajorBox, *MinorBox, *ResolutionBox;
  QComboBox* PlotFontBox;
  QCheckBox *BoldBox, *ItalicBox, *GridCheckBox, *ColorCB, *BitmapCB;
  QRadioButton *Borderthin, *BorderThick, *ibutton, *jbutton;
  QCheckBox* doComplexBox;
  std::array<QLineEdit*, 3> FolderEdits;
  std::array<QPushButton*, 3> BrowseButtons;
  QPushButton *OKBtn, *CancelBtn, *StoreBtn;

  // The spin values: plot width and height in pixels, plot font size, tick
  // sizes and the clipboard resolution code.
  int32_t SpinWidth = 0, SpinHeight = 0, SpinSize = 0, SpinMajor = 0, SpinMinor = 0, SpinResolution = 0;

  // The plot size in inches or centimetres.
  void UpdateSize();
  // The checks on leaving an edit; false when the entry is refused.
  bool PWidthExit();
  bool PHeightExit();
  bool PlotFontSizeExit();
  void MinuteEdExit();
  void OKBtnClick();

 private:
  void FormActivate();
  bool PlotSideExit(QLineEdit* edit, int32_t& pixels);
  void Refuse(QLineEdit* edit);
  void ApplyToWindows(bool arraysWanted);
  PreferencesRec working_;
  QTimer* autoSaveTimer_;
  QStackedWidget* pages_;
};

// The Preferences command: the dialog, then after OK a compile under the new
// settings; the tool bar and the recent-file items follow the preferences.
void Preferences1Command(class TZOL_D* window);
