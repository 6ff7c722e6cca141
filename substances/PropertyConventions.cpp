#include "substances/PropertyConventions.h"

#include <algorithm>
#include <cmath>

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
  RefuseStates(Substance, Pair, Kind, {First, Second});
}

namespace {

// X as FormatAutomatic(Digits, X) writes it, but rounded away from the inside
// of the band it ends (up where Upper), so that the band as read still holds
// every state of it: a truth just above a vapour pressure of 0.64974 kPa is
// not read as lying below "from 0.65".
std::string BandEndText(int32_t Digits, Extended X, bool Upper) {
  const int32_t format = AutoDisplayFormat(Digits, X);
  const Extended magnitude = std::fabs(X);
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return FormatAutomatic(Digits, X);
  const int32_t decimals = DisplayFormatStyle(format) == kStyleFixed
                               ? DisplayFormatDigits(format)
                               : DisplayFormatDigits(format) - static_cast<int32_t>(std::floor(std::log10(magnitude)));
  const Extended scale = std::pow(10.0L, static_cast<Extended>(decimals));
  const Extended scaled = X * scale, nearest = std::nearbyint(scaled);
  // A value that reads exactly keeps its digits; its binary rounding is no
  // part of the band.
  const bool exact = std::fabs(scaled - nearest) <= 1e-9L * std::max(Extended{1}, std::fabs(scaled));
  const Extended outward = exact ? nearest : Upper ? std::ceil(scaled) : std::floor(scaled);
  return FormatAutomatic(Digits, outward / scale);
}

// "from Low to High" of values in the user's units, with digits enough that
// the ends read apart, each rounded outward.
std::string OutwardBandText(Extended Low, Extended High) {
  int32_t digits = 3;
  while (digits < 12 && FormatAutomatic(digits, Low) == FormatAutomatic(digits, High)) ++digits;
  return "from " + BandEndText(digits, Low, false) + " to " + BandEndText(digits, High, true);
}

}  // namespace

void RefuseStates(const std::string& Substance, const std::string& Pair, int32_t Kind,
                  const std::vector<TwoStatesRec>& States, const char* Common) {
  // Digits enough to tell them apart (beside the liquid's greatest density
  // they can lie a tenth of a kelvin apart).
  int32_t digits = 5;
  bool phases = false;
  for (const TwoStatesRec& state : States) phases = phases || std::string(state.phase) != States.front().phase;
  auto number = [&](const TwoStatesRec& state) {
    Extended value = state.value;
    SIToUserUnits(Kind, value);
    return FormatAutomatic(digits, value);
  };
  auto band = [&](const TwoStatesRec& state) {
    Extended low = state.low, high = state.high;
    SIToUserUnits(Kind, low);
    SIToUserUnits(Kind, high);
    return OutwardBandText(low, high);
  };
  auto shown = [&](const TwoStatesRec& state) {
    return (state.low < state.high ? band(state) : number(state)) + " " + UnitTextForKind(Kind) +
           (phases ? std::string(" (") + state.phase + ")" : std::string());
  };
  // The numbers themselves must differ, whatever the phases say; a band
  // has digits of its own.
  const auto alike = [&] {
    for (size_t n = 1; n < States.size(); ++n) {
      const bool banded = States[n - 1].low < States[n - 1].high || States[n].low < States[n].high;
      if (!banded && number(States[n - 1]) == number(States[n])) return true;
    }
    return false;
  };
  while (digits < 12 && alike()) ++digits;
  const bool temperatures = Kind == kPropTemperature;
  std::string list;
  for (size_t n = 0; n < States.size(); ++n) {
    list += (n == 0 ? "" : n + 1 == States.size() ? " and " : ", ") + shown(States[n]);
  }
  const std::string count = States.size() == 2 ? "two" : States.size() == 3 ? "three" : std::to_string(States.size());
  RefuseWithText("These values of " + Pair + " fit " + (Common ? std::string(Common) + " " : std::string()) +
                 Substance + " states at " + count + " " + (temperatures ? "temperatures" : "pressures") + ", " + list +
                 ", so they do not fix the state.  Give " + (temperatures ? "T" : "P") + " instead.");
}

void RefuseTwoMixtureTemperatures(const std::string& Substance, const std::string& Pair, Extended First,
                                  Extended Second) {
  if (Second < First) std::swap(First, Second);
  int32_t digits = 4;
  while (digits < 12 && FormatAutomatic(digits, First) == FormatAutomatic(digits, Second)) ++digits;
  RefuseWithText("These values of " + Pair + " fit two-phase " + Substance + " states at two temperatures, " +
                 FormatAutomatic(digits, First) + " K and " + FormatAutomatic(digits, Second) +
                 " K, so they do not fix the state.  Give T or P with the quality instead.");
}

void RefuseMixtureTemperatures(const std::string& Substance, const std::string& Pair, std::vector<Extended> Kelvins) {
  std::vector<TwoStatesRec> states;
  for (const Extended T : Kelvins) states.push_back({T, "two-phase"});
  RefuseStates(Substance, Pair, kPropTemperature, states, "two-phase");
}

void WarnAlsoCompressedLiquid(const std::string& Substance, const std::string& Pair, Extended LiquidP) {
  SIToUserUnits(kPropPressure, LiquidP);
  ErrParam[1] = Substance;
  ErrParam[2] = "P = " + FormatAutomatic(5, LiquidP) + " " + UnitTextForKind(kPropPressure);
  ErrParam[3] = Pair;
  AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
}

void WarnAlsoCompressedLiquidBand(const std::string& Substance, const std::string& Pair, Extended Low,
                                  Extended High) {
  SIToUserUnits(kPropPressure, Low);
  SIToUserUnits(kPropPressure, High);
  ErrParam[1] = Substance;
  ErrParam[2] = "any pressure " + OutwardBandText(Low, High) + " " + UnitTextForKind(kPropPressure);
  ErrParam[3] = Pair;
  AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
}

std::string PressureBandText(Extended Low, Extended High) {
  Low = std::max(Low, Extended{0});
  int32_t digits = 3;
  while (digits < 12 && FormatAutomatic(digits, Low) == FormatAutomatic(digits, High)) ++digits;
  return "any pressure from " + FormatAutomatic(digits, Low) + " to " + FormatAutomatic(digits, High) + " " +
         UnitTextForKind(kPropPressure);
}

void RefusePressureBand(int32_t Kind1, int32_t Kind2, const std::string& Substance, const std::string& Phase,
                        Extended Low, Extended High) {
  RefuseWithText(std::string("These values of ") + KindLetter(Kind1) + " and " + KindLetter(Kind2) + " fit " +
                 Substance + " " + Phase + " at " + PressureBandText(Low, High) +
                 ", so they do not fix the state.  Give P instead.");
}
