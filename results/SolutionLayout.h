// The picture of the Solution window: the values of the variables in
// columns, with typeset names and units, a section per FUNCTION, PROCEDURE or
// MODULE, and the header and footer lines. One routine serves the screen,
// paper and the clipboard picture; it also leaves each drawn variable's
// DisplayRect, which the window's clicks are tested against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/ResultCanvas.h"

struct ProblemRec;

// What the Solution window shows of the last calculation besides the problem
// data.
struct SolutionRunRec {
  // The equations used trigonometric or property functions: the unit
  // settings line is shown.
  bool TrigFunctionsUsed = false;
  // A minimisation or maximisation is under way, and its line.
  bool MinMaxMode = false;
  std::string MinMaxText;
  // An uncertainty propagation is shown: its result variable, the measured
  // variables and the partial derivative of the result by each of them.
  bool UncertaintyMode = false;
  int32_t UncertaintyResult = 0;
  std::vector<int32_t> MeasuredVariables;
  std::vector<Extended> PartialDerivatives;
  // Duration of the last calculation.
  uint32_t CalcMilliseconds = 0;
};

// The horizontal scroll range reaches this many pixels past the columns.
constexpr int32_t kSolutionRangeMargin = 25;

struct SolutionPaintRec {
  // Scroll ranges in pixels.
  int32_t VerticalRange = 0;
  int32_t HorizontalRange = 0;
  // The character columns the entries take on their fullest line: laid out
  // in that many, they stand on the same lines, with no empty columns.
  int32_t UsedColumns = 0;
  // Array elements of the main program were left to the Arrays window.
  bool ArraysLeftOut = false;
};

// Draws the Solution window onto Canvas, AvailableColumns character columns
// wide. ShownTab is the caption of the selected tab (empty: "Main"). With
// SelectAll every drawn variable becomes selected.
SolutionPaintRec DisplaySolution(ResultCanvas& canvas, const SolutionRunRec& run, std::string_view shownTab,
                                 bool selectAll, int32_t availableColumns);

// Draws Name typeset (Greek letters, accents, subscripts) at Column of Line
// in a WriteStr kind and returns the column after it.
int32_t DrawVariableName(ResultCanvas& canvas, int32_t column, int32_t line, std::string_view name,
                         int32_t background, int32_t foreground, int32_t kind);

// Draws a bracketed units text with its superscripts and subscripts at Column
// of Line.
void DrawUnits(ResultCanvas& canvas, std::string_view units, int32_t column, int32_t line);

// The tab captions of the Solution window: "Main", then every routine with
// local variables defined in the last compile, then every called module.
std::vector<std::string> SolutionTabCaptions();

// "Calculation time = " and the time in seconds with one decimal.
std::string CalculationTimeText(uint32_t milliseconds);
