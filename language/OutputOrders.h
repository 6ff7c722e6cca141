// The orders that $SAVELOOKUP, $EXPORT and $INTEGRALTABLE record while
// compiling, for the solve driver and the table loop to carry out.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One $SAVELOOKUP: the file argument ("?" + line number to ask, a string
// variable's name, or a file name with extension) and the table (>= 0 the
// 0-based Lookup tab, < 0 minus a string variable whose value names it).
struct SaveLookupOrderRec {
  std::string File;
  int32_t Table = 0;
};
struct OutputOrdersRec {
  std::vector<SaveLookupOrderRec> SaveLookupList;
  bool SaveLookupPending = false;
  // One entry per $EXPORT: the text after the keyword.
  std::vector<std::string> ExportList;
  // The text after $INTEGRALTABLE, upper-cased.
  std::string IntegralTableSpec;
  // The last output order of a solve failed with this message (0 none); the
  // solve driver shows it and, in a run without a person, ends with it.
  int32_t OutputOrderError = 0;
};
inline OutputOrdersRec OutputOrders;

// The parts of an $INTEGRALTABLE order: the integration variable (as
// written, never cut: a longer name is no variable's), the increment's text
// when a ':' gives one, and the output list after them. False when the
// order names no variable.
struct IntegralTableSpecParts {
  std::string name;
  bool hasIncrement = false;
  std::string incrementText;
  std::string list;
};
bool SplitIntegralTableSpec(const std::string& request, IntegralTableSpecParts& parts);

// After the orders of a solve that ended with SolveResult: an error they
// raised is shown and kept in OutputOrderError.
void ReportOutputOrderError(int32_t solveResult);
