#include "real_fluids/MartinHouCore.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/UserAbort.h"
#include "real_fluids/FluidMessages.h"
#include "substances/BracketedRoot.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kLn10 = 2.302585093L;
// The index from which the vapour pressure takes the natural-logarithm form.
constexpr int32_t kFirstNaturalLogFluid = 9;
constexpr int32_t kMostNewtonEvaluations = 50;
// Counts the changes of the working block: a value kept from before is no
// answer for other coefficients. Selecting the fluid already there
// keeps them, so that the volumes one call found serve the next call's.
uint64_t coefficientGeneration = 1;
// Above this reduced temperature (and below 1) the vapour is found on the
// gas branch of its isotherm directly; above the second its absence is the
// near-critical refusal, below it one of convergence.
constexpr Extended kMHNewtonBelowReduced = 0.97L, kMHNearCriticalReduced = 0.95L;

Extended Term(int32_t i, int32_t k) { return MHCoef(kMHA2 + 3 * (i - 2) + k); }
Extended A(int32_t i) { return Term(i, 0); }
Extended B(int32_t i) { return Term(i, 1); }
Extended C(int32_t i) { return Term(i, 2); }

// v − b, kept off zero at the co-volume (a NaN becomes the floor too). No
// upper bound: a dilute vapour's pressure must keep falling as 1/v.
Extended FreeVolume(Extended v) {
  const Extended d = v - MHCoef(kMHCovolB);
  return d >= 1e-5L ? d : 1e-5L;
}
// The searches evaluate many volumes at one temperature: the decay factor of
// the last one is kept (keyed on everything it is computed from, so the value
// is the one computed afresh).
Extended DecayE(Extended T) {
  static Extended lastT = NAN, lastK = NAN, lastTc = NAN, lastE = 0;
  const Extended K = MHCoef(kMHExpK), Tc = MHTc();
  if (T != lastT || K != lastK || Tc != lastTc) {
    lastE = std::exp(-K * T / Tc);
    lastT = T;
    lastK = K;
    lastTc = Tc;
  }
  return lastE;
}

// A_i + B_i T + C_i E(T), i = 2..6, the coefficients of the pressure's terms
// at T. The volume searches walk many volumes of one isotherm, so those of
// the last T are kept, for the coefficients they were computed from.
struct PressureTerms {
  uint64_t generation = 0;
  Extended T = NAN;
  std::array<Extended, 5> sum{};
};

const PressureTerms& PressureTermsAt(Extended T) {
  static PressureTerms kept;
  if (kept.generation != coefficientGeneration || !(kept.T == T)) {
    const Extended E = DecayE(T);
    for (int32_t i = 2; i <= 6; ++i) kept.sum[i - 2] = A(i) + B(i) * T + C(i) * E;
    kept.generation = coefficientGeneration;
    kept.T = T;
  }
  return kept;
}

// exp(αv): the pressure and its slope are mostly asked for at one volume in
// turn, so the last one is kept.
Extended ExponentialOfQ(Extended q) {
  static Extended lastQ = NAN, lastG = 0;
  if (q != lastQ) {
    lastG = std::exp(q);
    lastQ = q;
  }
  return lastG;
}

// q = αv of the exponential term, which is switched off at q = 0 and beyond
// the function's own cut-off.
bool ExponentialOn(Extended q, Extended cutOff) { return q != 0 && std::fabs(q) <= cutOff; }

// Σ X_i/(i-1)d^(i-1), i = 2..5, of the coefficients X = A, B or C.
template <typename Coef>
Extended IntegratedSeries(Coef coef, Extended d) {
  Extended sum = 0, power = 1;
  for (int32_t i = 2; i <= 5; ++i) {
    power *= d;
    sum += coef(i) / ((i - 1) * power);
  }
  return sum;
}

// (1/g − c′ ln(1/(g c′) + 1))/α, the exponential term integrated over v.
Extended ExponentialIntegral(Extended g) {
  const Extended cPrime = MHCoef(kMHExpCPrime);
  const Extended L = cPrime * SafeLn(1 / (g * cPrime) + 1);
  return (1 / g - L);
}

// Newton's method on v from the compressibility Z0. Below TCrit a step that
// heads for the liquid root is pulled back to the critical compressibility;
// above it the fluid has one root, however dense, so no step is pulled back.
bool NewtonVolume(Extended T, Extended P, Extended Z0, Extended& v) {
  const Extended R = MHCoef(kMHGasConstR);
  const Extended Zc = MHCoef(kMHPCrit) * MHCoef(kMHVCrit) / (R * MHTc());
  const bool belowCritical = T < MHTc();
  v = R * T * Z0 / P;
  // Relative to P at every pressure: a tolerance of a hundred-thousandth of v
  // psia, as a thin vapour would otherwise get, exceeds its whole pressure.
  const Extended tolerance = 2e-5L * P;
  const Extended vStart = v;
  int32_t count = 0;
  Extended r = 0;
  do {
    CheckUserAbort();
    r = MHPressure(T, v) - P;
    ++count;
    const Extended D = MHdPdv(T, v);
    Extended step = r / D;
    Extended next = v - step;
    for (int32_t halving = 0; halving < 200 && next > 1e-20L && next < 1e-6L && v > 0; ++halving) {
      step /= 2;
      next = v - step;
    }
    const Extended Z = P * next / (R * T);
    if (belowCritical && Z < 0.9L * Zc) next = Zc * R * T / P;
    v = next;
    if ((std::fabs(r) < tolerance && D > 0) || Z < 0.05L) {
      v = 0.9L * vStart;
      r = 1;
    }
    // A fault in the equation cannot converge; Linux traps none of them.
    if (!std::isfinite(r) || !std::isfinite(v)) return false;
  } while (std::fabs(r) >= tolerance && count <= kMostNewtonEvaluations && !CancelFlag);
  if (count > kMostNewtonEvaluations) return false;
  // Where the isotherm flattens, near TCrit, the stop leaves v a few digits
  // short, and the volumes of neighbouring temperatures scatter by as much: a
  // few more steps, while they bring the pressure closer, carry v to the last
  // digits.
  const bool flat = std::fabs(T / MHTc() - 1) < 0.1L;
  for (int32_t n = 0; flat && n < 8 && !CancelFlag; ++n) {
    const Extended miss = MHPressure(T, v) - P, D = MHdPdv(T, v);
    if (!(D < 0) || miss == 0) break;
    const Extended next = v - miss / D;
    if (!(std::fabs(MHPressure(T, next) - P) < std::fabs(miss))) break;
    v = next;
  }
  return true;
}

// The root of P(T, v) = P on the branch that joins the dilute gas: down from
// twice the ideal-gas volume while the isotherm still rises, then narrowed.
// False when the isotherm turns back (or reaches the co-volume) before P.
// Close to TCrit a loop of the isotherm can be narrower than a step, so the
// step that reaches P is walked again in fine steps.
bool OuterBranchVolume(Extended T, Extended P, Extended& v) {
  const Extended floor = MHCoef(kMHCovolB);
  Extended hi = 2 * MHCoef(kMHGasConstR) * T / P;
  // Just below TCrit the loop ends near the critical volume: the walk starts
  // at twice that where the isotherm has fallen below P there.
  const Extended near = 2 * MHCoef(kMHVCrit);
  if (T < MHTc() && T > 0.95L * MHTc() && near < hi && MHPressure(T, near) < P && MHdPdv(T, near) < 0) hi = near;
  for (int32_t n = 0; n < 2000; ++n) {
    const Extended lo = 0.95L * hi;
    if (lo <= floor) return false;
    if (MHPressure(T, lo) >= P) {
      // P is reached before the isotherm turns back, or beyond its top.
      Extended top = hi, w = hi;
      do {
        w = MaxValue(0.9975L * w, lo);
        if (MHPressure(T, w) >= P) break;
        if (!(MHdPdv(T, w) < 0)) return false;
        top = w;
      } while (w > lo);
      const auto residual = [&](Extended lnV) { return MHPressure(T, std::exp(lnV)) - P; };
      Extended lnV = 0;
      if (!FindBracketedRoot(residual, std::log(w), std::log(top), NAN, 0, lnV)) return false;
      v = std::exp(lnV);
      return true;
    }
    if (!(MHdPdv(T, lo) < 0)) return false;
    hi = lo;
  }
  return false;
}

// Whether the isotherm falls all the way from v to the dilute gas, so that no
// loop of the equation lies between the state and the gas. Loops lie within
// a few critical volumes; past them the isotherm falls to the dilute gas.
// Steps of 4 % (wider when the state is far denser than the critical volume,
// which the equation does not reach soundly anyway) keep the cost to a
// hundred slopes at most.
bool FallsToGas(Extended T, Extended v) {
  if (!(v > 0)) return false;
  const Extended top = 4 * MHCoef(kMHVCrit);
  if (!(v < top)) return MHdPdv(T, v) < 0;
  const Extended ratio = MaxValue(1.04L, std::pow(top / v, 0.01L));
  for (Extended w = v; w < top; w *= ratio) {
    if (!(MHdPdv(T, w) < 0)) return false;
  }
  return true;
}

Extended FailWith210() {
  ErrCode = kMsgStateNotConverged;
  return kMHFailed;
}

}  // namespace

void SelectMHFluid(int32_t Index, const MHCoefRecord& Record) {
  const size_t bytes = sizeof(double) * kMHWorkElements;
  if (Index != MHCurrentFluid || std::memcmp(MHWorkBlock.data(), Record.data(), bytes) != 0) ++coefficientGeneration;
  MHCurrentFluid = Index;
  std::memcpy(MHWorkBlock.data(), Record.data(), bytes);
}

uint64_t MHCoefficientGeneration() { return coefficientGeneration; }

void ClearMHWorkBlock() {
  ++coefficientGeneration;
  MHWorkBlock = {};
  MHCurrentFluid = 0;
}

Extended MHPressure(Extended T, Extended v) {
  const Extended d = FreeVolume(v);
  const std::array<Extended, 5>& sum = PressureTermsAt(T).sum;
  Extended P = MHCoef(kMHGasConstR) * T / d, power = d;
  for (int32_t i = 2; i <= 5; ++i) {
    power *= d;
    P += sum[i - 2] / power;
  }
  const Extended q = MHCoef(kMHExpAlpha) * v;
  if (ExponentialOn(q, 30)) {
    const Extended g = ExponentialOfQ(q);
    P += sum[4] / (g * (1 + MHCoef(kMHExpCPrime) * g));
  }
  return P;
}

Extended MHdPdv(Extended T, Extended v) {
  const Extended d = FreeVolume(v);
  const std::array<Extended, 5>& sum = PressureTermsAt(T).sum;
  Extended D = -MHCoef(kMHGasConstR) * T / (d * d), power = d * d;
  for (int32_t i = 2; i <= 5; ++i) {
    power *= d;
    D -= i * sum[i - 2] / power;
  }
  const Extended alpha = MHCoef(kMHExpAlpha), q = alpha * v;
  if (ExponentialOn(q, 25)) {
    const Extended g = ExponentialOfQ(q), cPrime = MHCoef(kMHExpCPrime);
    const Extended denominator = g + cPrime * g * g;
    D += sum[4] * (-(alpha * g + 2 * alpha * cPrime * g * g) / (denominator * denominator));
  }
  return D;
}

Extended MHdPdT(Extended T, Extended v) {
  const Extended d = FreeVolume(v), E = DecayE(T), kByTc = MHCoef(kMHExpK) / MHTc();
  Extended D = MHCoef(kMHGasConstR) / d, power = d;
  for (int32_t i = 2; i <= 5; ++i) {
    power *= d;
    D += (B(i) - kByTc * E * C(i)) / power;
  }
  const Extended q = MHCoef(kMHExpAlpha) * v;
  if (ExponentialOn(q, 30)) {
    const Extended g = std::exp(q);
    D += (B(6) - kByTc * E * C(6)) / (g * (1 + MHCoef(kMHExpCPrime) * g));
  }
  return D;
}

namespace {

Extended NaturalLogPressure(int32_t first, Extended T) {
  const Extended tau = 1 - T / MHTc();
  const Extended X = MHCoef(first) / T + MHCoef(first + 1) + MHCoef(first + 2) * T +
                     MHCoef(first + 3) * RaisePower(tau, 1.5L) + MHCoef(first + 4) * T * T;
  return std::exp(X);
}

}  // namespace

namespace {

// A wet state's search asks for the saturation values of one temperature
// again and again (each quality tried at T, the pair of lines at T): the
// value of the last T is kept, for the coefficients it was worked out from.
// Only a positive T is kept, where the value sets no error.
struct ValueOfT {
  uint64_t generation = 0;
  Extended T = NAN, value = 0;
};

template <typename Compute>
Extended KeptOfT(ValueOfT& kept, Extended T, Compute compute) {
  if (kept.generation == coefficientGeneration && kept.T == T) return kept.value;
  kept = {coefficientGeneration, T, compute()};
  return kept.value;
}

ValueOfT bubblePressure, dewPressure, liquidDensity;

}  // namespace

Extended MHSatPressure(Extended T) {
  if (T <= 0) return FailWith210();
  return KeptOfT(bubblePressure, T, [T] {
    if (MHCurrentFluid >= kFirstNaturalLogFluid) return NaturalLogPressure(kMHVapPres1, T);
    const Extended p1 = MHCoef(8), p2 = MHCoef(9), p3 = MHCoef(10), p4 = MHCoef(11), p5 = MHCoef(12),
                   p6 = MHCoef(13);
    Extended X = p1 + p2 / T + p3 * Log10Value(T) + p4 * T;
    if (p6 - T > 0) X += p5 * ((p6 - T) / T) * Log10Value(p6 - T);
    return std::exp(kLn10 * X);
  });
}

Extended MHSatPressure2(Extended T) {
  if (T <= 0) return FailWith210();
  return KeptOfT(dewPressure, T, [T] { return NaturalLogPressure(kMHDewPres1, T); });
}

Extended MHSatTemperature(Extended P) {
  ErrCode = 0;
  const Extended tc = MHTc();
  Extended T1 = 0.75L * tc, r1 = P - MHSatPressure(T1);
  const Extended direction = r1 > 0 ? 1 : -1;
  Extended T2 = T1, r2 = r1;
  for (;;) {
    T2 += direction * 0.02L * tc;
    bool clamped = false;
    if (T2 > tc) {
      T2 = tc - 0.01L;
      clamped = true;
    }
    r2 = P - MHSatPressure(T2);
    if (SignOf(r1) != SignOf(r2) || T2 < 0) break;
    // Nothing above Tc − 0.01 is left to scan: the pressure is beyond the
    // vapour-pressure line.
    if (clamped) {
      ErrCode = kMsgStateNotConverged;
      return T2;
    }
  }
  Extended T3 = T2;
  for (int32_t pass = 1;; ++pass) {
    T3 = T1 - r1 * (T2 - T1) / (r2 - r1);
    const Extended r3 = P - MHSatPressure(T3);
    if (SignOf(r3) != SignOf(r1)) {
      T2 = T3;
      r2 = r3;
    } else {
      T1 = T3;
      r1 = r3;
    }
    if (std::fabs(r3) < 0.1L) break;
    if (pass >= 51 || !std::isfinite(r3)) {
      ErrCode = kMsgStateNotConverged;
      break;
    }
  }
  return T3;
}

Extended MHSatLiquidDensity(Extended T) {
  const auto compute = [T] {
    const Extended tau = MaxValue(1 - T / MHTc(), 1e-6L);
    const Extended third = RaisePower(tau, 1.0L / 3);
    return MHCoef(1) + MHCoef(2) * third + MHCoef(3) * third * third + MHCoef(4) * tau +
           MHCoef(5) * tau * third + MHCoef(6) * SafeSqrt(tau) + MHCoef(7) * tau * tau;
  };
  return T > 0 ? KeptOfT(liquidDensity, T, compute) : compute();
}

Extended MHVolumeTP(Extended T, Extended P) {
  const Extended vf = 1 / MHSatLiquidDensity(T);
  const Extended Psat = MHSatPressure(T);
  if (P - Psat > 1e-5L && T < MHTc()) return vf;
  return MHVapourVolume(T, P);
}

namespace {

// A vapour is asked for again and again at the same temperature and
// pressure: within one search (the quality of the first value, then the state
// at that quality; both ends of a blend's glide), by the sweeps of one call,
// which meet at the same points of the saturation line, and by the next call,
// whose sweeps take the same points again. Answers are kept in a table by T
// and P, with the error code they were asked and answered with, and forgotten
// when the coefficients change, so that a kept answer is the one the
// computation would give.
struct VapourVolumeMemo {
  uint64_t generation = 0;
  int32_t errIn = 0, errOut = 0;
  Extended T = 0, P = 0, v = 0;
};
constexpr size_t kVapourVolumeMemoBits = 12;
// Filled when the program starts: the table's pages are touched then, not
// by the first call that asks for a volume.
std::vector<VapourVolumeMemo> vapourVolumeMemos(size_t{1} << kVapourVolumeMemoBits);

Extended ComputeVapourVolume(Extended T, Extended P);

}  // namespace

Extended MHVapourVolume(Extended T, Extended P) {
  const int32_t errIn = ErrCode;
  VapourVolumeMemo& memo = vapourVolumeMemos[MHKeptSlot(T, P, kVapourVolumeMemoBits)];
  if (memo.generation == coefficientGeneration && memo.T == T && memo.P == P && memo.errIn == errIn) {
    ErrCode = memo.errOut;
    return memo.v;
  }
  const Extended v = ComputeVapourVolume(T, P);
  // An answer cut short by the user is no answer to keep.
  if (CancelFlag) return v;
  memo = {coefficientGeneration, errIn, ErrCode, T, P, v};
  return v;
}

namespace {

Extended ComputeVapourVolume(Extended T, Extended P) {
  if (P <= 0) P = 1;
  Extended v = 0, outer = 0;
  const Extended Tc = MHTc();
  const bool below = T < Tc;
  // Far from the loop of the isotherm Newton's root is the gas's. Closer,
  // its steps from the ideal gas may overshoot the loop and settle on the
  // dense side (or, above TCrit, not settle at all): the gas's branch
  // decides, and just below TCrit, where the vapour pressure may lie above
  // that branch and Newton's steps wander, it alone. A critical-point
  // estimate would be no state of the equation.
  bool converged = false;
  if (!below || T < kMHNewtonBelowReduced * Tc) {
    converged = NewtonVolume(T, P, 1.0L, v);
    if (below && !converged && ErrCode == 0) converged = NewtonVolume(T, P, 0.4L, v);
    if (CancelFlag) return v;
    if (converged && (below ? !(v < 1.5L * MHCoef(kMHVCrit)) : MHdPdv(T, v) < 0 && MHFluidSound(T, v))) return v;
  }
  if (OuterBranchVolume(T, P, outer)) return outer;
  if (CancelFlag) return v;
  if (!below && (converged || (ErrCode == 0 && NewtonVolume(T, P, 0.4L, v)))) return v;
  ErrCode = !below                     ? kMsgBeyondSoundDensity
            : T < kMHNearCriticalReduced * Tc ? kMsgStateNotConverged
                                              : kMsgNoVapourNearCritical;
  return MHCoef(kMHVCrit) * (MHCoef(kMHPCrit) / P) * (T / Tc);
}

}  // namespace

Extended MHEnthalpy(Extended T, Extended v, Extended P) {
  if (T <= 0) return FailWith210();
  const Extended d = FreeVolume(v), E = DecayE(T), tc = MHTc();
  Extended IA = 0, IC = 0;
  const Extended alpha = MHCoef(kMHExpAlpha), q = alpha * v;
  if (ExponentialOn(q, 30) && MHCoef(kMHExpCPrime) != 0) {
    const Extended integral = ExponentialIntegral(std::exp(q));
    IA = A(6) / alpha * integral;
    IC = C(6) / alpha * integral;
  }
  const Extended ideal = MHCoef(34) * T + MHCoef(35) * T * T / 2 + MHCoef(36) * T * T * T / 3 +
                         MHCoef(37) * T * T * T * T / 4 - MHCoef(38) / T;
  return ideal + kMHJ * P * v + kMHJ * (IntegratedSeries(A, d) + IA) +
         kMHJ * (1 + MHCoef(kMHExpK) * T / tc) * E * (IntegratedSeries(C, d) + IC) + MHCoef(kMHHOffset);
}

Extended MHEntropy(Extended T, Extended v) {
  if (T <= 0) return FailWith210();
  const Extended d = FreeVolume(v), E = DecayE(T), tc = MHTc();
  Extended IB = 0, IC = 0;
  const Extended alpha = MHCoef(kMHExpAlpha), q = alpha * v;
  if (ExponentialOn(q, 18) && MHCoef(kMHExpCPrime) != 0) {
    const Extended g = std::exp(q), cPrime = MHCoef(kMHExpCPrime);
    const Extended L = cPrime * SafeLn(1 / (g * cPrime) + 1);
    IB = B(6) / alpha * (1 / g - L);
    if (L > 1e-7L) IC = C(6) / alpha * (1 / g - L);
  }
  const Extended ideal = MHCoef(34) * SafeLn(T) + MHCoef(35) * T + MHCoef(36) * T * T / 2 +
                         MHCoef(37) * T * T * T / 3 - MHCoef(38) / (2 * T * T);
  return ideal + kMHJ * MHCoef(kMHGasConstR) * SafeLn(d) - kMHJ * (IntegratedSeries(B, d) + IB) +
         kMHJ * (MHCoef(kMHExpK) / tc) * E * (IntegratedSeries(C, d) + IC) + MHCoef(kMHSOffset);
}

Extended MHLatentHeat(Extended P, Extended vf, Extended vg, Extended T) {
  const Extended tc = MHTc();
  if (std::lround(MHCoef(kMHGlideMarker)) >= 1) {
    const Extended y = RaisePower(1 - T / tc, 0.3333L) - MHCoef(kMHLatentShift);
    Extended h = 0, power = 1;
    for (int32_t i = 0; i < 5; ++i, power *= y) h += MHCoef(kMHLatent1 + i) * power;
    return h;
  }
  Extended slope = 0;
  if (MHCurrentFluid < kFirstNaturalLogFluid) {
    const Extended p2 = MHCoef(9), p3 = MHCoef(10), p4 = MHCoef(11), p5 = MHCoef(12), p6 = MHCoef(13);
    const Extended lambda = p6 - T > 0 ? p6 * std::log(p6 - T) / kLn10 : 0;
    slope = -kLn10 * (p2 + p5 * lambda) / (T * T) + (p3 - p5) / T + kLn10 * p4;
  } else {
    Extended tau = 1 - T / tc;
    if (tau <= 0) tau = 1e-6L;
    slope = -MHCoef(8) / (T * T) + MHCoef(10) - 1.5L * MHCoef(11) * std::sqrt(tau) / tc + 2 * MHCoef(12) * T;
  }
  return kMHJ * T * (vg - vf) * P * slope;
}

Extended MHEnergyFromEnthalpy() { return MHStateH - kMHJEnergy * MHStateP * MHStateV; }

bool MHFluidSound(Extended T, Extended v) { return T < MHTc() || FallsToGas(T, v); }
