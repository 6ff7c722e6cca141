// The constructors of the substance types by substance code, for the factory.
#pragma once

#include <cstdint>

#include "substances/SubstanceObj.h"

// A new object of the type that serves substance code Code, its fields as its
// constructor leaves them; nullptr when no object could be made.
TSubstanceObj* ConstructSubstance(int32_t Code);
