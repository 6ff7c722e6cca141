// Deep copies of compiled equations, for the module copies that a CALL at
// main level makes in the calling problem.
#pragma once

struct EquationNode;
struct ProblemRec;

// Gives Copy its own compiled data taken from Original: the constant table,
// the string list and the code, the argument lists of built-in and routine
// calls, new substance objects and new integral objects (their integration
// variables moved to the instances of Module's variables). Copy's own
// compiled data is discarded first.
void CopyEquationData(EquationNode& copy, const EquationNode& original, const ProblemRec& module);

// The owners of the substance objects and the integral objects re-create
// them for a copied node (chained in the same order).
void CopySubstanceObjects(EquationNode& copy, const EquationNode& original);
void CopyIntegralObjects(EquationNode& copy, const EquationNode& original, const ProblemRec& module);
