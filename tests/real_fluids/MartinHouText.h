// The text of a user fluid file (.MHE) that holds R134a's own record, in the
// plain layout: the name line, the molar mass, the layout marker 0 and the
// elements, one a line with a comment. Numbers take the point, as in every
// such file.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/NumericScope.h"
#include "real_fluids/MartinHouRecords.h"

inline std::string MHENumber(double value) {
  char text[40];
  NumericScope scope;
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Lines of the record's elements First..Last, each with a comment.
inline std::string MHEElementLines(const MHCoefRecord& rec, int32_t first, int32_t last) {
  std::string text;
  for (int32_t e = first; e <= last; ++e) text += MHENumber(rec[e]) + " element " + std::to_string(e) + "\r\n";
  return text;
}

// R134a's record under Name: 74 lines and the closing line.
inline std::string PlainR134a(const std::string& closing = "\r\n", const std::string& name = "MyR134a|test fluid") {
  const MHCoefRecord& rec = *GetMHCoefficients(9);
  return name + "\r\n102.03\r\n0\r\n" + MHEElementLines(rec, 1, 45) + MHEElementLines(rec, 66, 78) +
         MHEElementLines(rec, 82, 94) + closing;
}
