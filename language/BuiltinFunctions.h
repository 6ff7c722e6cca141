// The built-in functions of the equation language.
#pragma once

// Builds the look-up structures of the built-in function table.
void BuildFunctionList();
