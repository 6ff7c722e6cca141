// Solve Table: the equations solved once for every run of the shown
// Parametric table. The entered cells of a run are the known values of their
// column variables; every column variable's value goes back into the run's
// row. Min/Max Table and the uncertainty table run through the same loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole command over FirstRun..LastRun of the shown Parametric table,
// which the caller has made sure exists; errors are shown here and left in
// ErrCode (a silent run keeps a composed text in MessageText with 100).
void RunSolveTable();
// The run loop alone: its outcome is left in ErrCode, ErrParam, MessageText
// and the table.
void SolveTableRuns();

// Runs in rising order as a message names them: "run 3", "runs 2 and 4",
// "runs 1 to 5, 7 and 9"; a list too long for a message ends with how many
// runs it leaves out.
std::string RunListText(const std::vector<int32_t>& runs);

// The OK of the Solve Table dialog: Table is the tab to solve from 1, or 0
// for every tab with its own run range; FirstText and LastText are the run
// fields as typed. The recorded line names each table solved.
void SolveChosenTables(int32_t table, const std::string& firstText, const std::string& lastText);
