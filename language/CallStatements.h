// CALL statements: a PROCEDURE of the text, a MODULE (copied into the
// calling problem at main level, called through the evaluator elsewhere),
// an external procedure of a user library, and CALL ERROR / CALL WARNING
// inside routines. Each output of a call becomes one generated equation.
#pragma once

#include <cstdint>
#include <string>

// A CALL statement (Text trimmed, beginning "CALL "); always takes the line,
// errors through ErrCode (15 when no callee has the name).
bool CompileCallStatement(std::string& text);

// The callee forms, each given the call without "CALL " and without blanks
// ("name(inputs : outputs)"); true when the name is theirs.
bool CompileProcedureCall(const std::string& call);
bool CompileModuleCall(const std::string& call);
bool CompileNestedModuleCall(const std::string& call);
// The external procedures of user libraries; their own file fills it.
bool CompileExternalProcedureCall(const std::string& call);

// Compiles one equation generated from a CALL with the argument rules of
// calls (ranges expanded, a string output accepted, '@' names when
// InstanceNames) and marks it as generated. Returns the node, or nullptr
// after an error or when no node was made.
struct EquationNode;
EquationNode* CompileCallEquation(std::string text, bool stringOutput, bool instanceNames);
