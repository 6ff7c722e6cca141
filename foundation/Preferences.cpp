#include "foundation/Preferences.h"

#include <cstring>

#include "foundation/BinaryIO.h"

namespace {

// One routine walks the layout for both directions, so the offsets are
// written once. Reading also notes in Fault the offset of the first real
// that is no number (when Fault is given and none was noted yet).
template <bool Writing, typename Record, typename Bytes>
void WalkPreferences(Record& r, Bytes* image, int32_t* fault = nullptr) {
  auto byte = [&](size_t offset, auto& field) {
    if constexpr (Writing) PutByte(image + offset, field);
    else field = GetByte(image + offset);
  };
  auto word = [&](size_t offset, auto& field) {
    if constexpr (Writing) PutInt16(image + offset, field);
    else field = GetInt16(image + offset);
  };
  auto real = [&](size_t offset, auto& field) {
    if constexpr (Writing) {
      PutExtended(image + offset, field);
    } else {
      field = GetExtended(image + offset);
      if (fault != nullptr && *fault < 0 && !ExtendedIsNumber(image + offset)) *fault = static_cast<int32_t>(offset);
    }
  };
  auto bytes = [&](size_t offset, auto& array) {
    for (size_t i = 0; i < array.size(); ++i) byte(offset + i, array[i]);
  };
  auto words = [&](size_t offset, auto& array) {
    for (size_t i = 0; i < array.size(); ++i) word(offset + 2 * i, array[i]);
  };

  byte(0, r.OldTableHighlight);
  byte(1, r.EquationColorScheme);
  byte(2, r.FunctionNameCase);
  byte(3, r.UniformCase);
  byte(4, r.OldPrintedComments);
  byte(5, r.AllowEqualInRoutines);
  byte(6, r.KeywordCase);
  byte(7, r.HideSolution);
  word(8, r.PrinterFont);
  word(10, r.PrinterFontSize);
  word(12, r.PrintLineSpacing);
  byte(14, r.UseArrayWindow);
  byte(15, r.ShowLocalValues);
  byte(16, r.TableSumRow);
  byte(17, r.ShowSubscripts);
  byte(18, r.Reserved18);
  byte(19, r.ShowWarnings);
  byte(20, r.WordWrap);
  byte(21, r.ShowLineBreak);
  bytes(22, r.Reserved22);
  word(25, r.DisplayFont);
  word(27, r.DisplayFontSize);
  word(29, r.Reserved29);
  word(31, r.RecentFileCount);
  word(33, r.PlotWidth);
  word(35, r.PlotHeight);
  words(37, r.PlotLayout);
  words(41, r.PlotTextValues);
  words(49, r.PlotTextStyles);
  words(57, r.PlotTextFonts);
  words(65, r.PlotTextSizes);
  word(73, r.PlotValue73);
  byte(75, r.ThickPlotBorder);
  word(76, r.PlotGrid);
  word(78, r.PlotValue78);
  word(80, r.MajorTickSize);
  word(82, r.MinorTickSize);
  real(84, r.IntegrationInverseMaxSteps);
  real(94, r.IntegrationInverseMinSteps);
  real(104, r.IntegrationReduceStepThreshold);
  real(114, r.IntegrationIncreaseStepThreshold);
  words(124, r.CommentColor);
  words(128, r.CommentStyle);
  words(132, r.PrintedCommentStyle);
  word(136, r.EnteredTableColor);
  word(138, r.CalculatedTableColor);
  word(140, r.EnteredTableStyle);
  word(142, r.CalculatedTableStyle);
  byte(144, r.PrintInColor);
  byte(145, r.SpeedBarHidden);
  byte(146, r.ComplexMode);
  byte(147, r.ImaginaryJ);
  byte(148, r.Reserved148);
  byte(149, r.CopyInColor);
  byte(150, r.CopyAsBitmap);
  byte(151, r.PromptBeforeCopy);
  bytes(152, r.Reserved152);
  word(154, r.PrintedEnteredTableStyle);
  word(156, r.PrintedCalculatedTableStyle);
  word(158, r.CopyResolution);
  word(160, r.IntegrationOutputInterval);
  word(162, r.AutoSaveMinutes);
  words(164, r.Reserved164);
  real(174, r.IntegrationInverseFixedSteps);
  bytes(184, r.Reserved184);
  static_assert(184 + sizeof(r.Reserved184) == kPreferencesImageSize);
}

}  // namespace

void WritePreferencesImage(const PreferencesRec& preferences, uint8_t* image) {
  std::memset(image, 0, kPreferencesImageSize);
  PreferencesRec copy = preferences;
  WalkPreferences<true>(copy, image);
}

PreferencesRec ReadPreferencesImage(const uint8_t* image) {
  PreferencesRec preferences;
  WalkPreferences<false>(preferences, image);
  return preferences;
}

int32_t PreferencesImageFault(const uint8_t* image) {
  PreferencesRec preferences;
  int32_t fault = -1;
  WalkPreferences<false>(preferences, image, &fault);
  return fault;
}
