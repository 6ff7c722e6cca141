#include "language/LanguageSettings.h"

#include "foundation/Numbers.h"

LetterDefaultValues LetterDefaultFor(char letter) {
  LetterDefaultValues values;
  values.Lower = -InfinityValue;
  values.Upper = InfinityValue;
  return values;
}

bool ComplexNumbersPreferred() { return false; }
int32_t FunctionNameCase() { return 0; }
int32_t KeywordCase() { return 0; }
bool UniformCaseNames() { return false; }
bool LibraryLoading() { return false; }
