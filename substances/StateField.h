// The entry of a water or steam state record that holds a property kind.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "language/UnitConversion.h"
#include "substances/SubstanceMessages.h"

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

// A property of the mixture of quality X between the saturated values F
// (condensed) and G (vapour).
inline Extended Mix(Extended f, Extended g, Extended x) { return f + x * (g - f); }

// False for a quality in 0..1; otherwise error 211 and true.
inline bool QualityOutOfRange(Extended x) {
  if (x >= 0 && x <= 1) return false;
  ErrCode = kMsgQualityRange;
  return true;
}

// A refusal whose text names its reason.
inline void RefuseWithText(std::string Text) {
  MessageText = std::move(Text);
  ErrCode = kMsgComposed;
}

// The letter by which equations name a property kind (1 T to 7 x).
inline const char* KindLetter(int32_t Kind) {
  static constexpr const char* kLetters[] = {"?", "T", "P", "h", "u", "s", "v", "x"};
  return Kind >= 1 && Kind <= 7 ? kLetters[Kind] : kLetters[0];
}

// A specific volume that is not positive describes no state: true, with the
// refusal, for such a value of kind Kind.
inline bool RefuseNonPositiveVolume(int32_t Kind, Extended Value) {
  if (Kind != kPropVolume || Value > 0) return false;
  RefuseWithText("The specific volume (or density) supplied to this property function is not positive.");
  return true;
}
