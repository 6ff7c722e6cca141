// The compile driver: the whole text of the Equations window, line by line,
// into the problem data, followed by the statistics or the solve.
#pragma once

#include <cstdint>
#include <string>

// Compiles the Equations window. With CompileOnly false and no error it
// solves; with CompileOnly and ShowStatistics it shows the statistics (in a
// silent run it leaves them in MessageText with ErrCode 100); with
// PrepareIntegralTable it sets up a pending $INTEGRALTABLE first. Result in
// ErrCode, CompiledOK and SolutionAvailable.
void CompileEquations(bool showStatistics, bool prepareIntegralTable);

// Compiles unless CompiledOK; never solves. With Presolve the equations of
// one unknown are solved after a compile (and the Parametric table's
// variables are marked used); without it the compile relaxes its checks.
void CompileIfNeeded(bool presolve);

// Compiles one line or the rest of one: splits off what follows the first
// statement separator, removes comments, and hands the statement to the
// line handlers and the statement compiler.
void CompileLine(std::string text);

// The 1-based position of the statement separator that ends the first
// statement of Line; 0 when the line holds one statement.
int32_t StatementSplitPosition(std::string& line);

// Turns the diagram's input fields into known values; their drop-down lists
// may add equations to DiagramInputEquations.
void ApplyDiagramInputs();

// Installed by the Parametric table: marks the variables of its columns
// used (before a presolve).
inline void (*MarkTableVariablesUsed)() = nullptr;
