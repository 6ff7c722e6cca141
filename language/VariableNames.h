// Checking variable names and evaluating the subscripts and limit
// expressions written inside them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a subscript scan found.
struct SubscriptScanRec {
  bool holdsName = false;           // an index holds a name
  bool stoppedAtSeparator = false;  // an error stopped the scan at an argument separator
};

// Whether C is a byte that no variable's name holds, however the name was
// made: a control character, DEL, or one of the compiler's marker bytes (the
// unary minus and the end mark, and the range mark, which an argument list
// would read back as ".."). Readers of stored names refuse a name with one.
bool IsStrayNameByte(char c);

// The index of the first byte of Name that no variable's name holds;
// std::string::npos when there is none.
size_t FirstStrayNameByte(std::string_view name);

// ErrCode 0 when Name is a legal variable name: a letter or '@' first, no
// operator, brace or double quote after it, at most 30 characters. The
// subscripts are evaluated in place, so X[i+1] becomes X[3] when i is 2.
void CheckVariableName(std::string& name);

// Whether Name, written into an equation, is read by the compiler as the
// variable of that very name wherever it stands: a letter first; no blank,
// control character or character that ends a name, opens a string or a
// comment, or is an operator of relations (< and >) or of strings (%); no
// marker byte; subscripts of whole numbers only; the rules of
// CheckVariableName; and not a word the compiler reads as something else:
// a named constant (a final #), PI, or the start of a statement of its own
// (END, CALL, and DUPLICATE, MODULE, FUNCTION, PROCEDURE and SUBPROGRAM
// with anything after them). ErrCode is left as it was.
bool IsVariableNameAsWritten(const std::string& name);

// Pos on a '[' of Text: checks each index up to the closing ']' and replaces
// an index that holds names or operators by its value. Pos ends on the ']'
// (or where an error stopped the scan).
void EvalSubscripts(std::string& text, int32_t& pos, SubscriptScanRec& scan);

// The value of an index: + - * / on whole numbers and known variables,
// products first, sums and differences folded from the right (10-2-3 is 11),
// rounded to an integer.
int32_t EvalIndexText(const std::string& text);

// The value of a DUPLICATE, SUM or PRODUCT limit (integer arithmetic, '/'
// truncating); -1 with error 227 naming CommandName when it does not evaluate.
int32_t EvalIndexExpression(const std::string& text, const std::string& commandName);

// Name stands at 1-based Pos of Text as a whole word between Delimiters.
bool IsWholeWordAt(const std::string& name, const std::string& text, int32_t pos,
                   const std::string& delimiters);
