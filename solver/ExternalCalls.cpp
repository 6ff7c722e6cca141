// Tokens 255 and 254: the external functions and procedures of user
// libraries. A procedure keeps its last inputs, string and outputs, so the n
// equations of one CALL statement cost one call of the routine per distinct
// input set.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/StringValues.h"
#include "language/ExternalRoutines.h"
#include "solver/EvalFrame.h"
#include "solver/EvaluatorSeams.h"
#include "solver/ExternalInvoke.h"
#include "solver/FunctionErrors.h"

namespace {

constexpr int32_t kMsgExternalNotFound = 382;
constexpr int32_t kMsgExternalStatus = 324;
constexpr long double kUnsetOutput = -999;

template <typename Rec>
Rec* RoutineNumbered(const std::vector<std::unique_ptr<Rec>>& list, int32_t number) {
  if (number >= 1 && static_cast<size_t>(number) <= list.size() && list[number - 1]->Index == number)
    return list[number - 1].get();
  for (const auto& routine : list)
    if (routine->Index == number) return routine.get();
  RaiseFunctionError(kMsgExternalNotFound, "#" + std::to_string(number));
  return nullptr;
}

std::string StringArgument(int32_t index) { return index > 0 ? GetStringConst(index) : std::string(); }

// A message the routine left in its string: anything but the text it got.
void TakeMessage(const std::string& returned, const std::string& argument) {
  if (returned.empty() || returned == argument) return;
  ErrCode = kMsgComposedText;
  MessageText = returned;
}

// Nodes of one list, linked in order.
void LinkNodes(std::vector<ZolNode>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
}

void EvalExternalFunction(EvalFrame& f) {
  if (!f.Need(1)) return;
  const int32_t count = RoundToInt(f.operand[f.top]);
  if (count < 1 || !f.Need(count + 2)) {
    ErrCode = kMsgEvalSyntaxError;
    return;
  }
  const int32_t base = f.top - count - 1;
  const ExternalFuncRec* routine = RoutineNumbered(ExternalRoutines.ExternalFuncList, RoundToInt(f.operand[base]));
  if (!routine) return;
  const std::string argument = StringArgument(RoundToInt(f.operand[base + 1]));

  // A function's arguments are made afresh for every call; the buffer is
  // reused since a routine cannot call back into the evaluator.
  static std::vector<ZolNode> nodes;
  nodes.resize(static_cast<size_t>(count - 1));
  for (int32_t i = 0; i < count - 1; ++i) nodes[i].value = f.operand[base + 2 + i];
  LinkNodes(nodes);
  unsigned char s[kExternalStringSize];
  PutExternalString(s, argument);
  long double value = InvokeExternalFunction(*routine, s, kExternalCalculate, nodes.empty() ? nullptr : nodes.data());
  const std::string returned = ExternalStringText(s);
  TakeMessage(returned, argument);
  if (ErrCode == kMsgComposedText) value = 0;
  f.Replace(count + 2, value);
}

// The outputs of the last call serve while the string and the inputs, as
// the convention passes them (the array convention as 64-bit reals), stay the
// same.
bool LastCallServes(const ExternalProcRec& routine, const Extended* inputs, int32_t nin, int32_t nout,
                    int32_t stringIndex) {
  const bool arrays = routine.FortranStyle != 0;
  return routine.CachedStringIndex == stringIndex && routine.CachedOutputs.size() == static_cast<size_t>(nout) &&
         routine.CachedInputs.size() == static_cast<size_t>(nin) &&
         std::equal(inputs, inputs + nin, routine.CachedInputs.begin(), [arrays](Extended given, Extended kept) {
           return (arrays ? static_cast<Extended>(static_cast<double>(given)) : given) == kept;
         });
}

// The node-list convention.
void CallNodeProcedure(ExternalProcRec& routine, const Extended* inputs, int32_t nin, int32_t nout,
                       int32_t stringIndex) {
  std::vector<ZolNode> in(static_cast<size_t>(nin)), out(static_cast<size_t>(nout));
  for (int32_t i = 0; i < nin; ++i) in[i].value = inputs[i];
  for (ZolNode& node : out) node.value = kUnsetOutput;
  LinkNodes(in);
  LinkNodes(out);
  const std::string argument = StringArgument(stringIndex);
  unsigned char s[kExternalStringSize];
  PutExternalString(s, argument);
  InvokeNodeProcedure(routine, s, kExternalCalculate, in.empty() ? nullptr : in.data(),
                      out.empty() ? nullptr : out.data());
  routine.CachedOutputs.resize(out.size());
  for (size_t i = 0; i < out.size(); ++i) routine.CachedOutputs[i] = out[i].value;
  routine.CachedInputs.assign(inputs, inputs + nin);
  routine.CachedStringIndex = stringIndex;
  TakeMessage(ExternalStringText(s), argument);
  // An error discards the kept inputs: the next call runs the routine again.
  if (ErrCode == kMsgComposedText) routine.CachedInputs.clear();
}

// The array convention: 64-bit inputs and outputs, a status and a
// zero-terminated string.
void CallArrayProcedure(ExternalProcRec& routine, const Extended* inputs, int32_t nin, int32_t nout,
                        int32_t stringIndex) {
  const size_t room = static_cast<size_t>(std::max({nin, nout, int32_t{ZOL_MIN_ARRAY}}));
  std::vector<double> in(room, 0.0), out(room, static_cast<double>(kUnsetOutput));
  for (int32_t i = 0; i < nin; ++i) in[i] = static_cast<double>(inputs[i]);
  if (routine.Builtin == BuiltinProcedure::None && !routine.FortranEntry) {
    RaiseFunctionError(kMsgExternalNotFound, routine.Name);
    return;
  }
  const std::string argument = StringArgument(stringIndex);
  char s[kExternalStringSize] = {};
  std::memcpy(s, argument.data(), std::min<size_t>(argument.size(), ZOL_STRING_CAPACITY));
  int32_t status = 0, inCount = nin, outCount = nout;
  InvokeArrayProcedure(routine, s, &status, &inCount, in.data(), &outCount, out.data());
  s[ZOL_STRING_CAPACITY] = 0;
  routine.CachedOutputs.assign(out.begin(), out.begin() + nout);
  routine.CachedInputs.assign(in.begin(), in.begin() + nin);
  routine.CachedStringIndex = stringIndex;
  if (status == 0) return;
  const std::string returned = s;
  if (returned.empty() || returned == argument) {
    ErrCode = kMsgExternalStatus;
    ErrParam[1] = std::to_string(status);
    ErrParam[2] = routine.Name;
  } else {
    ErrCode = kMsgComposedText;
    MessageText = returned;
  }
  std::fill(routine.CachedInputs.begin(), routine.CachedInputs.end(), std::numeric_limits<Extended>::infinity());
}

void EvalExternalProcedure(EvalFrame& f) {
  if (!f.Need(4)) return;
  const int32_t k = RoundToInt(f.operand[f.top]);
  const int32_t number = RoundToInt(f.operand[f.top - 1]);
  const int32_t nout = RoundToInt(f.operand[f.top - 2]);
  const int32_t count = RoundToInt(f.operand[f.top - 3]);
  if (count < 1 || nout < 1 || k < 1 || k > nout || !f.Need(count + 4)) {
    ErrCode = kMsgEvalSyntaxError;
    return;
  }
  ExternalProcRec* routine = RoutineNumbered(ExternalRoutines.ExternalProcList, number);
  if (!routine) return;
  const int32_t base = f.top - 3 - count;
  const int32_t stringIndex = RoundToInt(f.operand[base]);
  const Extended* inputs = &f.operand[base + 1];
  const int32_t nin = count - 1;
  if (!LastCallServes(*routine, inputs, nin, nout, stringIndex)) {
    if (routine->FortranStyle) CallArrayProcedure(*routine, inputs, nin, nout, stringIndex);
    else CallNodeProcedure(*routine, inputs, nin, nout, stringIndex);
  }
  // A failed call still answers with the outputs it left (-999 mostly).
  if (routine->CachedOutputs.size() < static_cast<size_t>(k)) return;
  f.Replace(count + 4, routine->CachedOutputs[k - 1]);
}

}  // namespace

void EvalExternalRoutine(int32_t token, EvalFrame& f) {
  if (token == 255) EvalExternalFunction(f);
  else EvalExternalProcedure(f);
}
