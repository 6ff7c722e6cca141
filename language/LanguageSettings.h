// The settings the compiler reads from start-up state: the name-case and
// complex-number preferences, the letter defaults of new variables, and the
// run-state flags of library loading.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// In complex mode the name made of this letter alone is the imaginary unit.
inline char ImaginaryUnit = 'i';
// The character between magnitude and angle of a complex number in polar form.
inline char PolarSymbol = '<';

// What a new variable takes from the letter defaults of its first letter.
struct LetterDefaultValues {
  Extended Guess = 1;
  Extended Lower = 0;
  Extended Upper = 0;
  uint8_t Style = 3;
  int16_t Digits = 4;
  std::string Units;
};

// The letter defaults of an upper-case first letter 'A'..'Z'.
LetterDefaultValues LetterDefaultFor(char letter);

// The preference of complex-number mode for a new main program.
bool ComplexNumbersPreferred();
// Built-in function names and keywords: 0 as typed, 1 lower case, 2 upper case.
int32_t FunctionNameCase();
int32_t KeywordCase();
// Every use of a variable takes the spelling of its first use.
bool UniformCaseNames();
// Library files are being loaded.
bool LibraryLoading();
