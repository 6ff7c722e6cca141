// Floating-point faults are not trapped: an offending operation yields an
// infinity or a NaN and raises a status flag, and the evaluator reads the flags
// after each guarded evaluation:
//
//   ClearFloatFaults();
//   Extended residual = Evaluate(...);
//   if (int32_t message = TakeFloatFault()) { ErrCode = message; residual = 1; }
#pragma once

#include <cstdint>

// Clears the fault flags (division by zero, overflow, invalid operation)
// before a guarded evaluation.
void ClearFloatFaults();

// The message of the fault raised since the last ClearFloatFaults: 318 for a
// division by zero, 319 for an overflow, 317 for an invalid operation; 0 when
// there was none. Clears the fault flags.
int32_t TakeFloatFault();

// Around a routine that reports its own errors (a property function): the
// faults raised before it are set aside, and afterwards either given back
// alone (KeepNew false: the routine's own faults were part of its work, or it
// reported an error of its own) or together with the routine's.
int32_t SetFloatFaultsAside();
void RestoreFloatFaults(int32_t SetAside, bool KeepNew);

// Whether a fault flag is up, leaving the flags as they are.
bool FloatFaultRaised();
