// The ideal part of fluids whose ideal gas is given by its heat capacity and
// a reference state: α° from the integrals of cp° in closed form.
#include <cmath>

#include "real_fluids/Fluids.h"

namespace {

// cp° = Σ c_k T^k: α° = ln(δ T/(δ0 T0)) + (H M + h0)/(R T) − (S M + s0)/R − 1.
Extended InTemperature(const THelmholtzFluid& F, const HeatCapacityIdealRec& I, Extended tau, Extended delta) {
  const Extended T = F.TCrit / tau, T0 = I.T0, M = F.FluidMolarMass, R = F.GasConstant;
  const Extended delta0 = F.VCrit * I.P0 * M / (R * T0);
  Extended H = 0, S = I.c[0] * std::log(T / T0);
  Extended p = T, p0 = T0;  // T^(k+1), T0^(k+1)
  for (int32_t k = 0; k < I.count; ++k) {
    H += I.c[k] * (p - p0) / (k + 1);
    if (k + 1 < I.count) S += I.c[k + 1] * (p - p0) / (k + 1);
    p *= T;
    p0 *= T0;
  }
  return std::log((delta / delta0) * (T / T0)) + (H * M + I.h0) / (R * T) - (S * M + I.s0) / R - 1;
}

// cp° = Σ c_k τ^k, integrated from τ0 = TCrit/T0.
Extended InTau(const THelmholtzFluid& F, const HeatCapacityIdealRec& I, Extended tau, Extended delta) {
  const Extended M = F.FluidMolarMass, R = F.GasConstant, tau0 = F.TCrit / I.T0;
  const Extended delta0 = F.VCrit * I.P0 * M / (R * I.T0);
  const Extended* c = I.c;
  const Extended I1 = -c[0] * (1 / tau - 1 / tau0) + c[1] * std::log(tau / tau0) + c[2] * (tau - tau0) +
                      c[3] / 2 * (tau * tau - tau0 * tau0) + c[4] / 3 * (tau * tau * tau - tau0 * tau0 * tau0);
  const Extended I2 = c[0] * std::log(tau / tau0) + c[1] * (tau - tau0) + c[2] / 2 * (tau * tau - tau0 * tau0) +
                      c[3] / 3 * (tau * tau * tau - tau0 * tau0 * tau0) +
                      c[4] / 4 * (tau * tau * tau * tau - tau0 * tau0 * tau0 * tau0);
  return std::log(delta * tau0 / (delta0 * tau)) + tau * I.h0 / (R * F.TCrit) - I.s0 / R - 1 - (tau * M / R) * I1 +
         (M / R) * I2;
}

}  // namespace

Extended IdealFromHeatCapacity(const THelmholtzFluid& Fluid, const HeatCapacityIdealRec& Ideal, Extended Tau,
                               Extended Delta) {
  return Ideal.inTau ? InTau(Fluid, Ideal, Tau, Delta) : InTemperature(Fluid, Ideal, Tau, Delta);
}
