#include "substances/Water.h"

#include <cmath>
#include <new>
#include <utility>

#include "foundation/UserAbort.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/PropertyConventions.h"
#include "substances/TypedReadings.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolvers.h"

namespace {

// The error a cancel request leaves (foundation/MessageIds.h, which clashes
// with the substance messages).
constexpr int32_t kCancelled = 58;
// Above this many atm (bar in SI) the correlations stop being accurate.
constexpr Extended kPressureLimit = 350.0L;

}  // namespace

Extended WaterToUser(int32_t kind, Extended english) {
  EnglishToUserUnits(-kind, english, kWaterMolarMass);
  return english;
}

namespace {

// A width in the user's units about a value there, carried into the
// correlations' units.
Extended InEnglish(int32_t kind, Extended value, Extended width) {
  const int32_t pending = ErrCode;
  Extended low = value, high = value + width;
  UserToEnglishUnits(-kind, low, kWaterMolarMass);
  UserToEnglishUnits(-kind, high, kWaterMolarMass);
  ErrCode = pending;
  return std::fabs(high - low);
}

// The most that the digits of the call's values leave, as a part of the
// value: half a unit in the tenth digit, 5e-10, for values read without
// their text; the fewest digits typed for values the equations give.
Extended WidestRoundingInEnglish(int32_t kind, Extended value) {
  if (kind < kPropTemperature || kind > kPropVolume) return 0;
  return InEnglish(kind, value, TypedRelativeRounding() * std::fabs(value));
}

// Water as the readings of typed values see it, in the correlations'
// English units.
class WaterReadings : public ReadingFormulation {
 public:
  std::string Name() override { return "Water"; }
  Extended CriticalT() override { return kWaterTcF; }
  // Below the triple point the condensed phase is ice.
  Extended LowestT() override { return kTriplePointF; }
  Extended LowestPressure() override { return kLowestKPa / kKPaPerPsia; }
  // Beyond its pressures the correlations warn, and go on.
  Extended HighestPressure() override { return NAN; }
  bool SinglePhase(Extended T, Extended P, ReadingStateRec& st) override {
    return Forward(st, kPropPressure, T, P);
  }
  bool Mixture(Extended T, Extended x, ReadingStateRec& st) override { return Forward(st, kPropQuality, T, x); }
  bool MixtureAtP(Extended P, Extended x, ReadingStateRec& st) override {
    return Forward(st, kPropQuality, P, x, kPropPressure);
  }
  Extended SaturationEstimate(Extended T) override {
    const int32_t pending = ErrCode;
    const Extended P = WaterPsat(T);
    ErrCode = pending;
    return P > 0 ? P : NAN;
  }
  Extended KelvinOf(Extended T) override { return (T + kRankineOffset) / kRankinePerKelvin; }
  Extended KPaOf(Extended P) override { return P * kKPaPerPsia; }
  Extended FromKelvin(Extended K) override { return K * kRankinePerKelvin - kRankineOffset; }
  Extended FromKPa(Extended KPa) override { return KPa / kKPaPerPsia; }

 private:
  // The gas as thin as the other formulations' ranges go.
  static constexpr Extended kLowestKPa = 1e-6L;
  static constexpr Extended kTriplePointF = 32.018L;
  static constexpr Extended kKPaPerPsia = 6.894757293168L, kRankineOffset = 459.67L, kRankinePerKelvin = 1.8L;

  static bool Forward(ReadingStateRec& st, int32_t kind2, Extended value1, Extended value2,
                      int32_t kind1 = kPropTemperature) {
    const int32_t pending = ErrCode;
    ErrCode = 0;
    WaterStateRec at;
    SolveWaterPair(kind1, value1, kind2, value2, at);
    const bool ok = ErrCode <= 0 && std::isfinite(at.T) && std::isfinite(at.P);
    st = {at.T, at.P, at.h, at.u, at.s, at.v, at.x};
    ErrCode = pending;
    return ok;
  }
};

}  // namespace

void NarrowRounding(WaterRoundingRec& Rounding) {
  if (!Rounding.widest) return;
  const auto typed = [](int32_t kind, Extended value) {
    return kind >= kPropTemperature && kind <= kPropVolume ? TypedRoundingInEnglish(-kind, value, kWaterMolarMass)
                                                           : Extended{0};
  };
  Rounding.first = typed(Rounding.kind1, Rounding.user1);
  Rounding.second = typed(Rounding.kind2, Rounding.user2);
  Rounding.widest = false;
}

int32_t PlotWantedKind(int32_t Kind1, int32_t Kind2) {
  for (int32_t kind : {kPropEnthalpy, kPropEntropy, kPropVolume}) {
    if (kind != Kind1 && kind != Kind2) return kind;
  }
  return kPropIntEnergy;
}

void WaterState(bool CheckOnly, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1,
                Extended Value2) {
  const int32_t remembered = ErrCode;
  ErrCode = 0;
  if (!AcceptStatePair(ArgCount, Wanted, Kind1, Kind2) || CheckOnly) return;
  if (Kind1 > Kind2) {
    std::swap(Kind1, Kind2);
    std::swap(Value1, Value2);
  }
  // Only a pair without P or x can leave the pressure open.
  WaterRoundingRec rounding;
  if (Kind1 != kPropPressure && Kind2 != kPropPressure && Kind2 != kPropQuality) {
    rounding = {WidestRoundingInEnglish(Kind1, Value1), WidestRoundingInEnglish(Kind2, Value2), true, Kind1, Kind2,
                Value1, Value2};
  }
  const Extended user1 = Value1, user2 = Value2;
  UserToEnglishUnits(-Kind1, Value1, kWaterMolarMass);
  UserToEnglishUnits(-Kind2, Value2, kWaterMolarMass);
  if (ErrCode <= 0) {
    WaterStateRec st;
    const bool typed = TypedRelativeRounding() > 0;
    TypedPairRec pair;
    if (typed) {
      pair = {Kind1, Kind2, Value1, Value2};
      DeferRoundings(pair, &TypedRoundingInEnglish, -Kind1, -Kind2, user1, user2, kWaterMolarMass);
    }
    WaterReadings readings;
    const int64_t liquidWarnings = LiquidWarningsGiven();
    {
      const NamingScope naming(readings, pair);
      SolveWaterPair(Kind1, Value1, Kind2, Value2, st, rounding);
    }
    pair.LiquidWarned = LiquidWarningsGiven() != liquidWarnings;
    const bool bandRefused = RefusedWithOneBand();
    if (typed) {
      // A saturated state's (or a thin gas's) values cut to their last
      // digits may lie a rounding beyond any state, where the searches find
      // none.
      ReadingStateRec end;
      if (Kind2 != kPropQuality && ErrCode > 0 && RefusedForNoState(ErrCode) &&
          ReadingWithinDigits(readings, pair, end)) {
        st = WaterStateRec{end.T, end.P, end.h, end.s, end.v, end.u, end.x};
        ErrCode = 0;
      }
      // Values typed with their digits cut may fit states beside the one
      // found, which a search of one region does not see.
      ReadingStateRec answer{st.T, st.P, st.h, st.u, st.s, st.v, st.x};
      if (Kind2 != kPropQuality && ErrCode <= 0 && AnswerIsTheOnlyReading(readings, pair, answer)) st.x = answer.x;
      // A band of one phase, refused, may leave out the mixtures beside it.
      if (Kind2 != kPropQuality && bandRefused) BandLeavesReadingsOut(readings, pair, answer);
    }
    if (ErrCode <= 0) {
      for (int32_t kind = kPropTemperature; kind <= kPropVolume; ++kind)
        SteamStateCache[kind - 1] = WaterToUser(kind, StateField(st, kind));
      SteamStateCache[6] = st.x;
      SteamStateCache[9] = kWaterWroteState;
      Extended P = SteamStateCache[1];
      if (UnitSettings.SecondPressureUnit == 0) P /= UnitSettings.UnitSystem == kUnitSystemEnglish ? 14.7L : 100.0L;
      if (P > kPressureLimit) ErrCode = kMsgWaterAbovePressureRange;
    }
  }
  if (remembered > 0) ErrCode = remembered;
}

Extended TWaterObj::IsIdealGas() { return 0.0L; }
Extended TWaterObj::MolarMass() { return kWaterMolarMass; }
Extended TWaterObj::T_crit() { return WaterToUser(kPropTemperature, kWaterTcF); }
Extended TWaterObj::P_crit() { return WaterToUser(kPropPressure, kWaterPcPsia); }
Extended TWaterObj::v_crit() { return WaterToUser(kPropVolume, kWaterVcFt3PerLbm); }

void TWaterObj::SolveState(int32_t Wanted, const TPropArgs& Args) {
  WaterState(CheckOnly, ArgCount, Wanted, ArgKind[0], ArgKind[1], Args[0], Args[1]);
}

void TWaterObj::SolvePair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2) {
  WaterState(false, 2, PlotWantedKind(Kind1, Kind2), Kind1, Kind2, Value1, Value2);
}

bool TWaterObj::PlotState(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2) {
  // A cancel ends the curve: the points after it would clear its error.
  if (plotCancelled) {
    ErrCode = kCancelled;
    return false;
  }
  ErrCode = 0;
  CheckUserAbort();
  SolvePair(Kind1, Value1, Kind2, Value2);
  plotCancelled = ErrCode == kCancelled;
  return ErrCode <= 0;
}

Extended TWaterObj::StateProperty(int32_t Wanted, const TPropArgs& Args) {
  SolveState(Wanted, Args);
  return SteamStateCache[Wanted - 1];
}

Extended TWaterObj::Temperature(const TPropArgs& Args) { return StateProperty(kPropTemperature, Args); }
Extended TWaterObj::Pressure(const TPropArgs& Args) { return StateProperty(kPropPressure, Args); }
Extended TWaterObj::Enthalpy(const TPropArgs& Args) { return StateProperty(kPropEnthalpy, Args); }
Extended TWaterObj::IntEnergy(const TPropArgs& Args) { return StateProperty(kPropIntEnergy, Args); }
Extended TWaterObj::Entropy(const TPropArgs& Args) { return StateProperty(kPropEntropy, Args); }
Extended TWaterObj::Volume(const TPropArgs& Args) { return StateProperty(kPropVolume, Args); }

Extended TWaterObj::Quality(const TPropArgs& Args) {
  // Temperature and pressure never tell the quality.
  const bool TandP = (ArgKind[0] == kPropTemperature && ArgKind[1] == kPropPressure) ||
                     (ArgKind[0] == kPropPressure && ArgKind[1] == kPropTemperature);
  if (CheckOnly && TandP) {
    ErrCode = kMsgSaturationAmbiguous;
    return 0.0L;
  }
  return StateProperty(kPropQuality, Args);
}

TSubstanceObj* InitWater() { return new (std::nothrow) TWaterObj; }
