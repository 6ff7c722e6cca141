#include "real_fluids/MartinHouSolver.h"

#include <cmath>
#include <string>
#include <utility>

#include "foundation/MathGuards.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/MartinHouRecords.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceObj.h"
#include "substances/SubstanceTable.h"
#include "substances/PropertyConventions.h"
#include "substances/TypedReadings.h"

namespace {

constexpr Extended kAboveCriticalMark = 9.99E99L;

constexpr Extended kRankinePerKelvin = 1.8L;
constexpr Extended kKPaPerPsia = 6.894757293168L;

// The given values in the core's units: a temperature in the range, a
// pressure and a volume above 0. (P, h) and (P, s) have a message of their
// own for a negative pressure.
bool MHGivenValueAccepted(int32_t Kind, Extended Value, int32_t Other) {
  switch (Kind) {
    case kPropTemperature: return MHTemperatureInRange(Value);
    case kPropPressure:
      if (Value > MHCoef(kMHPCrit) * kMHHighestReducedPressure) return MHPressureInRange(Value);
      if (Value > 0 || ((Other == kPropEnthalpy || Other == kPropEntropy) && Value < 0)) return true;
      if (Value == 0) return MHPressureInRange(Value);
      ErrCode = kMsgNegativePressure;
      return false;
    case kPropVolume:
      if (Value > 0) return true;
      ErrCode = kMsgVolumeNotPositive;
      return false;
    default: return true;
  }
}

Extended SatPressureResidual(Extended T, Extended P, Extended) { return MHSatPressure(T) - P; }
Extended DewPressureResidual(Extended T, Extended P, Extended) { return MHSatPressure2(T) - P; }

}  // namespace

bool MHPressureInRange(Extended P) {
  const Extended top = MHCoef(kMHPCrit) * kMHHighestReducedPressure;
  if (P > 0 && P <= top) return true;
  ErrCode = kMsgPressureRange;
  ErrParam[1] = "0 < P [kPa] < " + RangeBoundText(top * kKPaPerPsia, false);
  return false;
}

bool MHTemperatureInRange(Extended T) {
  const Extended lo = kMHLowestReduced * MHTc(), hi = kMHHighestReduced * MHTc();
  if (T >= lo && T <= hi) return true;
  ErrCode = kMsgTemperatureOutOfRange;
  const RangeTextRec texts =
      RangeTexts(lo / kRankinePerKelvin, " < T [K] < ", hi / kRankinePerKelvin, "", T / kRankinePerKelvin);
  ErrParam[1] = texts.Range;
  ErrParam[2] = texts.Value + " K";
  return false;
}

void MHSecantSolve(Extended& X, MHResidualFn Residual, Extended RelTol, Extended Param1, Extended Param2) {
  Extended r = Residual(X, Param1, Param2);
  if (ErrCode > 0) return;
  for (int32_t pass = 1;; ++pass) {
    CheckUserAbort();
    const Extended xOld = X, rOld = r;
    X = xOld + MaxValue(RelTol * xOld, RelTol);
    r = Residual(X, Param1, Param2);
    if (ErrCode > 0) return;
    const Extended slope = (r - rOld) / (X - xOld);
    if (!(std::fabs(slope) >= 1e-10L)) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    Extended D = 2 * rOld / slope;
    for (int32_t trial = 0; trial < 11; ++trial) {
      D /= 2;
      X = xOld - D;
      ErrCode = 0;
      r = Residual(X, Param1, Param2);
      if (std::fabs(r) < std::fabs(rOld) && ErrCode <= 0) break;
    }
    if (!std::isfinite(r) && ErrCode <= 0) ErrCode = kMsgStateNotConverged;
    if (pass >= kMHMostPasses + 1) {
      ErrCode = kMsgStateNotConverged;
      return;
    }
    if (!(std::fabs(D / X) >= RelTol && std::fabs(D) >= 1e-6L && ErrCode <= 0)) return;
  }
}

namespace {

// The secant stops once its step is a hundred-thousandth of T, some 1e-7 K
// left over: near TCrit, where a mixture's volume moves fast with T, that
// put v a millionth off (R114's at 0.03 K below TCrit). Farther down it is
// lost in v's own tolerance, and the sweeps of the wet pairs, which ask for
// these temperatures hundreds of times, are spared the steps. A step that
// meets an error is not taken.
void PolishSatTemperature(Extended& T, MHResidualFn Residual, Extended P) {
  if (ErrCode > 0 || T < 0.99L * MHCoef(kMHTCrit)) return;
  const int32_t pending = ErrCode;
  const Extended polished = PolishBySecant([Residual, P](Extended x) { return Residual(x, P, 0); }, T,
                                           T * (1 - 1e-9L), 0, MHCoef(kMHTCrit), 10);
  if (ErrCode <= 0) T = polished;
  ErrCode = pending;
}

}  // namespace

void MHSatTemperatures(Extended P, Extended& Tb, Extended& Td, bool GlideFlag) {
  Tb = 0.8L * MHCoef(kMHTCrit);
  MHSecantSolve(Tb, SatPressureResidual, kMHRelTol, P, 0);
  PolishSatTemperature(Tb, SatPressureResidual, P);
  Td = Tb;
  if (GlideFlag && ErrCode <= 0) {
    MHSecantSolve(Td, DewPressureResidual, kMHRelTol, P, 0);
    PolishSatTemperature(Td, DewPressureResidual, P);
  }
}

void SolveMHState(int32_t SubstanceCode, bool CheckOnly, bool GlideFlag, Extended MolarMass, int32_t ArgCount,
                  int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1, Extended Value2) {
  if (!AcceptStatePair(ArgCount, Wanted, Kind1, Kind2)) return;
  if (CheckOnly) return;
  if (Kind1 > Kind2) {
    std::swap(Kind1, Kind2);
    std::swap(Value1, Value2);
  }
  if (Wanted >= kMHTransportRequest) {
    const Extended T = Value1, P = Value2;
    MHStateCache.fill(BlankValue);
    MHStateCache[5] = MHVolumeTP(T, P);
    MHStateCache[7] = T < MHCoef(kMHTCrit) ? MHSatPressure(T) : kAboveCriticalMark;
    MHLastFluid = kMHNoCachedFluid;
    return;
  }
  // Kinds beyond x (the moist-air ones) have no routine here.
  if (Kind1 < kPropTemperature || Kind2 > kPropQuality) {
    ErrCode = kMsgNoCorrelation;
    return;
  }
  const bool tp = Kind1 == kPropTemperature && Kind2 == kPropPressure;
  // Only the pair that solved the state, given the very same values with
  // the same digits, is served from it: another pair of its values may fit
  // a second state, or (a blend's P and x against its T and x) another state
  // by its own definition, values a hair apart may lie either side of a
  // saturated end, and the same values cut to fewer digits may fit other
  // states too; an answer must not depend on the call before it.
  const Extended pairKey = 10 * Kind1 + Kind2;
  const Extended given1 = Value1, given2 = Value2;
  const TypedDigitsKey digits = DigitsKeyOf(given1, given2);
  if (!tp && MHLastFluid == MHCurrentFluid && MHStateCache[kMHSolvedPairEntry] == pairKey &&
      MHStateCache[kMHGivenEntry] == given1 && MHStateCache[kMHGivenEntry + 1] == given2 &&
      MHStateCache[kMHGivenDigitsEntry] == digits.Digits1 && MHStateCache[kMHGivenDigitsEntry + 1] == digits.Digits2 &&
      MHStateCache[6] >= 0) {
    return;
  }
  // Only the pairs solved by search can leave the state open over the
  // digits typed, or fit a second state within them.
  const bool searched = !tp && !(Kind1 <= kPropPressure && Kind2 == kPropQuality);
  mhpairs::typedRounding[0] = searched ? TypedRoundingInEnglish(Kind1, Value1, MolarMass) : 0;
  mhpairs::typedRounding[1] = searched ? TypedRoundingInEnglish(Kind2, Value2, MolarMass) : 0;
  UserToEnglishUnits(Kind1, Value1, MolarMass);
  UserToEnglishUnits(Kind2, Value2, MolarMass);
  // The pair routine would search on from a temperature below absolute zero.
  if (Kind1 == kPropTemperature && ErrCode == kMsgNegativeTemperature) return;
  // Nor can it find a state at a negative pressure; (P, h) and (P, s) say so
  // in a message of their own.
  if (Kind1 == kPropPressure && Kind2 != kPropEnthalpy && Kind2 != kPropEntropy && ErrCode == kMsgNegativePressure) {
    return;
  }
  // A negative absolute value found by the conversion is reported as the
  // pair routine leaves it.
  if (ErrCode <= 0 && (!MHGivenValueAccepted(Kind1, Value1, Kind2) || !MHGivenValueAccepted(Kind2, Value2, Kind1))) {
    return;
  }
  TypedPairRec pair{Kind1, Kind2, Value1, Value2, mhpairs::typedRounding[0], mhpairs::typedRounding[1]};
  if (!searched) DeferRoundings(pair, &TypedRoundingInEnglish, Kind1, Kind2, given1, given2, MolarMass);
  mhpairs::MHReadings readings(SubstanceCode);
  const int64_t liquidWarnings = LiquidWarningsGiven();
  {
    const NamingScope naming(readings, pair);
    SolveMHPair(SubstanceCode, GlideFlag, Kind1, Value1, Kind2, Value2);
  }
  pair.LiquidWarned = LiquidWarningsGiven() != liquidWarnings;
  if (ErrCode == kMsgBeyondSoundDensity || ErrCode == kMsgNoVapourNearCritical ||
      ErrCode == kMsgVapourDenserThanLiquid) {
    ErrParam[1] = SubstanceTable[SubstanceCode].Name;
  }
  // A saturated state's (or a thin gas's) values cut to their last digits
  // may lie a rounding beyond any state, where the search finds none.
  if (ErrCode > 0 && RefusedForNoState(ErrCode) && searched) {
    ReadingStateRec found;
    if (!ReadingWithinDigits(readings, pair, found)) return;
    mhpairs::RestoreState({found.T, found.P, found.h, found.u, found.s, found.v, found.x});
    ErrCode = 0;
  }
  if (ErrCode > 0) return;
  // Values typed with their digits cut may fit states beside the one
  // found, which its search of one region does not see.
  if (Kind2 != kPropQuality) {
    const mhpairs::StateRec st = mhpairs::CurrentState();
    ReadingStateRec answer{st.T, st.P, st.h, st.u, st.s, st.v, st.x};
    if (!AnswerIsTheOnlyReading(readings, pair, answer)) return;
    MHStateX = answer.x;
  }
  // The state an inverse pair arrives at must lie in the range as well.
  if (!MHTemperatureInRange(MHStateT)) return;
  if (!(MHStateP > 0 && MHStateV > 0)) {
    ErrCode = kMsgStateNotConverged;
    return;
  }
  if (!MHPressureInRange(MHStateP)) return;
  if (MHStateX == kMHVapour && !MHFluidSound(MHStateT, MHStateV)) {
    ErrParam[1] = SubstanceTable[SubstanceCode].Name;
    ErrCode = kMsgBeyondSoundDensity;
    return;
  }
  const Extended state[6] = {MHStateT, MHStateP, MHStateH, MHStateU, MHStateS, MHStateV};
  for (int32_t k = 0; k < 6; ++k) {
    Extended value = state[k];
    EnglishToUserUnits(k + 1, value, MolarMass);
    MHStateCache[k] = value;
  }
  MHStateCache[6] = MHStateX;
  MHStateCache[kMHSolvedPairEntry] = pairKey;
  MHStateCache[kMHGivenEntry] = given1;
  MHStateCache[kMHGivenEntry + 1] = given2;
  MHStateCache[kMHGivenDigitsEntry] = digits.Digits1;
  MHStateCache[kMHGivenDigitsEntry + 1] = digits.Digits2;
  MHLastFluid = MHCurrentFluid;
  // A routine's own steps pass through compressed liquids the user never
  // asked about (the liquid just above a saturated one's pressure).
  if (MHStateX == kMHLiquid && !InInternalStep()) {
    ErrParam[1] = MHFluidName(MHCurrentFluid);
    MessageText = GetMessageText(kMsgSubcooledEstimate);
    AddWarning(MessageText);
    ErrCode = 0;
  }
}
