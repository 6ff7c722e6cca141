// Where tests put a factory of their own substances in place of the
// library's: when set, the factory constructs its objects through it.
#pragma once

#include <cstdint>

#include "substances/SubstanceObj.h"

using SubstanceConstructor = TSubstanceObj* (*)(int32_t Code);
inline SubstanceConstructor SubstanceFactoryOverride = nullptr;
