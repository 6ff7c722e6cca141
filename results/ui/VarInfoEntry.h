// The one way into the Variable Information dialog for its callers: the main
// window's command, the Min/Max dialog's Bounds button and the diagnostics
// window.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;
struct ProblemRec;

// Shows the dialog modally on Problem. MainOnly: only that problem, without
// the module selector. Variables (when given) stand in for the problem's
// used variables while the dialog is up. FocusVariable (when positive)
// becomes the current and top row, its cell in FocusColumn the current one.
// True for OK.
bool ShowVariableInfo(QWidget* parent, ProblemRec* problem, bool mainOnly,
                      const std::vector<int16_t>* variables = nullptr, int32_t focusVariable = 0,
                      int32_t focusColumn = 1);
