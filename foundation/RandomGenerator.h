// The program's uniform pseudo-random generator behind RANDOM. Start-up seeds
// it once from the clock; tests seed it with a fixed value.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

void SeedRandomGenerator(uint64_t seed);
// Seeds from the system clock.
void SeedRandomGeneratorFromClock();
// The next value, uniform in [0, 1).
Extended RandomUniform();
