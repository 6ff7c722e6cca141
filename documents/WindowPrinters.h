// The windows' Print operations as the print commands see them. Each draws
// its window into the open print job; the windows install them at start-up.
// A missing entry is a window that does not exist (or cannot print yet).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class PrintTableKind : int32_t { Parametric, Lookup, Arrays, Integral };

struct WindowPrintersRec {
  std::function<void()> Equations;
  std::function<void()> Solution;
  std::function<void()> Residuals;
  // Compiles first when no solution is there to show.
  std::function<void()> Formatted;
  // Diagram window N: 0 the main window, n the child window of hot area n.
  std::function<void(int32_t)> Diagram;
  // Tables of a kind in its window; -1 when the window does not exist.
  std::function<int32_t(PrintTableKind)> TableCount;
  // Prints table N (from 1; 0 for the one table of Arrays and Integral).
  std::function<void(PrintTableKind, int32_t)> Table;
  // The tab titles of a kind's tables and the shown one (from 1).
  std::function<std::vector<std::string>(PrintTableKind)> TableTitles;
  std::function<int32_t(PrintTableKind)> ShownTable;
  // The run whose rows the Integral window shows; 0 when none.
  std::function<int32_t()> IntegralRun;
  std::function<int32_t()> PlotCount;
  std::function<void(int32_t)> Plot;
};

inline WindowPrintersRec WindowPrinters;

struct PrintChoicesRec {
  // What the last print took, by window tag (1 to 10): -1 nothing since the
  // problem was cleared, else 0 or 1.
  std::array<int16_t, 10> PrintChoice{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The print flags of the Parametric and Lookup tables, by table from 0.
  std::array<std::vector<bool>, 2> TablePrintFlags;
  // The print flags of the plots, by plot from 0.
  std::vector<bool> PlotPrintFlags;
};
inline PrintChoicesRec PrintChoices;
