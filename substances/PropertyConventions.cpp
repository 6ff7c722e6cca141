#include "substances/PropertyConventions.h"

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Warnings.h"
#include "substances/PropertyRefusals.h"
#include "substances/SubstanceMessages.h"

TPropArgs ArgsInSI(const TSubstanceObj& Obj, const TPropArgs& Args) {
  TPropArgs si = Args;
  for (int32_t i = 0; i < Obj.ArgCount && i < 3; ++i) UserToSIUnits(Obj.ArgKind[i], si[i]);
  return si;
}

Extended ResultInUserUnits(const TSubstanceObj& Obj, int32_t Kind, Extended Value) {
  if (!Obj.CheckOnly && ErrCode <= 0) SIToUserUnits(Kind, Value);
  return Value;
}

InternalCall::InternalCall(TSubstanceObj& Obj, std::initializer_list<PropertyIndicator> Kinds,
                           std::initializer_list<Extended> Values)
    : obj_(Obj), savedCount_(Obj.ArgCount), savedKinds_(Obj.ArgKind), savedConvert_(ConvertUnitsOn) {
  obj_.ArgCount = static_cast<int32_t>(Kinds.size());
  obj_.ArgKind = {};
  size_t i = 0;
  for (PropertyIndicator kind : Kinds) obj_.ArgKind[i++] = kind;
  i = 0;
  for (Extended value : Values) Args[i++] = value;
  ConvertUnitsOn = false;
}

InternalCall::~InternalCall() {
  obj_.ArgCount = savedCount_;
  obj_.ArgKind = savedKinds_;
  ConvertUnitsOn = savedConvert_;
}

void AddRangeWarning(const std::string& Substance, const std::string& Range) {
  AddWarning(Substance + GetMessageText(kMsgCorrelationRange) + Range);
}

void AddRangeWarning(const std::string& Substance, Extended Low, Extended High) {
  const int32_t format = AutoFixedFormat(4, High);
  AddRangeWarning(Substance, FormatNumber(format, Low) + "<T<" + FormatNumber(format, High) + " K");
}

void RefuseTwoStates(const std::string& Substance, const std::string& Pair, int32_t Kind, TwoStatesRec First,
                     TwoStatesRec Second) {
  // Digits enough to tell the two apart (beside the liquid's greatest
  // density they can lie a tenth of a kelvin apart).
  int32_t digits = 5;
  const bool phases = std::string(First.phase) != Second.phase;
  auto number = [&](const TwoStatesRec& state) {
    Extended value = state.value;
    SIToUserUnits(Kind, value);
    return FormatAutomatic(digits, value);
  };
  auto shown = [&](const TwoStatesRec& state) {
    return number(state) + " " + UnitTextForKind(Kind) +
           (phases ? std::string(" (") + state.phase + ")" : std::string());
  };
  // The numbers themselves must differ, whatever the phases say.
  while (digits < 12 && number(First) == number(Second)) ++digits;
  const bool temperatures = Kind == kPropTemperature;
  RefuseWithText("These values of " + Pair + " fit " + Substance + " states at two " +
                 (temperatures ? "temperatures" : "pressures") + ", " + shown(First) + " and " + shown(Second) +
                 ", so they do not fix the state.  Give " + (temperatures ? "T" : "P") + " instead.");
}

void RefuseMixtureTemperatures(const std::string& Substance, const std::string& Pair, std::vector<Extended> Kelvins) {
  for (Extended& value : Kelvins) SIToUserUnits(kPropTemperature, value);
  int32_t digits = 5;
  const auto alike = [&] {
    for (size_t i = 0; i + 1 < Kelvins.size(); ++i) {
      if (FormatAutomatic(digits, Kelvins[i]) == FormatAutomatic(digits, Kelvins[i + 1])) return true;
    }
    return false;
  };
  while (digits < 12 && alike()) ++digits;
  std::string list;
  for (size_t i = 0; i < Kelvins.size(); ++i) {
    list += std::string(i == 0 ? "" : i + 1 < Kelvins.size() ? ", " : " and ") + FormatAutomatic(digits, Kelvins[i]) +
            " " + UnitTextForKind(kPropTemperature);
  }
  RefuseWithText("These values of " + Pair + " fit two-phase " + Substance + " states at " +
                 std::to_string(Kelvins.size()) + " temperatures, " + list +
                 ", so they do not fix the state.  Give T instead.");
}

void WarnAlsoCompressedLiquid(const std::string& Substance, const std::string& Pair, Extended LiquidP) {
  SIToUserUnits(kPropPressure, LiquidP);
  ErrParam[1] = Substance;
  ErrParam[2] = "P = " + FormatAutomatic(5, LiquidP) + " " + UnitTextForKind(kPropPressure);
  ErrParam[3] = Pair;
  AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
}
