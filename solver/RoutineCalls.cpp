// Stands in for the calls of user FUNCTIONs, PROCEDUREs and MODULEs until
// their run-time part fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

void EvalRoutineCall(int32_t, EvalFrame&) { RaiseFunctionError(kMsgEvalSyntaxError); }
