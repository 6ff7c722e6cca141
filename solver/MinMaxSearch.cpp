#include "solver/MinMaxSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/MessageIds.h"

namespace {

constexpr Extended kGolden = 0.61803399L;
constexpr Extended kMagnification = 1.618034L;
constexpr Extended kExtrapolationLimit = 100;
constexpr Extended kTiny = 1e-20L;
constexpr Extended kNegligible = 1e-30L;
// The variable-metric method ends when an iteration gains less than this
// relative amount.
constexpr Extended kMetricTolerance = 1e-7L;
constexpr Extended kGradientStep = 1e-4L;
// A change of the objective this small beside its size is rounding, or the
// tolerance of the solve behind it, and proves no slope.
constexpr Extended kObjectiveNoise = 1e-12L;
// How often a search that ends where the end check fails goes on from there
// before it gives up.
constexpr int32_t kSearchOnRounds = 8;
// Unit directions that span less than this volume have come to lie so
// close together that a small move along each proves little.
constexpr Extended kSpreadDirections = 0.1L;

Extended Dot(const std::vector<Extended>& a, const std::vector<Extended>& b) {
  Extended sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

Extended MagnitudeWithSign(Extended magnitude, Extended sign) {
  return sign >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// A search keeps its distance from the ends of its interval, so an optimum
// on a bound is left up to that distance short of it, which can be more
// than the tolerance allows: an end within Reach of X is tried, and taken
// when it is no worse. True when the last point evaluated is not X.
template <typename Objective>
bool TryEnds(Extended first, Extended second, Extended reach, const Objective& f, Extended& x, Extended& fx) {
  bool elsewhere = false;
  for (const Extended end : {first, second}) {
    if (ErrCode != 0 || end == x || !(std::fabs(end - x) <= reach)) continue;
    const Extended fEnd = f(end);
    elsewhere = true;
    if (ErrCode == 0 && fEnd <= fx) x = end, fx = fEnd, elsewhere = false;
  }
  return elsewhere;
}

// The volume that unit directions span: 1 for the axes, near 0 for a set
// in which two have come to lie close together.
Extended SpannedVolume(std::vector<std::vector<Extended>> m) {
  const size_t n = m.size();
  Extended volume = 1;
  for (size_t k = 0; k < n; ++k) {
    size_t pivot = k;
    for (size_t r = k + 1; r < n; ++r)
      if (std::fabs(m[r][k]) > std::fabs(m[pivot][k])) pivot = r;
    std::swap(m[k], m[pivot]);
    if (m[k][k] == 0) return 0;
    volume *= m[k][k];
    for (size_t r = k + 1; r < n; ++r) {
      const Extended factor = m[r][k] / m[k][k];
      for (size_t c = k; c < n; ++c) m[r][c] -= factor * m[k][c];
    }
  }
  return std::fabs(volume);
}

std::vector<std::vector<Extended>> Identity(size_t n) {
  std::vector<std::vector<Extended>> m(n, std::vector<Extended>(n, 0));
  for (size_t i = 0; i < n; ++i) m[i][i] = 1;
  return m;
}

}  // namespace

MinMaxSearch::MinMaxSearch(std::vector<Extended> lower, std::vector<Extended> upper, Objective objective)
    : lower_(std::move(lower)), upper_(std::move(upper)), objective_(std::move(objective)) {}

Extended MinMaxSearch::Evaluate(std::vector<Extended> x) {
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::clamp(x[i], lower_[i], upper_[i]);
  const Extended f = objective_(x, *this);
  if (ErrCode == 0 && f < Best) {
    Best = f;
    BestPoint = x;
  }
  if (ErrCode == 0 && Calls > Options.MaxCalls) ErrCode = kMsgTooManyCalls;
  return f;
}

Extended MinMaxSearch::Allowed(size_t i, Extended x) const {
  // A variable at or near 0 has no size of its own to take a part of: a
  // search started at 0 would count every move as settled there. It is
  // measured against one unit instead, or against the width of its bounds
  // when that is narrower.
  const Extended floor = std::min<Extended>(1, upper_[i] - lower_[i]);
  return Options.Tolerance * std::max(std::fabs(x), floor);
}

std::vector<Extended> MinMaxSearch::EndAtBestPoint(std::vector<Extended> x) {
  // A solver error or a cancel leaves the variables where it happened; the
  // call limit still ends at the best point, which its question offers.
  if (BestPoint.empty() || (ErrCode != 0 && ErrCode != kMsgTooManyCalls)) return x;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  for (size_t i = 0; i < BestPoint.size(); ++i) BestPoint[i] = std::clamp(BestPoint[i], lower_[i], upper_[i]);
  objective_(BestPoint, *this);
  if (ErrCode == 0) ErrCode = pending;
  return BestPoint;
}

Extended MinMaxSearch::GoldenSectionSearch() {
  const Extended lower = lower_[0], upper = upper_[0];
  Extended d = kGolden * std::fabs(upper - lower);
  Extended x1 = upper - d, x2 = lower + d;
  Extended f1 = Evaluate({x1});
  if (ErrCode != 0) return x1;
  Extended f2 = Evaluate({x2});
  Extended last = x2;
  while (ErrCode == 0 && d >= Options.Tolerance) {
    d *= kGolden;
    if (f2 < f1) {
      const Extended oldX1 = x1;
      x1 = x2;
      f1 = f2;
      x2 = oldX1 + d;
      f2 = Evaluate({x2});
      last = x2;
    } else {
      const Extended oldX2 = x2;
      x2 = x1;
      f2 = f1;
      x1 = oldX2 - d;
      f1 = Evaluate({x1});
      last = x1;
    }
  }
  Extended fLast = last == x1 ? f1 : f2;
  // The variables are left at the point returned.
  if (TryEnds(lower, upper, 2 * Options.Tolerance, [this](Extended t) { return Evaluate({t}); }, last, fLast) &&
      ErrCode == 0)
    Evaluate({last});
  return last;
}

Extended MinMaxSearch::Brent(Extended a, Extended b, Extended x, const std::function<Extended(Extended)>& f,
                             const std::function<bool(Extended, Extended)>& converged, Extended& fx, bool known) {
  const Extended tolerance = Options.Tolerance;
  const Extended first = a, second = b;
  Extended w = x, v = x;
  if (!known) fx = f(x);
  Extended fw = fx, fv = fx;
  Extended d = 0, e = 0;
  // One parabola that happens to peak at the current point gives a tiny step
  // once; only two small steps in a row mean the search has settled.
  bool smallStepBefore = false;
  while (ErrCode == 0) {
    const Extended m = (a + b) / 2;
    const Extended tol1 = std::fabs(x) * tolerance + kTiny;
    const Extended tol2 = 2 * tol1;
    if (std::fabs(x - m) <= tol2 - (b - a) / 2) break;
    bool golden = true;
    if (std::fabs(e) > tol1) {
      Extended r = (x - w) * (fx - fv);
      Extended q = (x - v) * (fx - fw);
      Extended p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const Extended before = e;
      e = d;
      if (std::fabs(p) < std::fabs(q * before / 2) && p > q * (a - x) && p < q * (b - x)) {
        golden = false;
        d = p / q;
        const Extended u = x + d;
        if (u - a < tol2 || b - u < tol2) d = MagnitudeWithSign(tol1, m - x);
      }
    }
    if (golden) {
      e = x >= m ? a - x : b - x;
      d = kGolden * e;
    }
    const Extended u = std::fabs(d) >= tol1 ? x + d : x + MagnitudeWithSign(tol1, d);
    const Extended fu = f(u);
    if (ErrCode != 0) break;
    if (fu <= fx) {
      (u >= x ? a : b) = x;
      v = w, fv = fw;
      w = x, fw = fx;
      x = u, fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw;
        w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
    const bool smallStep = converged(x, d);
    if (smallStep && smallStepBefore) break;
    smallStepBefore = smallStep;
  }
  TryEnds(first, second, 4 * (std::fabs(x) * tolerance + kTiny), f, x, fx);
  return x;
}

Extended MinMaxSearch::QuadraticApproximations(Extended guess) {
  auto f = [this](Extended t) { return Evaluate({t}); };
  auto converged = [&](Extended, Extended step) { return Allowed(0, guess) >= std::fabs(step); };
  Extended fx = 0;
  Extended x = Brent(lower_[0], upper_[0], guess, f, converged, fx);
  // Brent's own reach to the ends is a part of X, next to nothing near a
  // bound at 0, while the steps that counted as settled were as long as
  // the guess allows: an end within a few of those is tried as well.
  const Extended settled = 4 * std::max(Allowed(0, guess), Allowed(0, x));
  if (ErrCode == 0) TryEnds(lower_[0], upper_[0], settled, f, x, fx);
  if (ErrCode == 0) Evaluate({x});
  return x;
}

Extended MinMaxSearch::LineObjective(Extended t) {
  std::vector<Extended> x(lineStart_.size());
  for (size_t i = 0; i < x.size(); ++i) x[i] = lineStart_[i] + t * lineDirection_[i];
  return Evaluate(std::move(x));
}

Extended MinMaxSearch::CutToBounds(Extended t) const { return std::clamp(t, lineLow_, lineHigh_); }

MinMaxSearch::BracketRec MinMaxSearch::BracketDownhill(std::optional<Extended> fStart, std::optional<Extended> first) {
  const Extended unit = first ? *first : 1 / std::sqrt(Dot(lineDirection_, lineDirection_));
  Extended a = 0, b = CutToBounds(unit);
  // A line that starts on the bounds it heads for can still go the other way.
  if (b == 0) b = CutToBounds(-unit);
  Extended fa = fStart ? *fStart : LineObjective(a);
  // Neither way moves a variable: the line is the start alone.
  if (b == 0) return {0, 0, 0, fa};
  Extended fb = LineObjective(b);
  // Level counts as uphill: only the other way can go down.
  if (fb >= fa) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  Extended c = CutToBounds(b + kMagnification * (b - a));
  Extended fc = LineObjective(c);
  // A trial cut back onto a bound it already stands on cannot go further.
  while (ErrCode == 0 && fb > fc && c != b) {
    const Extended r = (b - a) * (fb - fc);
    const Extended q = (b - c) * (fb - fa);
    Extended u = b - ((b - c) * q - (b - a) * r) / (2 * MagnitudeWithSign(std::max(std::fabs(q - r), kTiny), q - r));
    const Extended limit = b + kExtrapolationLimit * (c - b);
    Extended fu = 0;
    if ((b - u) * (u - c) > 0) {
      u = CutToBounds(u);
      fu = LineObjective(u);
      if (fu < fc) return {b, u, c, fu};
      if (fu > fb) return {a, b, u, fb};
      u = CutToBounds(c + kMagnification * (c - b));
      fu = LineObjective(u);
    } else if ((c - u) * (u - limit) > 0) {
      u = CutToBounds(u);
      fu = LineObjective(u);
      if (fu < fc) {
        b = c, fb = fc;
        c = u, fc = fu;
        u = CutToBounds(c + kMagnification * (c - b));
        fu = LineObjective(u);
      }
    } else if ((u - limit) * (limit - c) >= 0) {
      u = CutToBounds(limit);
      fu = LineObjective(u);
    } else {
      u = CutToBounds(c + kMagnification * (c - b));
      fu = LineObjective(u);
    }
    a = b, fa = fb;
    b = c, fb = fc;
    c = u, fc = fu;
  }
  return {a, b, c, fb};
}

Extended MinMaxSearch::LineSearch(std::vector<Extended>& x, std::vector<Extended>& d, std::optional<Extended> fx,
                                  std::optional<Extended> first) {
  if (Dot(d, d) <= 0) {
    ErrCode = kMsgDiverged;
    return kWorstObjective;
  }
  lineStart_ = x;
  // A variable that stands on the bound the line heads for would leave the
  // line level there, clamped, while the others move: it is left out of the
  // line. When that leaves nothing, the line runs the other way.
  const auto canMove = [&](Extended sign) {
    std::vector<Extended> direction = d;
    for (size_t i = 0; i < x.size(); ++i)
      if ((x[i] >= upper_[i] && sign * d[i] > 0) || (x[i] <= lower_[i] && sign * d[i] < 0)) direction[i] = 0;
    return direction;
  };
  lineDirection_ = canMove(1);
  if (Dot(lineDirection_, lineDirection_) <= 0) lineDirection_ = canMove(-1);
  // The trials stay on the straight part of the line within the bounds: a
  // trial beyond it would have its variables clamped one by one, and the
  // objective there would not be that of the line.
  lineLow_ = -kWorstObjective;
  lineHigh_ = kWorstObjective;
  for (size_t i = 0; i < x.size(); ++i) {
    const Extended di = lineDirection_[i];
    if (di == 0) continue;
    const Extended toUpper = (upper_[i] - x[i]) / di, toLower = (lower_[i] - x[i]) / di;
    lineHigh_ = std::min(lineHigh_, std::max(toUpper, toLower));
    lineLow_ = std::max(lineLow_, std::min(toUpper, toLower));
  }
  lineHigh_ = std::max<Extended>(lineHigh_, 0);
  lineLow_ = std::min<Extended>(lineLow_, 0);
  if (Dot(lineDirection_, lineDirection_) <= 0) lineLow_ = lineHigh_ = 0;
  const BracketRec bracket = BracketDownhill(fx, first);
  Extended ft = kWorstObjective;
  Extended t = bracket.b;
  if (ErrCode == 0) {
    auto f = [this](Extended s) { return LineObjective(s); };
    auto converged = [&](Extended at, Extended step) {
      for (size_t i = 0; i < x.size(); ++i)
        if (Allowed(i, lineStart_[i] + at * lineDirection_[i]) < std::fabs(step * lineDirection_[i])) return false;
      return true;
    };
    Extended from = bracket.b;
    ft = bracket.fb;
    bool bottomAtEnd = bracket.a == bracket.b;  // a line that cannot move
    if (bracket.c == bracket.b && !bottomAtEnd) {
      // The lowest point found is where the line meets a bound. A step
      // inward as small as the search would count as settled tells at once
      // whether the bottom is that end, which the narrowing of Brent's
      // golden steps towards an end would take a score of calls to find.
      Extended settled = std::fabs(bracket.a - bracket.b);
      for (size_t i = 0; i < x.size(); ++i) {
        if (lineDirection_[i] == 0) continue;
        const Extended at = lineStart_[i] + from * lineDirection_[i];
        settled = std::min(settled, Allowed(i, at) / std::fabs(lineDirection_[i]));
      }
      const Extended inward = from + MagnitudeWithSign(settled, bracket.a - bracket.b);
      if (inward != from && inward != bracket.a) {
        const Extended fInward = LineObjective(inward);
        if (ErrCode == 0 && fInward < ft)
          from = inward, ft = fInward;
        else
          bottomAtEnd = true;
      }
    }
    t = from;
    if (ErrCode == 0 && !bottomAtEnd)
      t = Brent(std::min(bracket.a, bracket.c), std::max(bracket.a, bracket.c), from, f, converged, ft, true);
  }
  // A variable that stood on its bound moved less than T·D says: the
  // buffer keeps the move really made, which the variable metric's update
  // must see.
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = std::clamp(lineStart_[i] + t * lineDirection_[i], lower_[i], upper_[i]);
    d[i] = x[i] - lineStart_[i];
  }
  return ft;
}

std::vector<Extended> MinMaxSearch::DirectSearch(std::vector<Extended> start) {
  const size_t n = start.size();
  std::vector<Extended> x = std::move(start);
  Extended fx = Evaluate(x);
  std::vector<std::vector<Extended>> directions = Identity(n);
  size_t iteration = 0;
  while (ErrCode == 0) {
    if (++iteration > n + 1) {
      iteration = 1;
      directions = Identity(n);
    }
    const Extended volume = SpannedVolume(directions);
    const std::vector<Extended> origin = x;
    for (size_t k = n; k-- > 0 && ErrCode == 0;) {
      std::vector<Extended> d = directions[k];
      fx = LineSearch(x, d, fx);
    }
    if (ErrCode != 0) break;
    std::vector<Extended> last = directions[n - 1];
    fx = LineSearch(x, last, fx);
    if (ErrCode != 0) break;
    std::vector<Extended> move(n);
    for (size_t i = 0; i < n; ++i) move[i] = x[i] - origin[i];
    Extended length = std::sqrt(Dot(move, move));
    if (length == 0) length = 1;
    for (Extended& m : move) m /= length;
    directions.erase(directions.begin());
    directions.push_back(move);
    // Each variable must have settled on its own scale: a test on the
    // length of the move alone would stop where the objective is flat to
    // within the tolerance, well short of a quadratic's minimum.
    bool settled = true;
    for (size_t i = 0; i < n; ++i)
      if (std::fabs(x[i] - origin[i]) > Allowed(i, x[i])) settled = false;
    // Directions that have come to lie close together cannot move the point
    // across them, and a small move then proves nothing: the axes must
    // confirm it.
    if (settled && volume >= kSpreadDirections) {
      Evaluate(x);
      break;
    }
    if (settled) iteration = n + 1;
  }
  return EndAtBestPoint(x);
}

std::vector<Extended> MinMaxSearch::Gradient(const std::vector<Extended>& x) {
  std::vector<Extended> g(x.size(), 0);
  for (size_t i = 0; i < x.size() && ErrCode == 0; ++i) {
    const Extended h = x[i] == 0 ? kGradientStep : std::fabs(x[i]) * kGradientStep;
    std::vector<Extended> plus = x, minus = x;
    plus[i] = std::min(x[i] + h, upper_[i] - kTiny);
    minus[i] = std::max(x[i] - h, lower_[i] + kTiny);
    if (plus[i] <= minus[i]) continue;
    const Extended fPlus = Evaluate(plus);
    const Extended fMinus = Evaluate(minus);
    g[i] = (fPlus - fMinus) / (plus[i] - minus[i]);
  }
  return g;
}

std::vector<Extended> MinMaxSearch::VariableMetric(std::vector<Extended> start) {
  const size_t n = start.size();
  std::vector<Extended> x = std::move(start);
  Extended fp = Evaluate(x);
  std::vector<Extended> g = Gradient(x);
  std::vector<std::vector<Extended>> h = Identity(n);
  bool resetNext = false;
  // The step of the quasi-Newton model over the variables that are free to
  // go downhill: one within its settling distance of a bound that the
  // gradient drives it into is held there. The model then learns the
  // curvature among the free ones alone, and starts anew when the held ones
  // change: the inverse Hessian's rows of a held variable would couple it
  // to the others, and their step would not be the model's minimum over
  // them. A step that does not go downhill means the model has gone wrong,
  // and the search starts anew from steepest descent.
  std::vector<bool> held(n, false);
  auto descent = [&] {
    std::vector<bool> holding(n, false);
    for (size_t i = 0; i < n; ++i)
      holding[i] =
          (x[i] - lower_[i] <= Allowed(i, x[i]) && g[i] > 0) || (upper_[i] - x[i] <= Allowed(i, x[i]) && g[i] < 0);
    if (holding != held) h = Identity(n);
    held = holding;
    std::vector<Extended> xi(n, 0);
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n && !held[i]; ++j)
        if (!held[j]) xi[i] -= h[i][j] * g[j];
    if (Dot(xi, g) >= 0) {
      h = Identity(n);
      for (size_t i = 0; i < n; ++i) xi[i] = held[i] ? 0 : -g[i];
    }
    return xi;
  };
  std::vector<Extended> xi = descent();
  for (size_t iteration = 1; ErrCode == 0; ++iteration) {
    // No way down is left: the point is stationary within its bounds.
    if (Dot(xi, xi) <= 0) break;
    const Extended fNew = LineSearch(x, xi, fp);
    if (ErrCode != 0) break;
    if (2 * std::fabs(fNew - fp) <= kMetricTolerance * (std::fabs(fNew) + std::fabs(fp) + 1e-15L)) break;
    const bool decreased = fNew < fp;
    fp = fNew;
    const std::vector<Extended> gOld = g;
    g = Gradient(x);
    if (ErrCode != 0) break;
    std::vector<Extended> dg(n), hdg(n);
    for (size_t i = 0; i < n; ++i) dg[i] = held[i] ? 0 : g[i] - gOld[i];
    for (size_t i = 0; i < n; ++i) hdg[i] = Dot(h[i], dg);
    if (resetNext || !(iteration <= n || decreased)) {
      h = Identity(n);
      resetNext = false;
    } else {
      Extended fac = Dot(dg, xi), fae = Dot(dg, hdg);
      if (std::fabs(fac) < kNegligible) fac = 1e-6L, resetNext = true;
      if (std::fabs(fae) < kNegligible) fae = 1e-6L, resetNext = true;
      std::vector<Extended> u(n);
      for (size_t i = 0; i < n; ++i) u[i] = xi[i] / fac - hdg[i] / fae;
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
          h[i][j] += xi[i] * xi[j] / fac - hdg[i] * hdg[j] / fae + fae * u[i] * u[j];
    }
    xi = descent();
  }
  return EndAtBestPoint(x);
}

std::vector<Extended> MinMaxSearch::SearchSeveral(bool variableMetric, std::vector<Extended> start) {
  const auto method = [&](std::vector<Extended> from) {
    return variableMetric ? VariableMetric(std::move(from)) : DirectSearch(std::move(from));
  };
  Unsettled = false;
  // The method ends at its best point.
  std::vector<Extended> x = method(std::move(start));
  Extended fx = Best;
  for (int32_t round = 0; ErrCode == 0; ++round) {
    const ProjectedStepRec check = EndCheck(x, fx);
    if (ErrCode != 0 || check.Settled) break;
    if (round == kSearchOnRounds) {
      Unsettled = true;
      ErrCode = kMsgTooManyCalls;
      break;
    }
    // On from there along the step that the differences promise. Where the
    // objective falls as their quadratic model says, the model is good and
    // is asked again; else the method goes on from the point reached.
    const Extended noise = kObjectiveNoise * std::fabs(fx);
    std::vector<Extended> d = check.Step;
    Extended fNew = LineSearch(x, d, fx, check.Curved ? std::optional<Extended>(1) : std::nullopt);
    bool modelHolds = check.Curved && fx - fNew >= check.Gain / 2;
    // The step as a whole does not go down: the slope of one variable (at a
    // cusp, say) may swamp that of the others, so each variable it moves is
    // tried alone. When none goes down by more than the noise of the
    // objective either, what is left of the gradient is that noise, or a
    // descent shorter than the settling distance.
    for (size_t i = 0; i < x.size() && ErrCode == 0 && !(fNew < fx - noise); ++i) {
      if (check.Step[i] == 0) continue;
      std::vector<Extended> alone(x.size(), 0);
      alone[i] = check.Step[i];
      fNew = LineSearch(x, alone, fx);
      modelHolds = false;
    }
    if (ErrCode != 0 || !(fNew < fx - noise)) break;
    fx = fNew;
    if (modelHolds) continue;
    x = method(std::move(x));
    fx = Best;
  }
  return EndAtBestPoint(x);
}

ProjectedStepRec MinMaxSearch::EndCheck(const std::vector<Extended>& x, Extended fx) {
  const size_t n = x.size();
  std::vector<Extended> g(n, 0), c(n, 0), allowed(n), offset(n, 0), fOffset(n, 0);
  Extended scale = std::fabs(fx);
  for (size_t i = 0; i < n && ErrCode == 0; ++i) {
    allowed[i] = Allowed(i, x[i]);
    const Extended width = upper_[i] - lower_[i];
    if (!(width > 0)) continue;
    // Two points beside X along the variable: one either side, or two on
    // the side away from a bound it stands on or is close to. A parabola
    // through them and X gives the slope and the curvature.
    const Extended h = std::min(kGradientStep * std::max(std::fabs(x[i]), std::min<Extended>(1, width)), width / 2);
    const Extended below = x[i] - lower_[i], above = upper_[i] - x[i];
    Extended t1 = -h, t2 = h;
    if (below < h || above < h) {
      const Extended room = std::max(below, above);
      const Extended way = above >= below ? 1 : -1;
      t1 = way * std::min(h, room / 2);
      t2 = way * std::min(2 * h, room);
    }
    std::vector<Extended> at = x;
    at[i] = x[i] + t1;
    const Extended f1 = Evaluate(at);
    at[i] = x[i] + t2;
    const Extended f2 = Evaluate(at);
    if (ErrCode != 0) break;
    // A point whose solve failed tells nothing: the variable counts as flat
    // there, and so as held.
    if (f1 >= kWorstObjective || f2 >= kWorstObjective) continue;
    const Extended d1 = f1 - fx, d2 = f2 - fx;
    const Extended det = t1 * t2 * (t2 - t1);
    g[i] = (d1 * t2 * t2 - d2 * t1 * t1) / det;
    c[i] = 2 * (t1 * d2 - t2 * d1) / det;
    offset[i] = std::fabs(t1) < std::fabs(t2) ? t1 : t2;
    fOffset[i] = std::fabs(t1) < std::fabs(t2) ? f1 : f2;
    scale = std::max({scale, std::fabs(f1), std::fabs(f2)});
  }
  if (ErrCode != 0) return {};
  // The mixed second derivatives cost a call each: they are worked out only
  // for the pairs the step asks for.
  std::vector<std::vector<std::optional<Extended>>> mixed(n, std::vector<std::optional<Extended>>(n));
  const auto curvature = [&](size_t i, size_t j) -> Extended {
    if (i == j) return c[i];
    if (offset[i] == 0 || offset[j] == 0 || ErrCode != 0) return 0;
    std::optional<Extended>& known = mixed[std::min(i, j)][std::max(i, j)];
    if (!known) {
      std::vector<Extended> at = x;
      at[i] += offset[i];
      at[j] += offset[j];
      const Extended f = Evaluate(at);
      known = f >= kWorstObjective || ErrCode != 0 ? 0 : (f - fOffset[i] - fOffset[j] + fx) / (offset[i] * offset[j]);
    }
    return *known;
  };
  ProjectedProblemRec problem{x, lower_, upper_, g, curvature, allowed, kObjectiveNoise * scale};
  ProjectedStepRec result = ProjectedNewtonStep(problem);
  if (ErrCode != 0) return {};
  return result;
}
