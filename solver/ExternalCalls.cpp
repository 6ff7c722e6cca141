// Stands in for the routines of user libraries until their loader fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

void EvalExternalRoutine(int32_t, EvalFrame&) { RaiseFunctionError(kMsgEvalSyntaxError); }
