// The character sets of the equation language. They depend on the user's
// decimal separator, so start-up builds them once the separator is known.
#pragma once

#include <string>

// Marker bytes inside normalised equation text; never typed characters.
constexpr char kUnaryMinusMarker = static_cast<char>(0xC0);
constexpr char kEndMarker = static_cast<char>(0xC1);
// Stands for ".." while a parameter or argument list is split into names, so
// that a range X[1..3] stays one item.
constexpr char kRangeMarker = static_cast<char>(0xFF);

struct CharacterSetsRec {
  // The operator string: a token of an operator is its 1-based position.
  std::string OperatorChars;
  // A name ends at any of these.
  std::string DelimiterChars;
  // The characters that may form a number, and those that may start one.
  std::string NumberTextChars;
  std::string NumberChars;
  // The characters that may start a name.
  std::string NameChars;
};
inline CharacterSetsRec CharacterSets;

// Builds the sets for a decimal separator of '.' or ','; with the comma the
// argument separator of the operator string becomes ';'. Also sets
// ArgSeparator and EquationSeparator.
void BuildCharacterSets(char decimalSeparator);
