// The handlers that the compile driver offers a line to before the
// statement compiler (directives, routine and module headers, $COMMON, the
// IF-block rewriting, the DUPLICATE collector, CALL and the routine
// statement forms), with the per-compile state they keep. Each answers
// whether it took the line; until a handler is built it takes nothing, and
// the line reaches the statement compiler as an equation, which reports what
// it cannot read.
#pragma once

#include <cstdint>
#include <string>

struct EquationNode;

bool ProcessDirective(std::string& text);
bool CompileProcedureHeader(std::string& text);
bool CompileFunctionHeader(std::string& text);
bool CompileModuleHeader(std::string& text);
bool CompileCommon(std::string& text);
bool RewriteIfBlock(std::string& text);
bool CollectDuplicate(std::string& text);
// A CALL statement (Text trimmed, beginning "CALL ").
bool CompileCallStatement(std::string& text);
// REPEAT, UNTIL, a label prefix or an IF inside a FUNCTION or PROCEDURE.
bool CompileRoutineStatement(std::string& text, int32_t lineNo);

// A DUPLICATE is still open at the end of the text.
bool DuplicateOpen();
// Forgets the DUPLICATE anchors, the IF and REPEAT state of the statement
// compiler and the special forms' character set at the start of a compile.
void ResetStatementState();
// Frees the records of the DUPLICATEs of the last compile.
void FreeDuplicateRecords();
// Resolves the GOTO targets of routine Routine (1-based); 90, 92, 218 or 341.
void ResolveRoutineLabels(int32_t routine);

// Marks the integration variable of every INTEGRAL call of a taken-over node used.
void MarkIntegralVariablesUsed(EquationNode& node);
// The units of named constant C (0-based) in the current unit system; false
// when there is no such constant.
bool NamedConstantUnits(int32_t c, std::string& units);

// The output orders of $SAVELOOKUP, $EXPORT and $INTEGRALTABLE: forgotten at
// the start of a compile, carried out by the solve driver.
void ClearSaveLookupOrders();
void ClearExportOrders();
bool ExportOrdersPending();
void DoSaveLookup();
void DoExport(int32_t run);
