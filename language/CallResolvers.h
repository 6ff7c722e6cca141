// The resolvers of the identifier stage that belong to later parts of the
// language: external routines, property functions, MODULEs used as
// functions, user FUNCTIONs and named constants, and the special forms of
// built-in calls. Each answers whether it took the name; until a resolver is
// built it takes nothing, and the name falls to the next one.
#pragma once

#include <cstdint>
#include <string>

#include "language/BuiltinFunctions.h"
#include "language/Identifiers.h"

// Calling convention of a resolver: Text is the equation, Id the name; a
// resolver that takes the name leaves Pos on the character the translator
// must read before the next one, and reports failure through ErrCode.
bool CompileExternalCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);
bool CompilePropertyCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);
bool CompileModuleFunction(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);
bool CompileFunctionCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);
bool CompileNamedConstant(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);

// The built-in calls whose arguments need a form of their own: the first
// step runs after the argument count, the second by token before the
// general rewrite.
bool HasSpecialFirstStep(const BuiltinFunctionRec& entry);
bool HasSpecialSecondStep(const BuiltinFunctionRec& entry);
// Runs a step (SpecialForms.cpp); false while that form is not built, and
// the call is then not taken. A step may replace Entry by the entry whose
// token and sub-code the general rewrite is to write.
bool CompileSpecialFirstStep(const BuiltinFunctionRec*& entry, std::string& text, IdentifierRec& id,
                             ArgumentLayout& layout, size_t maxLen);
bool CompileSpecialSecondStep(const BuiltinFunctionRec*& entry, std::string& text,
                              IdentifierRec& id, ArgumentLayout& layout, size_t maxLen);
