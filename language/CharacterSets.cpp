#include "language/CharacterSets.h"

#include "foundation/Globals.h"

void BuildCharacterSets(char decimalSeparator) {
  const bool comma = decimalSeparator == ',';
  NameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  OperatorChars = std::string{kEndMarker} + ")(,+-=*/" + kUnaryMinusMarker + "^:";
  DelimiterChars = std::string(" =+-*/^(){},:;[]") + kUnaryMinusMarker + "\r\"";
  Numbers.EquationSeparator = comma ? ':' : ';';
  Numbers.ArgSeparator = comma ? ';' : ',';
  if (comma) OperatorChars[3] = ';';
  NumberTextChars = "0123456789.E+-";
  NumberTextChars[10] = decimalSeparator;
  NumberChars = std::string("0123456789") + decimalSeparator;
}
