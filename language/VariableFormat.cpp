#include "language/VariableFormat.h"

#include "language/ProblemData.h"

FormatStyle VariableFormat(const VariableRec& variable) { return {variable.Style, variable.Digits}; }

void SetVariableFormat(VariableRec& variable, FormatStyle format) {
  variable.Style = format.Style;
  variable.Digits = format.Digits;
}
