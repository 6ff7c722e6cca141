#include "real_fluids/HelmholtzTerms.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <type_traits>
#include <vector>

#include "foundation/MathGuards.h"

namespace {

// Beyond this the exponential factor is below the smallest number that still
// matters next to the other terms, and computing it could underflow.
constexpr Extended kExpCutoff = 700;
// A Gaussian or non-analytic term whose exponent lies beyond this contributes
// less than 1E-30 even with its largest coefficients and derivative factors,
// far below the rounding of the sum; skipping it saves the exponentials and
// the half dozen powers such a term costs far from the critical point.
constexpr Extended kNegligibleExponent = 100;
constexpr int32_t kMaxExpL = 8;

// x^n by squaring.
Extended WholePower(Extended x, int32_t n) {
  if (n < 0) return 1 / WholePower(x, -n);
  Extended result = 1;
  while (n > 0) {
    if (n & 1) result *= x;
    x *= x;
    n >>= 1;
  }
  return result;
}

// Powers of τ for the exponents of the tables: whole multiples of 1/8 by
// square roots (an 80-bit exp costs as much as twenty multiplications),
// anything else by exp and ln.
class TauPowers {
 public:
  explicit TauPowers(Extended tau) : tau_(tau) {}
  Extended operator()(Extended t) {
    if (t == 0) return 1;
    // The test runs in double: an 80-bit value to integer conversion switches
    // the x87 rounding mode, which costs more than the rest of a term.
    const double eighths = static_cast<double>(t) * 8;
    const auto k = std::fabs(eighths) < 8192 ? static_cast<int32_t>(eighths) : 0;
    if (k == eighths && static_cast<Extended>(eighths) == t * 8) {
      const int32_t rest = k & 7;
      Extended p = WholePower(tau_, (k - rest) / 8);
      if (rest != 0) {
        Roots();
        if (rest & 4) p *= r2_;
        if (rest & 2) p *= r4_;
        if (rest & 1) p *= r8_;
      }
      return p;
    }
    if (!haveLog_) {
      ln_ = std::log(tau_);
      haveLog_ = true;
    }
    return std::exp(t * ln_);
  }

 private:
  void Roots() {
    if (haveRoots_) return;
    r2_ = std::sqrt(tau_);
    r4_ = std::sqrt(r2_);
    r8_ = std::sqrt(r4_);
    haveRoots_ = true;
  }
  Extended tau_, ln_ = 0, r2_ = 0, r4_ = 0, r8_ = 0;
  bool haveLog_ = false, haveRoots_ = false;
};

// The τ^t of every term of a table at one τ, in the order the evaluator
// meets them. The solvers iterate the density at a fixed temperature, so the
// factors of the last few (table, τ) pairs are kept. A table's terms share
// their exponents (half of Nitrogen's 28 repeat one), so each distinct
// exponent is raised once.
class TauFactorCache {
 public:
  const Extended* Factors(const ResidualTableRec& table, Extended tau) {
    for (EntryRec& e : entries_) {
      if (e.table == &table && e.tau == tau) return e.values.data();
    }
    const PlanRec& plan = PlanOf(table);
    EntryRec& e = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    e.table = &table;
    e.tau = tau;
    TauPowers power(tau);
    powers_.resize(plan.exponents.size());
    for (size_t i = 0; i < plan.exponents.size(); ++i) powers_[i] = power(plan.exponents[i]);
    e.values.resize(plan.index.size());
    for (size_t k = 0; k < plan.index.size(); ++k) e.values[k] = powers_[plan.index[k]];
    return e.values.data();
  }

 private:
  // The distinct exponents of a table and, term by term, which is its own.
  struct PlanRec {
    const ResidualTableRec* table = nullptr;
    std::vector<Extended> exponents;
    std::vector<uint32_t> index;
  };

  const PlanRec& PlanOf(const ResidualTableRec& table) {
    for (const PlanRec& plan : plans_) {
      if (plan.table == &table) return plan;
    }
    PlanRec plan;
    plan.table = &table;
    const auto add = [&](Extended t) {
      const auto at = std::find(plan.exponents.begin(), plan.exponents.end(), t);
      plan.index.push_back(static_cast<uint32_t>(at - plan.exponents.begin()));
      if (at == plan.exponents.end()) plan.exponents.push_back(t);
    };
    for (const ShiftedTermRec& c : table.shifted) add(c.t);
    for (const PolyTermRec& c : table.poly) add(c.t);
    for (const ExpTermRec& c : table.expo) add(c.t);
    for (const GaussTermRec& c : table.gauss) add(c.t);
    for (const RealDTermRec& c : table.realD) add(c.t);
    for (const ScaledExpTermRec& c : table.scaledExpo) add(c.t);
    plans_.push_back(std::move(plan));
    return plans_.back();
  }

  static constexpr size_t kEntries = 4;
  struct EntryRec {
    const ResidualTableRec* table = nullptr;
    Extended tau = 0;
    std::vector<Extended> values;
  };
  EntryRec entries_[kEntries];
  size_t next_ = 0;
  // A deque keeps the plans where they are as it grows.
  std::deque<PlanRec> plans_;
  std::vector<Extended> powers_;
};

thread_local TauFactorCache tauFactors;

// δ^k for the whole exponents of the terms, each as WholePower gives it.
constexpr int32_t kMostDeltaPower = 32;
class DeltaPowers {
 public:
  explicit DeltaPowers(Extended delta) : delta_(delta) {}
  Extended operator()(int32_t k) {
    if (k < 0 || k > kMostDeltaPower) return WholePower(delta_, k);
    if (!(known_ & (uint64_t{1} << k))) {
      values_[k] = WholePower(delta_, k);
      known_ |= uint64_t{1} << k;
    }
    return values_[k];
  }

 private:
  Extended delta_;
  Extended values_[kMostDeltaPower + 1];
  uint64_t known_ = 0;
};

// Adds g times the factors of a term whose δ- and τ-dependence is g·D(δ)·T(τ)
// in logarithmic-derivative form: dl = D'/D, ddl = D''/D, likewise for τ.
// The factors come as callables, so that a factor no wanted entry needs is
// never computed: the saturation and state searches want three entries of
// six, and the factors cost as much as the rest of a term.
// DDS and TTS are δ² D''/D and τ² T''/T, for kWantSigns.
template <typename WantT, typename DL, typename DDL, typename TL, typename TTL, typename DDS, typename TTS>
inline void AddTerm(HelmholtzDerivsRec& r, Extended g, DL dl, DDL ddl, TL tl, TTL ttl, DDS dds, TTS tts,
                    WantT want) {
  if (want & kWantF) r.f += g;
  if (want & kWantD) r.d += g * dl();
  if (want & kWantDD) r.dd += g * ddl();
  if (want & kWantT) r.t += g * tl();
  if (want & kWantTT) r.tt += g * ttl();
  if (want & kWantDT) r.dt += g * dl() * tl();
  if (want & kWantSigns) {
    r.dd += g * dds();
    r.tt += g * tts();
  }
}

void AddNonAnalytic(HelmholtzDerivsRec& r, const NonAnalyticTermRec& c, Extended tau, Extended delta, uint32_t want) {
  const Extended dm = delta - 1, tm = tau - 1;
  const Extended sq = dm * dm;
  const Extended exponent = -c.C * sq - c.D * tm * tm;
  if (exponent < -kNegligibleExponent) return;
  const Extended psi = std::exp(exponent);
  if (psi == 0) return;
  const Extended inv2b = 1 / (2 * c.beta);
  // The lower powers by division: three powers a term instead of nine. All
  // of them are 0 at δ = 1, as RaisePower gives them for a zero base.
  const Extended sqI = RaisePower(sq, inv2b), sqA = RaisePower(sq, c.a);
  const Extended pA = sq > 0 ? sqI / sq : 0, sqI2 = sq > 0 ? pA / sq : 0;
  const Extended sqA1 = sq > 0 ? sqA / sq : 0, sqA2 = sq > 0 ? sqA1 / sq : 0;
  const Extended theta = (1 - tau) + c.A * sqI;
  const Extended Delta = theta * theta + c.B * sqA;
  const Extended Db = RaisePower(Delta, c.b);
  // Δ^(b−1) and Δ^(b−2) are 0 at Δ = 0, which keeps the critical point finite.
  const Extended Db1 = Delta > 0 ? Db / Delta : 0;
  const Extended Db2 = Delta > 0 ? Db1 / Delta : 0;
  const Extended dDelta = dm * (c.A * theta * (2 / c.beta) * pA + 2 * c.B * c.a * sqA1);
  const Extended dDb_d = c.b * Db1 * dDelta;
  const Extended dDb_t = -2 * theta * c.b * Db1;
  const Extended psiD = -2 * c.C * dm * psi, psiT = -2 * c.D * tm * psi;
  const Extended n = c.N;
  if (want & kWantF) r.f += n * Db * delta * psi;
  if (want & kWantD) r.d += n * (Db * (psi + delta * psiD) + dDb_d * delta * psi);
  if (want & kWantDD) {
    Extended d2Delta = sq * (4 * c.B * c.a * (c.a - 1) * sqA2 + 2 * c.A * c.A * (1 / (c.beta * c.beta)) * pA * pA +
                             c.A * theta * (4 / c.beta) * (inv2b - 1) * sqI2);
    // At δ = 1 the first-order part would divide 0 by 0; it vanishes there.
    if (sq != 0) d2Delta += dDelta / dm;
    const Extended d2Db = c.b * (Db1 * d2Delta + (c.b - 1) * Db2 * dDelta * dDelta);
    const Extended psiDD = (2 * c.C * sq - 1) * 2 * c.C * psi;
    r.dd += n * (Db * (2 * psiD + delta * psiDD) + 2 * dDb_d * (psi + delta * psiD) + d2Db * delta * psi);
  }
  if (want & kWantT) r.t += n * delta * (dDb_t * psi + Db * psiT);
  if (want & kWantTT) {
    const Extended d2Db_t = 2 * c.b * Db1 + 4 * theta * theta * c.b * (c.b - 1) * Db2;
    const Extended psiTT = (2 * c.D * tm * tm - 1) * 2 * c.D * psi;
    r.tt += n * delta * (d2Db_t * psi + 2 * dDb_t * psiT + Db * psiTT);
  }
  if (want & kWantDT) {
    const Extended d2Db_dt = -c.A * c.b * (2 / c.beta) * Db1 * dm * pA - 2 * theta * c.b * (c.b - 1) * Db2 * dDelta;
    const Extended psiDT = 4 * c.C * c.D * dm * tm * psi;
    r.dt += n * (Db * (psiT + delta * psiDT) + delta * dDb_d * psiT + dDb_t * (psi + delta * psiD) +
                 d2Db_dt * delta * psi);
  }
}

// The evaluator for Want given at run time (uint32_t) or, for the
// combinations the searches ask most, fixed when compiled
// (std::integral_constant), where the tests of Want vanish with the work
// they guard.
template <typename WantT>
HelmholtzDerivsRec ResidualOf(const ResidualTableRec& Table, Extended Tau, Extended Delta, WantT Want) {
  HelmholtzDerivsRec r;
  const Extended* tauFactor = tauFactors.Factors(Table, Tau);
  DeltaPowers deltaPower(Delta);
  const Extended invD = 1 / Delta, invT = 1 / Tau;
  const Extended e2 = Table.shifted.empty() ? 0 : std::exp(-Delta * Delta);
  for (const ShiftedTermRec& c : Table.shifted) {
    const Extended e = e2;
    const Extended g = c.N * *tauFactor++;
    if (Want & kWantF) r.f += g * (e - 1);
    if (Want & kWantD) r.d += -2 * g * Delta * e;
    if (Want & kWantDD) r.dd += g * e * (4 * Delta * Delta - 2);
    if (Want & kWantT) r.t += g * c.t * invT * (e - 1);
    if (Want & kWantTT) r.tt += g * c.t * (c.t - 1) * invT * invT * (e - 1);
    if (Want & kWantDT) r.dt += -2 * g * c.t * invT * Delta * e;
    if (Want & kWantSigns) {
      r.dd += g * e * (4 * Delta * Delta - 2) * Delta * Delta;
      r.tt += g * c.t * (c.t - 1) * (e - 1);
    }
  }
  for (const PolyTermRec& c : Table.poly) {
    const Extended g = c.N * deltaPower(c.d) * *tauFactor++;
    AddTerm(
        r, g, [&] { return c.d * invD; }, [&] { return c.d * (c.d - 1) * invD * invD; }, [&] { return c.t * invT; },
        [&] { return c.t * (c.t - 1) * invT * invT; }, [&] { return Extended(c.d * (c.d - 1)); },
        [&] { return c.t * (c.t - 1); }, Want);
  }
  // exp(−δ^l) once for each l of the table.
  Extended expOfL[kMaxExpL + 1];
  int32_t known = 0;
  for (const ExpTermRec& c : Table.expo) {
    const Extended tauT = *tauFactor++;
    const Extended dl = deltaPower(c.l);
    if (dl > kExpCutoff) continue;
    Extended factor;
    if (c.l <= kMaxExpL) {
      if (!(known & (1 << c.l))) {
        expOfL[c.l] = std::exp(-dl);
        known |= 1 << c.l;
      }
      factor = expOfL[c.l];
    } else {
      factor = std::exp(-dl);
    }
    const Extended g = c.N * deltaPower(c.d) * tauT * factor;
    const Extended k = c.d - c.l * dl;
    AddTerm(
        r, g, [&] { return k * invD; }, [&] { return (k * (k - 1) - c.l * c.l * dl) * invD * invD; },
        [&] { return c.t * invT; }, [&] { return c.t * (c.t - 1) * invT * invT; },
        [&] { return k * (k - 1) - c.l * c.l * dl; }, [&] { return c.t * (c.t - 1); }, Want);
  }
  for (const GaussTermRec& c : Table.gauss) {
    const Extended tauT = *tauFactor++;
    const Extended de = Delta - c.epsilon, tg = Tau - c.gamma;
    const Extended exponent = c.alpha * de * de + c.beta * tg * tg;
    if (exponent > kNegligibleExponent) continue;
    const Extended g = c.N * deltaPower(c.d) * tauT * std::exp(-exponent);
    const auto dl = [&] { return c.d * invD - 2 * c.alpha * de; };
    const auto tl = [&] { return c.t * invT - 2 * c.beta * tg; };
    // δ D'/D and τ T'/T
    const auto dls = [&] { return c.d - 2 * c.alpha * Delta * de; };
    const auto tls = [&] { return c.t - 2 * c.beta * Tau * tg; };
    AddTerm(
        r, g, dl, [&] { return dl() * dl() - c.d * invD * invD - 2 * c.alpha; }, tl,
        [&] { return tl() * tl() - c.t * invT * invT - 2 * c.beta; },
        [&] { return dls() * dls() - c.d - 2 * c.alpha * Delta * Delta; },
        [&] { return tls() * tls() - c.t - 2 * c.beta * Tau * Tau; }, Want);
  }
  for (const NonAnalyticTermRec& c : Table.nonAnalytic) {
    if (!(Want & kWantSigns)) {
      AddNonAnalytic(r, c, Tau, Delta, static_cast<uint32_t>(Want));
      continue;
    }
    // The term's own entries, then added to the sums as the others are.
    HelmholtzDerivsRec term;
    AddNonAnalytic(term, c, Tau, Delta, (static_cast<uint32_t>(Want) & ~uint32_t{kWantSigns}) | kWantDD | kWantTT);
    if (Want & kWantF) r.f += term.f;
    if (Want & kWantD) r.d += term.d;
    if (Want & kWantT) r.t += term.t;
    if (Want & kWantDT) r.dt += term.dt;
    r.dd += term.dd * Delta * Delta;
    r.tt += term.tt * Tau * Tau;
  }
  for (const RealDTermRec& c : Table.realD) {
    const Extended tauT = *tauFactor++;
    const Extended dl = c.l == 0 ? 0 : deltaPower(c.l);
    if (dl > kExpCutoff) continue;
    const Extended factor = c.l == 0 ? 1 : std::exp(-dl);
    const Extended g = c.N * RaisePower(Delta, c.d) * tauT * factor;
    const Extended k = c.d - c.l * dl;
    AddTerm(
        r, g, [&] { return k * invD; }, [&] { return (k * (k - 1) - c.l * c.l * dl) * invD * invD; },
        [&] { return c.t * invT; }, [&] { return c.t * (c.t - 1) * invT * invT; },
        [&] { return k * (k - 1) - c.l * c.l * dl; }, [&] { return c.t * (c.t - 1); }, Want);
  }
  // The terms of one l share γ δ^l (γ is a power of one scale): the
  // exponential, the evaluation's dearest part, is taken once for each, and
  // as it is of the same argument its value is the same.
  Extended lastGl = NAN, lastExp = 0;
  for (const ScaledExpTermRec& c : Table.scaledExpo) {
    const Extended tauT = *tauFactor++;
    const Extended gl = c.gamma * deltaPower(c.l);
    if (gl > kExpCutoff) continue;
    if (!(gl == lastGl)) lastGl = gl, lastExp = std::exp(-gl);
    const Extended g = c.N * deltaPower(c.d) * tauT * lastExp;
    const Extended k = c.d - c.l * gl;
    AddTerm(
        r, g, [&] { return k * invD; }, [&] { return (k * (k - 1) - c.l * c.l * gl) * invD * invD; },
        [&] { return c.t * invT; }, [&] { return c.t * (c.t - 1) * invT * invT; },
        [&] { return k * (k - 1) - c.l * c.l * gl; }, [&] { return c.t * (c.t - 1); }, Want);
  }
  for (const BellTermRec& c : Table.bell) {
    const Extended bc = WholePower(c.beta * Delta, c.c);
    const Extended exponent = c.a * Tau - c.m - bc;
    if (exponent < -kExpCutoff) continue;
    const Extended g = c.N * deltaPower(c.d) * std::exp(exponent);
    const Extended k = c.d - c.c * bc;
    AddTerm(
        r, g, [&] { return k * invD; }, [&] { return (k * (k - 1) - c.c * c.c * bc) * invD * invD; },
        [&] { return c.a; }, [&] { return c.a * c.a; }, [&] { return k * (k - 1) - c.c * c.c * bc; },
        [&] { return c.a * c.a * Tau * Tau; }, Want);
  }
  return r;
}

// The single entries that the slots of fluids with derivatives by
// differences ask for, over and over, and any other mask.
[[gnu::noinline]] HelmholtzDerivsRec OtherResidual(const ResidualTableRec& Table, Extended Tau, Extended Delta,
                                                   uint32_t Want) {
  switch (Want) {
    case kWantF: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kWantF>{});
    case kWantD: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kWantD>{});
    case kWantT: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kWantT>{});
    default: return ResidualOf(Table, Tau, Delta, Want);
  }
}

}  // namespace

HelmholtzDerivsRec EvaluateResidual(const ResidualTableRec& Table, Extended Tau, Extended Delta, uint32_t Want) {
  // What the saturation's and the volume's Newton steps want, and what a
  // state's values want; a state solved wants the signs that tell a stable
  // phase as well, and the density's Newton steps give the curvatures of the
  // state they end on; the searches along an isobar or isotherm want
  // everything.
  constexpr uint32_t kSlopes = kWantF | kWantD | kWantDD, kState = kWantF | kWantD | kWantT;
  constexpr uint32_t kSignedState = kState | kWantSigns, kCurvedState = kState | kWantDD | kWantTT;
  switch (Want) {
    case kSlopes: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kSlopes>{});
    case kState: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kState>{});
    case kSignedState: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kSignedState>{});
    case kCurvedState: return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kCurvedState>{});
    case kEveryDerivative:
      return ResidualOf(Table, Tau, Delta, std::integral_constant<uint32_t, kEveryDerivative>{});
    default: return OtherResidual(Table, Tau, Delta, Want);
  }
}

namespace {

// The τ-dependent part of an ideal part (all of it but ln δ) with its two
// τ-derivatives; its exponentials are kept for the last few (part, τ) pairs,
// since the solvers iterate the density at a fixed temperature.
struct IdealTauPartRec {
  const IdealPartRec* part = nullptr;
  Extended tau = 0, f = 0, t = 0, tt = 0;
};

IdealTauPartRec IdealTauPart(const IdealPartRec& I, Extended Tau) {
  const Extended lnTau = std::log(Tau);
  TauPowers tauPower(Tau);
  IdealTauPartRec r{&I, Tau};
  r.f = I.a1 + I.a2 * Tau + I.lnTau * lnTau + I.tauLnTau * (Tau * lnTau - Tau);
  r.t = I.a2 + I.lnTau / Tau + I.tauLnTau * lnTau;
  r.tt = -I.lnTau / (Tau * Tau) + I.tauLnTau / Tau;
  for (int32_t i = 0; i < I.peCount; ++i) {
    const Extended e = std::exp(-I.peTheta[i] * Tau);
    const Extended a = I.peCoef[i], th = I.peTheta[i];
    r.f += a * std::log(1 - e);
    r.t += a * th * (1 / (1 - e) - 1);
    r.tt -= a * th * th * e / ((1 - e) * (1 - e));
  }
  for (int32_t i = 0; i < I.powCount; ++i) {
    const Extended b = I.powCoef[i], m = I.powExp[i];
    const Extended p = tauPower(m);
    r.f += b * p;
    r.t += m * b * p / Tau;
    r.tt += m * (m - 1) * b * p / (Tau * Tau);
  }
  return r;
}

thread_local IdealTauPartRec idealParts[4];
thread_local size_t nextIdealPart = 0;

const IdealTauPartRec& CachedIdealTauPart(const IdealPartRec& I, Extended Tau) {
  for (const IdealTauPartRec& e : idealParts) {
    if (e.part == &I && e.tau == Tau) return e;
  }
  IdealTauPartRec& e = idealParts[nextIdealPart];
  nextIdealPart = (nextIdealPart + 1) % std::size(idealParts);
  e = IdealTauPart(I, Tau);
  return e;
}

}  // namespace

HelmholtzDerivsRec EvaluateIdeal(const IdealPartRec& I, Extended Tau, Extended Delta, uint32_t Want) {
  HelmholtzDerivsRec r;
  if (I.floorDelta && Delta <= 0) Delta = 1E-06L;
  if (Want & kWantD) r.d = 1 / Delta;
  if (Want & kWantDD) r.dd = -1 / (Delta * Delta);
  if (!(Want & (kWantF | kWantT | kWantTT))) return r;
  const IdealTauPartRec& part = CachedIdealTauPart(I, Tau);
  if (Want & kWantF) r.f = std::log(Delta) + part.f;
  if (Want & kWantT) r.t = part.t;
  if (Want & kWantTT) r.tt = part.tt;
  return r;
}
