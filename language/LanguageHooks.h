// What the compiler and the function information need from the layers above
// them: the tables make the Integral table of $INTEGRALTABLE, the solver asks
// a library routine for its example call. Those layers are connected at
// start-up and again whenever the program's state is reset; an empty member
// leaves its part undone (no Integral table, no example).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct LanguageHooksRec {
  // Sets up the Integral table of the main program's $INTEGRALTABLE order.
  std::function<void()> SetupIntegralTable;
  // The example call that external routine Position (1-based: the functions,
  // then the procedures) gives for itself; empty when it gives none.
  std::function<std::string(int32_t position)> ExternalRoutineExample;
};

inline LanguageHooksRec LanguageHooks;
