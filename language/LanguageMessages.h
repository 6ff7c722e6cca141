// The message numbers that the equation compiler raises; the texts are in the
// message table.
#pragma once

#include <cstdint>

// Unmatched parentheses in an equation or an argument list.
constexpr int32_t kMsgUnmatchedParens = 1;
// A number that cannot be read (%%1 the number text).
constexpr int32_t kMsgBadNumber = 2;
// A syntax error: a misplaced operator, an equation ending in an operator.
constexpr int32_t kMsgSyntaxError = 3;
// Division by zero in a subscript or limit expression.
constexpr int32_t kMsgIndexDivisionByZero = 4;
// A blank between two names or numbers; two decimal separators in a number.
constexpr int32_t kMsgMissingOperator = 9;
// No equal sign at the top level of an equation.
constexpr int32_t kMsgNoEqualSign = 12;
// More than one equal sign at the top level of an equation.
constexpr int32_t kMsgTwoEqualSigns = 13;
// A subscript that holds anything but numbers, + - * / and known variables.
constexpr int32_t kMsgBadSubscript = 14;
// An operand that cannot start a name or a number.
constexpr int32_t kMsgIllegalName = 16;
// A variable name longer than 30 characters.
constexpr int32_t kMsgNameTooLong = 18;
// An equation too long to be compiled within 255 characters.
constexpr int32_t kMsgLineTooLong = 42;
// More variables than a problem can hold (%%1 the limit).
constexpr int32_t kMsgTooManyVariables = 70;
// Unmatched square brackets.
constexpr int32_t kMsgUnmatchedBrackets = 76;
// A ':' inside an equation.
constexpr int32_t kMsgColonReserved = 85;
// An unterminated string inside an argument list.
constexpr int32_t kMsgMissingQuote = 162;
// A DUPLICATE, SUM or PRODUCT limit that does not evaluate (%%1 the command).
constexpr int32_t kMsgBadLimit = 227;
// An IF statement outside a FUNCTION or PROCEDURE.
constexpr int32_t kMsgIfOutsideRoutine = 244;
// A string where a number must stand, or a string literal out of place.
constexpr int32_t kMsgIllegalStringOperation = 245;
// A string variable assigned something that is not a string.
constexpr int32_t kMsgIllegalStringAssignment = 246;
// A local of a routine named like the routine, or a module variable named like the module.
constexpr int32_t kMsgNameOfRoutine = 253;
// A built-in function called with the wrong number of arguments (%%1 name, %%2 count).
constexpr int32_t kMsgArgumentCount = 312;
// Unmatched quote marks (%%1 "in " and the equation).
constexpr int32_t kMsgUnmatchedQuote = 343;
// An illegal character inside a number (%%1 the character, %%2 the number).
constexpr int32_t kMsgIllegalNumberChar = 376;
// A name followed by '(' that is no function (%%1 "Function " and the name).
constexpr int32_t kMsgNotDefined = 378;
// A subscript that holds a routine local without a value at compile time;
// never shown: the element is then chosen at run time.
constexpr int32_t kMsgLocalSubscript = 481;
