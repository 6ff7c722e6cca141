#include "substances/PropertyConventions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Warnings.h"
#include "substances/PropertyRefusals.h"
#include "substances/SubstanceMessages.h"
#include "substances/TypedReadings.h"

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
    int32_t bandDigits = 3;
    while (bandDigits < 12 && FormatAutomatic(bandDigits, low) == FormatAutomatic(bandDigits, high)) ++bandDigits;
    return "from " + FormatAutomatic(bandDigits, low) + " to " + FormatAutomatic(bandDigits, high);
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
    TwoStatesRec one = States[n];
    // A value whose digits would claim more than the values typed fix the
    // state to is written as its span.
    Extended low = 0, high = 0;
    if (!(one.low < one.high) && SpanOfNamedValue(Kind, one.value, one.phase, low, high)) {
      Extended value = one.value, lowUser = low, highUser = high;
      SIToUserUnits(Kind, value);
      SIToUserUnits(Kind, lowUser);
      SIToUserUnits(Kind, highUser);
      if (HoldingText(value, lowUser, highUser, digits) != FormatAutomatic(digits, value)) one.low = low, one.high = high;
    }
    list += (n == 0 ? "" : n + 1 == States.size() ? " and " : ", ") + shown(one);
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
  // A temperature whose digits would claim more than the values typed fix
  // the state to is written as its span.
  const auto named = [&](Extended T) {
    Extended low = 0, high = 0;
    const std::string text = FormatAutomatic(digits, T);
    if (!SpanOfNamedValue(kPropTemperature, T, "two-phase", low, high) || HoldingText(T, low, high, digits) == text) {
      return text + " K";
    }
    int32_t spanDigits = 3;
    while (spanDigits < 12 && FormatAutomatic(spanDigits, low) == FormatAutomatic(spanDigits, high)) ++spanDigits;
    return "from " + FormatAutomatic(spanDigits, low) + " to " + FormatAutomatic(spanDigits, high) + " K";
  };
  RefuseWithText("These values of " + Pair + " fit two-phase " + Substance + " states at two temperatures, " +
                 named(First) + " and " + named(Second) +
                 ", so they do not fix the state.  Give T or P with the quality instead.");
}

void RefuseMixtureTemperatures(const std::string& Substance, const std::string& Pair, std::vector<Extended> Kelvins) {
  std::vector<TwoStatesRec> states;
  for (const Extended T : Kelvins) states.push_back({T, "two-phase"});
  RefuseStates(Substance, Pair, kPropTemperature, states, "two-phase");
}

namespace {

int64_t liquidWarnings = 0;
Extended liquidNamedLow = 0, liquidNamedHigh = 0;

}  // namespace

int64_t LiquidWarningsGiven() { return liquidWarnings; }

void CountLiquidWarning(Extended LowKPa, Extended HighKPa) {
  ++liquidWarnings;
  liquidNamedLow = LowKPa;
  liquidNamedHigh = HighKPa;
}

void LastLiquidNamed(Extended& LowKPa, Extended& HighKPa) {
  LowKPa = liquidNamedLow;
  HighKPa = liquidNamedHigh;
}

void WarnAlsoCompressedLiquid(const std::string& Substance, const std::string& Pair, Extended LiquidP,
                              Extended Low, Extended High) {
  if (High > Low) {
    CountLiquidWarning(Low, High);
  } else {
    CountLiquidWarning(LiquidP, LiquidP);
  }
  SIToUserUnits(kPropPressure, LiquidP);
  ErrParam[1] = Substance;
  ErrParam[2] = "P = " + FormatAutomatic(5, LiquidP) + " " + UnitTextForKind(kPropPressure);
  // The liquid meant may lie a hair above the low end: a ten-thousandth
  // rounded up past it would name a band without it.
  if (High > Low) {
    ErrParam[2] = PressureBandText(InUserUnits(kPropPressure, Low), InUserUnits(kPropPressure, High), true);
  }
  ErrParam[3] = Pair;
  AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
}

Extended HalfOfLastDigitShown(const std::string& Text) {
  const size_t e = Text.find_first_of("eE");
  const std::string mantissa = Text.substr(0, e);
  const size_t dot = mantissa.find_first_of(".,");
  const int32_t decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(mantissa.size() - dot - 1);
  const int32_t exponent = e == std::string::npos ? 0 : static_cast<int32_t>(std::strtol(Text.c_str() + e + 1, nullptr, 10));
  return 0.5L * std::pow(Extended{10}, static_cast<Extended>(exponent - decimals));
}

std::string HoldingText(Extended Value, Extended Low, Extended High, int32_t Most) {
  for (int32_t digits = Most; digits >= 3; --digits) {
    const std::string text = FormatAutomatic(digits, Value);
    const Extended read = std::strtold(text.c_str(), nullptr), half = HalfOfLastDigitShown(text);
    if (read - half <= Low && High <= read + half) return text;
  }
  return {};
}

void NameTwoPhaseRefusal(const char* Function) {
  if (ErrCode == kMsgTwoPhaseState) ErrParam[1] = Function;
}

void WarnNoStablePhase(const std::string& Substance, Extended T, Extended P, const std::string& What) {
  ErrParam[1] = Substance;
  ErrParam[2] = FormatAutomatic(8, T);
  ErrParam[3] = FormatAutomatic(6, P);
  ErrParam[4] = What;
  AddWarning(GetMessageText(kMsgUnstableState));
}

std::string PressureBandText(Extended Low, Extended High, bool Holding) {
  Low = std::max(Low, Extended{0});
  // With Holding each end is rounded outwards, by half a unit of its last
  // digit, where rounding to the nearest would pass it.
  const auto written = [&](int32_t digits, Extended x, int32_t outwards) {
    std::string text = FormatAutomatic(digits, x);
    const Extended read = std::strtold(text.c_str(), nullptr);
    if (!Holding || x == 0 || outwards * (read - x) >= 0) return text;
    const Extended unit = std::pow(Extended{10}, std::floor(std::log10(std::fabs(x))) - digits + 1);
    return FormatAutomatic(digits, x + outwards * unit / 2);
  };
  // ... and is written to digits enough that it reads no more than a few
  // times as wide as it is (1.7250 to 1.7254, not 1.72 to 1.73).
  const auto holds = [&](const std::string& low, const std::string& high) {
    const Extended from = std::strtold(low.c_str(), nullptr), to = std::strtold(high.c_str(), nullptr);
    return !Holding || (from <= Low && to >= High && to - from <= 4 * (High - Low));
  };
  int32_t digits = 3;
  while (digits < 12 && FormatAutomatic(digits, Low) == FormatAutomatic(digits, High)) ++digits;
  std::string low = written(digits, Low, -1), high = written(digits, High, 1);
  while (digits < 12 && !holds(low, high)) {
    ++digits;
    low = written(digits, Low, -1);
    high = written(digits, High, 1);
  }
  return "any pressure from " + low + " to " + high + " " + UnitTextForKind(kPropPressure);
}

void RefusePressureBand(int32_t Kind1, int32_t Kind2, const std::string& Substance, const std::string& Phase,
                        Extended Low, Extended High) {
  RefuseWithText(std::string("These values of ") + KindLetter(Kind1) + " and " + KindLetter(Kind2) + " fit " +
                 Substance + " " + Phase + " at " + PressureBandText(Low, High) +
                 ", so they do not fix the state.  Give P instead.");
  ComposedOneBand = true;
  ComposedBandLow = Low;
  ComposedBandHigh = High;
}
