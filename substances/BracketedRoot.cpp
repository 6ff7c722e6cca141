#include "substances/BracketedRoot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/SecantStep.h"

bool FindBracketedRoot(const RootResidual& F, Extended A, Extended B, Extended Start, Extended Tolerance,
                       Extended& X, Extended Width) {
  Extended fa = F(A), fb = F(B);
  if (ErrCode > 0 || !std::isfinite(fa) || !std::isfinite(fb)) return false;
  if (std::fabs(fa) <= Tolerance) {
    X = A;
    return true;
  }
  if (std::fabs(fb) <= Tolerance) {
    X = B;
    return true;
  }
  if ((fa > 0) == (fb > 0)) return false;
  // Regula falsi with the Illinois halving of the end that stays, so that a
  // curved residual cannot pin one end for ever; a start inside the bracket
  // narrows it first.
  Extended x = Start;
  bool haveStart = (x - A) * (x - B) < 0;
  int side = 0;
  for (int n = 0; n < 200; ++n) {
    if (!haveStart) x = (A * fb - B * fa) / (fb - fa);
    haveStart = false;
    if (!((x - A) * (x - B) < 0)) x = (A + B) / 2;
    const Extended fx = F(x);
    if (ErrCode > 0 || !std::isfinite(fx)) return false;
    if (std::fabs(fx) <= Tolerance || std::fabs(B - A) <= Width * std::fabs(x)) {
      X = x;
      return true;
    }
    if ((fx > 0) == (fa > 0)) {
      A = x;
      fa = fx;
      if (side == -1) fb /= 2;
      side = -1;
    } else {
      B = x;
      fb = fx;
      if (side == 1) fa /= 2;
      side = 1;
    }
  }
  return false;
}

namespace {

// The least of Sign times F on [A, B] by golden section (40 steps), with its
// place in M; F is taken to have one extremum there.
Extended LeastTowardZero(const RootResidual& quiet, Extended a, Extended b, Extended sign, Extended& m) {
  constexpr Extended kGolden = 0.6180339887498948482L;
  Extended c = b - kGolden * (b - a), d = a + kGolden * (b - a);
  Extended fc = sign * quiet(c), fd = sign * quiet(d);
  for (int n = 0; n < 40 && std::isfinite(fc) && std::isfinite(fd); ++n) {
    if (fc < fd) {
      b = d, d = c, fd = fc;
      c = b - kGolden * (b - a), fc = sign * quiet(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + kGolden * (b - a), fd = sign * quiet(d);
    }
  }
  m = fc < fd ? c : d;
  return std::min(fc, fd);
}

}  // namespace

std::vector<Extended> SweepRoots(const RootResidual& F, Extended A, Extended B, int N, Extended Tolerance) {
  const RootResidual quiet = [&F](Extended x) {
    const Extended f = F(x);
    if (ErrCode <= 0) return f;
    ErrCode = 0;
    return static_cast<Extended>(NAN);
  };
  std::vector<Extended> roots;
  auto narrow = [&](Extended a, Extended b, Extended tolerance) {
    Extended root = 0;
    if (FindBracketedRoot(quiet, a, b, a, tolerance, root)) roots.push_back(root);
  };
  Extended x0 = NAN, f0 = NAN, x1 = A, f1 = quiet(A);
  for (int i = 1; i <= N; ++i) {
    const Extended x2 = i == N ? B : A + (B - A) * i / N;
    const Extended f2 = quiet(x2);
    if (std::isfinite(f1) && std::isfinite(f2) && (f1 > 0) != (f2 > 0)) {
      narrow(x1, x2, Tolerance);
    } else if (std::isfinite(f0) && std::isfinite(f1) && std::isfinite(f2) && (f0 > 0) == (f1 > 0) &&
               std::fabs(f1) < std::fabs(f0) && std::fabs(f1) < std::fabs(f2)) {
      // A residual that comes close to zero between points may touch or cross
      // it twice there: its extremum, found by golden section, tells.
      Extended m = 0;
      const Extended least = LeastTowardZero(quiet, x0, x2, f1 > 0 ? 1 : -1, m);
      if (std::isfinite(least) && least <= 0) {
        // Both crossings are narrowed far below the depth of the extremum:
        // within Tolerance the extremum itself would pass for either, where
        // the two lie apart (Helium's saturated vapour's u peaks 1.3e-7 kJ/kg
        // above a value it has 0.6 mK apart).
        const Extended tolerance = std::min(Tolerance, -least / 1000);
        narrow(x0, m, tolerance);
        narrow(m, x2, tolerance);
      } else if (std::isfinite(least) && least <= Tolerance) {
        roots.push_back(m);
      }
    }
    x0 = x1, f0 = f1;
    x1 = x2, f1 = f2;
  }
  return roots;
}

std::vector<Extended> SweepRootsBelow(const RootResidual& F, Extended Top, Extended FromGap, Extended ToGap, int N,
                                      Extended Tolerance) {
  const RootResidual byGap = [&F, Top](Extended lnGap) { return F(Top - std::exp(lnGap)); };
  std::vector<Extended> roots = SweepRoots(byGap, std::log(FromGap), std::log(ToGap), N, Tolerance);
  for (Extended& root : roots) root = Top - std::exp(root);
  return roots;
}

// F with any error it raises cleared: no number where it is undefined.
Extended Quietly(const RootResidual& F, Extended x) {
  const Extended f = F(x);
  const bool ok = ErrCode <= 0 && std::isfinite(f);
  ErrCode = 0;
  return ok ? f : static_cast<Extended>(NAN);
}

// The edge between a point Out where F is undefined and a point In where it
// is defined, narrowed to a trillionth of their distance: the defined side.
Extended DefinedEdge(const RootResidual& F, Extended out, Extended in) {
  for (int32_t n = 0; n < 40; ++n) {
    const Extended mid = (out + in) / 2;
    (std::isfinite(Quietly(F, mid)) ? in : out) = mid;
  }
  return in;
}

// The zeros of F on [A, B] where F is defined: each stretch of points where
// it is (the equation holds no state elsewhere, or the second value has none
// there) is swept on its own, its ends first moved out to where F stops being
// defined, so that no zero near such an end is missed.
std::vector<Extended> SweepDefined(const RootResidual& F, Extended A, Extended B, int32_t N, bool DipsAtEdges) {
  // The stretches of consecutive defined points among N + 1; the sweep of a
  // single stretch meets the same points again, which are kept.
  const auto at = [&](int32_t i) { return i == N ? B : A + (B - A) * i / N; };
  std::vector<std::pair<Extended, Extended>> known;
  const RootResidual remembered = [&](Extended x) {
    for (const auto& [kx, kf] : known) {
      if (kx == x) return kf;
    }
    return F(x);
  };
  std::vector<std::pair<int32_t, int32_t>> stretches;
  for (int32_t i = 0; i <= N; ++i) {
    const Extended f = Quietly(F, at(i));
    known.emplace_back(at(i), f);
    if (!std::isfinite(f)) continue;
    if (!stretches.empty() && stretches.back().second == i - 1) {
      stretches.back().second = i;
    } else {
      stretches.emplace_back(i, i);
    }
  }
  std::vector<Extended> roots;
  for (const auto& [first, last] : stretches) {
    const Extended a = first > 0 ? DefinedEdge(F, at(first - 1), at(first)) : A;
    const Extended b = last < N ? DefinedEdge(F, at(last + 1), at(last)) : B;
    if (!(b > a)) continue;
    const int32_t cells = stretches.size() == 1 ? N : std::max<int32_t>(4, last - first + 2);
    const std::vector<Extended> more = SweepRoots(remembered, a, b, cells, 0);
    roots.insert(roots.end(), more.begin(), more.end());
    if (!DipsAtEdges) continue;
    const Extended cell = (b - a) / cells;
    const std::vector<Extended> low = first > 0 ? DipRootsNextToEnd(F, a, a + cell) : std::vector<Extended>{};
    const std::vector<Extended> high = last < N ? DipRootsNextToEnd(F, b, b - cell) : std::vector<Extended>{};
    roots.insert(roots.end(), low.begin(), low.end());
    roots.insert(roots.end(), high.begin(), high.end());
  }
  return roots;
}

// The zero of a monotone residual on [A, B]; NaN where there is none. Close
// to TCrit the saturated states may be undefined in places (the equation
// has no vapour at the vapour pressure there, and the liquid's values come
// through the vapour's), so the search runs where the residual is defined.
Extended MonotoneRoot(const RootResidual& residual, Extended A, Extended B) {
  const RootResidual quiet = [&](Extended x) { return Quietly(residual, x); };
  Extended a = A, b = B, fa = quiet(a), fb = quiet(b);
  if (!std::isfinite(fa) || !std::isfinite(fb)) {
    // An undefined end moves in to where the residual is defined: toward
    // the other end where that one is, else toward the first (last) of a few
    // points between that is.
    Extended first = std::isfinite(fa) ? a : NAN, last = std::isfinite(fb) ? b : NAN;
    for (int32_t i = 1; i < 8 && std::isnan(first) && std::isnan(last); ++i) {
      const Extended x = A + (B - A) * i / 8;
      if (std::isfinite(quiet(x))) first = last = x;
    }
    if (std::isnan(first) && std::isnan(last)) return NAN;
    if (std::isnan(first)) first = last;
    if (std::isnan(last)) last = first;
    if (!std::isfinite(fa)) a = DefinedEdge(residual, A, first);
    if (!std::isfinite(fb)) b = DefinedEdge(residual, B, last);
    fa = quiet(a), fb = quiet(b);
  }
  if (!std::isfinite(fa) || !std::isfinite(fb) || (fa > 0) == (fb > 0)) return fa == 0 ? a : fb == 0 ? b : NAN;
  Extended x = 0;
  if (FindBracketedRoot(quiet, a, b, NAN, 0, x)) return x;
  // Undefined inside the bracket: halves, and where the middle is undefined
  // the side whose defined edge still brackets the zero.
  for (int32_t n = 0; n < 200 && b - a > 1e-18L * std::fabs(b); ++n) {
    const Extended mid = (a + b) / 2, fm = quiet(mid);
    if (std::isfinite(fm)) {
      if ((fm > 0) == (fa > 0)) {
        a = mid, fa = fm;
      } else {
        b = mid, fb = fm;
      }
      continue;
    }
    const Extended left = DefinedEdge(residual, mid, a), right = DefinedEdge(residual, mid, b);
    const Extended fl = quiet(left), fr = quiet(right);
    if ((fl > 0) != (fa > 0)) {
      b = left, fb = fl;
    } else if ((fr > 0) != (fb > 0)) {
      a = right, fa = fr;
    } else {
      return NAN;
    }
  }
  return (a + b) / 2;
}

std::vector<Extended> SweepTowardTop(const RootResidual& F, const TopSweepRec& How, std::vector<Extended> Roots) {
  if (How.EvenCells > 0) {
    const std::vector<Extended> even = How.EvenWhereDefined
                                           ? SweepDefined(F, How.Low, How.EvenTop, How.EvenCells)
                                           : SweepRoots(F, How.Low, How.EvenTop, How.EvenCells, How.Tolerance);
    for (Extended T : even) {
      if (!How.DropRepeats || Roots.empty() || T > Roots.back() * (1 + 1e-12L)) Roots.push_back(T);
    }
  }
  const Extended Top = How.Top;
  const RootResidual byGap = [&F, Top](Extended lnGap) { return F(Top - std::exp(lnGap)); };
  const Extended a = std::log(How.Outward ? How.NearGap : How.FarGap);
  const Extended b = std::log(How.Outward ? How.FarGap : How.NearGap);
  const std::vector<Extended> gaps = How.LogWhereDefined ? SweepDefined(byGap, a, b, How.LogCells, How.DipsAtEdges)
                                                         : SweepRoots(byGap, a, b, How.LogCells, How.Tolerance);
  for (Extended gap : gaps) {
    const Extended T = Top - std::exp(gap);
    const bool known = How.Merge && std::any_of(Roots.begin(), Roots.end(), [&](Extended root) {
                         return std::fabs(root - T) <= How.SameAbsolute + How.SameRelative * T;
                       });
    if (!known) Roots.push_back(T);
  }
  if (How.Merge) std::sort(Roots.begin(), Roots.end());
  return Roots;
}

namespace {

bool HalvedBack(SecantHalving halving, Extended F, Extended FPrev) {
  switch (halving) {
    case SecantHalving::WhileWorse: return std::fabs(F) > std::fabs(FPrev);
    case SecantHalving::WhileNotBetter: return std::fabs(F) >= std::fabs(FPrev);
    case SecantHalving::UnlessNoWorse: return !(std::fabs(F) <= std::fabs(FPrev));
  }
  return false;
}

}  // namespace

SecantResultRec SecantSearch(const RootResidual& residual, const SecantSearchRec& how, Extended& X) {
  const bool atOnce = how.stops == SecantStops::AtAnyMessage;
  const auto goesOn = [&how] { return how.stops == SecantStops::AtErrorAfterStep ? ErrCode <= 0 : ErrCode == 0; };
  SecantRec s;
  s.XPrev = how.X0;
  s.FPrev = residual(how.X0);
  s.X = how.X1;
  s.F = !atOnce || ErrCode == 0 ? residual(how.X1) : 0;
  SecantResultRec result;
  const bool metAtStart = how.startMayMeet && std::fabs(s.F) < how.Tolerance;
  while (!metAtStart && goesOn()) {
    const int32_t n = ++result.Steps;
    SecantStep(n, s);
    if (how.clamp) s.X = how.clamp(s.X, s.XPrev, n);
    // A refused trial keeps the residual of the last one taken (none yet: 0).
    bool taken = !how.guard || how.guard(s.X, s.XPrev, n);
    s.F = taken ? residual(s.X) : 0;
    for (int32_t h = 0; h < how.maxHalvings && (!atOnce || ErrCode == 0) &&
                        (!taken || HalvedBack(how.halving, s.F, s.FPrev));
         ++h) {
      s.X = how.halving == SecantHalving::UnlessNoWorse ? s.XPrev + (s.X - s.XPrev) / 2 : (s.X + s.XPrev) / 2;
      taken = !how.guard || how.guard(s.X, s.XPrev, n);
      if (taken) s.F = residual(s.X);
    }
    if (how.endAtNoNumber && !std::isfinite(s.F)) return result;
    if (std::fabs(s.F) < how.Tolerance || n > how.MaxSteps) break;
  }
  X = s.X;
  result.Met = std::fabs(s.F) < how.Tolerance;
  return result;
}

Extended PolishBySecant(const RootResidual& F, Extended A, Extended B, Extended Low, Extended High, int32_t MaxSteps) {
  Extended x0 = A, f0 = F(x0), x1 = B, f1 = F(x1);
  if (std::fabs(f1) > std::fabs(f0)) std::swap(x0, x1), std::swap(f0, f1);
  for (int32_t n = 0; n < MaxSteps && f1 != f0 && f1 != 0 && ErrCode <= 0; ++n) {
    const Extended x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (!(x2 > Low && x2 < High)) break;
    const Extended f2 = F(x2);
    if (!(std::fabs(f2) < std::fabs(f1))) break;
    x0 = x1, f0 = f1, x1 = x2, f1 = f2;
  }
  return x1;
}

std::vector<Extended> DipRootsNextToEnd(const RootResidual& F, Extended End, Extended Inner) {
  const RootResidual quiet = [&F](Extended x) { return Quietly(F, x); };
  const Extended fEnd = quiet(End), fInner = quiet(Inner);
  if (!std::isfinite(fEnd) || !std::isfinite(fInner) || fEnd == 0 || (fEnd > 0) != (fInner > 0)) return {};
  const Extended sign = fEnd > 0 ? 1 : -1;
  // Only a residual that heads toward zero as it leaves the end can dip.
  if (!(sign * quiet(End + 1e-3L * (Inner - End)) < sign * fEnd)) return {};
  Extended m = 0;
  const Extended least = LeastTowardZero(quiet, std::min(End, Inner), std::max(End, Inner), sign, m);
  if (!std::isfinite(least) || least > 0) return {};
  std::vector<Extended> roots;
  for (const auto& [a, b] : {std::pair{End, m}, std::pair{m, Inner}}) {
    Extended root = 0;
    if (FindBracketedRoot(quiet, std::min(a, b), std::max(a, b), NAN, 0, root)) roots.push_back(root);
  }
  return roots;
}

void SortDroppingRepeats(std::vector<Extended>& Roots, Extended Relative) {
  std::sort(Roots.begin(), Roots.end());
  Roots.erase(
      std::unique(Roots.begin(), Roots.end(),
                  [Relative](Extended kept, Extended next) { return std::fabs(kept - next) <= Relative * next; }),
      Roots.end());
}
