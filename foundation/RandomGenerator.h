// The program's uniform pseudo-random generator behind RANDOM and the solver's
// restarts from random guesses. Every start seeds it with the same value, so
// that a problem which needs a restart gives the same answer on every run and
// from every entry (desktop, job, served line).
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

void SeedRandomGenerator(uint64_t seed);
// The next value, uniform in [0, 1).
Extended RandomUniform();
