// The defaults that a new variable takes from the first letter of its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"

constexpr size_t kLetterDefaultImageSize = 64;
// The most digits a display format of a letter may ask for.
constexpr int16_t kMostLetterDigits = 9;
constexpr size_t kLetterCount = 26;
// 26 records, A first.
constexpr size_t kLetterDefaultsImageSize = kLetterCount * kLetterDefaultImageSize;

struct LetterDefaultRec {
  Extended Guess = 0;
  Extended Lower = 0;
  Extended Upper = 0;
  uint8_t Style = kStyleAutomatic;  // FormatStyle
  int16_t Digits = 0;
  std::string Units;  // at most 30 characters

  bool operator==(const LetterDefaultRec&) const = default;
};

using LetterDefaultsArray = std::array<LetterDefaultRec, kLetterCount>;

struct LetterDefaultsRec {
  // In force for the open document.
  LetterDefaultsArray LetterDefaults;
  // Those of the stored defaults, which a new document starts from.
  LetterDefaultsArray DefaultLetterDefaults;
};
inline LetterDefaultsRec Letters;
// The code that still names the two on their own; they go once that code is
// next edited.
inline LetterDefaultsArray& LetterDefaults = Letters.LetterDefaults;
inline LetterDefaultsArray& DefaultLetterDefaults = Letters.DefaultLetterDefaults;

void WriteLetterDefaultsImage(const LetterDefaultsArray& letters, uint8_t* image);
LetterDefaultsArray ReadLetterDefaultsImage(const uint8_t* image);
// The offset in Image of the first field that ZOL never writes there (a
// guess or limit that is no number, a display style it does not know, units
// longer than a name), or -1 when there is none. Without Styles the style
// bytes are not looked at: files before version 4 held something else there.
int32_t LetterDefaultsImageFault(const uint8_t* image, bool styles = true);
// The offset in Image of the first digit count outside 0 to 9, or -1.
// Defaults are checked for it; documents keep what they were saved with.
int32_t LetterDigitsFault(const uint8_t* image);
