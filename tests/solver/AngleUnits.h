// The angle units the trigonometric functions take as their last argument.
#pragma once

#include <numbers>

#include "foundation/Globals.h"

inline constexpr Extended kPi = std::numbers::pi_v<Extended>;
inline constexpr Extended kDegrees = kPi / 180;
inline constexpr Extended kRadians = 1;
