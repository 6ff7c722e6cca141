// The entry of a water or steam state record that holds a property kind.
#pragma once

#include <cstdint>

#include "foundation/UnitConversion.h"
#include "substances/SubstanceMessages.h"

// Kind 1 T to 7 x of a record with the fields T, P, h, u, s, v and x.
template <class StateRec>
auto& StateField(StateRec& State, int32_t Kind) {
  switch (Kind) {
    case kPropTemperature:
      return State.T;
    case kPropPressure:
      return State.P;
    case kPropEnthalpy:
      return State.h;
    case kPropIntEnergy:
      return State.u;
    case kPropEntropy:
      return State.s;
    case kPropVolume:
      return State.v;
    default:
      return State.x;
  }
}

// A property of the mixture of quality X between the saturated values F
// (condensed) and G (vapour).
inline Extended Mix(Extended f, Extended g, Extended x) { return f + x * (g - f); }

// False for a quality in 0..1; otherwise error 211 and true.
inline bool QualityOutOfRange(Extended x) {
  if (x >= 0 && x <= 1) return false;
  ErrCode = kMsgQualityRange;
  return true;
}
