// The translator: normalised equation text to postfix code.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Texts of an expanded SUM or PRODUCT, read one after the other where the
// continuation marker stands; freed at the start of each compile.
inline std::deque<std::string> ExpansionTexts;

void FreeExpansionTexts();

// Translates Text ("(" left ")=(" right ")" and the end marker) into the code
// of the node in CurrentEquation. Text is rewritten in place (names become
// tokens) and never grows past MaxLen. ErrCode > 0 rejects the equation.
void CompileExpression(std::string& text, size_t maxLen);

// Operand routines of the translator: Pos is the operand's first character
// on entry and its last on return.
void CompileNumber(const std::string& text, int32_t& pos);
void CompileStringLiteral(const std::string& text, int32_t& pos);

// Closes the innermost open user-FUNCTION call: its list goes to the node and
// token 208 is emitted; error 229 when no call is open.
void AttachPendingCall();
