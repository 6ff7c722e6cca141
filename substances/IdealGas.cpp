#include "substances/IdealGas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "foundation/HelpTopics.h"
#include "foundation/MathGuards.h"
#include "foundation/NumberFormat.h"
#include "foundation/RangeText.h"
#include "foundation/SecantStep.h"
#include "foundation/UnitSettings.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/PsychCorrelations.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kRefusedValue = -999;
// The help topic of the argument rules of Temperature.

// Air's reference state and fits, in its own datum.
constexpr TransportCoefBlock kAirTransport{
    {{4.1235E-7L, 7.6922E-8L, -6.7903E-11L, 4.7573E-14L, -1.7497E-17L, 2.2677E-21L, 0}, 250, 1050},
    {{-2.276501E-3L, 1.2598485E-4L, -1.4815235E-7L, 1.73550646E-10L, -1.066657E-13L, 2.47663035E-17L, 0},
     250,
     1400}};

bool Has(const TSubstanceObj& obj, PropertyIndicator kind) {
  for (int32_t i = 0; i < obj.ArgCount && i < 3; ++i) {
    if (obj.ArgKind[i] == kind) return true;
  }
  return false;
}

// A state given by two distinct properties of T, P, s and v.
bool IsStatePair(PropertyIndicator a, PropertyIndicator b) {
  auto usable = [](PropertyIndicator k) {
    return k == kPropTemperature || k == kPropPressure || k == kPropEntropy || k == kPropVolume;
  };
  return a != b && usable(a) && usable(b);
}

}  // namespace

TIdealGasObj::TIdealGasObj() {
  CoefSetId = 201;
  T_ref = 300;
  P_ref = 100;
  h_ref = 8702.525767L;
  s_ref = 165.157677L;
  cp0 = 29.0;
  R = kIdealGasR;
  GasMolarMass = 28.9669L;
  TransportCoefs = &kAirTransport;
}

TIdealGasObj* InitAir() {
  auto* air = new (std::nothrow) TIdealGasObj;
  if (air != nullptr) air->SetReferenceState();
  return air;
}

// ---- The datum ----

void TIdealGasObj::SetReferenceState() {
  MolarBasis = UnitSettings.MolarBasis != 0;
  // A file gas whose file failed has no molar mass; its error is reported and
  // the object is never used for a value.
  if (!MolarBasis && GasMolarMass > 0) {
    R /= GasMolarMass;
    cp0 /= GasMolarMass;
    h_ref /= GasMolarMass;
    s_ref /= GasMolarMass;
  }
  CheckOnly = false;
  HOffset = 0;
  SOffset = 0;
  {
    InternalCall call(*this, {kPropTemperature}, {T_ref});
    HOffset = h_ref - Enthalpy(call.Args);
  }
  {
    InternalCall call(*this, {kPropTemperature, kPropPressure}, {T_ref, P_ref});
    SOffset = s_ref - Entropy(call.Args);
  }
  CheckOnly = true;
  ArgCount = 2;
  ArgKind = {kPropTemperature, kPropPressure, 0};
}

// Air: h and s0 integrate cp(T) = -0.13861 + 6.9614E-5 T + 150.36 T^-0.5
// - 6447.8 / T + 118180 T^-1.5 - 853030 / T^2 + 18101000 / T^3 kJ/kg-K.
Extended TIdealGasObj::IdealEnthalpy(Extended T) {
  Extended h;
  if (T >= 10) {
    // The same integral serves moist air's dry part.
    h = DryAirEnthalpyAbs(T);
  } else {
    h = 0.001L * std::fabs(T);
  }
  if ((T < 100 || T > 3500) && !CheckOnly) {
    if (RangeQuiet) {
      RangeMissed = true;
    } else {
      AddRangeWarning("Air", 100, 3500);
    }
  }
  if (MolarBasis) h *= GasMolarMass;
  return h + HOffset;
}

Extended TIdealGasObj::IdealEntropy(Extended T) {
  Extended s;
  if (T >= 10) {
    const Extended root = std::sqrt(T);
    s = 6.9614E-5L * T - 0.13861L * std::log(T) - 300.72L / root + 6447.8L / T - 118180 / (1.5L * T * root) +
        853030 / (2 * T * T) - 18101000 / (3 * T * T * T);
  } else {
    s = 0.001L * std::fabs(T);
  }
  if ((T < 100 || T > 3500) && !CheckOnly && ErrCode == 0) {
    if (RangeQuiet) {
      RangeMissed = true;
    } else {
      AddRangeWarning("Air", 100, 3500);
    }
  }
  if (MolarBasis) s *= GasMolarMass;
  return s + SOffset;
}

// ---- Internal calls and inversions (SI) ----

Extended TIdealGasObj::EnthalpyAt(Extended T) {
  InternalCall call(*this, {kPropTemperature}, {T});
  return Enthalpy(call.Args);
}

Extended TIdealGasObj::EntropyAt(PropertyIndicator Kind2, Extended T, Extended Value2) {
  InternalCall call(*this, {kPropTemperature, Kind2}, {T, Value2});
  return Entropy(call.Args);
}

namespace {

enum class StopTest { Step, Residual };

// The secant search of an inversion from T0, ending early on a pending
// error. Residual F falls as T rises inside the open span (Lo, Hi), and
// every trial stays inside it, and inside the bracket that the signs of F
// met so far give: a step that leaves it halves it instead (a doubling where
// no trial has yet fallen above the answer). Outside the span the fit's
// values turn back, and a second state with the same value would answer in
// silence. A start near the answer ends within ten steps; one far from it
// (the constant cp0 is far from cp at the ends of a fit, and decades off
// far beyond them) takes the steps of TrialBracket::Next from the eighth on.
constexpr int32_t kMaxSteps = 60;
// The lowest end a bracket is halved in ln T from, K.
constexpr Extended kWideFloor = 1E-3L;

// The bracket of a search: the open span, the closed bracket that the signs
// of the residual met so far give (an answer met exactly may sit on its
// end), and the steps that keep the trials inside both.
class TrialBracket {
 public:
  explicit TrialBracket(CpSpanRec span)
      : spanLo_(std::max<Extended>(span.Lo, 0)), spanHi_(span.Hi), lo_(spanLo_), hi_(span.Hi) {}

  bool Inside(Extended T) const { return T >= lo_ && T <= hi_ && T > spanLo_ && T < spanHi_; }

  // T itself inside, else the middle of the bracket, or beyond its low end
  // where nothing above the answer is known yet.
  Extended Within(Extended T) const {
    if (Inside(T)) return T;
    if (std::isfinite(hi_)) return Middle();
    return 2 * lo_ + 1;
  }

  // A trial and its residual.
  void Note(Extended T, Extended F) {
    if (F > 0) lo_ = std::max(lo_, T);
    if (F < 0) hi_ = std::min(hi_, T);
  }

  // The trial after the secant's (Secant) from the last trial T, whose
  // residual F is not 0, for a search that has not converged as a secant
  // search from near the answer does.
  Extended Next(Extended T, Extended F, Extended secant);

 private:
  // Trials on both sides of the answer have been met.
  bool Passed() const { return lo_ > spanLo_ && hi_ < spanHi_; }
  bool Wide() const { return std::isfinite(hi_) && hi_ > 4 * std::max<Extended>(lo_, kWideFloor); }
  // Ends orders of magnitude apart are halved in ln T: halving in T would
  // take a hundred steps to come down from a start far above the answer.
  Extended Middle() const { return Wide() ? std::sqrt(std::max<Extended>(lo_, kWideFloor) * hi_) : (lo_ + hi_) / 2; }

  Extended spanLo_, spanHi_, lo_, hi_;
  // The trial before, and the largest ratio of two trials, while the answer
  // is not yet passed.
  Extended prevT_ = NAN, prevF_ = NAN, stride_ = 1;
};

Extended TrialBracket::Next(Extended T, Extended F, Extended secant) {
  // A residual that overflows gives the secant no slope.
  if (!std::isfinite(F)) secant = NAN;
  if (Passed()) return Wide() ? Middle() : Within(secant);
  Extended next = Within(secant);
  // Secant steps toward an answer decades away (a start from cp0 far below
  // a fit whose s falls as T^-2 toward 0 K) creep, halving the residual a
  // step: until the answer is passed, each step that creeps goes at least
  // twice as far in ln T as any before it.
  if (4 * std::fabs(F) > std::fabs(prevF_) && prevT_ > 0) {
    stride_ = std::max(stride_, T > prevT_ ? T / prevT_ : prevT_ / T);
    stride_ *= stride_;
    const Extended far = F > 0 ? T * stride_ : T / stride_;
    next = Within(F > 0 ? std::max(next, far) : std::min(next, far));
  }
  prevT_ = T;
  prevF_ = F;
  return next;
}

// Steps after which a search has not come from near its answer.
constexpr int32_t kNearSteps = 8;

template <class Residual>
Extended InvertTemperature(Extended T0, Residual F, StopTest test, CpSpanRec span) {
  TrialBracket bracket(span);
  SecantRec s;
  // A start from cp0 can lie so far beyond any fit that its values overflow.
  if (!(T0 <= kSpanOpenHi)) T0 = kSpanOpenHi;
  s.XPrev = bracket.Within(T0);
  s.FPrev = F(s.XPrev);
  if (ErrCode > 0 || s.FPrev == 0) return s.XPrev;
  bracket.Note(s.XPrev, s.FPrev);
  s.X = bracket.Inside(1.01L * s.XPrev) ? 1.01L * s.XPrev : bracket.Within(0.99L * s.XPrev);
  for (int32_t k = 1;; ++k) {
    s.F = F(s.X);
    if (ErrCode > 0) break;
    const Extended Tk = s.X;
    const Extended Fk = s.F;
    bracket.Note(Tk, Fk);
    SecantStep(k, s);
    if (Fk != 0) s.X = k < kNearSteps ? bracket.Within(s.X) : bracket.Next(Tk, Fk, s.X);
    const bool done = test == StopTest::Step ? std::fabs(s.X - Tk) < 1E-7L : std::fabs(Fk) < 1E-10L;
    if (done || k >= kMaxSteps || ErrCode > 0) break;
  }
  return s.X;
}

// The limits of a span as the range message names them, rounded inward so
// that a value outside, rounded outward, never reads like them.
struct SpanTextRec {
  std::string Lo, Hi, Range;
};

SpanTextRec SpanText(CpSpanRec span) {
  const int32_t format = PackDisplayFormat(kStyleFixed, 3);
  SpanTextRec text;
  if (std::isfinite(span.Lo)) text.Lo = FormatValue(format, std::ceil(span.Lo * 1000) / 1000);
  if (std::isfinite(span.Hi)) text.Hi = FormatValue(format, std::floor(span.Hi * 1000) / 1000);
  text.Range = "T";
  if (!text.Lo.empty()) text.Range = text.Lo + " < " + text.Range;
  if (!text.Hi.empty()) text.Range += " < " + text.Hi;
  text.Range += " [K]";
  return text;
}

// The refusal of a value that lies beyond an end of the span of Kind (below
// its values when Below): no temperature the search passed is a state of it.
// Between the span of u, or of s at a volume, and the wider one where cp is
// positive, those values fall and rise again (cv is negative beyond the span
// of Cv), so a value there is met twice, and both states are named. Further
// out the state would lie where the fit turns back, and only the side is
// named; below a fit that holds down to 0 K, at a negative temperature.
void RefuseBeyondSpan(TIdealGasObj& gas, const RootResidual& residual, SpanKind kind, bool below) {
  const CpSpanRec span = gas.FitSpan(kind);
  const Extended end = below ? span.Lo : span.Hi;
  if (!std::isfinite(end) || !(end > 0)) {
    if (below) {
      ErrCode = kMsgNegativeTemperature;
    } else {
      ErrCode = kMsgFunctionNotConverged;
      ErrParam[1] = "The Temperature";
    }
    return;
  }
  const SpanTextRec text = SpanText(span);
  std::string shown = (below ? "below " + text.Lo : "above " + text.Hi) + " K";
  const CpSpanRec cp = gas.FitSpan(SpanKind::Cp);
  // Where cp stays positive to the end, the span's end stands for it as it
  // did where the span of Kind was found.
  const Extended outer = below ? (std::isfinite(cp.Lo) ? cp.Lo : kSpanOpenLo) : (std::isfinite(cp.Hi) ? cp.Hi : kSpanOpenHi);
  const Extended turn = below ? gas.FitSpan(SpanKind::Cv).Lo : gas.FitSpan(SpanKind::Cv).Hi;
  if (kind != SpanKind::Cp && outer > 0 && outer != end && std::isfinite(turn)) {
    // Just inside the outer span, where the forward calls answer.
    const Extended edge = outer * (below ? 1 + 1E-12L : 1 - 1E-12L);
    Extended first = 0, second = 0;
    gas.RangeQuiet = true;
    const int32_t pending = ErrCode;
    const bool two = FindBracketedRoot(residual, std::min(edge, turn), std::max(edge, turn), NAN, 1E-12L, first) &&
                     FindBracketedRoot(residual, std::min(turn, end), std::max(turn, end), NAN, 1E-12L, second);
    ErrCode = pending;
    gas.RangeQuiet = false;
    if (two) {
      const int32_t format = PackDisplayFormat(kStyleFixed, 3);
      shown = FormatValue(format, std::min(first, second)) + " K and " + FormatValue(format, std::max(first, second)) +
              " K (two states have these values)";
      RefuseTemperatureText(text.Range, shown, true);
      HelpContextId = gas.HelpContext;
      return;
    }
  }
  RefuseTemperatureText(text.Range, shown, false);
  HelpContextId = gas.HelpContext;
}

// The search with the range warnings held back, then the answer's own. An
// answer whose residual is not near zero, met at a span's end where the
// value lies beyond the fit's reach, is refused.
template <class Residual>
Extended InvertQuietly(TIdealGasObj& gas, Extended T0, Residual F, StopTest test, SpanKind kind,
                       Extended value) {
  const CpSpanRec span = gas.FitSpan(kind);
  gas.RangeQuiet = true;
  const Extended T = InvertTemperature(T0, F, test, span);
  gas.RangeQuiet = false;
  if (ErrCode > 0) return T;
  if (T < 0) {
    ErrCode = kMsgNegativeTemperature;
    return T;
  }
  if (!(T > span.Lo && T < span.Hi)) {
    RefuseBeyondSpan(gas, F, kind, T <= span.Lo);
    return T;
  }
  // The answer is checked quietly too: a refused call has no answer to warn of.
  gas.RangeMissed = false;
  gas.RangeQuiet = true;
  const Extended left = F(T);
  gas.RangeQuiet = false;
  if (ErrCode <= 0 && !(std::fabs(left) <= 1E-8L * (1 + std::fabs(value)))) {
    // The residual falls as T rises: negative where the value lies below
    // every value of the span.
    RefuseBeyondSpan(gas, F, kind, left < 0);
    return T;
  }
  // Only an answer outside the fit's range is evaluated again, to warn.
  if (ErrCode <= 0 && gas.RangeMissed) F(T);
  return T;
}

}  // namespace

Extended TIdealGasObj::TemperatureFromH(Extended h) {
  return InvertQuietly(
      *this, (h - h_ref) / cp0 + T_ref, [&](Extended T) { return h - EnthalpyAt(T); }, StopTest::Step, SpanKind::Cp, h);
}

Extended TIdealGasObj::TemperatureFromU(Extended u) {
  const Extended T0 = (u - (h_ref - R * T_ref)) / (cp0 - R) + T_ref;
  return InvertQuietly(
      *this, T0, [&](Extended T) { return u + R * T - EnthalpyAt(T); }, StopTest::Residual, SpanKind::IntEnergy, u);
}

Extended TIdealGasObj::TemperatureFromPS(Extended P, Extended s) {
  if (!(P > 0)) {
    ErrCode = kMsgLogArgument;
    return T_ref;
  }
  const Extended T0 = T_ref * std::exp((R * std::log(P / P_ref) + s - s_ref) / cp0);
  return InvertQuietly(
      *this, T0, [&](Extended T) { return s - EntropyAt(kPropPressure, T, P); }, StopTest::Residual, SpanKind::Cp, s);
}

Extended TIdealGasObj::TemperatureFromSV(Extended s, Extended v) {
  const Extended lnv = SafeLn(v / (R * T_ref / P_ref));
  if (ErrCode > 0) return T_ref;
  const Extended T0 = T_ref * std::exp((s - s_ref - R * lnv) / (cp0 - R));
  return InvertQuietly(
      *this, T0, [&](Extended T) { return s - EntropyAt(kPropVolume, T, v); }, StopTest::Residual, SpanKind::EntropyAtVolume, s);
}

bool TIdealGasObj::StateOfPair(PropertyIndicator K1, Extended V1, PropertyIndicator K2, Extended V2,
                               Extended& T, Extended& P) {
  // Energies first become the temperature.
  auto energyToT = [&](PropertyIndicator& k, Extended& v) {
    if (k == kPropEnthalpy) v = TemperatureFromH(v);
    if (k == kPropIntEnergy) v = TemperatureFromU(v);
    if (k == kPropEnthalpy || k == kPropIntEnergy) k = kPropTemperature;
  };
  // A volume not above zero, a pressure not above zero beside a volume, or a
  // negative absolute temperature describes no gas: T = Pv/R and P = RT/v
  // would answer with a negative or infinite value. (A pressure elsewhere
  // goes to the entropy's logarithm, which refuses it, or to v = RT/P, which
  // Volume refuses.)
  for (const auto& [kind, value] : {std::pair{K1, V1}, std::pair{K2, V2}}) {
    if (RefuseNonPositiveVolume(kind, value)) return false;
    if (kind == kPropPressure && !(value > 0) && (K1 == kPropVolume || K2 == kPropVolume)) {
      ErrCode = kMsgPressureNotPositive;
      return false;
    }
    if (kind == kPropTemperature && value < 0) {
      ErrCode = kMsgNegativeTemperature;
      return false;
    }
  }
  energyToT(K1, V1);
  if (ErrCode > 0) return false;
  energyToT(K2, V2);
  if (ErrCode > 0) return false;
  // Order the pair as T, P, s, v are numbered.
  if (K2 < K1) {
    std::swap(K1, K2);
    std::swap(V1, V2);
  }
  if (K1 == kPropTemperature) {
    T = V1;
    if (K2 == kPropPressure) P = V2;
    if (K2 == kPropVolume) P = R * T / V2;
    if (K2 == kPropEntropy) P = P_ref * std::exp((IdealEntropy(T) - V2) / R);
  } else if (K1 == kPropPressure) {
    P = V1;
    T = K2 == kPropVolume ? P * V2 / R : TemperatureFromPS(P, V2);
  } else {
    T = TemperatureFromSV(V1, V2);
    P = R * T / V2;
  }
  return ErrCode <= 0 && !RefuseOutsideFit(T);
}

CpSpanRec TIdealGasObj::FitSpan(SpanKind) {
  // Below 10 K Air's h and s are placeholders of no state; its cp and cv
  // stay positive above.
  return {10, std::numeric_limits<Extended>::infinity()};
}

bool TIdealGasObj::RefuseOutsideFit(Extended T, SpanKind Kind, bool Given) {
  if (T < 0) {
    ErrCode = kMsgNegativeTemperature;
    return true;
  }
  const CpSpanRec span = FitSpan(Kind);
  if (T > span.Lo && T < span.Hi) return false;
  // The value rounded outward, the limits inward, so that they never read
  // alike.
  const int32_t format = PackDisplayFormat(kStyleFixed, 3);
  const Extended shown = T <= span.Lo ? std::floor(T * 1000) / 1000 : std::ceil(T * 1000) / 1000;
  RefuseTemperatureText(SpanText(span).Range, FormatValue(format, shown) + " K", Given);
  HelpContextId = HelpContext;
  return true;
}

// ---- Constants ----

Extended TIdealGasObj::IsIdealGas() { return 1.0; }
Extended TIdealGasObj::MolarMass() { return GasMolarMass; }

Extended TIdealGasObj::T_crit() {
  ErrCode = kMsgNoCriticalProperties;
  return kRefusedValue;
}
Extended TIdealGasObj::P_crit() { return T_crit(); }
Extended TIdealGasObj::v_crit() { return T_crit(); }

bool TIdealGasObj::StateOfCall(const TPropArgs& A, Extended& T, Extended& P) {
  return StateOfPair(ArgKind[0], A[0], ArgKind[1], A[1], T, P);
}

// ---- State functions ----
//
// Each checks its argument kinds first (also in a trial call), then computes
// in SI unless a trial call runs, and returns its placeholder on an error.

namespace {

// The kinds of a two-argument call, with energies read as temperature when
// EnergiesAreT: the pair fixes a state.
bool FixesState(const TSubstanceObj& obj, bool energiesAreT) {
  auto k = [&](int i) {
    const PropertyIndicator kind = obj.ArgKind[i];
    const bool energy = kind == kPropEnthalpy || kind == kPropIntEnergy;
    return energiesAreT && energy ? kPropTemperature : kind;
  };
  return IsStatePair(k(0), k(1));
}

// The refusal of a one-argument call by the argument's kind.
struct OneArgRule {
  PropertyIndicator kind;
  int32_t message;
};

template <class Rules>
int32_t OneArgRefusal(const TSubstanceObj& obj, const Rules& rules) {
  for (const OneArgRule& rule : rules) {
    if (obj.ArgKind[0] == rule.kind) return rule.message;
  }
  return kMsgIncorrectVariable;
}

}  // namespace

Extended TIdealGasObj::Temperature(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  Extended T = T_ref;
  Extended P = 0;
  if (ArgCount == 1) {
    const PropertyIndicator kind = ArgKind[0];
    if (kind != kPropEnthalpy && kind != kPropIntEnergy) {
      const OneArgRule rules[] = {{kPropPressure, kMsgTemperatureFromPressure},
                                  {kPropEntropy, kMsgTemperatureFromEntropy},
                                  {kPropVolume, kMsgTemperatureFromVolume},
                                  {kPropQuality, kMsgQualityNotApplicable}};
      return FailProperty(OneArgRefusal(*this, rules), T_ref);
    }
    if (CheckOnly) return T;
    T = kind == kPropEnthalpy ? TemperatureFromH(a[0]) : TemperatureFromU(a[0]);
  } else if (ArgCount == 2) {
    if (Has(*this, kPropTemperature) || Has(*this, kPropEnthalpy) || Has(*this, kPropIntEnergy)) {
      ErrCode = Has(*this, kPropTemperature) ? kMsgIncorrectVariable : kMsgTooManyPropertyVariables;
      HelpContextId = kHelpPropertyCalls;
      return T_ref;
    }
    if (Has(*this, kPropQuality)) return FailProperty(kMsgQualityNotApplicable, T_ref);
    if (!FixesState(*this, false)) return FailProperty(kMsgInsufficientInformation, T_ref);
    if (CheckOnly) return T;
    StateOfCall(a, T, P);
  } else {
    return FailProperty(kMsgTooManyPropertyVariables, T_ref);
  }
  if (ErrCode > 0) return T_ref;
  if (!std::isfinite(T)) {
    ErrCode = kMsgFunctionNotConverged;
    ErrParam[1] = "The Temperature";
    return T_ref;
  }
  return ResultInUserUnits(*this, kPropTemperature, T);
}

namespace {

// The argument rules of Pressure, Entropy and Volume with two arguments: Self
// the function's own kind; h or u stand for the temperature.
int32_t StatePairRefusal(const TSubstanceObj& obj, PropertyIndicator self) {
  if (Has(obj, self)) return kMsgIncorrectVariable;
  if (Has(obj, kPropQuality)) return kMsgQualityNotApplicable;
  if (!FixesState(obj, true)) return kMsgInsufficientInformation;
  return 0;
}

}  // namespace

Extended TIdealGasObj::Pressure(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  constexpr Extended placeholder = 100;
  if (ArgCount != 2) return FailProperty(kMsgTwoVariablesNeeded, placeholder);
  if (const int32_t refusal = StatePairRefusal(*this, kPropPressure)) return FailProperty(refusal, placeholder);
  if (CheckOnly) return placeholder;
  Extended T = 0;
  Extended P = 0;
  if (!StateOfCall(a, T, P)) return placeholder;
  return ResultInUserUnits(*this, kPropPressure, P);
}

namespace {

// The argument rules of Enthalpy and IntEnergy with two arguments: Self the
// function's own kind, Other the other energy.
int32_t EnergyPairRefusal(const TSubstanceObj& obj, PropertyIndicator self, PropertyIndicator other) {
  if (Has(obj, kPropTemperature) || Has(obj, other)) return kMsgTooManyPropertyVariables;
  if (Has(obj, self)) return kMsgIncorrectVariable;
  if (Has(obj, kPropQuality)) return kMsgQualityNotApplicable;
  if (!FixesState(obj, false)) return kMsgInsufficientInformation;
  return 0;
}

}  // namespace

// Enthalpy and internal energy share their rules: Self is the function's own
// kind, the other energy gives the temperature by inversion.
Extended TIdealGasObj::Energy(const TPropArgs& Args, PropertyIndicator Self) {
  const bool enthalpy = Self == kPropEnthalpy;
  const PropertyIndicator other = enthalpy ? kPropIntEnergy : kPropEnthalpy;
  const Extended placeholder = enthalpy ? h_ref : 100;
  const TPropArgs a = ArgsInSI(*this, Args);
  Extended T = 0;
  Extended P = 0;
  if (ArgCount == 1) {
    const PropertyIndicator kind = ArgKind[0];
    if (kind != kPropTemperature && kind != other) {
      const OneArgRule enthalpyRules[] = {{kPropPressure, kMsgEnthalpyFromPressure},
                                          {kPropEntropy, kMsgEnthalpyFromEntropy},
                                          {kPropVolume, kMsgEnthalpyFromVolume},
                                          {kPropQuality, kMsgQualityNotApplicable}};
      const OneArgRule energyRules[] = {{kPropPressure, kMsgIntEnergyFromPressure},
                                        {kPropEntropy, kMsgIntEnergyFromEntropy},
                                        {kPropVolume, kMsgIntEnergyFromVolume},
                                        {kPropQuality, kMsgQualityNotApplicable}};
      return FailProperty(OneArgRefusal(*this, enthalpy ? enthalpyRules : energyRules), placeholder);
    }
    if (CheckOnly) return placeholder;
    if (kind == kPropTemperature)
      T = a[0];
    else
      T = enthalpy ? TemperatureFromU(a[0]) : TemperatureFromH(a[0]);
  } else if (ArgCount == 2) {
    if (const int32_t refusal = EnergyPairRefusal(*this, Self, other)) return FailProperty(refusal, placeholder);
    if (CheckOnly) return placeholder;
    StateOfCall(a, T, P);
  } else {
    return FailProperty(kMsgTooManyPropertyVariables, placeholder);
  }
  if (ErrCode > 0) return placeholder;
  if (T < 0) return FailProperty(kMsgNegativeTemperature, placeholder);
  if (RefuseOutsideFit(T)) return placeholder;
  Extended value = IdealEnthalpy(T);
  if (!enthalpy) value -= R * T;
  return ErrCode > 0 ? placeholder : ResultInUserUnits(*this, Self, value);
}

Extended TIdealGasObj::Enthalpy(const TPropArgs& Args) { return Energy(Args, kPropEnthalpy); }
Extended TIdealGasObj::IntEnergy(const TPropArgs& Args) { return Energy(Args, kPropIntEnergy); }

Extended TIdealGasObj::Entropy(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  if (ArgCount == 1) return FailProperty(kMsgInsufficientInformation, s_ref);
  if (ArgCount != 2) return FailProperty(kMsgTooManyPropertyVariables, s_ref);
  if (const int32_t refusal = StatePairRefusal(*this, kPropEntropy)) return FailProperty(refusal, s_ref);
  if (CheckOnly) return s_ref;
  Extended T = 0;
  Extended P = 0;
  if (!StateOfCall(a, T, P)) return s_ref;
  const Extended s = IdealEntropy(T) - R * SafeLn(P / P_ref);
  return ErrCode > 0 ? s_ref : ResultInUserUnits(*this, kPropEntropy, s);
}

Extended TIdealGasObj::Volume(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  constexpr Extended placeholder = 1.0;
  if (ArgCount != 2) return FailProperty(kMsgTwoVariablesNeeded, placeholder);
  if (const int32_t refusal = StatePairRefusal(*this, kPropVolume)) return FailProperty(refusal, placeholder);
  if (CheckOnly) return placeholder;
  Extended T = 0;
  Extended P = 0;
  if (!StateOfCall(a, T, P)) return placeholder;
  if (!(P > 0)) return FailProperty(kMsgPressureNotPositive, placeholder);
  return ResultInUserUnits(*this, kPropVolume, R * T / P);
}

Extended TIdealGasObj::Quality(const TPropArgs&) {
  ErrCode = kMsgQualityNotApplicable;
  return 1.0;
}

// ---- Specific heat and transport ----

bool TIdealGasObj::TemperatureOnly(const char* Function, int32_t Help) {
  if (ArgCount == 1 && ArgKind[0] == kPropTemperature) return true;
  ErrCode = kMsgTemperatureOnly;
  ErrParam[1] = std::string("ideal gas ") + Function;
  HelpContextId = Help;
  return false;
}

Extended TIdealGasObj::SpecHeat(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  if (!TemperatureOnly("SpecHeat", 139) || CheckOnly) return 1.0;
  const Extended T = a[0];
  if (T < 0) return FailProperty(kMsgNegativeTemperature, 1.0);
  if (RefuseOutsideFit(T)) return 1.0;
  // The difference stays inside the fit's span: beyond its end (Air below
  // 10 K) the enthalpy is a placeholder, and a step across it gave cp < 0.
  const CpSpanRec span = FitSpan(SpanKind::Cp);
  const Extended below = std::max(T - 1, span.Lo), above = std::min(T + 1, span.Hi);
  const Extended cp = (IdealEnthalpy(above) - IdealEnthalpy(below)) / (above - below);
  return ErrCode > 0 ? 1.0 : ResultInUserUnits(*this, kPropSpecHeat, cp);
}

Extended TIdealGasObj::TransportProperty(const TPropArgs& Args, bool viscosity) {
  if (!TemperatureOnly(viscosity ? "Viscosity" : "Conductivity", viscosity ? 144 : 130) || CheckOnly) {
    return 1.0;
  }
  if (TransportCoefs == nullptr) {
    ErrCode = kMsgDataNotAvailable;
    ErrParam[1] = viscosity ? "Viscosity" : "Conductivity";
    return 1.0;
  }
  Extended T = Args[0];
  UserToSIUnits(kPropTemperature, T);
  const TransportFitRec& fit = viscosity ? TransportCoefs->Viscosity : TransportCoefs->Conductivity;
  if (!(T >= fit.Tmin && T <= fit.Tmax)) {
    // The limits in full and the temperature given on its side of them:
    // with three digits 1050.4 K read as the upper limit itself.
    const RangeTextRec texts = RangeTexts(fit.Tmin, " < T [K] < ", fit.Tmax, "", T);
    ErrCode = kMsgTemperatureOutOfRange;
    ErrParam[1] = texts.Range;
    ErrParam[2] = texts.Value + " K";
    HelpContextId = HelpContext;
    return 1.0;
  }
  return ResultInUserUnits(*this, viscosity ? kPropViscosity : kPropConductivity,
                           EvaluateTransportFit(fit, T));
}

Extended TIdealGasObj::Viscosity(const TPropArgs& Args) { return TransportProperty(Args, true); }
Extended TIdealGasObj::Conductivity(const TPropArgs& Args) { return TransportProperty(Args, false); }

// The three properties in the user's units: cp per mass (the transport fits
// are per kg), and k in kW in SI so that Pr comes out dimensionless.
Extended TIdealGasObj::Prandtl(const TPropArgs& Args) {
  if (!TemperatureOnly("Prandtl", 326) || CheckOnly) return kRefusedValue;
  Extended cp = SpecHeat(Args);
  if (ErrCode > 0) return kRefusedValue;
  const Extended mu = Viscosity(Args);
  if (ErrCode > 0) return kRefusedValue;
  Extended k = Conductivity(Args);
  if (ErrCode > 0) return kRefusedValue;
  if (UnitSettings.UnitSystem == kUnitSystemSI) k /= 1000;
  if (MolarBasis) cp /= GasMolarMass;
  return cp * mu / k;
}

// cp comes in SI from an internal call, so that cp and R share their units
// whatever the unit system.
Extended TIdealGasObj::IsentropicIndex(const TPropArgs& Args) {
  const TPropArgs a = ArgsInSI(*this, Args);
  if (!TemperatureOnly("IsentropicIndex", 328) || CheckOnly) return kRefusedValue;
  Extended cp;
  {
    InternalCall call(*this, {kPropTemperature}, {a[0]});
    cp = SpecHeat(call.Args);
  }
  if (ErrCode > 0) return kRefusedValue;
  return cp / (cp - R);
}

Extended TIdealGasObj::SurfaceTension(const TPropArgs&) {
  ErrCode = kMsgNotForIdealGas;
  ErrParam[1] = "Surface tension";
  HelpContextId = HelpContext;
  return kRefusedValue;
}

// An ideal gas expands as 1/T. A given temperature is used as it stands, also
// beside a pressure: Temperature refuses T among its arguments, which would
// fail the natural call VolExpCoef(Air, T=300, P=100).
Extended TIdealGasObj::VolExpCoef(const TPropArgs& Args) {
  Extended T = 0;
  int32_t given = -1;
  for (int32_t i = 0; i < ArgCount && i < 3; ++i) {
    if (ArgKind[i] == kPropTemperature && given < 0) given = i;
  }
  if (given >= 0) {
    T = Args[given];
  } else {
    T = Temperature(Args);
    if (ErrCode > 0) return kRefusedValue;
  }
  if (UnitSettings.AbsoluteTemperature != 0) return 1 / T;
  return UnitSettings.UnitSystem == kUnitSystemEnglish ? 1 / (T + 459.67L) : 1 / (T + 273.15L);
}
