// State of a compile that the commands set before it and read after it.
#pragma once

#include <cstdint>

// The compile stops after compiling (no solve follows).
inline bool CompileOnly = false;
// Checks that only matter for a solve are relaxed (inspecting commands).
inline bool RelaxedChecks = false;
// Tick counts at the start and the end of the last compile.
inline uint32_t CompileStartTime = 0;
inline uint32_t CompileEndTime = 0;
