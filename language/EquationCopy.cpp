#include "language/EquationCopy.h"

#include <memory>
#include <vector>

#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"

namespace {

void CopyLists(std::vector<std::unique_ptr<ArgumentList>>& to,
               const std::vector<std::unique_ptr<ArgumentList>>& from) {
  to.clear();
  to.reserve(from.size());
  for (const auto& list : from)
    to.push_back(list ? std::make_unique<ArgumentList>(*list) : nullptr);
}

}  // namespace

void CopyEquationData(EquationNode& copy, const EquationNode& original, const ProblemRec& module) {
  copy.Consts = original.Consts;
  copy.ConstDigits = original.ConstDigits;
  copy.Strings = original.Strings;
  copy.Code = original.Code;
  copy.Consts.reserve(original.Consts.capacity());
  copy.Strings.reserve(original.Strings.capacity());
  copy.Code.reserve(original.Code.capacity());
  CopyLists(copy.BuiltinCalls, original.BuiltinCalls);
  CopyLists(copy.RoutineCalls, original.RoutineCalls);
  // The chains belong to their libraries: the copy gets objects of its own,
  // and a copy taken over from the last compile gives its old ones back.
  if ((copy.Substances || copy.Integrals) && LanguageHooks.ReleaseEquationObjects)
    LanguageHooks.ReleaseEquationObjects(copy);
  copy.Substances = nullptr;
  copy.Integrals = nullptr;
  CopySubstanceObjects(copy, original);
  CopyIntegralObjects(copy, original, module);
  copy.SpecialData = 0;
}
