#include "substances/SubstanceTypes.h"

#include <new>

#include "substances/UnavailableSubstance.h"

TSubstanceObj* ConstructSubstance(int32_t Code) {
  if (Code == 0) return new (std::nothrow) TSubstanceObj;
  return new (std::nothrow) TUnavailableSubstanceObj;
}
