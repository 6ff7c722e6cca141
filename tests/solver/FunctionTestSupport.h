// Shared by the tests of the built-in functions: a fixture that also starts
// with clear floating-point flags, and comparisons in full extended
// precision (GoogleTest's own go through double).
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/Globals.h"
#include "tests/common/CoreTest.h"
#include "tests/solver/AngleUnits.h"

class FunctionTest : public CoreTest {
 protected:
  FunctionTest() { std::feclearexcept(FE_ALL_EXCEPT); }
};

inline std::string ExtendedText(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

// |Actual - Expected| <= Tolerance.
inline ::testing::AssertionResult NearAbsolute(Extended actual, Extended expected,
                                               Extended tolerance) {
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ExtendedText(actual) << " differs from "
                                       << ExtendedText(expected) << " by more than "
                                       << ExtendedText(tolerance);
}

// |Actual - Expected| <= Tolerance * |Expected|.
inline ::testing::AssertionResult NearRelative(Extended actual, Extended expected,
                                               Extended tolerance) {
  return NearAbsolute(actual, expected, tolerance * std::fabs(expected));
}
