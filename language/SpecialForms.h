// The special forms of built-in calls (the steps that CallResolvers.h
// declares) and what their files share.
#pragma once

#include <cstdint>
#include <string>

#include "language/BuiltinFunctions.h"
#include "language/Identifiers.h"

// Replaces every whole-word occurrence of Word (letter case ignored,
// delimited by DelimiterChars) in Text by Replacement.
void ReplaceWholeWords(std::string& text, const std::string& word, const std::string& replacement);
// Inserts the argument separator and the argument count before the call's ')'.
void AppendCountArgument(std::string& text, ArgumentLayout& layout);

// LookupForms.cpp: LOOKUP, LOOKUP$, LOOKUPCOL, LOOKUPROW, LOOKUP$ROW.
void CompileLookupForm(const BuiltinFunctionRec& entry, std::string& text, const IdentifierRec& id,
                       ArgumentLayout& layout);
// LookupForms.cpp: INTERPOLATE, INTERPOLATE1..3, DIFFERENTIATE.
void CompileInterpolateForm(std::string& text, const IdentifierRec& id, ArgumentLayout& layout);
// LookupForms.cpp: TABLEVALUE.
void CompileTableValueForm(std::string& text, const IdentifierRec& id, ArgumentLayout& layout);

// IntegralForm.cpp: INTEGRAL; Entry becomes the entry whose sub-code is the argument count.
void CompileIntegralForm(const BuiltinFunctionRec*& entry, std::string& text, const IdentifierRec& id,
                         ArgumentLayout& layout);

// A string constant k given to a unit conversion is written 20000 + k.
constexpr int32_t kUnitsLiteralCode = 20000;

// UnitForms.cpp: CONVERT with its factor folded, CONVERTTEMP's scales and
// UNITSYSTEM's word as numbers.
void CompileConvertForm(std::string& text, const IdentifierRec& id, const ArgumentLayout& layout);
void CompileConvertTempForm(std::string& text, const IdentifierRec& id, const ArgumentLayout& layout);
void CompileUnitSystemForm(std::string& text, const IdentifierRec& id);

// ResolveColumnArgument: the column text of a lookup or interpolation call
// against table number Table (as compiled): '#k' for a column found by name
// or given by number, a string variable as written, any other text quoted.
// IsName tells that the result is a column text (the name flag).
std::string ResolveColumnArgument(const std::string& text, int32_t table, bool interpolateMode,
                                  bool& isName);
