#include "language/ExternalRoutines.h"

namespace {

template <typename Rec>
Rec* FindByName(const std::vector<std::unique_ptr<Rec>>& list, std::string_view upperName) {
  for (const auto& routine : list)
    if (routine->Name == upperName) return routine.get();
  return nullptr;
}

template <typename Rec>
Rec* Register(std::vector<std::unique_ptr<Rec>>& list, int32_t& count, std::unique_ptr<Rec> routine) {
  if (!routine || FindByName(list, routine->Name)) return nullptr;
  routine->Index = ++count;
  list.push_back(std::move(routine));
  return list.back().get();
}

}  // namespace

ExternalFuncRec* AddExternalFunction(std::unique_ptr<ExternalFuncRec> routine) {
  return Register(ExternalRoutines.ExternalFuncList, ExternalRoutines.RegisteredFunctions, std::move(routine));
}

ExternalProcRec* AddExternalProcedure(std::unique_ptr<ExternalProcRec> routine) {
  return Register(ExternalRoutines.ExternalProcList, ExternalRoutines.RegisteredProcedures, std::move(routine));
}

void ClearExternalRoutines() {
  ExternalRoutines = {};
}

ExternalFuncRec* FindExternalFunction(std::string_view upperName) {
  return FindByName(ExternalRoutines.ExternalFuncList, upperName);
}

ExternalProcRec* FindExternalProcedure(std::string_view upperName) {
  return FindByName(ExternalRoutines.ExternalProcList, upperName);
}
