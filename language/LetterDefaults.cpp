#include "language/LetterDefaults.h"

#include "foundation/BinaryIO.h"

void WriteLetterDefaultsImage(const LetterDefaultsArray& letters, uint8_t* image) {
  for (const LetterDefaultRec& letter : letters) {
    PutExtended(image + 0, letter.Guess);
    PutExtended(image + 10, letter.Lower);
    PutExtended(image + 20, letter.Upper);
    PutByte(image + 30, letter.Style);
    PutInt16(image + 31, letter.Digits);
    PutShortString(image + 33, letter.Units, kMaxNameLength);
    image += kLetterDefaultImageSize;
  }
}

LetterDefaultsArray ReadLetterDefaultsImage(const uint8_t* image) {
  LetterDefaultsArray letters;
  for (LetterDefaultRec& letter : letters) {
    letter.Guess = GetExtended(image + 0);
    letter.Lower = GetExtended(image + 10);
    letter.Upper = GetExtended(image + 20);
    letter.Style = GetByte(image + 30);
    letter.Digits = GetInt16(image + 31);
    letter.Units = GetShortString(image + 33, kMaxNameLength);
    image += kLetterDefaultImageSize;
  }
  return letters;
}

int32_t LetterDefaultsImageFault(const uint8_t* image, bool styles) {
  for (size_t letter = 0; letter < kLetterCount; ++letter) {
    const uint8_t* record = image + letter * kLetterDefaultImageSize;
    const int32_t at = static_cast<int32_t>(letter * kLetterDefaultImageSize);
    for (const int32_t offset : {0, 10, 20})
      if (!ExtendedIsNumber(record + offset)) return at + offset;
    if (styles && GetByte(record + 30) > kStyleString) return at + 30;
    if (GetByte(record + 33) > kMaxNameLength) return at + 33;
  }
  return -1;
}

int32_t LetterDigitsFault(const uint8_t* image) {
  for (size_t letter = 0; letter < kLetterCount; ++letter) {
    const int32_t at = static_cast<int32_t>(letter * kLetterDefaultImageSize);
    // The display menus offer 0 to 9 digits.
    if (const int16_t digits = GetInt16(image + at + 31); digits < 0 || digits > kMostLetterDigits) return at + 31;
  }
  return -1;
}
