#include "foundation/RandomGenerator.h"

#include <random>

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

}  // namespace

void SeedRandomGenerator(uint64_t seed) { Generator().seed(seed); }

Extended RandomUniform() {
  // 64 random bits scaled by 2^-64 fill the whole significand and stay below 1.
  return static_cast<Extended>(Generator()()) * 0x1p-64L;
}
