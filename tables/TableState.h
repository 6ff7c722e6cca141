// The program-wide state of the tables: the table window of each kind, the
// tables of the Parametric and Lookup windows and the sizes of the shown
// tables, in one record. The run range (FirstRun, LastRun) is declared with
// the table services, which its readers include.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "tables/TableRecords.h"

class TableStore;
struct VariableRec;
using TableList = std::vector<std::unique_ptr<TableRec>>;

// Entries of ParametricVars (1-based).
constexpr int32_t kMaxParametricColumns = 10000;
// RowsPerKind of a kind whose window is gone.
constexpr int32_t kNoWindowRows = -10;

struct TableStateRec {
  TableStateRec();
  ~TableStateRec();
  TableStateRec(const TableStateRec&) = delete;
  TableStateRec& operator=(const TableStateRec&) = delete;

  // The window of each kind (1..4), nullptr while there is none.
  std::array<std::unique_ptr<TableStore>, kTableKindCount + 1> TableForms;
  // The tables of the Parametric and Lookup windows in tab order; nullptr
  // until the first table of the kind and after the last one is deleted.
  std::array<std::unique_ptr<TableList>, kTableKindCount + 1> TableLists;
  int32_t NewTableKind = 0;
  // Rows and columns of the table each kind's window shows.
  std::array<int32_t, kTableKindCount + 1> RowsPerKind{0, kNoWindowRows, kNoWindowRows, kNoWindowRows,
                                                       kNoWindowRows};
  std::array<int32_t, kTableKindCount + 1> ColsPerKind{};
  // The variable of each column of the shown Parametric table, from entry 1.
  std::vector<int16_t> ParametricVars = std::vector<int16_t>(kMaxParametricColumns + 1);
  // Entries of ParametricVars that the next new Parametric table takes.
  int32_t ParametricVarCount = 0;
  // Lowest array index shown in the Arrays table.
  int32_t RowNumberBase = 32766;
  // The compile at the start of a Solve Table loop failed and has shown its
  // error.
  bool CompileFailed = false;
  // The run whose error ended the last Solve Table loop; 0 when none did.
  int32_t FailedRun = 0;
  // The run being solved and the Solve Table dialog's presence are the
  // program's run state (CurrentRun, DialogOpen), read far beyond the tables.
};
inline TableStateRec TableState;

// The window of Kind, or nullptr.
TableStore* TableFormOf(int32_t kind);
// The tables of Kind, or nullptr.
TableList* TableListOf(int32_t kind);

// Deletes every table and every table window (all problem data is cleared).
void DisposeTableWindows();
// The tables back to a program just started: no window, no table, no loaded
// lookup file, the Curve Fit and array dialogs as first opened.
void ResetTablesState();
