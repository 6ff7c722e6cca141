#include "substances/PsychArgs.h"

#include "foundation/ShortStrings.h"
#include "foundation/UnitConversion.h"
#include "substances/PropertyRefusals.h"
#include "substances/PsychCorrelations.h"
#include "substances/PsychMessages.h"
#include "substances/SubstanceMessages.h"

namespace {

enum Use : uint8_t { kYes, kIgnored, kRefused };

// The kinds of the rules' columns.
constexpr PropertyIndicator kColumns[] = {kPropTemperature, kPropPressure, kPropEnthalpy, kPropIntEnergy,
                                          kPropEntropy,     kPropVolume,   kPropQuality,  kPropWetBulb,
                                          kPropDewPoint,    kPropHumRat,   kPropRelHum};
constexpr int32_t kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

struct PsychRuleRec {
  int32_t message;
  Use use[kColumnCount];
};

constexpr Use Y = kYes, I = kIgnored, N = kRefused;

// clang-format off
constexpr PsychRuleRec kRules[] = {
    //                                 T  P  h  u  s  v  x  B  D  W  R
    {kMsgHumRatArguments,           { Y, Y, Y, I, N, I, N, Y, Y, N, Y }},
    {kMsgRelHumArguments,           { Y, Y, Y, I, N, I, N, Y, Y, Y, N }},
    {kMsgDewPointArguments,         { Y, Y, N, I, N, I, N, Y, N, Y, Y }},
    {kMsgWetBulbArguments,          { Y, Y, Y, N, N, N, N, N, Y, Y, Y }},
    {kMsgPsychEnthalpyArguments,    { Y, Y, N, N, N, N, N, Y, Y, Y, Y }},
    {kMsgPsychTemperatureArguments, { N, Y, Y, N, N, N, N, Y, N, Y, Y }},
    {kMsgPsychIntEnergyArguments,   { Y, Y, Y, I, N, I, N, N, N, Y, Y }},
    {kMsgMixtureArguments,          { Y, Y, N, I, N, I, N, Y, Y, Y, Y }},
};
// clang-format on

// How Rule treats Kind; a kind of no column is refused.
Use UseOf(const PsychRuleRec& rule, PropertyIndicator kind) {
  for (int32_t i = 0; i < kColumnCount; ++i) {
    if (kColumns[i] == kind) return rule.use[i];
  }
  return kRefused;
}

bool Refuse(const PsychRuleRec& rule, const std::string& name) {
  ErrCode = rule.message;
  if (rule.message == kMsgMixtureArguments) ErrParam[1] = name;
  return false;
}

}  // namespace

bool CollectPsychArgs(PsychOp Op, const TSubstanceObj& Obj, const TPropArgs& Args, PsychStateRec& State,
                      const std::string& Name) {
  const PsychRuleRec& rule = kRules[static_cast<int32_t>(Op)];
  State = PsychStateRec{};
  if (Obj.ArgCount != 3) return Refuse(rule, Name);
  for (int32_t i = 0; i < 3; ++i) {
    const Use use = UseOf(rule, Obj.ArgKind[i]);
    if (use == kRefused) return Refuse(rule, Name);
    if (use == kIgnored) continue;
    const Extended value = Args[i];
    switch (Obj.ArgKind[i]) {
      case kPropTemperature: State.T = true, State.vT = value, State.posT = i; break;
      case kPropPressure:
        State.P = true, State.vP = value, State.posP = i;
        // No air at all; a trial call's values of 1 mean nothing yet.
        if (!(value > 0) && !Obj.CheckOnly) {
          ErrCode = kMsgPressureNotPositive;
          return false;
        }
        break;
      case kPropEnthalpy: State.h = true, State.vh = value; break;
      case kPropWetBulb: State.B = true, State.vB = value, State.posB = i; break;
      case kPropDewPoint: State.D = true, State.vD = value; break;
      case kPropHumRat:
        State.W = true, State.vW = value, State.posW = i;
        if (value < 0) {
          ErrCode = kMsgNegativeHumRat;
          return false;
        }
        break;
      case kPropRelHum:
        State.R = true, State.vR = value, State.posR = i;
        if (value < 0 || value > 1) {
          ErrCode = kMsgRelHumRange;
          return false;
        }
        break;
      default: break;
    }
  }
  // The saturation pressures of Hyland and Wexler hold from -100 C to 200 C;
  // a trial call's values of 1 mean nothing yet.
  if (!Obj.CheckOnly) {
    for (int32_t i = 0; i < 3; ++i) {
      const PropertyIndicator kind = Obj.ArgKind[i];
      if (kind != kPropTemperature && kind != kPropWetBulb && kind != kPropDewPoint) continue;
      if (UseOf(rule, kind) == kIgnored) continue;
      Extended K = Args[i];
      UserToSIUnits(kPropTemperature, K);
      if (!(K >= 173.15L && K <= 473.15L)) {
        RefuseTemperature("173.15 K to 473.15 K", K, true);
        return false;
      }
    }
  }
  return true;
}

bool ParsePsychArgs(const std::string& Name, const TSubstanceObj& Obj, const TPropArgs& Args, PsychStateRec& State) {
  if (!CollectPsychArgs(PsychOp::Mixture, Obj, Args, State, Name)) return false;
  // A trial call follows the same derivations by their flags alone, so an
  // incomplete combination is refused at compile time.
  const bool compute = !Obj.CheckOnly;
  PsychStateRec& s = State;
  if (s.D && s.P) {
    if (compute) s.vW = HumRatFromDewPoint(s.vD, s.vP);
    s.W = true;
  }
  if (s.R && s.W && s.P) {
    if (compute) s.vT = DryBulbFromRelHum(s.vP, s.vR, s.vW);
    if (ErrCode > 0) return false;
    s.T = true;
  }
  if (s.T && s.P && s.B) {
    if (compute) s.vW = HumRatFromWetBulb(s.vT, s.vB, s.vP);
    s.W = true;
  }
  if (!(s.T && s.P && (s.R || s.W))) return Refuse(kRules[static_cast<int32_t>(PsychOp::Mixture)], Name);
  return !compute || !s.W || !RefuseSupersaturated(s.vT, s.vP, s.vW);
}

bool RefuseSupersaturated(Extended T, Extended P, Extended W) {
  if (ErrCode > 0) return true;
  Extended Pws = 0;
  SatVaporEnthalpy(Pws, T);
  if (ErrCode > 0) return true;
  // The vapour's partial pressure may reach the saturation pressure (to
  // rounding), never exceed it.
  if (VaporPressure(W, P) > Pws * (1 + 1e-9L)) {
    ErrCode = kMsgSupersaturated;
    return true;
  }
  return false;
}
