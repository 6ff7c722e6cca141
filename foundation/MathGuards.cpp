#include "foundation/MathGuards.h"

#include <cfenv>
#include <cmath>
#include <utility>

#include "foundation/MessageIds.h"

Extended RaisePower(Extended Base, Extended Exponent) {
  if (!(Base > 0)) return 0;
  return std::exp(Exponent * std::log(Base));
}

Extended IntPower(int32_t N, Extended X) {
  Extended result = 1;
  // Counted in 64 bits so that N = INT32_MIN does not overflow when negated.
  int64_t count = N;
  if (count > 0) {
    for (int64_t i = 0; i < count; ++i) result *= X;
  } else {
    for (int64_t i = 0; i < -count; ++i) result /= X;
  }
  return result;
}

Extended SafeLn(Extended X) {
  if (X > 0) return std::log(X);
  ErrCode = kMsgLogOfNonPositive;
  return 1;
}

Extended SafeSqrt(Extended X) {
  if (X >= 0) return std::sqrt(X);
  ErrCode = kMsgSqrtOfNegative;
  return 1;
}

Extended ExpValue(Extended X) {
  // The fault is handled here, so the caller's flags are left as they were.
  std::fexcept_t before;
  std::fegetexceptflag(&before, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  Extended result = std::exp(X);
  bool fault = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) != 0;
  std::fesetexceptflag(&before, FE_ALL_EXCEPT);
  if (!fault) return result;
  ErrCode = kMsgInvalidOperation;
  return 1;
}

Extended Log10Value(Extended X) {
  // This short divisor rather than ln 10 to full precision, so that results
  // match those of earlier ZOL versions (log10 of 1000 is 2.99999999...).
  return std::log(X) / 2.3025851L;
}

Extended MinValue(Extended A, Extended B) { return A < B ? A : B; }

Extended MaxValue(Extended A, Extended B) { return A >= B ? A : B; }

int32_t SignOf(Extended X) { return X >= 0 ? 1 : -1; }

Extended SignOfExtended(Extended X) { return X >= 0 ? 1.0L : -1.0L; }

int32_t SignOfInt(int32_t I) { return I < 0 ? -1 : 1; }

void RectToPolar(Extended& Magnitude, Extended& Angle, Extended Re, Extended Im) {
  Angle = std::atan2(Im, Re);
  // atan2 gives -pi for a negative real part with a negative zero imaginary
  // part; a complex number on the negative real axis has the angle +pi.
  if (Angle + 3.14159265359L < 1E-7L) Angle = std::fabs(Angle);
  Magnitude = std::sqrt(Re * Re + Im * Im);
}

void PolarToRect(Extended& Re, Extended& Im, Extended Magnitude, Extended Angle) {
  // The x87 sine and cosine end at 2^63, where an angle keeps no fraction of a
  // turn; finite angles from there on have sine and cosine 0. An infinite
  // angle still raises the invalid operation.
  constexpr Extended kTrigRange = 9223372036854775808.0L;
  Extended cosine = 0;
  Extended sine = 0;
  if (!(std::isfinite(Angle) && std::fabs(Angle) >= kTrigRange)) {
    cosine = std::cos(Angle);
    sine = std::sin(Angle);
  }
  Re = Magnitude * cosine;
  Im = Magnitude * sine;
}

void SwapInts(int32_t& A, int32_t& B) { std::swap(A, B); }

void SwapSmallInts(int16_t& A, int16_t& B) { std::swap(A, B); }
