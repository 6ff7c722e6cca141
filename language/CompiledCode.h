// Appending to the compiled code of the node in CurrentEquation, the argument
// lists that calls leave on the node, and small text helpers of the parser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "language/ProblemData.h"

// Raised when an argument list is missing where one must be.
constexpr int32_t kMsgStackError = 229;

// User-FUNCTION calls opened and not yet closed; the back is the innermost.
inline std::vector<std::unique_ptr<ArgumentList>> OpenCalls;

// Appends one token to the code of the node in CurrentEquation.
void EmitCode(int32_t token);
// Appends Value to the node's constants, with the significant digits it
// was typed with (0 for one the compiler makes), and emits -1.
void EmitConstant(Extended value, int32_t typedDigits = 0);
// Appends a string value to the node's string list and emits -5.
void EmitStringConst(int32_t index);

// Pushes a new list (name cut to 30 characters) onto Head.
ArgumentList* NewArgumentList(int32_t code, const std::string& name,
                              std::vector<std::unique_ptr<ArgumentList>>& head);
void AppendIndex(ArgumentList& list, int32_t value);
// Move a detached list to the end of the node's chain; a null list is error 229.
void AttachRoutineCall(std::unique_ptr<ArgumentList> list);
void AttachBuiltinCall(std::unique_ptr<ArgumentList> list);

// The text between a leading and a trailing quote, or the text itself.
std::string StripQuotes(const std::string& text);
// A '$' that ends the text or is followed by '[' or ArgSeparator: a string
// variable or a string array element.
bool IsStringName(const std::string& text);
// The 1-based position of the nearest delimiter before Pos; 0 when it is at
// position 1 or there is none. Pos <= 1 is error 3.
int32_t PrevDelimiter(const std::string& text, int32_t pos);
