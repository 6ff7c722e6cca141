// Two of h, u, s and v, without T or P: the temperature and density that give
// both, over a grid of densities, with the mixtures near the critical point
// and the liquid beside saturation settled on their own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolverParts.h"
#include "substances/SubstanceMessages.h"

namespace steampairs {

namespace {

// The zero of F(X) for X over the points of Grid (rising), F monotone: from
// the point Start the walk goes the way |F| falls until F changes sign, and
// a bracket between those neighbours narrows it. Points where F fails are
// passed over; Failure keeps the first such error, which tells why no state
// was found when none is.
bool RootOverGrid(const RootResidual& F, const std::vector<Extended>& Grid, size_t Start, Extended& X,
                  int32_t& Failure) {
  Failure = 0;
  const RootResidual quiet = [&](Extended x) {
    const Extended f = F(x);
    if (ErrCode <= 0) return f;
    if (Failure == 0) Failure = ErrCode;
    ErrCode = 0;
    return static_cast<Extended>(NAN);
  };
  std::vector<Extended> values(Grid.size(), NAN);
  std::vector<bool> known(Grid.size(), false);
  auto at = [&](size_t i) {
    if (!known[i]) values[i] = quiet(Grid[i]), known[i] = true;
    return values[i];
  };
  // The trials fail from somewhere between a point Good where they hold and
  // Bad (a range ends there); the root may lie just before that edge.
  auto nearEdge = [&](Extended good, Extended fGood, Extended bad) {
    for (int n = 0; n < 60; ++n) {
      const Extended mid = (good + bad) / 2, fMid = quiet(mid);
      if (std::isnan(fMid)) {
        bad = mid;
      } else if ((fMid > 0) != (fGood > 0)) {
        return RootBetween(quiet, std::min(good, mid), std::max(good, mid), X);
      } else {
        good = mid, fGood = fMid;
      }
    }
    return false;
  };
  // Walks from Start by Step (+1 or -1) to the first sign change.
  auto walk = [&](size_t from, int step) {
    size_t last = Grid.size(), failed = Grid.size();
    for (size_t i = from; i < Grid.size(); i += step) {
      const Extended f = at(i);
      if (std::isnan(f) && last < Grid.size() && nearEdge(Grid[last], values[last], Grid[i])) return true;
      // The first point that holds after points that fail: the edge behind
      // it too (a state at a corner of the range, reached only from there).
      if (!std::isnan(f) && last == Grid.size() && failed < Grid.size() && nearEdge(Grid[i], f, Grid[failed])) {
        return true;
      }
      if (std::isnan(f)) {
        failed = i;
        continue;
      }
      if (f == 0) {
        X = Grid[i];
        return true;
      }
      if (last < Grid.size() && (values[last] > 0) != (f > 0)) {
        return RootBetween(quiet, Grid[std::min(last, i)], Grid[std::max(last, i)], X);
      }
      last = i;
      if (i == 0 && step < 0) break;
    }
    return false;
  };
  Start = std::min(Start, Grid.size() - 1);
  const bool up = Start + 1 < Grid.size() && !std::isnan(at(Start)) && !std::isnan(at(Start + 1)) &&
                  std::fabs(at(Start + 1)) < std::fabs(at(Start));
  return up ? walk(Start, 1) || walk(Start, -1) : walk(Start, -1) || walk(Start, 1);
}

// A saturated state's values typed to ten digits may lie a rounding beyond
// its end, where no single phase or mixture has both. The saturated state
// between Low and High that has both values to their last digits is found in
// St; where several have them, none is.
bool SaturatedEndHolding(Given first, Extended a, Given second, Extended b, Extended Low, Extended High,
                         SteamStateRec& st) {
  // Ten digits of the value, but no finer than the saturation line's own
  // last digits where h, u and s pass zero at the triple point.
  const auto holds = [](Given k, Extended y, Extended want) {
    const Extended floor = k == Given::v ? 0 : k == Given::s ? 1e-3L : 1;
    return std::fabs(y - want) <= 1e-9L * std::max(std::fabs(want), floor);
  };
  const int32_t pending = ErrCode;
  NBSSaturationRec sat;
  struct End {
    Extended T;
    bool vapour;
  };
  std::vector<End> found;
  for (const bool vapour : {false, true}) {
    const RootResidual end = [&](Extended T) {
      sat = NBSSaturationAtT(T);
      return ErrCode > 0 ? static_cast<Extended>(NAN) : SteamSatField(sat, second, vapour) - b;
    };
    // The line's own first state may hold b only within its rounding,
    // beyond the sweep's reach.
    std::vector<Extended> roots = SweepRoots(end, Low, High, 16, 0);
    ErrCode = 0;
    if (holds(second, end(Low) + b, b)) roots.insert(roots.begin(), Low);
    for (Extended T : roots) {
      ErrCode = 0;
      end(T);
      if (ErrCode <= 0 && holds(first, SteamSatField(sat, first, vapour), a) &&
          std::none_of(found.begin(), found.end(), [&](const End& e) { return std::fabs(e.T - T) <= 1e-9L * T; })) {
        found.push_back({T, vapour});
      }
      ErrCode = 0;
    }
  }
  ErrCode = pending;
  if (found.size() != 1) return false;
  ErrCode = 0;
  sat = NBSSaturationAtT(found.front().T);
  if (ErrCode > 0) return false;
  st = SteamStateRec{};
  st.T = found.front().T;
  st.P = sat.P;
  st.x = found.front().vapour ? 1 : 0;
  SteamField(st, second) = b;
  SteamMixtureKeeping(sat, second, st);
  SteamField(st, first) = a;
  return true;
}

// Between 646.3 K and the critical point the saturation line comes from
// correlations of the phase densities, whose saturated states no single
// phase of the formulation joins: a mixture there is found from the lever
// rule, as the temperature at which both values give one quality.
bool MixtureNearCritical(Given first, Extended a, Given second, Extended b, SteamStateRec& st) {
  constexpr Extended kCorrelationsK = 646.3L;
  NBSSaturationRec sat;
  auto quality = [&](Given k, Extended y) {
    const Extended f = SteamSatField(sat, k, false), g = SteamSatField(sat, k, true);
    return (y - f) / (g - f);
  };
  const RootResidual residual = [&](Extended T) {
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? static_cast<Extended>(NAN) : quality(first, a) - quality(second, b);
  };
  std::vector<Extended> found;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  for (Extended T : SweepRoots(residual, kCorrelationsK, kSteamTcK, 16, 0)) {
    // A root that is a step of the correlations is none.
    const Extended miss = residual(T);
    const Extended x = quality(second, b);
    if (ErrCode <= 0 && std::fabs(miss) <= 1e-9L && x >= -1e-9L && x <= 1 + 1e-9L) found.push_back(T);
  }
  ErrCode = pending;
  if (found.empty()) return SaturatedEndHolding(first, a, second, b, kCorrelationsK, kSteamTcK, st);
  if (found.size() != 1) return false;
  ErrCode = 0;
  sat = NBSSaturationAtT(found.front());
  if (ErrCode > 0) return false;
  st = SteamStateRec{};
  st.T = found.front();
  st.P = sat.P;
  st.x = std::clamp(quality(second, b), 0.0L, 1.0L);
  SteamField(st, second) = b;
  SteamMixtureKeeping(sat, second, st);
  SteamField(st, first) = a;
  return true;
}

// A liquid's pressure hangs on the last digits of its density (a millionth
// of its pressure is a few trillionths of the density near its vapour
// pressure), which the search over the pressure, each trial a search of its
// own, leaves short. Newton's steps in T and the density on the two given
// values, evaluated directly, settle it; they are kept only where they bring
// both values closer without moving the state beyond its last digits. False
// where the steps, once at the formulation's last digits, still move the
// pressure by more than a millionth: near its vapour pressure a liquid's u
// and s change by less than those digits over many kPa.
bool SettleLiquid(Given first, Extended a, Given second, Extended b, SteamStateRec& st) {
  const int32_t pending = ErrCode;
  Extended T = st.T, rho = 0.001L / st.v;
  const auto misses = [&](Extended t, Extended r, Extended& m1, Extended& m2) {
    const NBSPointRec p = NBSStateAtDensity(t, r);
    m1 = PointField(p, first) - a;
    m2 = PointField(p, second) - b;
    return p.P;
  };
  Extended m1 = 0, m2 = 0;
  misses(T, rho, m1, m2);
  const Extended start1 = std::fabs(m1), start2 = std::fabs(m2);
  // The pressures of the later steps, where the earlier have converged.
  Extended lowP = INFINITY, highP = -INFINITY;
  for (int32_t n = 0; n < 6 && ErrCode <= 0 && (m1 != 0 || m2 != 0); ++n) {
    const Extended dT = 1e-7L * T, dRho = 1e-7L * rho;
    Extended t1 = 0, t2 = 0, r1 = 0, r2 = 0;
    misses(T + dT, rho, t1, t2);
    misses(T, rho + dRho, r1, r2);
    const Extended j11 = (t1 - m1) / dT, j12 = (r1 - m1) / dRho, j21 = (t2 - m2) / dT, j22 = (r2 - m2) / dRho;
    const Extended det = j11 * j22 - j12 * j21;
    if (!(std::fabs(det) > 0)) break;
    T -= (m1 * j22 - m2 * j12) / det;
    rho -= (j11 * m2 - j21 * m1) / det;
    const Extended P = misses(T, rho, m1, m2);
    if (n >= 2) lowP = std::min(lowP, P), highP = std::max(highP, P);
  }
  const bool closer = ErrCode <= 0 && std::fabs(m1) <= start1 && std::fabs(m2) <= start2;
  const bool near = std::fabs(T - st.T) <= 1e-7L * st.T && std::fabs(rho * st.v - 0.001L) <= 1e-7L * 0.001L;
  const bool fixed = ErrCode > 0 || !(highP - lowP > 1e-6L * st.P);
  ErrCode = pending;
  if (closer && near) SetPoint(T, rho, kLiquidMarker, st);
  return fixed;
}

// The liquids of h or u with s in the cold liquid above 100 MPa, where the
// formulation's isobars turn (h, u and s fall as T rises and rise again):
// there the search over the pressure, each trial an isobar of two states,
// may end on either, or on none. Newton's steps in T and the density from
// starts across the cold liquid find each: their temperatures, and their
// densities in Densities.
std::vector<Extended> ColdLiquidStates(Given first, Extended a, Given second, Extended b,
                                       std::vector<Extended>& densities) {
  const int32_t pending = ErrCode;
  std::vector<Extended> temperatures;
  for (Extended T0 = kSteamTminLiquidK + 2; T0 < kTwinLiquidsBelowK; T0 += 12) {
    for (const Extended P0 : {2e5L, 5e5L, 8e5L, 1.1e6L, 1.6e6L, 2.2e6L, 2.8e6L}) {
      ErrCode = 0;
      Extended T = T0, rho = DensityAt(T0, P0, true);
      if (ErrCode > 0 || !(rho > 0)) continue;
      bool converged = false;
      for (int32_t n = 0; n < 30 && ErrCode <= 0 && !converged; ++n) {
        const NBSPointRec at = NBSStateAtDensity(T, rho);
        const Extended m1 = PointField(at, first) - a, m2 = PointField(at, second) - b;
        if (std::fabs(m1) <= 1e-10L * (1 + std::fabs(a)) && std::fabs(m2) <= 1e-10L * (1 + std::fabs(b))) {
          converged = true;
          break;
        }
        const Extended dT = 1e-7L * T, dRho = 1e-7L * rho;
        const NBSPointRec warmer = NBSStateAtDensity(T + dT, rho), denser = NBSStateAtDensity(T, rho + dRho);
        const Extended j11 = (PointField(warmer, first) - a - m1) / dT, j12 = (PointField(denser, first) - a - m1) / dRho;
        const Extended j21 = (PointField(warmer, second) - b - m2) / dT,
                       j22 = (PointField(denser, second) - b - m2) / dRho;
        const Extended det = j11 * j22 - j12 * j21;
        if (!(std::fabs(det) > 0)) break;
        T -= (m1 * j22 - m2 * j12) / det;
        rho -= (j11 * m2 - j21 * m1) / det;
        if (!(T > 0 && rho > 0) || !std::isfinite(T) || !std::isfinite(rho)) break;
      }
      if (!converged || ErrCode > 0) continue;
      const Extended P = NBSStateAtDensity(T, rho).P;
      if (ErrCode > 0 || !(T >= kSteamTminLiquidK && T <= kTwinLiquidsBelowK && P > kTurningIsobarsKPa &&
                           SteamArrivedPressureInRange(P))) {
        continue;
      }
      // Started warm, the steps can end inside the dome, where the
      // formulation's pressure falls with the density: no state of the
      // liquid, whose density at that T and P lies elsewhere.
      const Extended liquid = DensityAt(T, P, true);
      if (ErrCode > 0 || !(std::fabs(liquid - rho) <= 1e-6L * rho)) continue;
      const bool again = std::any_of(temperatures.begin(), temperatures.end(),
                                     [&](Extended other) { return std::fabs(T - other) <= 1e-7L * T; });
      if (again) continue;
      temperatures.push_back(T);
      densities.push_back(rho);
    }
  }
  ErrCode = pending;
  return temperatures;
}

// h or u with s of a cold liquid above 100 MPa (Answer the state the search
// found, if Found): two states of the values are refused, naming both, and
// a lone one the search missed is the state. True when that settled it.
bool SettleColdLiquid(Given first, Extended a, Given second, Extended b, bool found, const SteamStateRec& answer,
                      SteamStateRec& st) {
  std::vector<Extended> densities;
  std::vector<Extended> temperatures = ColdLiquidStates(first, a, second, b, densities);
  if (found && std::none_of(temperatures.begin(), temperatures.end(),
                            [&](Extended T) { return std::fabs(T - answer.T) <= 1e-6L * T; })) {
    temperatures.push_back(answer.T);
  }
  if (temperatures.size() > 1) {
    std::sort(temperatures.begin(), temperatures.end());
    const bool wet = found && answer.x >= 0 && answer.x <= 1;
    const auto phase = [&](Extended T) {
      return wet && std::fabs(T - answer.T) <= 1e-6L * T ? "two-phase" : "liquid";
    };
    // Every state is named: a turning isobar may hold three.
    std::vector<TwoStatesRec> states;
    for (const Extended T : temperatures) states.push_back({T, phase(T)});
    RefuseStates("Steam", std::string(GivenLetter(first)) + " and " + GivenLetter(second), kPropTemperature, states);
    return true;
  }
  if (found || temperatures.empty()) return false;
  ErrCode = 0;
  st = SteamStateRec{};
  SetPoint(temperatures.front(), densities.front(), kLiquidMarker, st);
  SteamField(st, first) = a;
  SteamField(st, second) = b;
  return true;
}

// The cold liquid's h or u and s change only in their last digits over a
// band of pressures from its vapour pressure up (beside the greatest
// density, u and s at once), so values typed to ten digits that a wet state
// of little quality has fit that liquid too. Low to High (kPa): the band of
// the liquid whose first value lies within RoundingA of a and whose entropy
// lies within RoundingB of b, starting at the saturated liquid of entropy b
// a little above TMix (the wet state's temperature). False where that
// saturated liquid misses a, or the band is narrower than a millionth of its
// pressure. Along an isobar both values rise with T, so a liquid fits where
// the first value, at the T that has the entropy b, lies within RoundingA
// and the slope of the first value by the entropy times RoundingB of a.
bool LiquidBandOfTwo(Given first, Extended a, Extended RoundingA, Extended b, Extended RoundingB, Extended TMix,
                     Extended& Low, Extended& High) {
  const int32_t pending = ErrCode;
  ErrCode = 0;
  NBSSaturationRec sat;
  const RootResidual satEntropy = [&](Extended T) {
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? static_cast<Extended>(NAN) : sat.sf - b;
  };
  Extended Tb = 0;
  bool ok = RootBetween(satEntropy, TMix, std::min(TMix + 1, kSteamTcK), Tb);
  if (ok) satEntropy(Tb);
  ok = ok && ErrCode <= 0;
  const Extended Psat = sat.P;
  // The liquid of entropy b at P, and its first value less a.
  Extended Tat = Tb;
  const auto gap = [&](Extended P) {
    const RootResidual entropy = [&](Extended T) {
      const Extended rho = DensityAt(T, P, true);
      return std::isnan(rho) ? rho : NBSStateAtDensity(T, rho).s - b;
    };
    if (!RootBetween(entropy, Tb - 2, Tb + 2, Tat) || ErrCode > 0) {
      ErrCode = 0;
      return static_cast<Extended>(NAN);
    }
    return PointField(NBSStateAtDensity(Tat, DensityAt(Tat, P, true)), first) - a;
  };
  Extended tolerance = NAN;
  if (ok) {
    const Extended dT = 1e-6L * Tb, rho = DensityAt(Tb, Psat, true);
    const NBSPointRec warmer = NBSStateAtDensity(Tb + dT, rho), cooler = NBSStateAtDensity(Tb - dT, rho);
    tolerance = RoundingA + std::fabs((PointField(warmer, first) - PointField(cooler, first)) / (warmer.s - cooler.s)) *
                                RoundingB;
  }
  const auto fits = [&](Extended P) { return std::fabs(gap(P)) <= tolerance; };
  ok = ok && std::isfinite(tolerance) && fits(Psat * (1 + 1e-12L));
  Extended good = Psat, bad = NAN;
  for (Extended P = Psat * 1.2L; ok && P < 1000 * Psat && P < kSteamPmaxKPa; P *= 1.2L) {
    if (!fits(P)) {
      bad = P;
      break;
    }
    good = P;
  }
  for (int32_t n = 0; ok && !std::isnan(bad) && n < 60 && bad - good > 1e-9L * good; ++n) {
    const Extended mid = (good + bad) / 2;
    (fits(mid) ? good : bad) = mid;
  }
  ErrCode = pending;
  if (!ok || !(good - Psat > 1e-6L * Psat)) return false;
  Low = Psat;
  High = good;
  return true;
}

}  // namespace

// Ice with a trace of vapour: the formulation's ice and the vapour over it
// are not one equation's phases, and the mixtures' h (or u) and s fold over
// beside the saturated ice, so that one of a quality of 1e-5 shares both
// values with one of 2.6e-5 a few hundredths of a kelvin colder (240 K and
// 239.975 K), and the search over the pressure gave either in silence. The
// temperatures along the ice's line where both values give one quality, of
// 0 to 1: an even sweep, and cells that shrink toward the saturated ice of
// the given entropy, beside which such pairs lie. St is set to the mixture
// where there is one; two or more are refused, naming them. False where
// none is found.
bool IceMixtures(Given first, Extended a, Extended b, SteamStateRec& st) {
  const int32_t pending = ErrCode;
  NBSSaturationRec sat;
  Extended quality = 0;
  const RootResidual difference = [&](Extended T) {
    sat = NBSSaturationAtT(T);
    if (ErrCode > 0) return static_cast<Extended>(NAN);
    const auto of = [&](Given k, Extended y) {
      const Extended ice = SteamSatField(sat, k, false);
      return (y - ice) / (SteamSatField(sat, k, true) - ice);
    };
    const Extended qa = of(first, a), qb = of(Given::s, b);
    quality = (qa + qb) / 2;
    return qa - qb;
  };
  const Extended top = kIceBelowK - 1e-9L;
  std::vector<Extended> roots = SweepRoots(difference, kSteamTminK, top, 24, 0);
  const RootResidual iceEntropy = [&](Extended T) {
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? static_cast<Extended>(NAN) : SteamSatField(sat, Given::s, false) - b;
  };
  Extended ice = 0;
  if (RootBetween(iceEntropy, kSteamTminK, top, ice) && ice - kSteamTminK > 1e-7L) {
    for (Extended T : SweepRootsBelow(difference, ice, ice - kSteamTminK, 1e-7L, 48, 0)) roots.push_back(T);
  }
  SortDroppingRepeats(roots, 1e-9L);
  std::vector<Extended> mixtures;
  for (Extended T : roots) {
    const Extended miss = difference(T);
    if (ErrCode <= 0 && std::fabs(miss) <= 1e-9L && quality >= -1e-9L && quality <= 1 + 1e-9L) mixtures.push_back(T);
    ErrCode = 0;
  }
  ErrCode = pending;
  if (mixtures.size() > 1) {
    RefuseMixtureTemperatures("Steam", std::string(GivenLetter(first)) + " and s", mixtures);
    return true;
  }
  if (mixtures.empty()) return false;
  difference(mixtures.front());
  ErrCode = pending;
  st.T = mixtures.front();
  st.P = sat.P;
  st.x = std::clamp(quality, Extended{0}, Extended{1});
  SteamField(st, first) = a;
  SteamMixtureKeeping(sat, first, st);
  st.s = b;
  return true;
}

// Two of h, u, s and v. With v the temperature is searched, each trial
// solving T and v (h, u and s rise with T along every isochore); with s the
// pressure, each trial solving P and h or u (s falls with P at constant h
// or u).
// The temperatures of the dense isochore V whose Residual is nought, in
// the cold liquid: below 400 K where the isochore reaches some hundred MPa,
// up to 640 K only where it reaches GPa (a second liquid of 628 K at 3 GPa),
// whose wider sweep costs twice the time.
std::vector<Extended> DenseIsochoreRoots(const RootResidual& residual, Extended v) {
  constexpr Extended kReachingGPa = 0.0009L;  // m^3/kg
  if (!(v < kReachingGPa)) return SweepRoots(residual, kSteamTminLiquidK, kColdIsochoresK, 28, 0);
  return SweepRoots(residual, kSteamTminLiquidK, kTwinLiquidsBelowK, 76, 0);
}

void SolveTwoOf(Given first, Given second, SteamStateRec& st, Extended RoundingA, Extended RoundingB) {
  const Extended a = SteamField(st, first), b = SteamField(st, second);
  const bool overT = second == Given::v;
  SteamStateRec trial;
  auto solveAt = [&](Extended X) {
    trial = SteamStateRec{};
    SteamField(trial, overT ? second : first) = overT ? b : a;
    if (overT) {
      trial.T = X;
      SolveSteamTWith(second, trial);
    } else {
      trial.P = std::exp(X);
      SolveSteamPWith(first, trial, false);
    }
  };
  auto residual = [&](Extended X) {
    solveAt(X);
    if (ErrCode > 0) return static_cast<Extended>(0);
    return overT ? a - SteamField(trial, first) : SteamField(trial, second) - b;
  };
  std::vector<Extended> grid;
  size_t start = 0;
  if (overT) {
    grid = {kSteamTminK, kSteamTminLiquidK, 273.16L, 300, 350,  400,  450,  500,  550,         600,
            640,         kSteamTcK,         700,     800, 1000, 1300, 1700, 2100, kSearchHighK};
    start = 5;  // 400 K
  } else {
    for (Extended P = 1e-9L; P < kSearchHighKPa; P *= 10) grid.push_back(std::log(P));
    grid.push_back(std::log(kSearchHighKPa));
    start = 11;  // 100 kPa
  }
  Extended X = 0;
  int32_t failure = 0;
  bool rooted = RootOverGrid(residual, grid, start, X, failure);
  // A dense isochore's h, u and s pass a least value in the cold liquid, so
  // a value just above it lies below neither of the grid's points beside it:
  // the walk meets no change of sign there, and the cold liquid is swept.
  if (!rooted && overT && b < kDenseIsochore) {
    std::vector<Extended> cold;
    for (const Extended T : DenseIsochoreRoots(residual, b)) {
      const Extended miss = residual(T);
      if (ErrCode <= 0 && std::fabs(miss) <= 1e-6L * (1 + std::fabs(a)) && SteamArrivedPressureInRange(trial.P)) cold.push_back(T);
      ErrCode = 0;
    }
    if (cold.size() > 1) {
      std::vector<TwoStatesRec> states;
      for (const Extended T : cold) states.push_back({T, "liquid"});
      return RefuseStates("Steam", std::string(GivenLetter(first)) + " and " + GivenLetter(second), kPropTemperature,
                          states);
    }
    if (cold.size() == 1) {
      X = cold.front();
      rooted = true;
    }
  }
  if (rooted) solveAt(X);
  if ((!rooted || ErrCode > 0 || std::fabs(trial.T - kSteamTcK) < 1) && MixtureNearCritical(first, a, second, b, st)) {
    return;
  }
  // The entropy of the liquid compressed above 100 MPa where it shares two
  // values with another state (2.17 kJ/kg-K at 260 K and 3 GPa).
  constexpr Extended kColdLiquidEntropy = 2.2L;
  const bool coldLiquid = !overT && second == Given::s && b < kColdLiquidEntropy;
  if (!rooted && coldLiquid && SettleColdLiquid(first, a, second, b, false, trial, st)) return;
  const auto refuseOpenPressure = [&] {
    RefuseWithText(std::string("These values of ") + GivenLetter(first) + " and " + GivenLetter(second) +
                   " hardly fix the pressure of this compressed liquid of Steam: near its vapour pressure "
                   "they change only in their last digits over more than a millionth of the pressure.  Give T "
                   "or P with one of them instead.");
  };
  // The cold liquid's u, s and h change only in their last digits over a
  // band of pressures above the vapour pressure (at 280 K from it to ten
  // times it), so a saturated liquid's values typed to ten digits may fit
  // no state of the search's, while the saturated liquid and every liquid
  // of the band have them: they leave the pressure open.
  constexpr Extended kLiquidSaturationFromK = 273.15L;  // below it the line is ice's
  SteamStateRec end;
  if (!rooted && !overT && SaturatedEndHolding(first, a, second, b, kLiquidSaturationFromK, kSteamTcK, end) &&
      end.x == 0) {
    return refuseOpenPressure();
  }
  const bool withEntropy = !overT && second == Given::s;
  if (!rooted && withEntropy && IceMixtures(first, a, b, st)) return;
  if (!rooted) {
    if (failure == kMsgTemperatureOutOfRange || failure == kMsgPressureOutOfRange) {
      // The nearest states lie outside the range; say so with the range.
      return RefuseNoState(std::string(GivenLetter(first)) + " and " + GivenLetter(second));
    }
    if (ErrCode <= 0) RefuseNoState(std::string(GivenLetter(first)) + " and " + GivenLetter(second));
    return;
  }
  // Between 646.3 K and the critical point the saturated states come from
  // correlations of the phase densities and do not join the single phases
  // of the formulation; a bracket that closed on such a step found none.
  const Extended miss = residual(X);
  if (ErrCode > 0) return;
  const Extended tolerance = 1e-6L * (1 + std::fabs(overT ? a : b));
  if (!(std::fabs(miss) <= tolerance)) {
    return RefuseWithText(std::string("Near the critical point the saturated states of Steam come from correlations "
                                      "of the phase densities, and these values of ") +
                          GivenLetter(first) + " and " + GivenLetter(second) +
                          " lead to none of its states.  Give T or P with one of them instead.");
  }
  SteamStateRec answer = trial;
  if (withEntropy && answer.T < kIceBelowK && answer.x >= 0 && answer.x <= 1 && IceMixtures(first, a, b, st)) return;
  // A wet state of little quality may share them with a cold liquid too.
  const bool wet = answer.x >= 0 && answer.x <= 1;
  if (coldLiquid && answer.T < kTwinLiquidsBelowK && (answer.P > kTurningIsobarsKPa || wet) &&
      SettleColdLiquid(first, a, second, b, true, answer, st)) {
    return;
  }
  // A wet state barely wetter than the saturated liquid, given by typed
  // values, has them as the cold liquid does across a band of pressures
  // above the vapour pressure: both are named.
  constexpr Extended kNearlyLiquid = 1e-6L;
  Extended bandLow = 0, bandHigh = 0;
  if (withEntropy && wet && answer.x <= kNearlyLiquid && (RoundingA > 0 || RoundingB > 0) &&
      answer.T >= kIceBelowK && answer.T < kColdIsochoresK &&
      LiquidBandOfTwo(first, a, RoundingA, b, RoundingB, answer.T, bandLow, bandHigh)) {
    return RefuseStates("Steam", std::string(GivenLetter(first)) + " and " + GivenLetter(second), kPropPressure,
                        {{answer.P, "two-phase"}, {bandHigh, "liquid", bandLow, bandHigh}});
  }
  // Denser than the liquid at ordinary pressures, an isochore reaches
  // hundreds of MPa in the cold liquid, where the formulation's pressure, h,
  // u and s fall again as T rises: one value may fit two temperatures there,
  // which a sweep of the cold liquid finds.
  if (overT && b < kDenseIsochore) {
    std::vector<Extended> others;
    for (const Extended T : DenseIsochoreRoots(residual, b)) {
      if (std::fabs(T - X) <= 1e-9L * X) continue;
      const Extended other = residual(T);
      if (ErrCode > 0 || !(std::fabs(other) <= tolerance) || !SteamArrivedPressureInRange(trial.P)) {
        ErrCode = 0;
        continue;
      }
      others.push_back(T);
    }
    ErrCode = 0;
    // The walk over the grid may have met a state above the highest
    // pressure first (at 2.8 GPa the liquid of 401 K shares its u and v with
    // one of 299 K at 4.2 GPa): the state in range is the answer.
    const bool inRange = SteamArrivedPressureInRange(answer.P);
    if (!inRange && others.size() == 1) {
      solveAt(others.front());
      if (ErrCode > 0) return;
      answer = trial;
    } else if (!others.empty()) {
      const Extended one = inRange ? X : others[0], two = inRange ? others[0] : others[1];
      return RefuseTwoStates("Steam", std::string(GivenLetter(first)) + " and " + GivenLetter(second),
                             kPropTemperature, {std::min(one, two), "liquid"}, {std::max(one, two), "liquid"});
    }
  }
  // A root at a saturated end's own volume is that saturated state: the
  // search ends a rounding of T to one side of it, on the single phase.
  if (overT && answer.T < kSteamTcK && (answer.x == kLiquidMarker || answer.x == kVapourMarker)) {
    const int32_t pending = ErrCode;
    const NBSSaturationRec sat = NBSSaturationAtT(answer.T);
    const bool liquid = answer.x == kLiquidMarker;
    const Extended end = liquid ? sat.vf : sat.vg;
    if (ErrCode <= 0 && std::fabs(b - end) <= 1e-9L * end) {
      answer.x = liquid ? 0 : 1;
      answer.P = sat.P;
    }
    ErrCode = pending;
  }
  st = answer;
  if (!overT && st.x == kLiquidMarker && !SettleLiquid(first, a, second, b, st)) return refuseOpenPressure();
  SteamField(st, first) = a;
  SteamField(st, second) = b;
}

}  // namespace steampairs
