// Stands in for the property functions until the substance library fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

void EvalPropertyCall(int32_t, EvalFrame&) { RaiseFunctionError(kMsgEvalSyntaxError); }
