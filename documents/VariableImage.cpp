#include "documents/VariableImage.h"

#include <cstring>

#include "foundation/BinaryIO.h"

namespace {

enum : size_t {
  kAtName = 0,
  kAtValue = 31,
  kAtGuess = 41,
  kAtLower = 51,
  kAtUpper = 61,
  kAtColumn = 72,
  kAtStyle = kAtVariableStyle,
  kAtDigits = kAtVariableDigits,
  kAtUnits = kAtVariableUnits,
  kAtGuessLink = 108,
  kAtLowerLink = 110,
  kAtUpperLink = 112,
  kAtArrayIndex = 116,
  kAtArrayColumn = 118,
  kAtDisplayCode = 120,
};

}  // namespace

void EncodeVariableImage(const VariableRec& variable, uint8_t* image) {
  std::memset(image, 0, kVariableImageSize);
  PutShortString(image + kAtName, variable.Name, kMaxNameLength);
  // A string variable's value numbers its string in this session's list
  // only; readers give it 1, and so does the file, so that an unchanged
  // document saves the same bytes.
  PutExtended(image + kAtValue, variable.IsString ? 1 : variable.Value);
  PutExtended(image + kAtGuess, variable.IsString ? 1 : variable.Guess);
  PutExtended(image + kAtLower, variable.Lower);
  PutExtended(image + kAtUpper, variable.Upper);
  PutInt16(image + kAtColumn, variable.Column);
  PutByte(image + kAtStyle, variable.Style);
  PutInt16(image + kAtDigits, variable.Digits);
  PutShortString(image + kAtUnits, variable.AutoUnits != 0 ? std::string() : variable.Units, kMaxNameLength);
  PutInt16(image + kAtGuessLink, variable.GuessLink);
  PutInt16(image + kAtLowerLink, variable.LowerLink);
  PutInt16(image + kAtUpperLink, variable.UpperLink);
  // Readers parse the array index again from the name, so the parsed one is
  // not kept: an unchanged document saves the same bytes whether or not its
  // arrays were laid out since it was opened.
  PutInt16(image + kAtArrayIndex, kIndexNotParsed);
  PutInt16(image + kAtArrayColumn, variable.ArrayColumn);
  PutInt16(image + kAtDisplayCode, variable.DisplayCode);
}

VariableRec DecodeVariableImage(const uint8_t* image, size_t size) {
  VariableRec variable;
  variable.Name = GetShortString(image + kAtName, kMaxNameLength);
  variable.Value = GetExtended(image + kAtValue);
  variable.Guess = GetExtended(image + kAtGuess);
  variable.Lower = GetExtended(image + kAtLower);
  variable.Upper = GetExtended(image + kAtUpper);
  variable.Column = GetInt16(image + kAtColumn);
  variable.Style = GetByte(image + kAtStyle);
  variable.Digits = GetInt16(image + kAtDigits);
  variable.Units = GetShortString(image + kAtUnits, kMaxNameLength);
  variable.GuessLink = GetInt16(image + kAtGuessLink);
  variable.LowerLink = GetInt16(image + kAtLowerLink);
  variable.UpperLink = GetInt16(image + kAtUpperLink);
  variable.ArrayColumn = size >= kVariableImageSize ? GetInt16(image + kAtArrayColumn) : 0;
  variable.DisplayCode = size >= kVariableImageSize ? GetInt16(image + kAtDisplayCode) : 1;
  return variable;
}
