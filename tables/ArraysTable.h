// The Arrays table: after a solve, the array variables of the main program
// side by side, one column per array and one row per index.
#pragma once

#include <string>

// Builds the Arrays window anew from the array variables of the main
// program, keeping the order, formats and colours the user gave the columns
// of the previous one; no array variable, no window. With Show and the
// preference to use the Arrays window, the window comes to the front (and a
// macro being recorded gets its SaveArrays line).
void FillArraysTable(bool show);

// Marks the array elements of the main program as the Arrays table's, as
// building it does, and leaves the table as it stands: the solution a
// document brought, with the table it saved, shows as the solve left it.
void NoteArrayElements();

// X[3] -> X[i], Z[2,5] -> Z[i,5]: the Arrays column of an element name.
std::string ArraysColumnName(const std::string& elementName);

struct TableColumn;
struct VariableRec;
// Whether Var is an array element of the current problem that the Arrays
// column Column shows.
bool ShownInArraysColumn(const VariableRec& var, const TableColumn& column);
