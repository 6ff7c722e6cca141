// Compiling one statement into an EquationNode, and the shortcuts applied
// after it: a variable set to a constant becomes known at once, a routine
// local assigned a constant gets its value, and units written in a comment
// on the line or carried by a named constant go to the left-hand variable.
#pragma once

#include <cstdint>
#include <string>

// Compiles Text (a statement of the main program, a MODULE or a routine; at
// most Capacity characters) into a new node of the current list, or takes
// over the old node of the same text. StartPos is its offset in the
// Equations window text, AsCondition marks the condition of a routine IF or
// REPEAT, LineNo its line. Returns ErrCode; CurrentEquation holds the node
// (none is made for an empty text). A failed node stays in the list.
int32_t CompileEquation(std::string& text, size_t capacity, int32_t startPos, bool asCondition,
                        int32_t lineNo);

// The shortcuts after the node in CurrentEquation was compiled or taken over.
void PostCompile();

// Routine statement forms (only while a routine is compiled).
// A GOTO statement: true when Text is "GOTO" and a digit label, compiled or
// refused (87).
bool CompileGoto(std::string& text);
// ":=" becomes '='; a plain '=' is 88 unless the preferences allow it.
void CheckAssignment(std::string& text);
// A leading label "n:" goes to the node (86 out of range), and the left side
// must be a variable name (33).
void SplitLabel(std::string& text, bool asCondition);
