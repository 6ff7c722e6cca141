// The windows' Print operations as the print commands see them. Each draws
// its window into the open print job; the windows install them at start-up.
// A missing entry is a window that does not exist (or cannot print yet).
#pragma once

#include <cstdint>
#include <functional>

enum class PrintTableKind : int32_t { Parametric, Lookup, Arrays, Integral };

struct WindowPrintersRec {
  std::function<void()> Equations;
  std::function<void()> Solution;
  std::function<void()> Residuals;
  // Compiles first when no solution is there to show.
  std::function<void()> Formatted;
  std::function<void()> Diagram;
  // Tables of a kind in its window; -1 when the window does not exist.
  std::function<int32_t(PrintTableKind)> TableCount;
  // Prints table N (from 1; 0 for the one table of Arrays and Integral).
  std::function<void(PrintTableKind, int32_t)> Table;
  std::function<int32_t()> PlotCount;
  std::function<void(int32_t)> Plot;
};

inline WindowPrintersRec WindowPrinters;
