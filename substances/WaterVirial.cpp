#include "substances/WaterVirial.h"

#include <cmath>

#include "foundation/MathGuards.h"

Extended VirialB(Extended t) { return 7.0e-9L - 1.47184e-9L * std::exp(1734.29L / t); }

// 2.552597394e-6 = 1.47184e-9 x 1734.29: the derivative of VirialB.
Extended VirialBDeriv(Extended t) { return 2.552597394e-6L * std::exp(1734.29L / t) / (t * t); }

Extended VirialC(Extended t) { return 1.04e-15L - 3.35297e-18L * std::exp(3645.09L / t); }

Extended IceSatPressure(Extended t) {
  // The published constant term is 6.3925247 in Pa; less ln 1000 gives kPa.
  const Extended lnP = -5674.5359L / t - 0.51523057L - 0.009677843L * t + 6.2215701e-7L * t * t +
                       2.0747825e-9L * t * t * t - 9.484024e-13L * t * t * t * t + 4.1635019L * SafeLn(t);
  return ExpValue(lnP);
}
