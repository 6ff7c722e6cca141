// Stands in for INTEGRAL and INTEGRALVALUE until the integration fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

void EvalIntegralFunction(int32_t, EvalFrame&) { RaiseFunctionError(kMsgEvalSyntaxError); }
