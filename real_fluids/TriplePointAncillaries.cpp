// The ancillaries of the array fluids, anchored at the triple point: exact
// there, and through the fitted coefficients elsewhere.
#include <cmath>

#include "real_fluids/FluidMessages.h"
#include "real_fluids/Fluids.h"

Extended TriplePointSatPressure(const THelmholtzFluid& F, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                Extended T) {
  if (T == 0) {
    ErrCode = kMsgDivisionByZero;
    return -999;
  }
  const Extended x = (1 - C.tripleT / T) / (1 - C.tripleT / F.TCrit);
  const Extended* g = Fit.psatCoef;
  return 1000 * C.tripleP *
         std::exp(x * (g[0] + x * (g[1] + x * (g[2] + x * g[3]))) + g[4] * x * RaisePower(1 - x, Fit.psatExp));
}

Extended TriplePointSatVaporDensity(const THelmholtzFluid& F, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                    Extended T) {
  const Extended c = (F.TCrit - T) / (F.TCrit - C.tripleT);
  const Extended rhoC = 1 / (F.VCrit * F.FluidMolarMass);
  const Extended* h = Fit.vaporDensityCoef;
  const Extended sum = h[0] * c * F.TCrit / T + h[1] * RaisePower(c, Fit.vaporDensityExp) + h[2] * c +
                       h[3] * RaisePower(c, 4 / 3.0L) + h[4] * RaisePower(c, 5 / 3.0L) + h[5] * c * c;
  return (1 / F.VCrit) * std::exp(-sum * std::log(rhoC / C.tripleVaporDensity));
}

// ln c and 1/c have no value at the critical point and above; the density
// there is the critical one.
Extended TriplePointSatLiquidDensity(const THelmholtzFluid& F, const FamilyCRec& C, const TriplePointFitRec& Fit,
                                     Extended T) {
  const Extended c = (F.TCrit - T) / (F.TCrit - C.tripleT);
  if (c <= 0) return 1 / F.VCrit;
  const Extended rhoC = 1 / (F.VCrit * F.FluidMolarMass);
  const Extended* j = Fit.liquidDensityCoef;
  const Extended c3 = std::cbrt(c);
  const Extended sum = j[0] * std::log(c) + j[1] * (1 - 1 / c) + j[2] * (1 - 1 / (c3 * c3)) + j[3] * (1 - 1 / c3) +
                       j[4] * (1 - c3) + j[5] * (1 - c3 * c3) + j[6] * (1 - c);
  const Extended e = std::exp(sum);
  return (C.tripleLiquidDensity * e + rhoC * (1 - e)) * F.FluidMolarMass;
}
