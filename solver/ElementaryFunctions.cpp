#include "solver/ElementaryFunctions.h"

#include <cmath>
#include <numbers>

#include "foundation/Numbers.h"
#include "foundation/RandomGenerator.h"
#include "solver/FunctionErrors.h"

namespace {

// Beyond this exponent e^x leaves the numbers ZOL shows and computes with.
constexpr Extended kLargestExponent = 10000.0L;

// The processor reduces trigonometric arguments only below 2^63.
constexpr Extended kLargestTrigArgument = 0x1p63L;

// 10^27 is the largest power of ten whose digits fit the 64-bit significand.
constexpr int kLargestExactPowerOfTen = 27;

// The right angle as the tangent recognises it: the twelve-decimal value that
// users type for pi/2.
constexpr Extended kTypedRightAngle = 1.570796326795L;

Extended SineOfRadians(Extended t) {
  return std::fabs(t) >= kLargestTrigArgument ? 0.0L : std::sin(t);
}

Extended CosineOfRadians(Extended t) {
  return std::fabs(t) >= kLargestTrigArgument ? 0.0L : std::cos(t);
}

}  // namespace

bool HyperbolicInRange(Extended x) {
  if (std::fabs(x) <= kLargestExponent) return true;
  RaiseFunctionError(kMsgNumberTooLarge);
  return false;
}

Extended GuardedExp(Extended x) {
  if (x < -kLargestExponent) return 0.0L;
  if (x > kLargestExponent) {
    RaiseFunctionError(kMsgNumberTooLarge);
    return kDummyResult;
  }
  return std::exp(x);
}

// The library's log10 misses whole powers of ten by a unit in the last
// place (log10 1000 = 3.0000000000000000002), which TRUNC would then carry
// on; the powers that are exact in extended precision give their exponent.
Extended EvalLog10(Extended x) {
  if (x <= 0) {
    RaiseFunctionError(kMsgLogOfNonPositive);
    return kDummyResult;
  }
  Extended power = 1;
  for (int exponent = 0; exponent <= kLargestExactPowerOfTen && power <= x; ++exponent) {
    if (power == x) return exponent;
    power *= 10;
  }
  return std::log(x) / std::numbers::ln10_v<Extended>;
}

Extended EvalLn(Extended x) {
  if (x <= 0) {
    RaiseFunctionError(kMsgLogOfNonPositive);
    return kDummyResult;
  }
  return std::log(x);
}

Extended EvalSqrt(Extended x) {
  if (x < 0) {
    RaiseFunctionError(kMsgSqrtOfNegative);
    return kDummyResult;
  }
  return std::sqrt(x);
}

Extended EvalSin(Extended x, Extended angleFactor) { return SineOfRadians(angleFactor * x); }

Extended EvalCos(Extended x, Extended angleFactor) { return CosineOfRadians(angleFactor * x); }

Extended EvalTan(Extended x, Extended angleFactor) {
  Extended t = angleFactor * x;
  if (t == kTypedRightAngle) return InfinityValue;
  // Beyond the reducible range this is 0/0, an invalid operation.
  return SineOfRadians(t) / CosineOfRadians(t);
}

Extended EvalArcSin(Extended x, Extended angleFactor) {
  if (std::fabs(x) > 1) {
    RaiseFunctionError(kMsgArcSinRange);
    return kDummyResult;
  }
  return std::asin(x) / angleFactor;
}

Extended EvalArcCos(Extended x, Extended angleFactor) {
  if (std::fabs(x) > 1) {
    RaiseFunctionError(kMsgArcSinRange);
    return kDummyResult;
  }
  return std::acos(x) / angleFactor;
}

Extended EvalArcTan(Extended x, Extended angleFactor) { return std::atan(x) / angleFactor; }

Extended EvalSinh(Extended x) { return HyperbolicInRange(x) ? std::sinh(x) : kDummyResult; }

Extended EvalCosh(Extended x) { return HyperbolicInRange(x) ? std::cosh(x) : kDummyResult; }

Extended EvalTanh(Extended x) { return HyperbolicInRange(x) ? std::tanh(x) : kDummyResult; }

Extended EvalArcCosh(Extended x) {
  if (x < 1) {
    RaiseFunctionError(kMsgArcCoshRange);
    return kDummyResult;
  }
  return std::acosh(x);
}

// ln(x + sqrt(x^2 + 1)) cancels to ln 0 for large negative x; the library's
// inverse uses the odd symmetry and never squares a huge argument.
Extended EvalArcSinh(Extended x) { return std::asinh(x); }

Extended EvalArcTanh(Extended x) {
  if (std::fabs(x) >= 1) {
    RaiseFunctionError(kMsgArcTanhRange);
    return kDummyResult;
  }
  return std::atanh(x);
}

Extended EvalMinMaxAverage(int32_t subCode, std::span<const Extended> values) {
  Extended result = 0;
  switch (subCode) {
    case 1:
      result = BlankValue;
      for (auto v = values.rbegin(); v != values.rend(); ++v)
        if (*v < result) result = *v;
      return result;
    case 2:
      result = -BlankValue;
      for (auto v = values.rbegin(); v != values.rend(); ++v)
        if (*v > result) result = *v;
      return result;
    case 3:
    case 4:
      for (auto v = values.rbegin(); v != values.rend(); ++v) result += *v;
      return subCode == 3 ? result / static_cast<Extended>(values.size()) : result;
    default:
      RaiseFunctionError(kMsgEvalSyntaxError);
      return kDummyResult;
  }
}

Extended EvalRound(Extended x) { return RoundExtended(x); }

Extended EvalTrunc(Extended x) { return std::trunc(x); }

Extended EvalStep(Extended x) { return x >= 0 ? 1.0L : 0.0L; }

Extended EvalMod(Extended a, Extended b) {
  if (b == 0) {
    RaiseFunctionError(kMsgEvalDivisionByZero);
    return kDummyResult;
  }
  // fmod is exact for every finite pair, where a - trunc(a / b) * b loses
  // every digit once a / b passes the significand. Adding 0 turns the -0 of
  // an exact negative multiple into the 0 users expect.
  return std::fmod(a, b) + 0.0L;
}

Extended EvalRandom(Extended a, Extended b, int32_t routineIndex) {
  if (routineIndex < 1) {
    RaiseFunctionError(kMsgRandomOutsideRoutine);
    return kFailedResult;
  }
  return a + (b - a) * RandomUniform();
}
