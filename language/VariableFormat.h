// The display format of a variable: the style and digits that turn its value
// into text. Table columns and letter defaults keep one of their own.
#pragma once

#include <cstdint>

#include "foundation/NumberFormat.h"

struct VariableRec;

// The display format of a variable, a table column or a letter default.
struct FormatStyle {
  uint8_t Style = kStyleAutomatic;
  int16_t Digits = 0;

  // The format as FormatValue takes it.
  int32_t Word() const { return PackDisplayFormat(Style, Digits); }
  bool operator==(const FormatStyle&) const = default;
};

FormatStyle VariableFormat(const VariableRec& variable);
void SetVariableFormat(VariableRec& variable, FormatStyle format);
