// The order in which ZOL lists variables: by name, with the elements of an
// array in the order of their subscripts (X[9] before X[10]).
#pragma once

#include <string_view>

// Whether upper-case name A sorts before B. Names compare byte by byte, a
// name before its longer extensions (A before AB); two elements of the same
// array compare their subscripts as numbers, index by index (X[1,9] before
// X[2,1]), and only elements of arrays with different names compare those
// names alone.
bool CompareVariableNames(std::string_view a, std::string_view b);
