#include "substances/Steam.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/SteamFormulation.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/SteamSolvers.h"
#include "substances/SubstanceMessages.h"
#include "substances/PropertyConventions.h"
#include "substances/TypedReadings.h"

namespace {

constexpr Extended kFailedEntry = 999.0L;

// A pair of kinds with its values exactly as the caller gave them, and the
// digits they were given with.
struct GivenPairRec {
  int32_t kind1 = 0, kind2 = 0;
  Extended value1 = 0, value2 = 0;
  TypedDigitsKey digits;
  bool operator==(const GivenPairRec&) const = default;
};
GivenPairRec asked;

// The last state this module stored, with what it was solved from, so that
// it is reused only for the pair and values, exactly as given and with the
// same digits, that solved it, under the same units: values a hair apart may
// lie either side of a saturated end, another pair of its values fit a
// second state, or the same values cut to fewer digits other states too, and
// an answer must not depend on the call before it.
struct LastSolveRec {
  std::array<Extended, 10> cache{};
  bool fromTP = false;
  GivenPairRec given;
  uint8_t system = 0, molar = 0, absolute = 0, secondPressure = 0;
  bool convert = true;
};
LastSolveRec lastSolve;
int64_t statesSolved = 0;

bool SameUnits() {
  return lastSolve.system == UnitSettings.UnitSystem && lastSolve.molar == UnitSettings.MolarBasis &&
         lastSolve.absolute == UnitSettings.AbsoluteTemperature &&
         lastSolve.secondPressure == UnitSettings.SecondPressureUnit && lastSolve.convert == ConvertUnitsOn;
}

bool Reusable(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2) {
  if (!(SteamStateCache[9] < 0) || !SameUnits() || SteamStateCache != lastSolve.cache) return false;
  if (Kind1 == kPropTemperature && Kind2 == kPropPressure && !lastSolve.fromTP) return false;
  // A pressure or volume at or below zero is refused however close it lies
  // to the last state, so it is never answered from that state.
  for (const auto& [kind, value] : {std::pair{Kind1, Value1}, std::pair{Kind2, Value2}})
    if ((kind == kPropPressure || kind == kPropVolume) && !(value > 0)) return false;
  const GivenPairRec& given = lastSolve.given;
  if (given.kind1 != Kind1 || given.kind2 != Kind2 || given.value1 != Value1 || given.value2 != Value2) return false;
  return given.digits == DigitsKeyOf(Value1, Value2);
}

Extended SteamToSI(int32_t kind, Extended value) {
  UserToSIUnits(kind, value);
  if (UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind)) value /= kWaterMolarMass;
  return value;
}

// The rounding of a value typed in the user's units, in the SI base per
// unit of mass.
Extended TypedRoundingInSI(int32_t kind, Extended value) {
  if (kind < kPropTemperature || kind > kPropQuality) return 0;
  Extended rounding = TypedRounding(kind, InSIUnits(kind, value));
  if (UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind)) rounding /= kWaterMolarMass;
  return rounding;
}

// Steam as the readings of typed values see it, in SI on a mass basis.
class SteamReadings : public ReadingFormulation {
 public:
  std::string Name() override { return "Steam"; }
  Extended CriticalT() override { return kSteamTcK; }
  // Below the triple point the condensed phase is ice.
  Extended LowestT() override { return kTriplePointK; }
  Extended LowestPressure() override { return kLowestKPa; }
  Extended HighestPressure() override { return kSteamPmaxKPa; }
  bool SinglePhase(Extended T, Extended P, ReadingStateRec& st) override {
    return Forward(st, kPropPressure, T, P);
  }
  bool Mixture(Extended T, Extended x, ReadingStateRec& st) override { return Forward(st, kPropQuality, T, x); }
  bool MixtureAtP(Extended P, Extended x, ReadingStateRec& st) override {
    return Forward(st, kPropQuality, P, x, kPropPressure);
  }
  Extended SaturationEstimate(Extended T) override {
    const int32_t pending = ErrCode;
    const Extended P = NBSSatPressure(T);
    ErrCode = pending;
    return P > 0 ? P : NAN;
  }
  Extended KelvinOf(Extended T) override { return T; }
  Extended KPaOf(Extended P) override { return P; }
  Extended FromKelvin(Extended K) override { return K; }
  Extended FromKPa(Extended KPa) override { return KPa; }
  // The cold liquid's s rises with its pressure beside its greatest
  // density, and its T with s beside the vapour pressure is answered as h's.
  bool WetMeantBesideLiquid(int32_t kind) override {
    return ReadingFormulation::WetMeantBesideLiquid(kind) || kind == kPropEntropy;
  }

 private:
  // The gas as thin as the other formulations' ranges go.
  static constexpr Extended kLowestKPa = 1e-6L;
  static constexpr Extended kTriplePointK = 273.16L;

  static bool Forward(ReadingStateRec& st, int32_t kind2, Extended value1, Extended value2,
                      int32_t kind1 = kPropTemperature) {
    const int32_t pending = ErrCode;
    ErrCode = 0;
    SteamStateRec at;
    SolveSteamPair(kind1, value1, kind2, value2, at);
    const bool ok = ErrCode <= 0 && std::isfinite(at.T) && std::isfinite(at.P);
    st = {at.T, at.P, at.h, at.u, at.s, at.v, at.x};
    ErrCode = pending;
    return ok;
  }
};

void StoreSteamState(const SteamStateRec& st, bool FromTP) {
  for (int32_t kind = kPropTemperature; kind <= kPropVolume; ++kind)
    SteamStateCache[kind - 1] = SteamToUser(kind, StateField(st, kind));
  SteamStateCache[6] = st.x;
  SteamStateCache[9] = kSteamWroteState;
  lastSolve.cache = SteamStateCache;
  lastSolve.fromTP = FromTP;
  lastSolve.given = asked;
  lastSolve.system = UnitSettings.UnitSystem;
  lastSolve.molar = UnitSettings.MolarBasis;
  lastSolve.absolute = UnitSettings.AbsoluteTemperature;
  lastSolve.secondPressure = UnitSettings.SecondPressureUnit;
  lastSolve.convert = ConvertUnitsOn;
}

// The state of the pair (v1 of Kind1, v2 of Kind2, in SI), solved and held to
// the formulation's range, or an error.
// Typed1 and Typed2 are the roundings of the digits the values were typed
// with; Rounding1 and Rounding2 the same where they may leave the pressure
// open, else 0.
void SolveInRange(int32_t Kind1, Extended v1, Extended rounding1, int32_t Kind2, Extended v2, Extended rounding2,
                  Extended typed1, Extended typed2) {
  // The formulation has no state below absolute zero temperature (absolute
  // zero itself is below its range), at or below zero pressure, nor at a
  // volume that is not positive.
  if (Kind1 == kPropTemperature && !(v1 >= 0)) {
    ErrCode = kMsgNegativeTemperature;
    return;
  }
  if (RefuseNonPositivePressure(Kind1, v1) || RefuseNonPositivePressure(Kind2, v2)) return;
  if (RefuseNonPositiveVolume(Kind1, v1) || RefuseNonPositiveVolume(Kind2, v2)) return;
  const Extended givenT = Kind1 == kPropTemperature ? v1 : NAN;
  const Extended givenP = Kind1 == kPropPressure ? v1 : Kind2 == kPropPressure ? v2 : NAN;
  if (!SteamStateInRange(givenT, givenP, true)) return;
  ++statesSolved;
  SteamStateRec st;
  SteamReadings readings;
  TypedPairRec pair{Kind1, Kind2, v1, v2, typed1, typed2};
  const int64_t liquidWarnings = LiquidWarningsGiven();
  {
    const NamingScope naming(readings, pair);
    SolveSteamPair(Kind1, v1, Kind2, v2, st, rounding1, rounding2);
  }
  pair.LiquidWarned = LiquidWarningsGiven() != liquidWarnings;
  // A saturated state's (or a thin gas's) values cut to their last digits
  // may lie a rounding beyond any state, where the searches find none.
  if (ErrCode > 0 && Kind2 != kPropQuality && RefusedForNoState(ErrCode)) {
    ReadingStateRec end;
    if (ReadingWithinDigits(readings, pair, end)) {
      st = SteamStateRec{end.P, end.T, end.x, end.v, end.s, end.h, end.u};
      ErrCode = 0;
    }
  }
  const bool solved = ErrCode <= 0;
  if (solved) SteamPressureSettled(Kind1, v1, rounding1, Kind2, v2, rounding2, st);
  // A band of one phase, refused, may leave out the mixtures beside it.
  if (solved && RefusedWithOneBand() && Kind2 != kPropQuality) {
    BandLeavesReadingsOut(readings, pair, {st.T, st.P, st.h, st.u, st.s, st.v, st.x});
  }
  if (ErrCode > 0) return;
  // Values typed with their digits cut may fit states beside the one
  // found, which a search of one region does not see.
  if (Kind2 != kPropQuality) {
    ReadingStateRec answer{st.T, st.P, st.h, st.u, st.s, st.v, st.x};
    if (!AnswerIsTheOnlyReading(readings, pair, answer)) return;
    st.x = answer.x;
  }
  // Below 260 K the formulation holds only the vapour over ice.
  if (st.x == -100 && st.T < kSteamTminLiquidK) {
    RefuseTemperature(SteamTemperatureRangeText(true), st.T, Kind1 == kPropTemperature);
    return;
  }
  const Extended rangeP = std::isnan(givenP) && SteamArrivedPressureInRange(st.P) ? std::min(st.P, kSteamPmaxKPa) : st.P;
  if (SteamStateInRange(st.T, rangeP, Kind1 == kPropTemperature)) {
    StoreSteamState(st, Kind1 == kPropTemperature && Kind2 == kPropPressure);
  }
}

}  // namespace

Extended SteamToUser(int32_t kind, Extended value) {
  SIToUserUnits(kind, value);
  if (UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind)) value *= kWaterMolarMass;
  return value;
}

int64_t SteamStatesSolved() { return statesSolved; }

void SteamNBSState(bool CheckOnly, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1,
                   Extended Value2) {
  const int32_t remembered = ErrCode;
  ErrCode = 0;
  if (!AcceptStatePair(ArgCount, Wanted, Kind1, Kind2) || CheckOnly) return;
  if (Kind1 > Kind2) {
    std::swap(Kind1, Kind2);
    std::swap(Value1, Value2);
  }
  if (Reusable(Kind1, Value1, Kind2, Value2)) {
    ErrCode = remembered;
    return;
  }
  asked = {Kind1, Kind2, Value1, Value2, DigitsKeyOf(Value1, Value2)};
  // Only a pair without P or x can leave the pressure open.
  const bool open = Kind1 != kPropPressure && Kind2 != kPropPressure && Kind2 != kPropQuality;
  const Extended typed1 = TypedRoundingInSI(Kind1, Value1), typed2 = TypedRoundingInSI(Kind2, Value2);
  SolveInRange(Kind1, SteamToSI(Kind1, Value1), open ? typed1 : 0, Kind2, SteamToSI(Kind2, Value2), open ? typed2 : 0,
               typed1, typed2);
  if (ErrCode >= 1) {
    SteamStateCache.fill(kFailedEntry);
    lastSolve.fromTP = false;
  }
}

Extended TSteamNBSObj::T_crit() {
  ConvertUnitsOn = true;
  Extended T = kSteamTcK;
  SIToUserUnits(kPropTemperature, T);
  return T;
}

void TSteamNBSObj::SolveState(int32_t Wanted, const TPropArgs& Args) {
  SteamNBSState(CheckOnly, ArgCount, Wanted, ArgKind[0], ArgKind[1], Args[0], Args[1]);
}

void TSteamNBSObj::SolvePair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2) {
  SteamNBSState(false, 2, PlotWantedKind(Kind1, Kind2), Kind1, Kind2, Value1, Value2);
}

Extended TSteamNBSObj::Enthalpy(const TPropArgs& Args) {
  const Extended h = StateProperty(kPropEnthalpy, Args);
  return ErrCode > 0 ? kFailedEntry : h;
}

Extended TSteamNBSObj::Quality(const TPropArgs& Args) { return StateProperty(kPropQuality, Args); }

TSubstanceObj* InitSteamNBS() { return new (std::nothrow) TSteamNBSObj; }
