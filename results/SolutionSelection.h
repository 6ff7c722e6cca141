// Selecting variables in the Solution window and undoing the format
// dialog's last change. A variable is selected while its DisplayCode is
// negative; clicks are tested against the DisplayRect of the last paint, in
// drawing coordinates (window point plus scroll position).
#pragma once

#include <cstdint>

struct ProblemRec;

// A variable of a problem: the problem's position in ProblemList and the
// variable's number; Variable 0 for none.
struct VariableRefRec {
  int32_t Problem = 0;
  int32_t Variable = 0;
  bool operator==(const VariableRefRec&) const = default;
};

// Clears every selection mark of every problem and the last clicked variable.
void Unselect();

// Toggles the selection of the first used variable of Problem whose entry
// contains (X, Y); false when none does.
bool ToggleSelectionAt(ProblemRec& problem, int32_t x, int32_t y);

// A left click at (X, Y): the module sections are tried first when they are
// shown, then the main program; a click that hits nothing clears the
// selection. True when a variable was hit.
bool ClickSelection(int32_t x, int32_t y);

// The variable that a double or right click at (X, Y) opens the format dialog
// on: the entry hit (selected now if it was not), else the variable clicked
// last; none when there is neither.
VariableRefRec FormatTargetAt(int32_t x, int32_t y);

// The variable that Enter opens the format dialog on: the variable clicked
// last while it is still selected, else the first selected used variable of
// the current problem; none when nothing is selected.
VariableRefRec FormatTargetForEnter();

// Exchanges the format and display code of every variable in the undo list
// with the stored ones, so that a second undo redoes the change.
void DoFormatUndo();
