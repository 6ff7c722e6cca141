// The Solution window's text: the solution file that macros and DDE ask for,
// the text copied to the clipboard, and whether a solution shows anything.
#pragma once

#include <filesystem>
#include <string>

#include "results/SolutionLayout.h"

struct VariableRec;

// The state of the last calculation as the result windows show it; the
// solve commands set it when a calculation ends.
inline SolutionRunRec SolutionRun;

// "name=value [units]" of a variable of the main program: the display name
// of a module instance, a string's text without quotes, no units part when
// the units are empty.
std::string SolutionLine(const VariableRec& variable);

// Writes one line per shown variable of the main program (hidden ones too
// while silent or in a macro), each ended by CR LF, and an empty line. With
// Append the lines go after the file's contents. A file that cannot be
// written completely leaves its input/output error pending (ErrCode), placed
// at the file, for the macro that asked for it; a solution without a
// variable to write leaves "no solution to save" pending and writes nothing.
void SaveSolution(const std::filesystem::path& file, bool append);

// Whether the solution holds a variable, in its own text or in the Arrays
// table: the solution's output commands refuse to write, copy or print a
// solution without one, whatever SolutionAvailable says (a document opened
// without its compile says it has one).
bool SolutionHoldsVariables();

// The text that Copy puts on the clipboard: a line per shown variable of the
// main program, and the local variables of routines when they are shown.
std::string SolutionCopyText();

// Whether the Solution window would show anything after a calculation.
bool VarinSolution();

// The window's caption: "Last Iteration Values" while the values are those of
// a calculation that failed, the uncertainty caption after a propagation,
// else "Solution", in complex mode "Solution (Complex Mode)".
std::string SolutionCaption();

// What the Solution window shows of the last min/max search: its line
// "Maximization of V(x)" from the search's settings.
void NoteMinMaxRun();
// What it shows of the last uncertainty propagation: the calculated
// variable, the measured ones and their partial derivatives.
void NoteUncertaintyRun();
// The caption after a propagation: "Results of uncertainty analysis for "
// and the calculated variable's name.
std::string UncertaintyCaption();
