// The units check of property calls and table functions: inputs in the units
// the unit system expects, results in the units of the property or of the
// table column they read.
#pragma once

#include <cstdint>
#include <vector>

struct EquationNode;
struct UnitsStackEntry;
class TSubstanceObj;

// Which property object of the equation the next property call takes.
struct PropertyCursor {
  TSubstanceObj* next = nullptr;
};

// Tokens 209 to 223: the call's entries (group, inputs, substance) become the
// result entry.
void CheckPropertyFunction(int32_t token, std::vector<UnitsStackEntry>& stack, PropertyCursor& cursor,
                           const EquationNode& equation);
// Tokens 241, 244, 245, 246 and 252.
void CheckTableFunction(int32_t token, std::vector<UnitsStackEntry>& stack);
