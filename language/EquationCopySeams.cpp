// The copies of substance and integral objects for a copied equation. Until
// property functions and INTEGRAL calls compile, no node holds such objects
// and there is nothing to copy.
#include "language/EquationCopy.h"

void CopySubstanceObjects(EquationNode&, const EquationNode&) {}
void CopyIntegralObjects(EquationNode&, const EquationNode&, const ProblemRec&) {}
