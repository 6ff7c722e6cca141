#include "language/StringArguments.h"

#include <cmath>

#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

void AllocatePropertyFunction(int32_t NameIndex, EquationNode& Equation, TSubstanceObj*& Obj) {
  std::string name = UpperCaseText(GetStringConst(NameIndex));
  const int32_t found = FindSubstanceCode(name);
  TSubstanceObj* replacement = nullptr;
  if (found > 0) AllocateSubstance(found, replacement);
  if (replacement == nullptr) {
    ErrCode = kMsgUnknownSubstance;
    ErrParam[1] = name;
    return;
  }
  replacement->NameIndex = NameIndex;
  CopyPropertyCall(*replacement, *Obj);
  replacement->Next = Obj->Next;
  replacement->SubstanceCode = found;

  TSubstanceObj** link = &Equation.Substances;
  while (*link != nullptr && *link != Obj) link = &(*link)->Next;
  if (*link == nullptr) {
    DisposeSubstance(replacement);
    ErrCode = kMsgAllocationFailed;
    return;
  }
  *link = replacement;
  // The old object may own memory (a file gas's data record), so it goes
  // through its Done like any disposed object.
  DisposeSubstance(Obj);
  Obj = replacement;
}

bool NamesStringVariable(const std::string& name) {
  if (name.empty()) return false;
  return name.back() == '$' || (name.back() == ']' && name.find("$[") != std::string::npos);
}

void ResolveStringArgument(const std::string& Text, int32_t& Index, std::string& Resolved) {
  Resolved = Text;
  Index = 0;
  if (Text.empty() || !NamesStringVariable(Text)) return;
  if (CurrentRoutine == 0) {
    VariableRec* var = CurrentVariable(FindVariableIndex(Text));
    if (var == nullptr || var->Column != kColumnKnown) return;
    const Extended value = std::nearbyint(var->Value);
    const auto count = static_cast<Extended>(StringConstList.size());
    Index = value >= 0 && value <= count ? static_cast<int32_t>(value) : 0;
    // String value 0 is no text; asking for it would raise 302 at compile time.
    Resolved = Index > 0 ? GetStringConst(Index) : StringConstList.front();
  } else {
    int32_t number = 0;
    Extended value = 0;
    FindRoutineVariable(Text, number, value);
    Index = static_cast<int32_t>(std::nearbyint(value));
    Resolved = "?";
    if ((number > 0 || CurrentRoutine > 0) && Index > 0) Resolved = GetStringConst(Index);
  }
  if (CurrentEquation != nullptr) AddTildePrefix(CurrentEquation->Text);
}

int32_t FindRoutineVariable(const std::string& Name, int32_t& Number, Extended& Value) {
  Number = 0;
  Value = 0;
  const RoutineRec* routine = CurrentRoutineRec();
  if (routine == nullptr) return 0;
  const std::string upper = UpperCaseText(Name.substr(0, kMaxNameLength));
  for (size_t i = 0; i < routine->Locals.size(); ++i) {
    const LocalVarRec& local = routine->Locals[i];
    if (local.UpperName != upper) continue;
    Number = local.ValueSet;
    Value = local.Value;
    if (Number >= 0 && upper.find('[') != std::string::npos) ErrCode = kMsgSubscriptNotSet;
    return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void AddTildePrefix(std::string& Text) {
  if (!Text.empty() && Text.front() != '~') Text.insert(Text.begin(), '~');
}
