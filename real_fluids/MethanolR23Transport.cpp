// The transport correlations of their own: Methanol's liquid viscosity and
// R23's dilute-gas plus dense-fluid blend.
#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/Fluids.h"

namespace {

// The molar density (kmol/m^3) of a transport state's density.
Extended MolarDensity(const THelmholtzFluid& F, Extended rho) {
  return UnitSettings.MolarBasis != 0 ? rho : rho / F.FluidMolarMass;
}

// w0·((ρc − ρ)/ρc)^e + w1·(ρ/ρc)^e: the dilute value fades as the dense one
// grows.
Extended Blend(Extended dilute, Extended dense, Extended rho, Extended rhoC, Extended e) {
  return dilute * RaisePower((rhoC - rho) / rhoC, e) + dense * RaisePower(rho / rhoC, e);
}

// The dense-fluid term exp(ρ/(ρc − ρ)·E/(R T))·√T·c·ρc²/(ρc − ρ).
Extended DenseTerm(Extended rho, Extended T, Extended rhoC, Extended E, Extended c) {
  return std::exp(rho / (rhoC - rho) * E / (8.31451L * T)) * std::sqrt(T) * c * rhoC * rhoC / (rhoC - rho);
}

}  // namespace

// The lowest temperature of Methanol's liquid viscosity: there the exponent
// e of its pressure factor ((c + P)/(c + 101.3))^e reaches nought. Colder,
// the fit would make the liquid thinner as it is compressed, the wrong way
// for methanol, whose viscosity rises with pressure; from 246.5 K down its
// c + 101.3 kPa turns negative, and the factor passes a pole and then falls
// to nought for a negative base.
constexpr Extended kMethanolViscosityFloor = 298.15L - 25 * (0.441L / 0.239L);

// A correlation of the compressed liquid only: every state with a quality
// above 0, a failed solve included, has no data.
Extended MethanolViscosity(THelmholtzFluid& F, const TPropArgs& Args) {
  if (F.CheckOnly) return kFailedProperty;
  Extended T = 0, rho = 0, P = 0;
  const bool solved = TransportState(F, "Viscosity", Args, T, rho, P);
  if (PropResults[6] > 0) {
    ErrParam[1] = "Viscosity";
    ErrCode = kMsgNoDataHere;
    return kFailedProperty;
  }
  if (!solved) return kFailedProperty;
  if (!(T >= kMethanolViscosityFloor)) {
    RefuseTemperature(F, RangeTexts(kMethanolViscosityFloor, " < T [K] < ", F.TCrit, "", T));
    return kFailedProperty;
  }
  const Extended mu0 = 8.203E-06L * std::exp(1251.4L / T);
  const Extended a = (T - 298.15L) / 25;
  const Extended c = (38.5L * a + 79.5L) * 1000;
  const Extended e = 0.239L * a + 0.441L;
  return InUserUnits(kPropViscosity, mu0 * RaisePower((c + P) / (c + 101.3L), e));
}

Extended R23Viscosity(THelmholtzFluid& F, const TPropArgs& Args) {
  Extended T, rho, P;
  if (!TransportState(F, "Viscosity", Args, T, rho, P)) return kFailedProperty;
  const Extended rm = MolarDensity(F, rho), rhoC = 32.174L;
  const Extended L = std::log(T / 243.91L);
  const Extended omega =
      std::exp(0.4425728L + L * (-0.5138403L + L * (0.1547566L + L * (-0.02821844L + L * 0.001578286L))));
  const Extended eta0 = 0.3125E24L * std::sqrt(F.FluidMolarMass * 1.380658E-23L * T / 1.8919101358112522E+27L) /
                        (0.42781L * 0.42781L * omega);
  const Extended eta1 = DenseTerm(rm, T, rhoC, 771.23L, 0.1832L);
  return InUserUnits(kPropViscosity, 1E-06L * Blend(eta0, eta1, rm, rhoC, 1.3163L));
}

Extended R23Conductivity(THelmholtzFluid& F, const TPropArgs& Args) {
  Extended T, rho, P;
  if (!TransportState(F, "Conductivity", Args, T, rho, P)) return kFailedProperty;
  const Extended rm = MolarDensity(F, rho), rhoC = 68.345L;
  const Extended k0 = 0.05366L * T - 2.537L;
  const Extended k1 = DenseTerm(rm, T, rhoC, 2508.58L, 0.14914L);
  return InUserUnits(kPropConductivity, 1E-03L * Blend(k0, k1, rm, rhoC, 0.94215L));
}
