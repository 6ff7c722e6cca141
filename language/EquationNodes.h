// Creating the node of one equation or routine statement, linking it into
// the list being compiled, and taking over the unchanged nodes of the
// previous compile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "language/ProblemData.h"

// The last node compiled under DetachedCompile; its caller takes it from here.
inline std::unique_ptr<EquationNode> DetachedEquation;

// Puts a node into CurrentEquation, appends it to the list of CurrentProblem
// (or of the routine being compiled) and sets its position fields. The node
// is the old node of the same Text when PendingEquations holds one; the
// result is true then.
bool NewEquationNode(const std::string& text, int32_t lineNo);

// Takes the first node of PendingEquations whose Text equals Text out of
// that list, with its variables marked used again in the order its code
// references them; nullptr when there is none.
std::unique_ptr<EquationNode> TakeOverOldEquation(const std::string& text);
