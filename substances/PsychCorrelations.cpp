#include "substances/PsychCorrelations.h"

#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyRefusals.h"
#include "substances/PsychMessages.h"
#include "substances/WaterVirial.h"

namespace {

constexpr Extended kIcePoint = 273.15L;
constexpr Extended kWaterR = 0.46152L;  // kJ/kg-K

// IAPWS 1992, Wagner and Pruss: a1..a6 with their exponents of tau.
constexpr Extended kWagnerA[6] = {-7.85951783L, 1.84408259L, -11.7866497L, 22.6807411L, -15.9618719L, 1.80122502L};

Extended OnBasis(Extended massValue) {
  return UnitSettings.MolarBasis != 0 ? massValue * kMoistAirWaterMolarMass : massValue;
}

}  // namespace

Extended SatPressureLiquid(Extended T) {
  Extended Tr = T / 647.096L;
  if (Tr > 0.9999L) Tr = 0.9999L;
  const Extended tau = 1 - Tr;
  const Extended root = std::sqrt(tau);
  const Extended tau3 = tau * tau * tau;
  const Extended sum = kWagnerA[0] * tau + kWagnerA[1] * tau * root + kWagnerA[2] * tau3 + kWagnerA[3] * tau3 * root +
                       kWagnerA[4] * tau3 * tau + kWagnerA[5] * tau3 * tau3 * tau * root;
  return 22064.0L * ExpValue(sum / Tr);
}

Extended SatPressureH2O(Extended T) {
  if (T >= kIcePoint) return SatPressureLiquid(T);
  if (T <= 0) {
    ErrCode = kMsgLogOfNonPositive;
    return 1;
  }
  return IceSatPressure(T);
}

Extended SatTemperatureH2O(Extended Guess, Extended Pressure) {
  auto f = [Pressure](Extended x) { return SatPressureH2O(x) - Pressure; };
  Extended x0 = Guess, f0 = f(x0), x1 = Guess - 2, x2 = x1;
  int32_t n = 0;
  bool converged = false;
  while (ErrCode <= 0 && n <= 25 && !converged) {
    const Extended f1 = f(x1);
    ++n;
    x2 = f1 != f0 ? x1 - f1 * (x1 - x0) / (f1 - f0) : x1;
    // 1e-7 kPa, and relative below 1 kPa: at -95 C the whole vapour
    // pressure is 4e-6 kPa.
    if (std::fabs(f1) < 1e-7L * MinValue(Pressure, 1)) {
      converged = true;
    } else {
      x0 = x1;
      x1 = x2;
      f0 = f1;
    }
  }
  if (n > 25 && !converged) {
    // Straddling the switch between the liquid and the ice equations.
    if (std::fabs(x0 - x1) < 1e-4L && std::fabs(x0 - kIcePoint) < 1) return (x0 + x1) / 2;
    ErrCode = kMsgFunctionCallNotConverged;
  }
  return x2;
}

Extended SaturationTemperatureInRange(Extended Guess, Extended Pressure) {
  // The saturation pressures of Hyland and Wexler hold from -100 C to 200 C.
  constexpr Extended kLowest = 173.15L, kHighest = 473.15L;
  constexpr const char* kRange = "173.15 K to 473.15 K";
  Extended T = SatTemperatureH2O(Guess, Pressure);
  if (ErrCode == kMsgFunctionCallNotConverged && Pressure > 0) {
    // From a guess far from the answer the secant runs along the steep
    // pressure curve; its logarithm between the range's ends does not.
    ErrCode = 0;
    auto residual = [Pressure](Extended x) { return std::log(SatPressureH2O(x) / Pressure); };
    if (residual(kLowest) > 0) {
      RefuseTemperatureText(kRange, "below 173.15 K", false);
    } else if (residual(kHighest) < 0) {
      RefuseTemperatureText(kRange, "above 473.15 K", false);
    } else if (!FindBracketedRoot(residual, kLowest, kHighest, Guess, 1e-15L, T)) {
      ErrCode = kMsgFunctionCallNotConverged;
    }
  }
  if (ErrCode <= 0 && !(T >= kLowest && T <= kHighest)) RefuseTemperature(kRange, T, false);
  return T;
}

Extended DryAirEnthalpyAbs(Extended T) {
  if (T <= 0) {
    ErrCode = kMsgFunctionCallNotConverged;
    return 999;
  }
  const Extended root = std::sqrt(T);
  return -1.8101e7L / (2 * T * T) + 853030.0L / T - 236360.0L / root - 6447.8L * std::log(T) + 300.72L * root -
         0.13861L * T + 3.4807e-5L * T * T;
}

Extended DryAirEnthalpy(Extended t) {
  const bool absolute = UnitSettings.AbsoluteTemperature != 0;
  if (UnitSettings.UnitSystem == kUnitSystemEnglish) {
    constexpr Extended kZeroF = 459.67L / 1.8L;
    const Extended T = absolute ? t / 1.8L : (t + 459.67L) / 1.8L;
    return (DryAirEnthalpyAbs(T) - DryAirEnthalpyAbs(kZeroF)) * 0.42992L;
  }
  const Extended T = absolute ? t : t + kIcePoint;
  return DryAirEnthalpyAbs(T) - DryAirEnthalpyAbs(kIcePoint);
}

Extended CondensedWaterEnthalpy(Extended t) {
  const Extended T = InSIUnits(kPropTemperature, t);
  const Extended h = T > kIcePoint ? 4.186897L * (T - kIcePoint) : 2.069L * (T - kIcePoint) - 333.38L;
  return InUserUnits(kPropEnthalpy, OnBasis(h));
}

Extended SatVaporEnthalpy(Extended& Pws, Extended t) {
  if (ErrCode > 0) return 1.0L;
  const Extended T = InSIUnits(kPropTemperature, t);
  const Extended pws = SatPressureH2O(T);
  const Extended p = 1000 * pws;
  const Extended T2 = T * T;
  const Extended h0 = 1997.98L + 1.8035706L * T + 3.6400463e-4L * T2 - 1.4677622e-6L * T2 * T +
                      2.8726608e-9L * T2 * T2 - 1.7508262e-12L * T2 * T2 * T;
  const Extended h = h0 - kWaterR * T2 * VirialBDeriv(T) * p + 0.5L * VirialC(T) * p * p;
  Pws = InUserUnits(kPropPressure, pws);
  return InUserUnits(kPropEnthalpy, OnBasis(h));
}

Extended VaporEntropy(Extended t, Extended Pv) {
  const Extended T = InSIUnits(kPropTemperature, t);
  const Extended p = 1000 * InSIUnits(kPropPressure, Pv);
  const Extended T2 = T * T;
  const Extended s0 = 1.92703L + 1.0959485e-3L * T - 3.892708e-6L * T2 + 8.2520238e-9L * T2 * T -
                      8.0622878e-12L * T2 * T2 + 3.0897984e-15L * T2 * T2 * T + 1.7920705L * SafeLn(T);
  const Extended C = VirialC(T);
  const Extended s =
      s0 - kWaterR * SafeLn(p) - kWaterR * p * (VirialB(T) + T * VirialBDeriv(T)) - kWaterR / 2 * p * p * (T * C + C);
  return InUserUnits(kPropEntropy, OnBasis(s));
}

Extended HumRatFromDewPoint(Extended Tdp, Extended P) {
  Extended Pw = 0;
  SatVaporEnthalpy(Pw, Tdp);
  return kWaterAirRatio * Pw / (P - Pw);
}

Extended HumRatFromWetBulb(Extended T, Extended Twb, Extended P) {
  // Evaporation cools the wet bulb: it cannot lie above the dry bulb (to
  // rounding), where the balance would give a humidity ratio of no state.
  if (Twb > T + 1e-9L * (1 + std::fabs(T))) {
    ErrCode = kMsgWetBulbAboveDryBulb;
    return 0;
  }
  Extended Pws = 0, unused = 0;
  const Extended hgB = SatVaporEnthalpy(Pws, Twb);
  const Extended Ws = kWaterAirRatio * Pws / (P - Pws);
  const Extended hg = SatVaporEnthalpy(unused, T);
  const Extended hw = CondensedWaterEnthalpy(Twb);
  return (DryAirEnthalpy(Twb) - DryAirEnthalpy(T) + Ws * (hgB - hw)) / (hg - hw);
}

Extended DryBulbFromRelHum(Extended P, Extended R, Extended W) {
  if (R <= 0) {
    // Dry air has no saturation pressure to find a temperature from.
    MessageText =
        "The dry-bulb temperature cannot be found from a relative "
        "humidity of 0.";
    ErrCode = kMsgComposedText;
    return 0;
  }
  const Extended Pws = InSIUnits(kPropPressure, P * W / (R * (kWaterAirRatio + W)));
  const Extended T = SaturationTemperatureInRange(300, Pws);
  if (ErrCode > 0) return 0;
  return InUserUnits(kPropTemperature, T);
}
