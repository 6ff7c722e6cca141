// What the diagnostics window says about a problem whose numbers of
// equations and unknowns differ: the variables that appear only once (likely
// mistyped), and the variables that the missing or extraneous equations
// likely involve, found from the blocks of the structure analysis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EquationNode;
struct ProblemRec;
struct VariableRec;

// Kinds of text in the window.
enum DebugTextKind : int32_t {
  kDebugPlain = 1,
  kDebugHeading = 2,  // red, underlined
  kDebugBlue = 3,
  kDebugGreen = 4,
  kDebugColumnHeading = 21,  // black, underlined
};

// A column that means "right after the text before it on the same line".
constexpr int32_t kDebugFollows = -1;

struct DebugTextRec {
  int32_t column = 0;  // in average character widths, or kDebugFollows
  int32_t line = 0;
  int32_t kind = kDebugPlain;
  std::string text;
};

// A listed variable: a click on its window line jumps to the equation line.
struct DebugVariableLineRec {
  int32_t line = 0;
  int32_t variable = 0;
  int32_t equationLine = 0;  // 1-based line of the Equations window
  bool atLower = false;      // a constrained variable held at its lower limit
};

// A listed equation (its text and message lines): a click selects it in the
// Equations window.
struct DebugEquationLineRec {
  int32_t line = 0;  // the window line of its text; its message follows
  int32_t textStart = 0, textEnd = 0;
};

struct DebugReportRec {
  std::vector<DebugTextRec> texts;
  std::vector<DebugVariableLineRec> variables;
  std::vector<DebugEquationLineRec> equations;
  // Window lines where the once-used list and the suspect list begin (-1 when
  // absent), and the line after the last text.
  int32_t onceUsedStart = -1;
  int32_t suspectStart = -1;
  int32_t end = 0;
  // The text that is the clickable word "Residuals"; -1 when absent.
  int32_t residualsText = -1;
};

// Unknowns minus equations of the main program; for a module its used
// variables minus its inputs minus its equations.
int32_t ProblemDegreesOfFreedom(const ProblemRec& problem);

// A variable's name as the diagnostics window lists it: a module's variable
// carries its module's name.
std::string VariableDisplayName(const VariableRec& var);

// An equation's text as the diagnostics window lists it, without the mark
// of an equation set at compile time.
std::string ListedEquationText(const EquationNode& equation);

// The unknowns that Equation reads, each once, in order of first reading.
std::vector<int16_t> EquationUnknowns(const ProblemRec& problem, const EquationNode& equation);

// The window's text for Problem after blocking. French: the user's language
// is French, for the headings that have a French form.
DebugReportRec DebugReport(const ProblemRec& problem, bool french);
