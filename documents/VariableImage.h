// The stored image of a variable: the leading 122 bytes of its record (118 in
// files before version 3.2).
#pragma once

#include <cstdint>

#include "documents/DocumentImage.h"

// Where an image keeps the units (string[30]), the display style byte and
// the digit count (int16).
constexpr size_t kAtVariableUnits = 77, kAtVariableStyle = 74, kAtVariableDigits = 75;

// Writes Variable's image into 122 bytes at Image; bytes without meaning are 0.
void EncodeVariableImage(const VariableRec& variable, uint8_t* image);

// The variable of an image of Size bytes (122 or 118), its stored fields only;
// the working fields keep what a new variable starts with.
VariableRec DecodeVariableImage(const uint8_t* image, size_t size);
