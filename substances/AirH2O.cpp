#include "substances/AirH2O.h"

#include <cmath>
#include <new>

#include "foundation/HelpTopics.h"
#include "foundation/Numbers.h"
#include "foundation/SecantStep.h"
#include "foundation/UnitSettings.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/PsychArgs.h"
#include "substances/PsychCorrelations.h"
#include "substances/PsychMessages.h"
#include "substances/PsychRun.h"

namespace {


Extended NotForPsychrometrics(const char* function, Extended placeholder) {
  ErrParam[1] = function;
  return FailProperty(kMsgNotForPsychrometrics, placeholder);
}

Extended ToKelvin(Extended t) {
  UserToSIUnits(kPropTemperature, t);
  return t;
}

Extended FromKelvin(Extended T) {
  SIToUserUnits(kPropTemperature, T);
  return T;
}

Extended KPa(Extended P) {
  UserToSIUnits(kPropPressure, P);
  return P;
}

// Saturation pressure at t in user units, as SatVaporEnthalpy gives it
// without the vapour's enthalpy (0 while an error is pending).
Extended SatPressureAt(Extended t) {
  if (ErrCode > 0) return 0;
  Extended Pws = SatPressureH2O(ToKelvin(t));
  SIToUserUnits(kPropPressure, Pws);
  return Pws;
}

// W from h and T: the vapour carries what dry air does not.
Extended HumRatFromEnthalpy(Extended h, Extended T) {
  Extended Pws = 0;
  const Extended hg = SatVaporEnthalpy(Pws, T);
  return (h - DryAirEnthalpy(T)) / hg;
}

// The secant search of the moist-air iterations from Start with the residual
// F(x), which may move its candidate (x is passed by reference): at most 26
// steps, stopping early on a residual below Tolerance or a pending error. The
// state is left for the caller's test: N the last step, S.X the answer.
struct PsychSecantRec {
  SecantRec S;
  int32_t N = 0;
  bool Succeeded() const { return N < 25 && ErrCode <= 0; }
};

template <class Residual>
PsychSecantRec SolvePsych(Extended Start, Residual F, Extended Tolerance) {
  // Start is a copy, so the residual may move it.
  PsychSecantRec r;
  const Extended r0 = F(Start);  // may lower Start
  r.S.XPrev = Start;
  r.S.FPrev = r0;
  r.S.X = Start - 1;
  for (r.N = 1;; ++r.N) {
    r.S.F = F(r.S.X);
    const Extended residual = r.S.F;
    SecantStep(r.N, r.S);
    if (std::fabs(residual) < Tolerance || r.N > 25 || ErrCode > 0) break;
  }
  return r;
}

}  // namespace

TAirH2OObj* InitAirH2O() {
  auto* obj = new (std::nothrow) TAirH2OObj;
  if (obj == nullptr) return nullptr;
  obj->HelpContext = kHelpAirH2O;
  obj->GasMolarMass = 28.9669L;
  obj->R = UnitSettings.UnitSystem == kUnitSystemEnglish ? 1.9858L : kIdealGasR;
  obj->MolarBasis = UnitSettings.MolarBasis != 0;
  if (!obj->MolarBasis) obj->R /= obj->GasMolarMass;
  return obj;
}

Extended TAirH2OObj::IsIdealGas() { return 1.0L; }

Extended TAirH2OObj::MolarMass() { return FailProperty(kMsgMoistAirMolarMass, 28.967L); }

Extended TAirH2OObj::Pressure(const TPropArgs&) { return NotForPsychrometrics("Pressure", 0); }
Extended TAirH2OObj::Prandtl(const TPropArgs&) { return NotForPsychrometrics("Prandtl", -999); }
Extended TAirH2OObj::IsentropicIndex(const TPropArgs&) { return NotForPsychrometrics("IsentropicIndex", -999); }
Extended TAirH2OObj::VolExpCoef(const TPropArgs&) { return NotForPsychrometrics("VolExpCoef", -999); }

Extended TAirH2OObj::EnthalpyAt(Extended T, Extended P, PropertyIndicator Kind, Extended Value) {
  return CallOwn(*this, &TAirH2OObj::Enthalpy, {kPropTemperature, kPropPressure, Kind}, {T, P, Value});
}

Extended TAirH2OObj::HumRat(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::HumRat, *this, Args, s) || CheckOnly) return 0;
  if (s.D && s.P) {
    // A dew point above the dry bulb is more vapour than the air holds.
    const Extended W = HumRatFromDewPoint(s.vD, s.vP);
    if (s.T && RefuseSupersaturated(s.vT, s.vP, W)) return 0;
    return W;
  }
  if ((s.B || s.h) && s.P && s.R) {
    s.vT = Temperature(Args);
    if (ErrCode > 0) return 0;
    s.T = true;
  }
  if (s.h && s.T && s.P) {
    // An enthalpy below the dry air's, or above the saturated air's, of T.
    const Extended W = HumRatFromEnthalpy(s.vh, s.vT);
    if (W < 0) return FailProperty(kMsgNegativeHumRat, 0);
    return RefuseSupersaturated(s.vT, s.vP, W) ? 0 : W;
  }
  if (s.T && s.P && s.R) {
    const Extended Pv = s.vR * SatPressureAt(s.vT);
    if (!(s.vP > Pv)) return FailProperty(kMsgVaporAboveTotal, 0);
    return kWaterAirRatio * Pv / (s.vP - Pv);
  }
  if (s.T && s.P && s.B) return HumRatFromWetBulb(s.vT, s.vB, s.vP);
  return FailProperty(kMsgHumRatArguments, 0);
}

Extended TAirH2OObj::RelHum(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::RelHum, *this, Args, s) || CheckOnly) return 0;
  if (s.D && s.P) {
    s.vW = HumRatFromDewPoint(s.vD, s.vP);
    s.W = true;
  }
  Extended Pws = 0;
  if (s.h && s.T && s.P) {
    const Extended hg = SatVaporEnthalpy(Pws, s.vT);
    s.vW = (s.vh - DryAirEnthalpy(s.vT)) / hg;
  } else {
    if ((s.h || s.B) && s.P && s.W && !s.T) {
      // W may come from a dew point, so the call names W itself.
      const PropertyIndicator kind = s.h ? kPropEnthalpy : kPropWetBulb;
      s.vT =
          CallOwn(*this, &TAirH2OObj::Temperature, {kind, kPropPressure, kPropHumRat}, {s.h ? s.vh : s.vB, s.vP, s.vW});
      if (ErrCode > 0) return 0;
      s.T = true;
    }
    if (s.T && s.P && s.B) {
      s.vW = HumRatFromWetBulb(s.vT, s.vB, s.vP);
      s.W = true;
    }
    if (!(s.T && s.P && s.W)) return FailProperty(kMsgRelHumArguments, 0);
    Pws = SatPressureAt(s.vT);
    if (ErrCode > 0) return -999;
  }
  const Extended Pv = VaporPressure(s.vW, s.vP);
  if (!(s.vP > Pv)) return FailProperty(kMsgVaporAboveTotal, 0);
  // More vapour than saturation holds is fog or a faulty input, not a
  // relative humidity above 1.
  if (Pv > Pws * (1 + 1e-9L)) return FailProperty(kMsgSupersaturated, 0);
  if (s.vW < 0) return FailProperty(kMsgNegativeHumRat, 0);
  return Pv / Pws;
}

Extended TAirH2OObj::DewPoint(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::DewPoint, *this, Args, s) || CheckOnly) return 0;
  if (s.T && s.P && s.B) {
    s.vW = HumRatFromWetBulb(s.vT, s.vB, s.vP);
    s.W = true;
  }
  if (!s.T && s.R && s.W && s.P) {
    s.vT = DryBulbFromRelHum(s.vP, s.vR, s.vW);
    if (ErrCode > 0) return 0;
    s.T = true;
  }
  if (!(s.T && s.P && (s.W || s.R))) return FailProperty(kMsgDewPointArguments, 0);
  // Dry air holds no vapour to condense.
  if ((s.R && !s.W && s.vR <= 0) || (s.W && s.vW <= 0)) {
    RefuseWithText("Dry air (a relative humidity or humidity ratio of 0) has no dew point.");
    return 0;
  }
  if (s.W && RefuseSupersaturated(s.vT, s.vP, s.vW)) return 0;
  const Extended Tk = ToKelvin(s.vT);
  const Extended Pv = s.W ? VaporPressure(s.vW, s.vP) : s.vR * SatPressureAt(s.vT);
  if (!(Pv < s.vP)) return FailProperty(kMsgVaporAboveTotal, 0);
  Extended D = SaturationTemperatureInRange(Tk - 5, KPa(Pv));
  if (ErrCode > 0) return 0;
  // Vapour cannot condense above the dry bulb.
  if (D > Tk) D = Tk;
  return FromKelvin(D);
}

Extended TAirH2OObj::Enthalpy(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::Enthalpy, *this, Args, s) || CheckOnly) return 1.0L;
  if (s.D && s.P) {
    s.vW = HumRatFromDewPoint(s.vD, s.vP);
    s.W = true;
  }
  if (s.T && s.P && s.B) {
    s.vW = HumRatFromWetBulb(s.vT, s.vB, s.vP);
    s.W = true;
  }
  if (s.R && s.W && s.P) {
    s.vT = DryBulbFromRelHum(s.vP, s.vR, s.vW);
    if (ErrCode > 0) return 1.0L;
    s.T = true;
  }
  if (!(s.T && s.P && (s.W || s.R))) return FailProperty(kMsgPsychEnthalpyArguments, 1.0L);
  if (s.W && RefuseSupersaturated(s.vT, s.vP, s.vW)) return 1.0L;
  Extended Pws = 0;
  const Extended hg = SatVaporEnthalpy(Pws, s.vT);
  if (!s.W) {
    const Extended Pv = s.vR * Pws;
    if (!(s.vP > Pv)) return FailProperty(kMsgVaporAboveTotal, 1.0L);
    s.vW = kWaterAirRatio * Pv / (s.vP - Pv);
  }
  return MixtureEnthalpy(s.vT, s.vW, hg);
}

Extended TAirH2OObj::MixtureEnthalpy(Extended T, Extended W, Extended hg) const {
  const Extended ha = DryAirEnthalpy(T);
  if (UnitSettings.MolarBasis != 0) return GasMolarMass * ha + W * hg / kWaterAirRatio;
  return ha + W * hg;
}

Extended TAirH2OObj::WetBulb(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::WetBulb, *this, Args, s) || CheckOnly) return 1.0L;
  if (s.D && s.P) {
    s.vW = HumRatFromDewPoint(s.vD, s.vP);
    s.W = true;
  }
  if (s.T && s.P && s.h) {
    // The enthalpy fixes the state with W; T is no longer needed.
    s.vW = HumRatFromEnthalpy(s.vh, s.vT);
    s.W = true;
    s.T = false;
  }
  if (s.R && s.W && s.P) {
    s.vT = DryBulbFromRelHum(s.vP, s.vR, s.vW);
    if (ErrCode > 0) return 1.0L;
    s.T = true;
  }
  if (!((s.T || s.h) && s.P && (s.W || s.R))) return FailProperty(kMsgWetBulbArguments, 1.0L);
  if (s.T && s.W && RefuseSupersaturated(s.vT, s.vP, s.vW)) return 1.0L;
  Extended start = FromKelvin(298);
  if (s.T) {
    const PropertyIndicator kind = s.W ? kPropHumRat : kPropRelHum;
    const Extended value = s.W ? s.vW : s.vR;
    s.vh = EnthalpyAt(s.vT, s.vP, kind, value);
    if (!s.W) s.vW = CallOwn(*this, &TAirH2OObj::HumRat, {kPropTemperature, kPropPressure, kind}, {s.vT, s.vP, value});
    start = s.vT - 1;
  }
  const Extended Pkpa = KPa(s.vP);
  auto residual = [&](Extended& x) {
    // A candidate at or above the boiling point has no saturated state.
    Extended xk = ToKelvin(x);
    bool lowered = false;
    while (ErrCode <= 0 && SatPressureH2O(xk) >= Pkpa) {
      xk -= 10;
      lowered = true;
    }
    if (lowered) x = FromKelvin(xk);
    const Extended Pws = SatPressureAt(x);
    const Extended Ws = kWaterAirRatio * Pws / (s.vP - Pws);
    const Extended hs = EnthalpyAt(x, s.vP, kPropRelHum, 1);
    return s.vh - (CondensedWaterEnthalpy(x) * (s.vW - Ws) + hs);
  };
  const PsychSecantRec solve = SolvePsych(start, residual, 1e-7L);
  Extended B = solve.S.X;
  if (!solve.Succeeded()) {
    // From 298 K the secant may not reach a wet bulb far above it (hot air
    // at a high pressure); the balance falls with the candidate up to the
    // dry bulb (or the boiling point), so a bracket below that holds it.
    ErrCode = 0;
    Extended top = s.T ? ToKelvin(s.vT) : SaturationTemperatureInRange(373.15L, Pkpa);
    if (ErrCode > 0) ErrCode = 0, top = 473.15L;
    const RootResidual quiet = [&](Extended x) { return residual(x); };
    if (!FindBracketedRoot(quiet, FromKelvin(173.15L), FromKelvin(top * (1 - 1e-12L)), NAN, 0, B)) {
      return FailProperty(kMsgWetBulbNotConverged, 1.0L);
    }
  }
  // The wet bulb never lies above the dry bulb.
  return s.T && B > s.vT ? s.vT : B;
}

Extended TAirH2OObj::Temperature(const TPropArgs& Args) {
  PsychRun run(*this);
  PsychStateRec s;
  if (!CollectPsychArgs(PsychOp::Temperature, *this, Args, s) || CheckOnly) return 0;
  if (s.R && s.W && s.P) return DryBulbFromRelHum(s.vP, s.vR, s.vW);
  if (s.B && s.P && (s.W || s.R)) return TemperatureFromWetBulb(Args, s.posB, s.vB, s.vB + 5);
  if (!(s.h && s.P && (s.W || s.R))) return FailProperty(kMsgPsychTemperatureArguments, 0);
  const PropertyIndicator kind = s.R ? kPropRelHum : kPropHumRat;
  const Extended value = s.R ? s.vR : s.vW;
  // With W given the trial temperatures below the answer hold less vapour
  // saturated than W: the mixture's enthalpy is formed directly there, where
  // Enthalpy would refuse it.
  auto e = [&](Extended& x) {
    if (s.R) return EnthalpyAt(x, s.vP, kind, value) - s.vh;
    Extended Pws = 0;
    const Extended hg = SatVaporEnthalpy(Pws, x);
    return MixtureEnthalpy(x, s.vW, hg) - s.vh;
  };
  Extended start = FromKelvin(298);
  // Start above the answer, where the enthalpy exceeds h.
  for (int32_t i = 0; i < 10 && e(start) < 0; ++i) start += 5;
  const PsychSecantRec solve = SolvePsych(start, e, 1e-7L);
  Extended T = solve.S.X;
  if (!solve.Succeeded()) {
    // Far from 298 K (hot air at a high pressure) the secant may wander; h
    // rises with T at a fixed R or W, so a bracket over the range holds it.
    // Air of relative humidity R holds no state above the temperature where
    // R times the vapour pressure reaches the total pressure; the bracket
    // ends just below it, where saturated air near its boiling point lies.
    ErrCode = 0;
    Extended top = 473.15L;
    if (s.R && s.vR > 0) {
      const Extended boiling = SaturationTemperatureInRange(373.15L, KPa(s.vP) / s.vR);
      if (ErrCode <= 0 && boiling < top) top = boiling * (1 - 1e-12L);
      ErrCode = 0;
    }
    const RootResidual quiet = [&](Extended x) { return e(x); };
    if (!FindBracketedRoot(quiet, FromKelvin(173.15L), FromKelvin(top), NAN, 0, T)) {
      if (ErrCode <= 0) ErrCode = kMsgPsychTemperatureNotConverged;
      return 0;
    }
  }
  if (s.W && RefuseSupersaturated(T, s.vP, s.vW)) return 0;
  return T;
}

Extended TAirH2OObj::TemperatureFromWetBulb(const TPropArgs& Args, int32_t BPos, Extended B, Extended Start) {
  std::array<PropertyIndicator, 3> kinds = ArgKind;
  kinds[BPos] = kPropTemperature;
  TPropArgs work = Args;
  auto r = [&](Extended x) {
    work[BPos] = x;
    return CallOwn(*this, &TAirH2OObj::WetBulb, kinds, work) - B;
  };
  SecantRec S;
  S.FPrev = r(Start);
  S.XPrev = Start;
  S.X = Start - 1;
  int32_t n = 1;
  for (;; ++n) {
    S.F = r(S.X);
    if (ErrCode > 0) {
      // A dry bulb without a wet bulb: try halfway back to the last good one.
      ErrCode = 0;
      S.X = (S.XPrev + S.X) / 2;
      S.F = r(S.X);
    }
    const Extended residual = S.F;
    SecantStep(n, S);
    // The dry bulb never lies below the wet bulb.
    if (S.X < B) S.X = B + 1e-6L;
    if (std::fabs(residual) < 1e-4L || n > 25 || ErrCode > 0) break;
  }
  if (n < 25 && ErrCode <= 0) return S.X;
  // Close to the answer the wet bulb's own tolerance may keep the residual
  // from falling further; the bracket then gives the answer.
  if (S.FPos != 0 && S.FNeg != 0 && std::fabs(S.XPos - S.XNeg) < 1)
    return S.XPos - S.FPos * (S.XPos - S.XNeg) / (S.FPos - S.FNeg);
  ErrCode = kMsgPsychTemperatureNotConverged;
  return BlankValue;
}
