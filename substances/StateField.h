// The entry of a water or steam state record that holds a property kind.
#pragma once

#include <cstdint>

#include "language/UnitConversion.h"

// Kind 1 T to 7 x of a record with the fields T, P, h, u, s, v and x.
template <class StateRec>
Extended& StateField(StateRec& State, int32_t Kind) {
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
