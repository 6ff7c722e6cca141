// Family C: a Lennard-Jones dilute gas with an initial-density term and a
// density excess; the conductivity adds the internal energy of the molecules
// through the ideal-gas heat capacity.
#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/Fluids.h"

namespace {

// The collision integral's coefficients, one table for the whole family.
constexpr Extended kOmega[9] = {-3.0328138281L, 16.918880086L, -37.189364917L, 41.288861858L, -24.61592114L,
                                8.948843096L,   -1.8739245042L, 0.209661014L,   -0.009657044L};

// The state as the family computes it: T in K and the molar density.
bool FamilyCState(THelmholtzFluid& F, const char* name, int32_t help, const TPropArgs& Args, Extended& T,
                  Extended& rho) {
  Extended v, x;
  if (!TransportFrame(F, name, help, Args, T, v, x)) return false;
  rho = 1 / (v * F.FluidMolarMass);
  return true;
}

// μPa·s
Extended DiluteViscosity(const FamilyCRec& D, Extended T) {
  const Extended x = D.ljEnergy / T;
  Extended sum = 0;
  for (int32_t i = 1; i <= 9; ++i) sum += kOmega[i - 1] * RaisePower(x, (4 - i) / 3.0L);
  return D.diluteViscFactor * std::sqrt(T) / (D.ljDiameter * D.ljDiameter / sum);
}

}  // namespace

Extended ViscosityFamilyC(THelmholtzFluid& F, const FamilyCRec& D, const TPropArgs& Args) {
  Extended T, rho;
  if (!FamilyCState(F, "Viscosity", kViscosityHelp, Args, T, rho)) return kFailedProperty;
  const Extended rhoc = 1 / (F.VCrit * F.FluidMolarMass);
  const Extended eta0 = DiluteViscosity(D, T);
  const Extended lnPart = D.initialVisc[2] - std::log(T / D.initialVisc[3]);
  const Extended eta1 = D.initialVisc[0] + D.initialVisc[1] * lnPart * lnPart;
  const Extended theta = std::sqrt(rho) * (rho - rhoc) / rhoc;
  const Extended* e = D.excessVisc;
  const Extended excess =
      std::exp(e[0] + e[1] / T) *
      (std::exp((e[3] * RaisePower(T, -1.5L) + e[2]) * RaisePower(rho, 0.1L) + theta * (e[4] + e[5] / T + e[6] / (T * T))) -
       1);
  Extended eta = 1E-06L * (eta0 + eta1 * rho + excess);
  SIToUserUnits(kPropViscosity, eta);
  return eta;
}

Extended ConductivityFamilyC(THelmholtzFluid& F, const FamilyCRec& D, const TPropArgs& Args) {
  Extended T, rho;
  if (!FamilyCState(F, "Conductivity", kConductivityHelp, Args, T, rho)) return kFailedProperty;
  const Extended R = F.GasConstant;
  Extended sum = 0;
  for (int32_t i = 1; i <= 7; ++i) sum += D.idealCp[i - 1] * IntPower(i - 4, T);
  const Extended u = D.idealCpPlanck[1] / T, eu = std::exp(u);
  const Extended cp0 = R * (sum + D.idealCpPlanck[0] * u * u * eu / ((eu - 1) * (eu - 1)));
  const Extended lambda0 = 0.001L * (DiluteViscosity(D, T) / F.FluidMolarMass) *
                           (3.75L * R + (cp0 - 2.5L * R) * (D.condInternal[0] + D.condInternal[1] * D.ljEnergy / T));
  const Extended A = D.condA[0] + D.condA[1] / T + D.condA[2] / (T * T);
  const Extended B = D.condB[0] + D.condB[1] / T + D.condB[2] / (T * T);
  const Extended C = D.condC[0] + D.condC[1] / T;
  Extended lambda = lambda0 + (A + B * rho) * rho / (1 + C * rho);
  SIToUserUnits(kPropConductivity, lambda);
  return lambda;
}
