#include "substances/PsychArgs.h"

#include "foundation/ShortStrings.h"
#include "language/UnitConversion.h"
#include "substances/PsychCorrelations.h"
#include "substances/PsychMessages.h"

namespace {

enum Use : uint8_t { kYes, kIgnored, kRefused };

struct PsychRuleRec {
  int32_t message;
  // By kind: T P h u s v x B D W R.
  Use use[11];
};

constexpr PsychRuleRec kRules[] = {
    {kMsgHumRatArguments, {kYes, kYes, kYes, kIgnored, kRefused, kIgnored, kRefused, kYes, kYes, kRefused, kYes}},
    {kMsgRelHumArguments, {kYes, kYes, kYes, kIgnored, kRefused, kIgnored, kRefused, kYes, kYes, kYes, kRefused}},
    {kMsgDewPointArguments,
     {kYes, kYes, kRefused, kIgnored, kRefused, kIgnored, kRefused, kYes, kRefused, kYes, kYes}},
    {kMsgWetBulbArguments, {kYes, kYes, kYes, kRefused, kRefused, kRefused, kRefused, kRefused, kYes, kYes, kYes}},
    {kMsgPsychEnthalpyArguments,
     {kYes, kYes, kRefused, kRefused, kRefused, kRefused, kRefused, kYes, kYes, kYes, kYes}},
    {kMsgPsychTemperatureArguments,
     {kRefused, kYes, kYes, kRefused, kRefused, kRefused, kRefused, kYes, kRefused, kYes, kYes}},
    {kMsgPsychIntEnergyArguments,
     {kYes, kYes, kYes, kIgnored, kRefused, kIgnored, kRefused, kRefused, kRefused, kYes, kYes}},
    {kMsgMixtureArguments, {kYes, kYes, kRefused, kIgnored, kRefused, kIgnored, kRefused, kYes, kYes, kYes, kYes}},
};

// The column of a kind in the rules; -1 for a kind no moist-air call takes.
int32_t ColumnOf(PropertyIndicator kind) {
  switch (kind) {
    case kPropTemperature: return 0;
    case kPropPressure: return 1;
    case kPropEnthalpy: return 2;
    case kPropIntEnergy: return 3;
    case kPropEntropy: return 4;
    case kPropVolume: return 5;
    case kPropQuality: return 6;
    case kPropWetBulb: return 7;
    case kPropDewPoint: return 8;
    case kPropHumRat: return 9;
    case kPropRelHum: return 10;
    default: return -1;
  }
}

bool Refuse(const PsychRuleRec& rule, const std::string& name) {
  ErrCode = rule.message;
  if (rule.message == kMsgMixtureArguments) ErrParam[1] = name.substr(0, kMaxParamLength);
  return false;
}

}  // namespace

bool CollectPsychArgs(PsychOp Op, const TSubstanceObj& Obj, const TPropArgs& Args, PsychStateRec& State,
                      const std::string& Name) {
  const PsychRuleRec& rule = kRules[static_cast<int32_t>(Op)];
  State = PsychStateRec{};
  if (Obj.ArgCount != 3) return Refuse(rule, Name);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t column = ColumnOf(Obj.ArgKind[i]);
    const Use use = column < 0 ? kRefused : rule.use[column];
    if (use == kRefused) return Refuse(rule, Name);
    if (use == kIgnored) continue;
    const Extended value = Args[i];
    switch (Obj.ArgKind[i]) {
      case kPropTemperature: State.T = true, State.vT = value, State.posT = i; break;
      case kPropPressure: State.P = true, State.vP = value, State.posP = i; break;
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
  return true;
}

bool ParsePsychArgs(const std::string& Name, const TSubstanceObj& Obj, const TPropArgs& Args,
                    PsychStateRec& State) {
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
  return true;
}
