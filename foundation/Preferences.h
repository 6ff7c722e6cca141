// The user's preferences. The record is stored whole in the defaults file, so
// its 254-byte image is a file format; each field notes its offset there and,
// where the Preferences dialog edits it, the dialog control.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Globals.h"

constexpr size_t kPreferencesImageSize = 254;

struct PreferencesRec {
  uint8_t OldTableHighlight = 0;     // 0: table highlight scheme of files before version 6
  uint8_t EquationColorScheme = 0;   // 1: above 0 the equations text is blue; before version 6 the comment scheme 0 to 3
  uint8_t FunctionNameCase = 0;      // 2 FuncNamesBox: 0 as typed, 1 lower, 2 upper case
  uint8_t UniformCase = 0;           // 3 UniformcaseB
  uint8_t OldPrintedComments = 0;    // 4: printed comment scheme of files before version 6
  uint8_t AllowEqualInRoutines = 0;  // 5 AllowEqualB
  uint8_t KeywordCase = 0;           // 6 KeywordBox: 0 as typed, 1 lower, 2 upper case
  uint8_t HideSolution = 0;          // 7 HideSolutionB
  int16_t PrinterFont = 0;           // 8 PFontBox
  int16_t PrinterFontSize = 0;       // 10 SizePBox: 0 default, 1 to 6 = 9, 10, 11, 12, 14, 16 points
  int16_t PrintLineSpacing = 0;      // 12 PSpacingBox: 0 single, 1 one and a half, 2 double
  uint8_t UseArrayWindow = 0;        // 14 UseArrayWindowB
  uint8_t ShowLocalValues = 0;       // 15 LocalVarsB
  uint8_t TableSumRow = 0;           // 16 TableSumRowB
  uint8_t ShowSubscripts = 0;        // 17 subscriptsB
  uint8_t Reserved18 = 0;            // 18
  uint8_t ShowWarnings = 0;          // 19 WarningsB
  uint8_t WordWrap = 0;              // 20 WordwrapB
  uint8_t ShowLineBreak = 0;         // 21 ShowLineBreakB
  std::array<uint8_t, 3> Reserved22{};  // 22
  int16_t DisplayFont = 0;           // 25 SFontBox
  int16_t DisplayFontSize = 0;       // 27 SizeSBox: 0 default, 1 to 6 = 8, 10, 12, 14, 18, 24 points
  int16_t Reserved29 = 0;            // 29
  int16_t RecentFileCount = 0;       // 31 FileListBox: 8 when on, 0 when off
  int16_t PlotWidth = 0;             // 33 SpinWidth
  int16_t PlotHeight = 0;            // 35 SpinHeight
  std::array<int16_t, 2> PlotLayout{};      // 37
  std::array<int16_t, 4> PlotTextValues{};  // 41
  std::array<int16_t, 4> PlotTextStyles{};  // 49 ItalicBox, BoldBox
  std::array<int16_t, 4> PlotTextFonts{};   // 57 PlotFontBox
  std::array<int16_t, 4> PlotTextSizes{};   // 65 SpinSize
  int16_t PlotValue73 = 0;           // 73
  uint8_t ThickPlotBorder = 0;       // 75 BorderThick
  int16_t PlotGrid = 0;              // 76 GridCheckBox: 0 with grid lines, -1 without
  int16_t PlotValue78 = 0;           // 78
  int16_t MajorTickSize = 0;         // 80 SpinMajor, points
  int16_t MinorTickSize = 0;         // 82 SpinMinor, points
  // Defaults of IntegrationSettings.
  Extended IntegrationInverseMaxSteps = 0;        // 84
  Extended IntegrationInverseMinSteps = 0;        // 94
  Extended IntegrationReduceStepThreshold = 0;    // 104
  Extended IntegrationIncreaseStepThreshold = 0;  // 114
  std::array<int16_t, 2> CommentColor{};         // 124 CommentColorBox1, 2: ColorByNumber 0 to 15
  std::array<int16_t, 2> CommentStyle{};         // 128 CommentStyleBox1, 2: 0 plain, 1 italic, 2 bold, 3 underline
  std::array<int16_t, 2> PrintedCommentStyle{};  // 132 PCommentsBox1, 2: 0 plain, 1 bold, 2 italic, 3 underline
  int16_t EnteredTableColor = 0;     // 136 EnteredTableColorBox
  int16_t CalculatedTableColor = 0;  // 138 CalculatedTableColorBox
  int16_t EnteredTableStyle = 0;     // 140 EnteredTableStyleBox: 0 plain, 1 italic, 2 bold
  int16_t CalculatedTableStyle = 0;  // 142 CalculatedTableStyleBox
  uint8_t PrintInColor = 0;          // 144
  uint8_t SpeedBarHidden = 0;        // 145 inverse of SpeedbarCB
  uint8_t ComplexMode = 0;           // 146 doComplexBox
  uint8_t ImaginaryJ = 0;            // 147 jbutton
  uint8_t Reserved148 = 0;           // 148
  uint8_t CopyInColor = 0;           // 149 ColorCB
  uint8_t CopyAsBitmap = 0;          // 150 BitmapCB
  uint8_t PromptBeforeCopy = 0;      // 151 PromptCB
  std::array<uint8_t, 2> Reserved152{};  // 152
  int16_t PrintedEnteredTableStyle = 0;     // 154 PEnteredHiliteTableBox: 0 plain, 1 bold, 2 italic
  int16_t PrintedCalculatedTableStyle = 0;  // 156 PCalcHiliteTableBox
  int16_t CopyResolution = 0;        // 158 SpinResolution
  int16_t IntegrationOutputInterval = 0;  // 160
  int16_t AutoSaveMinutes = 0;       // 162 MinuteEd: 0 off, at most 999
  std::array<int16_t, 5> Reserved164{};   // 164
  Extended IntegrationInverseFixedSteps = 0;  // 174
  // Seven extended values, kept as bytes so that they pass through unchanged.
  std::array<uint8_t, 7 * 10> Reserved184{};  // 184

  bool operator==(const PreferencesRec&) const = default;
};

inline PreferencesRec Preferences;
inline PreferencesRec DefaultPreferences;

void WritePreferencesImage(const PreferencesRec& preferences, uint8_t* image);
PreferencesRec ReadPreferencesImage(const uint8_t* image);
// The offset in Image, read from a defaults file of Version, of the first
// field that holds what ZOL never writes there: a choice outside its list, a
// flag other than 0 and 1, a size, count or colour outside its range, a real
// that is no number or outside its range. -1 when there is none. Only the
// first Held bytes came from the file (the older layouts hold the first 33);
// fields beyond them, and fields that the upgrade of the version replaces,
// are not looked at.
constexpr size_t kOldPreferencesHeld = 33;
int32_t PreferencesImageFault(const uint8_t* image, uint8_t version, size_t held = kPreferencesImageSize);
