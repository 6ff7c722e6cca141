#include "foundation/Preferences.h"

#include <cstring>
#include <limits>

#include "foundation/BinaryIO.h"

namespace {

// The values a field may hold: what the Preferences dialog, the Tolerances
// dialog and ZOL's own defaults write there, and nothing a file of another
// program could mean differently. A field that the upgrade of an older
// version replaces is looked at only from the version that keeps it.
struct ValuesRec {
  long double low;
  long double high;
  uint8_t since = 0;
  bool zero = true;  // 0 is one of the values
};
constexpr long double kNoBound = std::numeric_limits<long double>::infinity();
// Bytes kept unused, and bytes that only files before version 6 used
// (converted on reading), pass through as they are.
constexpr ValuesRec kAnyValue{-kNoBound, kNoBound};
constexpr ValuesRec kFlag{0, 1};
constexpr ValuesRec kLetterCase{0, 2};  // as typed, lower, upper case
constexpr ValuesRec kFontNumber{0, 7};
constexpr ValuesRec kSizeCode{0, 6};    // default, then six point sizes
// The earliest layout (versions 0 to 2) held the printer's point size there,
// some files with a multiple of 1,000 added, which reading keeps.
constexpr ValuesRec kPrinterSizeCode{0, 6, 3};
constexpr ValuesRec kColour{0, 15};     // the colours of ColorByNumber
// The width's spin button goes down to 1; what is typed, and the height,
// stay at 50 or more.
constexpr ValuesRec kPlotWidth{1, 32000};
constexpr ValuesRec kPlotHeight{50, 32000};
// A plot's left and top edge: with the widest side its far edge is still a
// 16-bit coordinate.
constexpr ValuesRec kPlotCorner{0, 767};
constexpr ValuesRec kTextStyle{0, 7};   // bold, italic and underline as bits
constexpr ValuesRec kTickSize{-10, 10};
// The schemes of comments and table values, which files before version 6
// hold in bytes 0, 1 and 4 and reading converts.
constexpr ValuesRec kCommentColour{0, 15, 6};
constexpr ValuesRec kCommentStyle{0, 3, 6};  // plain, italic, bold, underline
constexpr ValuesRec kTableStyle{0, 2, 6};    // plain and two others
// The integration defaults, which files before version 9 do not hold.
constexpr ValuesRec kInverseCount{0, 1, 9, false};  // 1 / a number of steps
constexpr ValuesRec kStepThreshold{0, kNoBound, 9, false};
constexpr ValuesRec kFixedStep{-1, 1, 9, false};    // negative: automatic steps
constexpr ValuesRec kOutputInterval{1, 24, 9};

bool Outside(long double value, const ValuesRec& values) {
  return value < values.low || value > values.high || (!values.zero && value == 0);
}

// One routine walks the layout for both directions, so the offsets are
// written once. Reading also notes in Fault the offset of the first field
// that holds what ZOL never writes there for a file of Version (when Fault
// is given and none was noted yet).
template <bool Writing, typename Record, typename Bytes>
void WalkPreferences(Record& r, Bytes* image, int32_t* fault = nullptr, uint8_t version = 0,
                     size_t held = kPreferencesImageSize) {
  // A field counts only when the file held all of it.
  size_t width = 1;
  auto note = [&](size_t offset, bool bad) {
    if (bad && offset + width <= held && fault != nullptr && *fault < 0) *fault = static_cast<int32_t>(offset);
  };
  auto byte = [&](size_t offset, auto& field, const ValuesRec& values) {
    if constexpr (Writing) {
      PutByte(image + offset, field);
    } else {
      field = GetByte(image + offset);
      width = 1;
      note(offset, version >= values.since && Outside(field, values));
    }
  };
  auto word = [&](size_t offset, auto& field, const ValuesRec& values) {
    if constexpr (Writing) {
      PutInt16(image + offset, field);
    } else {
      field = GetInt16(image + offset);
      width = 2;
      note(offset, version >= values.since && Outside(field, values));
    }
  };
  auto real = [&](size_t offset, auto& field, const ValuesRec& values) {
    if constexpr (Writing) {
      PutExtended(image + offset, field);
    } else {
      field = GetExtended(image + offset);
      width = kExtendedSize;
      note(offset, version >= values.since && (!ExtendedIsNumber(image + offset) || Outside(field, values)));
    }
  };
  auto bytes = [&](size_t offset, auto& array, const ValuesRec& values) {
    for (size_t i = 0; i < array.size(); ++i) byte(offset + i, array[i], values);
  };
  auto words = [&](size_t offset, auto& array, const ValuesRec& values) {
    for (size_t i = 0; i < array.size(); ++i) word(offset + 2 * i, array[i], values);
  };

  byte(0, r.OldTableHighlight, kAnyValue);
  byte(1, r.EquationColorScheme, kAnyValue);  // above 0: blue
  byte(2, r.FunctionNameCase, kLetterCase);
  byte(3, r.UniformCase, kFlag);
  byte(4, r.OldPrintedComments, kAnyValue);
  byte(5, r.AllowEqualInRoutines, kFlag);
  byte(6, r.KeywordCase, kLetterCase);
  byte(7, r.HideSolution, kFlag);
  word(8, r.PrinterFont, kFontNumber);
  word(10, r.PrinterFontSize, kPrinterSizeCode);
  word(12, r.PrintLineSpacing, ValuesRec{0, 2});
  byte(14, r.UseArrayWindow, kFlag);
  byte(15, r.ShowLocalValues, kFlag);
  byte(16, r.TableSumRow, kFlag);
  byte(17, r.ShowSubscripts, kFlag);
  byte(18, r.Reserved18, kAnyValue);
  byte(19, r.ShowWarnings, kFlag);
  byte(20, r.WordWrap, kFlag);
  byte(21, r.ShowLineBreak, kFlag);
  bytes(22, r.Reserved22, kAnyValue);
  word(25, r.DisplayFont, kFontNumber);
  word(27, r.DisplayFontSize, kSizeCode);
  word(29, r.Reserved29, kAnyValue);
  word(31, r.RecentFileCount, ValuesRec{0, 8});
  word(33, r.PlotWidth, kPlotWidth);
  word(35, r.PlotHeight, kPlotHeight);
  words(37, r.PlotLayout, kPlotCorner);
  words(41, r.PlotTextValues, kColour);
  words(49, r.PlotTextStyles, kTextStyle);
  words(57, r.PlotTextFonts, kFontNumber);
  words(65, r.PlotTextSizes, ValuesRec{4, 128});
  word(73, r.PlotValue73, kColour);
  byte(75, r.ThickPlotBorder, kFlag);
  word(76, r.PlotGrid, ValuesRec{-1, 0});
  word(78, r.PlotValue78, kColour);
  word(80, r.MajorTickSize, kTickSize);
  word(82, r.MinorTickSize, kTickSize);
  real(84, r.IntegrationInverseMaxSteps, kInverseCount);
  real(94, r.IntegrationInverseMinSteps, kInverseCount);
  real(104, r.IntegrationReduceStepThreshold, kStepThreshold);
  real(114, r.IntegrationIncreaseStepThreshold, kStepThreshold);
  words(124, r.CommentColor, kCommentColour);
  words(128, r.CommentStyle, kCommentStyle);
  words(132, r.PrintedCommentStyle, kCommentStyle);
  word(136, r.EnteredTableColor, kCommentColour);
  word(138, r.CalculatedTableColor, kCommentColour);
  word(140, r.EnteredTableStyle, kTableStyle);
  word(142, r.CalculatedTableStyle, kTableStyle);
  byte(144, r.PrintInColor, kFlag);
  byte(145, r.SpeedBarHidden, kFlag);
  byte(146, r.ComplexMode, kFlag);
  byte(147, r.ImaginaryJ, kFlag);
  byte(148, r.Reserved148, kAnyValue);
  byte(149, r.CopyInColor, kFlag);
  byte(150, r.CopyAsBitmap, kFlag);
  byte(151, r.PromptBeforeCopy, kFlag);
  bytes(152, r.Reserved152, kAnyValue);
  word(154, r.PrintedEnteredTableStyle, kTableStyle);
  word(156, r.PrintedCalculatedTableStyle, kTableStyle);
  word(158, r.CopyResolution, ValuesRec{0, 4});
  word(160, r.IntegrationOutputInterval, kOutputInterval);
  // Files before version 10 get an interval of 10 minutes.
  word(162, r.AutoSaveMinutes, ValuesRec{0, 999, 10});
  words(164, r.Reserved164, kAnyValue);
  real(174, r.IntegrationInverseFixedSteps, kFixedStep);
  bytes(184, r.Reserved184, kAnyValue);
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

int32_t PreferencesImageFault(const uint8_t* image, uint8_t version, size_t held) {
  PreferencesRec preferences;
  int32_t fault = -1;
  WalkPreferences<false>(preferences, image, &fault, version, held);
  return fault;
}
