// The picture and the text of the Residuals window: every equation of the
// last calculation with its block and its relative and absolute residual,
// the variables that its block determines in bold and integration variables
// in red, a table per module and one for the main program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/ResultCanvas.h"

struct EquationNode;
struct ProblemRec;

// Marker characters inside the texts of equation lines.
constexpr char kBoldMarker = '\x01';
constexpr char kRedMarker = '\x03';

// A value entered for the current calculation that the main program's table
// lists as a pseudo-equation: 'D' an input field of the diagram, 'T' a cell
// of the Parametric table's run being solved.
struct PseudoEquationRec {
  char Kind = 'D';
  int32_t Variable = 0;
  Extended Value = 0;
};

struct ResidualsRunRec {
  std::vector<PseudoEquationRec> PseudoEquations;
  // The Equations window's line of a CALL statement's equation; without it
  // the equation's own text is shown.
  std::function<std::string(const EquationNode&)> CallStatementLine;
};

// The title of a problem's table.
std::string ResidualsTitle(const ProblemRec& problem);

// The equations of a problem in the order the window lists them: those set
// at compile time, then blocks -1, -2, ... (the one-unknown presolve), block
// 0, and blocks 1 to BlockCount.
std::vector<EquationNode*> EquationsInDisplayOrder(ProblemRec& problem);

// A residual as the window writes it; missing or invalid values as "*****".
std::string ResidualText(Extended value, int32_t digits);

// The TAB-separated text that Copy puts on the clipboard: one line per
// equation of the main program.
std::string ResidualsCopyText();

// The window's state between paints.
class ResidualsState {
 public:
  // The text of each drawn line (with marker characters), "\001" for lines
  // without an equation; item i is line i.
  std::vector<std::string> LineTexts;
  // The line found by the last Find plus one; 0 for none.
  int32_t FoundLine = 0;
  // An integration variable was marked red in the last drawing.
  bool RedUsed = false;
  // Width of the widest line in character columns.
  int32_t MaxWidthChars = 10;
  // Drawn without colours: the window was chosen with the mouse while Ctrl
  // was held.
  bool PlainColours = false;

  // Activation: the lines and the found line are forgotten.
  void Activate();

  struct PaintRec {
    int32_t VerticalRange = 0;
    int32_t HorizontalRange = 0;
  };
  // Draws every table onto Canvas.
  PaintRec Display(ResultCanvas& canvas, const ResidualsRunRec& run);

  // Finds Text in the lines after the found line (FromCurrent) or from the
  // first; true and FoundLine set on a hit, an error beep on none.
  bool Find(std::string_view text, bool fromCurrent, bool wholeWord, bool matchCase);

  // The first equation of any problem drawn on Line.
  static EquationNode* EquationAtLine(int32_t line);
};
