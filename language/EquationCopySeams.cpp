// The copies of integral objects for a copied equation. Until INTEGRAL calls
// compile, no node holds such objects and there is nothing to copy.
#include "language/EquationCopy.h"

void CopyIntegralObjects(EquationNode&, const EquationNode&, const ProblemRec&) {}
