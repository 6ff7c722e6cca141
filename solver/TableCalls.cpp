// Stands in for the table functions until the tables subsystem fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

void EvalTableFunction(int32_t, EvalFrame&) { RaiseFunctionError(kMsgEvalSyntaxError); }

Extended ParametricTableName() { return 0; }
