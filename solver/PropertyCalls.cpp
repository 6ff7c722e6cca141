// The property functions at run time: each call finds its substance object on
// the equation, takes its arguments off the stack and asks the object.
#include <algorithm>
#include <cmath>

#include "foundation/FloatFaults.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "substances/PropertyFunctions.h"
#include "foundation/UnitConversion.h"
#include "solver/EvalFrame.h"
#include "solver/EvaluatorSeams.h"
#include "solver/PropertyOperation.h"
#include "language/StringArguments.h"
#include "substances/SubstanceObj.h"

namespace {

// Returned with the error when no object serves the token.
constexpr Extended kNoObjectValue = -999;

// The object of the call: normally the one at the cursor; after nested calls
// the first of the equation with the token.
TSubstanceObj* FindSubstanceObject(EvalFrame& f, int32_t token) {
  if (f.nextSubstance && f.nextSubstance->Token == token) return f.nextSubstance;
  for (TSubstanceObj* obj = f.equation.Substances; obj; obj = obj->Next)
    if (obj->Token == token) return obj;
  return nullptr;
}

}  // namespace

Extended CallPropertyOperation(TSubstanceObj& obj, int32_t token, int32_t subCode, const TPropArgs& args) {
  switch (token) {
    case 209: return obj.Temperature(args);
    case 210: return obj.Pressure(args);
    case 211: return obj.Enthalpy(args);
    case 212: return obj.IntEnergy(args);
    case 213: return obj.Entropy(args);
    case 214: return obj.Volume(args);
    case 215: return obj.Quality(args);
    case 219: return obj.WetBulb(args);
    case 220: return obj.DewPoint(args);
    case 221: return obj.HumRat(args);
    case 222: return obj.RelHum(args);
    case kTokenDensity: {
      const Extended v = obj.Volume(args);
      // A failed Volume has its own message; 1/v would only add a fault.
      return ErrCode > 0 ? v : 1.0L / v;
    }
    case kTokenTransportGroup:
      switch (subCode) {
        case 1: return obj.SpecHeat(args);
        case 2: return obj.Viscosity(args);
        case 3: return obj.Conductivity(args);
        case 4: return obj.Prandtl(args);
        case 5: return obj.IsentropicIndex(args);
        case 6: return obj.SurfaceTension(args);
        case 7: return obj.VolExpCoef(args);
        default: break;
      }
      break;
    case kTokenConstantGroup:
      switch (subCode) {
        case 1: return obj.MolarMass();
        case 2: return obj.T_crit();
        case 3: return obj.P_crit();
        case 4: return obj.v_crit();
        case 5: return obj.IsIdealGas();
        default: break;
      }
      break;
    default: break;
  }
  ErrCode = kMsgEvalSyntaxError;
  return 0;
}

void EvalPropertyCall(int32_t token, EvalFrame& f) {
  TSubstanceObj* const entry = f.nextSubstance;
  TSubstanceObj* obj = FindSubstanceObject(f, token);
  if (!obj) {
    ErrCode = kMsgNestedPropertyCall;
    if (f.top > 0) f.operand[f.top] = kNoObjectValue;
    return;
  }
  const bool entryUsed = obj == entry;

  TPropArgs args{};
  int32_t subCode = 0;
  int32_t consumed = 0;
  if (token == kTokenConstantGroup) {
    if (!f.Need(2)) return;
    const int32_t selector = RoundToInt(f.operand[f.top]);
    // A constant is answered by a fresh object of the named substance each time.
    if (selector > 0) AllocatePropertyFunction(selector, f.equation, obj);
    if (ErrCode > 0) return;
    subCode = RoundToInt(f.operand[f.top - 1]);
    consumed = 2;
  } else {
    Calc.TrigFunctionsUsed = true;
    if (!f.Need(1)) return;
    const int32_t selector = RoundToInt(f.operand[f.top]);
    // The substance a string variable names replaces the object when it changes.
    if (selector != obj->NameIndex) AllocatePropertyFunction(selector, f.equation, obj);
    if (ErrCode > 0) return;
    const int32_t argCount = std::clamp(obj->ArgCount, 0, 3);
    const int32_t below = token == kTokenTransportGroup ? 1 : 0;
    if (!f.Need(1 + argCount + below)) return;
    for (int32_t i = 0; i < argCount; ++i) args[i] = f.operand[f.top - argCount + i];
    if (below) subCode = RoundToInt(f.operand[f.top - argCount - 1]);
    consumed = 1 + argCount + below;
    ConvertUnitsOn = true;
  }
  // The solvers judge what the values leave open by the digits they were
  // typed with.
  TypedArgumentRec typed[3];
  int32_t typedCount = 0;
  if (token != kTokenConstantGroup) {
    typedCount = std::clamp(obj->ArgCount, 0, 3);
    for (int32_t i = 0; i < typedCount; ++i) {
      const int32_t k = f.top - typedCount + i;
      typed[i] = {args[i], f.DigitsOfEntry(k)};
    }
  }
  const TypedArgumentsScope typedScope(typed, typedCount);
  // A property routine reports its failures itself. Faults raised inside one
  // that answered with a number (an iteration passing through an overflow)
  // or with its own message are not the equation's; only a routine that
  // returns an infinity or NaN without a message leaves its fault standing.
  const int32_t earlierFaults = SetFloatFaultsAside();
  const Extended value = CallPropertyOperation(*obj, token, subCode, args);
  RestoreFloatFaults(earlierFaults, ErrCode <= 0 && !std::isfinite(value));
  // The cursor moves past the object the call began at (its replacement, when
  // it was replaced, keeps its place and its link).
  f.nextSubstance = entryUsed ? obj->Next : entry ? entry->Next : obj->Next;
  if (ErrCode > 0) return;
  f.Replace(consumed, value);
}
