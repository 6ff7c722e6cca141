// Named constants at run time: the value of the current unit system.
#include "foundation/MessageIds.h"
#include "language/NamedConstants.h"
#include "foundation/UnitSettings.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"

Extended NamedConstantValue(int32_t c) {
  if (c < 0 || c >= NamedConstantCount()) {
    RaiseFunctionError(kMsgEvalSyntaxError);
    return 0;
  }
  const ConstantRec& rec = ConstantList[static_cast<size_t>(c)];
  return UnitSettings.UnitSystem == kUnitSystemSI ? rec.SIValue : rec.EngValue;
}
