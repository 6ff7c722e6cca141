// The one entry through which every statement of the equations text is
// compiled: a CALL, a routine statement, or an equation.
#pragma once

#include <cstdint>
#include <string>

// The longest line of equations, comments aside, in characters: the one
// limit of every reader of equations (the Equations window, a document, a
// library, an included text file). A longer line is refused, never cut.
constexpr size_t kMaxEquationLine = 253;
// Room for a statement while the compiler works on it: the passes wrap both
// sides in brackets and add an end marker, argument codes and ARRAYELMT
// calls, so a line within the limit grows beyond it. A statement that
// outgrows this room is refused (message 42), never cut.
constexpr size_t kMaxStatementText = 4 * 256;

// Compiles one statement; StatementStart and StatementEnd are its offsets in
// the Equations window text, LineNo its line. Returns ErrCode.
int32_t CompileStatement(std::string& text, size_t maxLength, int32_t statementStart,
                         int32_t lineNo, int32_t statementEnd);

// In complex mode an equation of the main program that names neither part of
// a variable is compiled twice, the real and the imaginary part of its
// residual: Text (the statement as the compile received it) is compiled again
// for the imaginary part. An equation that names one part is that part's.
// The equations a CALL generated (part 2) are compiled once.
void CompileImaginaryPart(const std::string& text, int32_t statementStart, int32_t statementEnd);
