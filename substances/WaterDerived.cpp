// The properties of water that are not a state: specific heats, the
// isentropic index and the expansion coefficient by differences of states,
// the transport properties at the state's density, and surface tension.
#include <cmath>

#include "foundation/HelpTopics.h"
#include "foundation/MathGuards.h"
#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"
#include "substances/Water.h"
#include "substances/WaterTransportTables.h"

namespace {

constexpr Extended kFailed = -999.0L;

// The relative step off the saturation pressure that puts a saturated state
// into the phase it names, small enough that the phase's cp and expansion
// coefficient are its own at that pressure.
constexpr Extended kBesideSaturation = 1e-7L;

// While it lives, the object's argument kinds are T and P; its end restores
// them and the state cache. The calls made meanwhile are the routine's own
// steps.
class DifferenceCall {
 public:
  explicit DifferenceCall(TSubstanceObj& Obj) : obj_(Obj), count_(Obj.ArgCount), kinds_(Obj.ArgKind) {
    cache_ = SteamStateCache;
  }
  ~DifferenceCall() {
    obj_.ArgCount = count_;
    obj_.ArgKind = kinds_;
    SteamStateCache = cache_;
  }
  DifferenceCall(const DifferenceCall&) = delete;
  DifferenceCall& operator=(const DifferenceCall&) = delete;

  void UseKinds(PropertyIndicator first, PropertyIndicator second) {
    obj_.ArgCount = 2;
    obj_.ArgKind = {first, second, 0};
  }

 private:
  InternalStepScope step_;
  TSubstanceObj& obj_;
  int32_t count_;
  std::array<PropertyIndicator, 3> kinds_;
  std::array<Extended, 10> cache_;
};

bool HasKind(const TSubstanceObj& obj, PropertyIndicator kind) {
  return obj.ArgKind[0] == kind || obj.ArgKind[1] == kind;
}

// The state request asks for a property that is not among the arguments.
int32_t RequestKind(const TSubstanceObj& obj) { return HasKind(obj, kPropIntEnergy) ? kPropEnthalpy : kPropIntEnergy; }

// 214 for a two-phase state; true when x allows the function.
bool SinglePhase(const char* Function, Extended x) {
  if (!(x > 0.001L && x < 0.999L)) return true;
  ErrParam[1] = Function;
  ErrParam[2] = FormatValue(PackDisplayFormat(kStyleAutomatic, 4), x);
  ErrCode = kMsgTwoPhaseState;
  return false;
}

Extended LiquidMarked(Extended x, Extended below) { return x < below ? -100.0L : x; }

// A heat capacity that is not positive is no fluid's, and its values there
// are the formulation's alone: Steam's equation gives cp and cv below
// nought in its liquid colder than about 300 K above some 900 MPa, where
// water is ice. T and P, in the user's units, are the state's.
Extended WarnedUnlessPositive(const TSubstanceObj& Obj, Extended value, const char* what, Extended T, Extended P) {
  if (value > 0) return value;
  UserToSIUnits(kPropTemperature, T);
  UserToSIUnits(kPropPressure, P);
  WarnNoStablePhase(SubstanceTable[Obj.SubstanceCode].Name, T, P, what);
  return value;
}

// The reference density 317.763 kg/m^3 in lb_m/ft^3, and the critical
// temperature the formulations were reduced with, K.
constexpr Extended kReferenceDensity = 19.8368791669788L;
constexpr Extended kReducingTemperature = 647.27L;

}  // namespace

Extended TWaterObj::SpecHeat(const TPropArgs& Args) {
  SteamStateCache.fill(kFailed);
  if (HasKind(*this, kPropIntEnergy)) {
    Enthalpy(Args);
  } else {
    IntEnergy(Args);
  }
  if (ErrCode > 0) return kFailed;
  const Extended x = SteamStateCache[6];
  if (!SinglePhase("SpecHeat", x)) {
    HelpContextId = kHelpSpecHeat;
    return kFailed;
  }
  const Extended T0 = SteamStateCache[0];
  Extended P1 = SteamStateCache[1];
  // A saturated state moves just into the phase it names, by no more than
  // it takes to pick that phase: 0.1 % below its saturation pressure the
  // vapour at 645 K had a cp 21 % under its own. A compressed liquid
  // (x = -100) or a vapour (x = 100) is taken at its own pressure.
  if (x >= 0 && x <= 0.01L) {
    P1 *= 1 + kBesideSaturation;
  } else if (x >= 0.999L && x <= 1) {
    P1 *= 1 - kBesideSaturation;
  }
  if (CheckOnly) return kFailed;
  DifferenceCall call(*this);
  call.UseKinds(kPropTemperature, kPropPressure);
  // Central where both points lie in one phase: a step to one side only is
  // off by half the step times cp's own slope (2e-4 of cp in the liquid at
  // 640 K and 22 MPa). Where the step meets the saturation line, one-sided
  // into the state's own phase, over two steps so that the error is again
  // of the step squared: over one, a saturated vapour at 645 K, whose cp
  // climbs 450 per kelvin, was 0.15 % off.
  constexpr Extended step = 0.001L;
  const Extended P0 = SteamStateCache[1];
  TPropArgs at{T0 - step, P1, 0};
  const Extended below = Enthalpy(at);
  const Extended qBelow = LiquidMarked(SteamStateCache[6], 0.001L);
  at[0] = T0 + step;
  const Extended above = Enthalpy(at);
  if (LiquidMarked(SteamStateCache[6], 0.001L) == qBelow) {
    return WarnedUnlessPositive(*this, (above - below) / (2 * step), "cp <= 0", T0, P0);
  }
  at[0] = T0;
  const Extended h = Enthalpy(at);
  const bool backward = LiquidMarked(SteamStateCache[6], 0.001L) == qBelow;
  at[0] = backward ? T0 - 2 * step : T0 + 2 * step;
  const Extended far = Enthalpy(at);
  return WarnedUnlessPositive(
      *this, backward ? (3 * h - 4 * below + far) / (2 * step) : (4 * above - 3 * h - far) / (2 * step), "cp <= 0",
      T0, P0);
}

Extended TWaterObj::Cv(const TPropArgs& Args) {
  DifferenceCall call(*this);
  if (CheckOnly || ErrCode > 0) return kFailed;
  const Extended T0 = SteamStateCache[0], P0 = SteamStateCache[1];
  const Extended u0 = SteamStateCache[3];
  const Extended q0 = LiquidMarked(SteamStateCache[6], 1e-6L);
  // On the saturated-liquid line the neighbour stays on it.
  const bool saturatedLiquid = std::fabs(q0) < 0.001L;
  call.UseKinds(kPropTemperature, saturatedLiquid ? kPropQuality : kPropVolume);
  TPropArgs at{T0 - 0.1L, saturatedLiquid ? 0.0L : SteamStateCache[5], 0};
  const Extended u1 = IntEnergy(at);
  const Extended q1 = LiquidMarked(SteamStateCache[6], 1e-6L);
  if (q0 == q1) return WarnedUnlessPositive(*this, (u0 - u1) / 0.1L, "cv <= 0", T0, P0);
  at[0] = T0 + 0.1L;
  return WarnedUnlessPositive(*this, (IntEnergy(at) - u0) / 0.1L, "cv <= 0", T0, P0);
}

Extended TWaterObj::IsentropicIndex(const TPropArgs& Args) {
  const Extended cp = SpecHeat(Args);
  NameTwoPhaseRefusal("IsentropicIndex");
  if (ErrCode > 0) return kFailed;
  return cp / Cv(Args);
}

Extended TWaterObj::VolExpCoef(const TPropArgs& Args) {
  const bool checkOnly = CheckOnly;
  CheckOnly = false;
  SolveState(RequestKind(*this), Args);
  CheckOnly = checkOnly;
  DifferenceCall call(*this);
  if (ErrCode > 0) return kFailed;
  const Extended x = SteamStateCache[6];
  if (!SinglePhase("VolExpCoef", x)) return kFailed;
  const Extended T0 = SteamStateCache[0];
  const Extended P0 = SteamStateCache[1];
  const Extended v0 = SteamStateCache[5];
  if (CheckOnly) return kFailed;
  call.UseKinds(kPropTemperature, kPropPressure);
  // The slope of v along the isobar at the state itself, at its own
  // pressure: one-sided it was off by half the step times beta's own slope
  // (2e-4 of beta at 645 K and 22 MPa), and a saturated phase moved 1 % off
  // its pressure took the beta of another state, a third too low for the
  // saturated vapour at 640 K.
  constexpr Extended step = 0.001L;
  const bool liquid = x < 0.5L;
  const int32_t given = ErrCode;
  Extended q = x;
  auto volumeAt = [&](Extended T, bool& samePhase) {
    TPropArgs at{T, P0, 0};
    const Extended v = Volume(at);
    q = SteamStateCache[6];
    samePhase = ErrCode <= 0 && (liquid ? q <= 0.001L : q >= 0.999L);
    return v;
  };
  const bool saturated = x >= 0 && x <= 1;
  bool aboveSame = false, belowSame = false;
  if (!saturated) {
    const Extended above = volumeAt(T0 + step, aboveSame);
    const Extended below = volumeAt(T0 - step, belowSame);
    if (aboveSame && belowSame) return (above - below) / (2 * step * v0);
    ErrCode = given;
  }
  // On the saturation line, or where a step crosses it or the range: three
  // points into the state's own phase, the quadratic through them continued
  // to T0.
  const Extended side = (saturated ? liquid : belowSame) ? -1.0L : 1.0L;
  Extended v[3];
  for (int k = 0; k < 3; ++k) {
    bool same = false;
    v[k] = volumeAt(T0 + side * (k + 1) * step, same);
    if (!same) {
      // Only where the line is met again beside the state itself.
      if (ErrCode <= 0) {
        ErrCode = kMsgTwoPhaseState;
        ErrParam[1] = "VolExpCoef";
        ErrParam[2] = FormatValue(PackDisplayFormat(kStyleAutomatic, 4), q);
      }
      return kFailed;
    }
  }
  const Extended slope = side * (-2.5L * v[0] + 4 * v[1] - 1.5L * v[2]) / step;
  return slope / (3 * v[0] - 3 * v[1] + v[2]);
}

Extended TWaterObj::TransportProperty(bool viscosity, const TPropArgs& Args) {
  if (CheckOnly) return kFailed;
  SolveState(RequestKind(*this), Args);
  if (ErrCode > 0) return kFailed;
  if (!SinglePhase(viscosity ? "Viscosity" : "Conductivity", SteamStateCache[6])) {
    if (viscosity) HelpContextId = kHelpViscosity;
    return kFailed;
  }
  Extended T = SteamStateCache[0];
  Extended v = SteamStateCache[5];
  UserToEnglishUnits(-kPropTemperature, T, kWaterMolarMass);
  UserToEnglishUnits(kPropVolume, v, kWaterMolarMass);
  const Extended rhoR = (1 / v) / kReferenceDensity;
  const Extended TR = ((T - 32) / 1.8L + 273.15L) / kReducingTemperature;
  Extended value = viscosity ? WaterTransportFormula(kWaterViscosityDilute, kWaterViscosityB, TR, rhoR) * 0.13322721249L
                             : WaterTransportFormula(kWaterConductivityDilute, kWaterConductivityB, TR, rhoR) * 0.285717155L;
  EnglishToUserUnits(viscosity ? -kPropViscosity : -kPropConductivity, value, kWaterMolarMass);
  return value;
}

Extended TWaterObj::Viscosity(const TPropArgs& Args) { return TransportProperty(true, Args); }
Extended TWaterObj::Conductivity(const TPropArgs& Args) { return TransportProperty(false, Args); }

Extended TWaterObj::Prandtl(const TPropArgs& Args) {
  ErrParam[1] = "Prandtl";
  if (ArgCount != 2 || !HasKind(*this, kPropTemperature) || !HasKind(*this, kPropPressure)) {
    ErrCode = kMsgNeedsTandP;
    return kFailed;
  }
  if (CheckOnly) return 0.0L;
  const Extended mu = Viscosity(Args);
  if (ErrCode > 0) return kFailed;
  Extended cp = SpecHeat(Args);
  if (ErrCode > 0) return kFailed;
  Extended k = Conductivity(Args);
  if (ErrCode > 0) return kFailed;
  if (UnitSettings.UnitSystem == kUnitSystemSI) k /= 1000;
  if (UnitSettings.MolarBasis != 0) cp /= kWaterMolarMass;
  return mu * cp / k;
}

Extended TWaterObj::SurfaceTension(const TPropArgs& Args) {
  if (ArgCount != 1 || ArgKind[0] != kPropTemperature) {
    ErrParam[1] = "SurfaceTension";
    ErrCode = kMsgTemperatureOnly;
    return kFailed;
  }
  if (CheckOnly) return kFailed;
  Extended T = Args[0];
  UserToSIUnits(kPropTemperature, T);
  if (T < 273.15L || T > 647.1L) {
    ErrParam[1] = "273.15 K < T < 647.09 K";
    ErrParam[2] = FormatValue(PackDisplayFormat(kStyleAutomatic, 3), T) + " K";
    ErrCode = kMsgTemperatureOutOfRange;
    return kFailed;
  }
  const Extended tau = (0.999686L - T / kReducingTemperature) / 0.999686L;
  Extended sigma = 0.2358L * RaisePower(tau, 1.256L) * (1 - 0.625L * tau);
  SIToUserUnits(kPropSurfaceTension, sigma);
  return sigma;
}
