#include "language/CharacterSets.h"

#include "foundation/Globals.h"

void BuildCharacterSets(char decimalSeparator) {
  const bool comma = decimalSeparator == ',';
  CharacterSets.NameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  CharacterSets.OperatorChars = std::string{kEndMarker} + ")(,+-=*/" + kUnaryMinusMarker + "^:";
  CharacterSets.DelimiterChars = std::string(" =+-*/^(){},:;[]") + kUnaryMinusMarker + "\r\"";
  Numbers.EquationSeparator = comma ? ':' : ';';
  Numbers.ArgSeparator = comma ? ';' : ',';
  if (comma) CharacterSets.OperatorChars[3] = ';';
  CharacterSets.NumberTextChars = "0123456789.E+-";
  CharacterSets.NumberTextChars[10] = decimalSeparator;
  CharacterSets.NumberChars = std::string("0123456789") + decimalSeparator;
}
