// Creating the node of one equation or routine statement and linking it into
// the list being compiled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "language/ProblemData.h"

// The module whose equations are compiled; 0 for the main program.
inline int32_t CurrentModule = 0;
// Set once an equation of the main program has been compiled.
inline bool MainEquationsBegun = false;
// The last node compiled under DetachedCompile; its caller takes it from here.
inline std::unique_ptr<EquationNode> DetachedEquation;

// Allocates a node into CurrentEquation, appends it to the list of
// CurrentProblem (or of the routine being compiled) and sets its position
// fields. Returns true when an old node was taken over instead.
bool NewEquationNode(const std::string& text, int32_t lineNo);
