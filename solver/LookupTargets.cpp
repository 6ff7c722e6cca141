// Stands in for the LOOKUP cells as targets of routine assignments until the
// lookup tables fill it.
#include "foundation/MessageIds.h"
#include "solver/RoutineCalls.h"

void AssignLookupCell(EquationNode&, Extended) { ErrCode = kMsgEvalSyntaxError; }
