// Renaming a variable or an array throughout the equations text: the tests a
// new name must pass and the replacement in one problem's part of the text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct ProblemRec;

// Installed by the diagram window: rewrites its drop-down lists' "//"
// statements, replacing Old by New. Nothing to do until it is installed.
inline std::function<void(const std::string& oldText, const std::string& newText)> RenameInDropDownLists;

// False when Name (upper-cased, at most 30 characters) is already the name
// of a variable of Problem. Every variable counts, listed or not: a hidden
// string variable or a module-call instance would otherwise end up sharing
// its name with the renamed one.
bool IsNameUnused(const ProblemRec& problem, const std::string& name);

// Whether the equations can hold Name as a variable's name: the compiler's
// own rule (IsVariableNameAsWritten), so that a rename never writes a name
// that turns the equations into errors or into something else.
bool IsLegalVariableName(const std::string& name);

// Some comment of the last compile, moved by Shift, holds the whole range
// Start .. Start + Length - 1.
bool IsInComment(int32_t shift, int32_t start, int32_t length);

// Neither the character before Position nor the one after the Length
// characters from it is "_".
bool HasNoUnderscoreNeighbour(int32_t position, int32_t length, const std::string& text);

// Replaces every occurrence of Old (any letter case) by New in Problem's
// part of the equations text, leaving comments and names that continue with
// "_" alone. With WholeWord an occurrence must stand as a name of its own.
// Problem's text end, the later problems' ranges and the comment records
// follow the change in length.
void ReplaceInEquations(ProblemRec& problem, const std::string& oldText, const std::string& newText, bool wholeWord);
