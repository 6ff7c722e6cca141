// The one entry through which every statement of the equations text is
// compiled: a CALL, a routine statement, or an equation.
#pragma once

#include <cstdint>
#include <string>

// Compiles one statement; StatementStart and StatementEnd are its offsets in
// the Equations window text, LineNo its line. Returns ErrCode.
int32_t CompileStatement(std::string& text, size_t maxLength, int32_t statementStart,
                         int32_t lineNo, int32_t statementEnd);
