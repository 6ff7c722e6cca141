// Families A and B: vapour correlations of T with a dense-gas correction by
// the reduced density; the liquid by correlations of T alone (A) or by a
// co-volume model of the state's density (B).
#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/Fluids.h"
#include "substances/SubstanceMessages.h"

namespace {

// The range test of a fit; NoDataCode is the message of a fit without data.
bool FitAccepts(const THelmholtzFluid& F, const FluidFitRec& fit, Extended T, const char* name,
                int32_t noDataCode) {
  if (fit.tLow < 0) {
    ErrParam[1] = name;
    ErrCode = noDataCode;
    return false;
  }
  if (T >= fit.tLow && T <= fit.tHigh) return true;
  RefuseTemperature(F, RangeTexts(fit.tLow, " < T [K] < ", fit.tHigh, "", T));
  return false;
}

Extended Cubic(const Extended (&c)[4], Extended T) { return c[0] + T * (c[1] + T * (c[2] + T * c[3])); }

// A fit of T holds only where its value is positive: n-pentane's liquid
// viscosity falls through nought at 463.47 K, short of the 470 K its range
// states. Where it is not, the range message names the longest stretch of
// the stated range on which it is, found in steps of a two-hundredth of the
// range and its inner ends narrowed by halving.
template <typename Fn>
bool PositiveFit(const THelmholtzFluid& F, const FluidFitRec& fit, Extended T, Extended value, Fn at) {
  if (value > 0) return true;
  constexpr int32_t kSteps = 200;
  const Extended step = (fit.tHigh - fit.tLow) / kSteps;
  const auto positive = [&](int32_t i) { return at(fit.tLow + i * step) > 0; };
  // Narrows Inside (positive) against Outside (not) to the root between.
  const auto edge = [&](Extended inside, Extended outside) {
    for (int32_t n = 0; n < 64; ++n) {
      const Extended mid = (inside + outside) / 2;
      (at(mid) > 0 ? inside : outside) = mid;
    }
    return inside;
  };
  Extended low = fit.tLow, high = fit.tHigh;
  int32_t longest = -1;
  for (int32_t i = 0; i <= kSteps; ++i) {
    if (!positive(i)) continue;
    int32_t j = i;
    while (j < kSteps && positive(j + 1)) ++j;
    if (j - i > longest) {
      longest = j - i;
      low = i == 0 ? fit.tLow : edge(fit.tLow + i * step, fit.tLow + (i - 1) * step);
      high = j == kSteps ? fit.tHigh : edge(fit.tLow + j * step, fit.tLow + (j + 1) * step);
    }
    i = j;
  }
  RefuseTemperature(F, RangeTexts(low, " < T [K] < ", high, "", T));
  return false;
}

Extended RootOverQuadratic(const Extended (&c)[4], Extended T) {
  return std::sqrt(T) / (c[0] + c[1] / T + c[2] / (T * T));
}

bool VapourSide(Extended x) { return x > 1 || x >= 0.999L; }

Extended InUserUnitsUnlessFailed(int32_t kind, Extended value) {
  if (ErrCode <= 0) SIToUserUnits(kind, value);
  return value;
}

// The vapour side's viscosity in SI, with the dense-gas excess.
Extended VapourViscosity(THelmholtzFluid& F, const FamilyARec& D, Extended T, Extended v) {
  if (!FitAccepts(F, D.viscVap, T, "Viscosity", kMsgDataNotAvailable)) return kFailedProperty;
  const int32_t tens = (D.viscForm + 5) / 10;
  const auto dilute = [&](Extended t) {
    return 1E7L * (tens == 1 ? 1E-12L * RootOverQuadratic(D.viscVap.coef, t) : 1E-12L * Cubic(D.viscVap.coef, t));
  };
  const Extended mu0 = dilute(T);
  if (!PositiveFit(F, D.viscVap, T, mu0, dilute)) return kFailedProperty;
  const Extended rr = F.VCrit / v;
  const Extended xi = std::cbrt(std::sqrt(F.TCrit)) /
                      (std::sqrt(F.FluidMolarMass) * RaisePower(F.PCrit / 100, 2 / 3.0L));
  Extended excess;
  if (rr <= 0.1L) {
    excess = 1.656L * RaisePower(rr, 1.111L) / xi;
  } else if (rr <= 0.9L) {
    excess = 0.0607L * RaisePower(9.045L * rr + 0.63L, 1.739L) / xi;
  } else if (rr <= 2.2L) {
    excess = std::pow(10.0L, 4 - std::pow(10.0L, 0.6439L - 0.1005L * rr)) / xi;
  } else if (rr < 2.6L) {
    const Extended c = rr * rr * rr - 10.65L;
    excess = std::pow(10.0L, 4 - std::pow(10.0L, 0.6439L - 0.1005L * rr - 0.000475L * c * c)) / xi;
  } else {
    ErrParam[1] = "reduced density < 2.6";
    if (F.HelpContext > 0) HelpContextId = F.HelpContext;
    ErrCode = kMsgPressureRange;
    return mu0 * 1E-07L;
  }
  return (mu0 + excess) * 1E-07L;
}

// The vapour side's conductivity in SI; NoDataCode is the message of a
// fluid without vapour data.
Extended VapourConductivity(THelmholtzFluid& F, const FamilyARec& D, Extended T, Extended v, int32_t noDataCode) {
  if (!FitAccepts(F, D.condVap, T, "Conductivity", noDataCode)) return kFailedProperty;
  const auto dilute = [&](Extended t) {
    return D.condVapForm == 1 ? RootOverQuadratic(D.condVap.coef, t) : Cubic(D.condVap.coef, t);
  };
  const Extended k0 = dilute(T);
  if (!PositiveFit(F, D.condVap, T, k0, dilute)) return kFailedProperty;
  const Extended rr = F.VCrit / v;
  const Extended Zc = F.PCrit * F.VCrit / (F.GasR() * F.TCrit);
  const Extended J = std::cbrt(std::sqrt(F.TCrit)) * IntPower(5, Zc) * std::sqrt(F.FluidMolarMass) /
                     RaisePower(F.PCrit / 100, 2 / 3.0L);
  Extended excess;
  if (rr <= 0.5L) {
    excess = 5.8576E-05L * (std::exp(0.535L * rr) - 1) / J;
  } else if (rr <= 2) {
    excess = 5.48104E-05L * (std::exp(0.67L * rr) - 1.069L) / J;
  } else if (rr <= 2.8L) {
    excess = 1.2451584E-05L * (std::exp(1.155L * rr) + 2.016L) / J;
  } else {
    ErrCode = kMsgConductivityPressure;
    return kFailedProperty;
  }
  return k0 + excess;
}

// Σ a_i y^i
Extended Series(const Extended* a, int32_t n, Extended y) {
  Extended sum = 0;
  for (int32_t i = n - 1; i >= 0; --i) sum = sum * y + a[i];
  return sum;
}

// The liquid's molar volume V (m^3/mol) and the reduced co-volume y = b/V.
void CoVolume(const THelmholtzFluid& F, const FamilyBRec& D, Extended T, Extended v, Extended& V, Extended& y) {
  const Extended Tr = T / F.TCrit;
  V = v * F.FluidMolarMass / 1000;
  y = (D.coVolume[0] + D.coVolume[1] * Tr + D.coVolume[2] * Tr * Tr) * 1E-06L / V;
}

}  // namespace

Extended ViscosityFamilyA(THelmholtzFluid& F, const FamilyARec& D, const TPropArgs& Args) {
  Extended T, v, x;
  if (!TransportFrame(F, "Viscosity", kViscosityHelp, Args, T, v, x)) return kFailedProperty;
  if (VapourSide(x)) return InUserUnitsUnlessFailed(kPropViscosity, VapourViscosity(F, D, T, v));
  if (!FitAccepts(F, D.viscLiq, T, "Viscosity", kMsgDataNotAvailable)) return kFailedProperty;
  const int32_t units = D.viscForm - 10 * ((D.viscForm + 5) / 10);
  const Extended* c = D.viscLiq.coef;
  const auto liquid = [&](Extended t) {
    return units == 2 ? 1E-06L * (c[0] + c[1] / t + c[2] / (t * t) + c[3] / (t * t * t))
                      : 1E-06L * Cubic(D.viscLiq.coef, t);
  };
  const Extended mu = liquid(T);
  if (!PositiveFit(F, D.viscLiq, T, mu, liquid)) return kFailedProperty;
  return InUserUnitsUnlessFailed(kPropViscosity, mu);
}

Extended ConductivityFamilyA(THelmholtzFluid& F, const FamilyARec& D, const TPropArgs& Args) {
  Extended T, v, x;
  if (!TransportFrame(F, "Conductivity", kConductivityHelp, Args, T, v, x)) return kFailedProperty;
  if (VapourSide(x)) return InUserUnitsUnlessFailed(kPropConductivity, VapourConductivity(F, D, T, v, kMsgNoDataHere));
  if (!FitAccepts(F, D.condLiq, T, "Conductivity", kMsgDataNotAvailable)) return kFailedProperty;
  const auto liquid = [&](Extended t) { return Cubic(D.condLiq.coef, t); };
  if (!PositiveFit(F, D.condLiq, T, liquid(T), liquid)) return kFailedProperty;
  return InUserUnitsUnlessFailed(kPropConductivity, liquid(T));
}

// The tables are series for log10 of the reduced viscosity and conductivity
// of the hard-sphere fluid, hence 10^S.
Extended ViscosityFamilyB(THelmholtzFluid& F, const FamilyBRec& D, const TPropArgs& Args) {
  static constexpr Extended a[8] = {1.0945L, -9.26324L, 71.0385L,   -301.9012L,
                                    797.69L, -1221.977L, 987.5574L, -319.4636L};
  Extended T, v, x;
  if (!TransportFrame(F, "Viscosity", kViscosityHelp, Args, T, v, x)) return kFailedProperty;
  if (VapourSide(x)) return InUserUnitsUnlessFailed(kPropViscosity, VapourViscosity(F, D.vapour, T, v));
  Extended V, y;
  CoVolume(F, D, T, v, V, y);
  const Extended mu = std::pow(10.0L, Series(a, 8, y)) / (6.035E+08L * std::cbrt(V * V)) *
                      std::sqrt(F.FluidMolarMass / 1000 * F.GasConstant * T);
  return InUserUnitsUnlessFailed(kPropViscosity, mu);
}

Extended ConductivityFamilyB(THelmholtzFluid& F, const FamilyBRec& D, const TPropArgs& Args) {
  static constexpr Extended a[6] = {1.0655L, -3.538L, 12.12L, -12.469L, 4.562L, 0};
  Extended T, v, x;
  if (!TransportFrame(F, "Conductivity", kConductivityHelp, Args, T, v, x)) return kFailedProperty;
  if (VapourSide(x)) {
    return InUserUnitsUnlessFailed(kPropConductivity, VapourConductivity(F, D.vapour, T, v, kMsgDataNotAvailable));
  }
  if (D.condLiqFactor[0] == -999) {
    ErrParam[1] = "Conductivity";
    ErrCode = kMsgNoDataHere;
    return kFailedProperty;
  }
  Extended V, y;
  CoVolume(F, D, T, v, V, y);
  const Extended factor = D.condLiqFactor[0] + D.condLiqFactor[1] * (T / F.TCrit - 1);
  const Extended k = factor * std::pow(10.0L, Series(a, 6, y)) / (1.936E+07L * std::cbrt(V * V)) *
                     std::sqrt(1000 * F.GasConstant * T / F.FluidMolarMass);
  return InUserUnitsUnlessFailed(kPropConductivity, k);
}
