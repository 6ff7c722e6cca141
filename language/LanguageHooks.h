// What the compiler and the function information need from the layers above
// them: the tables make the Integral table of $INTEGRALTABLE, the solver asks
// a library routine for its example call. Those layers are connected at
// start-up and again whenever the program's state is reset; the windows
// connect theirs when they are made. An empty member leaves its part undone
// (no Integral table, no example, no re-casing in the Equations window).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct EquationNode;

// Replaces the first occurrence of Written at or after source position Pos,
// within the line that holds Pos, by Canonical.
using NameCaseEditor =
    std::function<void(int32_t pos, const std::string& written, const std::string& canonical)>;

struct LanguageHooksRec {
  // Sets up the Integral table of the main program's $INTEGRALTABLE order.
  std::function<void()> SetupIntegralTable;
  // The example call that external routine Position (1-based: the functions,
  // then the procedures) gives for itself; empty when it gives none.
  std::function<std::string(int32_t position)> ExternalRoutineExample;
  // Installed by the Equations window.
  NameCaseEditor ReCaseInEquations;
  // The owners of what an equation node holds besides its own arrays (the
  // substance objects, the integrals, a DUPLICATE's record) release it here
  // before the node is freed.
  std::function<void(EquationNode& node)> ReleaseEquationObjects;
  // Installed by the Diagram window: the number of its input fields while it
  // is shown.
  std::function<int32_t()> DiagramInputFieldCount;
};

inline LanguageHooksRec LanguageHooks;
