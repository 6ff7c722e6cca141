// The coefficient records of the Martin-Hou fluids: built once, on the first
// object of a fluid, and shared by every object of it. The built-in fluids are
// kept by their Martin-Hou index (1..24), the user fluid files by their
// substance code (65..139).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "real_fluids/MartinHouCore.h"

constexpr int32_t kMHCacheSlots = 140;
constexpr int32_t kMHBuiltinFluids = 24;

inline std::array<std::unique_ptr<MHCoefRecord>, kMHCacheSlots + 1> MHCoefficientCache;

// The record of the built-in fluid Index, built first when the cache has none;
// nullptr for an index whose coefficients ZOL does not have.
const MHCoefRecord* GetMHCoefficients(int32_t Index);
// The name of the built-in fluid Index; empty for any other index.
std::string MHFluidName(int32_t Index);
// A file registered (again) under Code is read afresh on its next use.
void ClearMHCoefficientSlot(int32_t Code);
// Every slot empty, as at start-up.
void ClearMHCoefficientCache();
