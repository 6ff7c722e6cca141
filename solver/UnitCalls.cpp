// Stands in for the named constants and the units conversion factors until
// the units subsystem fills it.
#include "foundation/MessageIds.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

Extended NamedConstantValue(int32_t) {
  RaiseFunctionError(kMsgEvalSyntaxError);
  return 0;
}

void ConvertFactor(std::string_view, std::string_view, std::string& factorText) {
  factorText.clear();
  RaiseFunctionError(kMsgEvalSyntaxError);
}
