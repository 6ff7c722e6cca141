// Rules that the Solution and Residuals windows and the solution text share:
// which modules are listed, which variables are left to the Arrays window,
// and how module instances are named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

struct ProblemRec;
struct VariableRec;

// A module is listed while a CALL uses it (InUse); it was compiled through
// its END, or its END found the counts wrong; its calls were copied into the
// calling problem.
bool ModuleCalled(const ProblemRec& problem);
bool ModuleCompiled(const ProblemRec& problem);
bool ModuleHasError(const ProblemRec& problem);
bool ModuleInline(const ProblemRec& problem);

// Complex mode: the preference, or the main program compiled with $COMPLEX.
bool ResultsComplexMode();

// An array element that the Arrays window shows instead (by preference,
// except while uncertainties are shown).
bool LeftToArraysWindow(const VariableRec& variable, bool uncertaintyMode);

// Module and call number of an instance name "@" module "\" call "." name;
// false for any other name.
bool SplitInstanceName(std::string_view name, int32_t& module, int32_t& call);

// The text of a string value; a value that names no entry shows "??" without
// raising an error, since a window paint must leave ErrCode alone.
std::string ShownStringValue(Extended value);
