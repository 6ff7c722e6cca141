// The string arguments of property calls: the object a call takes when a
// string variable names another substance at run time, and the compile-time
// value of string arguments (substance and lookup-table names).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "substances/SubstanceObj.h"

struct EquationNode;

// Replaces Obj, one object of Equation's list, by a new object of the
// substance named by string constant NameIndex, in place in the list. The new
// object keeps the call's Token, CheckOnly, ArgCount, ArgKind and Next; the
// old one is disposed of. Unknown name (or DEFER): 29 with the upper-case
// name; Obj not in the list: 353. On failure Obj and the list are unchanged.
void AllocatePropertyFunction(int32_t NameIndex, EquationNode& Equation, TSubstanceObj*& Obj);

// Whether Name is a string variable: "A$" or "A$[...]".
bool NamesStringVariable(const std::string& name);

// The compile-time value of a string argument. Resolved is Text and Index 0
// unless Text names a string variable ("A$" or "A$[...]") whose value is
// known: then Index is its string constant and Resolved that text ("?" for a
// routine's local whose value comes only at run time). Resolving marks the
// equation being compiled so that the next compile compiles it again.
void ResolveStringArgument(const std::string& Text, int32_t& Index, std::string& Resolved);

// The local variable Name of the routine being compiled: its 1-based position
// (0 when absent) with its Number and Value. A subscripted local without a
// value sets ErrCode 481.
int32_t FindRoutineVariable(const std::string& Name, int32_t& Number, Extended& Value);

// Marks an equation text as depending on values known at compile time.
void AddTildePrefix(std::string& Text);
