// The integration-variable slots of a problem: the equation integrals
// grouped by their integration variable.
#pragma once

#include <cstdint>

// The most integration variables one problem may have.
constexpr int32_t kMaxIntegrationSlots = 6;

// Groups CurrentProblem's equation integrals (table integrals apart) by
// integration variable into its slots, in order of first occurrence, and
// gives each integral its slot and its ordinal within the slot. Count and the
// result are the number of slots; a seventh variable is error 316 and leaves
// no slot in use.
int32_t CountIntegralSlots(int32_t& count);
