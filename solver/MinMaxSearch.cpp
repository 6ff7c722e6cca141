#include "solver/MinMaxSearch.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "foundation/MessageIds.h"
#include "solver/SmallQP.h"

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
// The weight of a limit's excess (a part of the limit) against the
// objective's size in what the methods compare: a point a thousandth
// outside costs as much as the objective itself.
constexpr Extended kPenaltyWeight = 1e3L;
// A limit within this part of itself binds, or may bind, near a point.
constexpr Extended kNearLimit = 1e-2L;
// Steps of the search along limits before it gives up.
constexpr int32_t kLimitSteps = 60;
// The radius of the kink search's pairs of samples, as a multiple of the
// tolerance; the first reach of its steps, as a part of the variables'
// scales; the steps it may take before it gives up.
constexpr Extended kKinkRadius = 10;
constexpr Extended kKinkReach = 0.1L;
constexpr int32_t kKinkSteps = 200;
// Golden-section steps within one line search that mark the line as kinked:
// along the smooth objectives tried, with valleys as steep as Rosenbrock's,
// a search takes at most ten.
constexpr int32_t kKinkedLine = 12;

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
    : lower_(std::move(lower)), upper_(std::move(upper)) {
  trial_ = [objective = std::move(objective)](const std::vector<Extended>& x, MinMaxSearch& search) {
    TrialRec trial;
    trial.F = objective(x, search);
    trial.Failed = !(trial.F < kWorstObjective);
    trial.Solved = !trial.Failed;
    return trial;
  };
}

MinMaxSearch::MinMaxSearch(std::vector<Extended> lower, std::vector<Extended> upper, Trial trial)
    : lower_(std::move(lower)), upper_(std::move(upper)), trial_(std::move(trial)) {}

Extended MinMaxSearch::Merit(const TrialRec& trial) {
  if (trial.Failed || !(std::fabs(trial.F) < kWorstObjective)) return kWorstObjective;
  if (trial.Solved) return trial.F;
  Extended excess = 0;
  for (const Extended e : trial.Excess)
    if (e > 0) excess += e;
  if (!(excess > 0)) return kWorstObjective;
  if (penalty_ == 0) penalty_ = kPenaltyWeight * std::max<Extended>(1, std::fabs(Best < kWorstObjective ? Best : trial.F));
  return trial.F + penalty_ * excess;
}

Extended MinMaxSearch::Evaluate(std::vector<Extended> x) {
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::clamp(x[i], lower_[i], upper_[i]);
  Last = trial_(x, *this);
  LastPoint = x;
  if (ErrCode != 0) return kWorstObjective;
  if (!Last.Solved && !Last.Failed) limitsSeen_ = true;
  if (Last.Solved && !Last.Failed && Last.F < Best) {
    Best = Last.F;
    BestPoint = x;
  }
  if (Calls > Options.MaxCalls) ErrCode = kMsgTooManyCalls;
  const Extended merit = Merit(Last);
  if (merit < lowestMerit_) {
    lowestMerit_ = merit;
    lowestMeritPoint_ = x;
  }
  return merit;
}

const TrialRec& MinMaxSearch::TrialAt(const std::vector<Extended>& x) {
  if (LastPoint.empty() || LastPoint != x) Evaluate(x);
  return Last;
}

Extended MinMaxSearch::Scale(size_t i, Extended x) const {
  return std::max(std::fabs(x), std::min<Extended>(1, upper_[i] - lower_[i]));
}

Extended MinMaxSearch::Allowed(size_t i, Extended x) const {
  // A variable at or near 0 has no size of its own to take a part of: a
  // search started at 0 would count every move as settled there. It is
  // measured against one unit instead, or against the width of its bounds
  // when that is narrower.
  return Options.Tolerance * Scale(i, x);
}

std::vector<Extended> MinMaxSearch::EndAtBestPoint(std::vector<Extended> x) {
  // A solver error or a cancel leaves the variables where it happened; the
  // call limit still ends at the best point, which its question offers.
  if (BestPoint.empty() || (ErrCode != 0 && ErrCode != kMsgTooManyCalls)) return x;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  for (size_t i = 0; i < BestPoint.size(); ++i) BestPoint[i] = std::clamp(BestPoint[i], lower_[i], upper_[i]);
  Last = trial_(BestPoint, *this);
  LastPoint = BestPoint;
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
  goldenSteps_ = 0;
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
      ++goldenSteps_;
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
  goldenSteps_ = 0;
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
  // Parabolas that fail again and again along the line: it crosses a
  // kink, where the methods creep; the search along kinks takes over.
  // A line along which no point could be solved tells nothing of the sort.
  if (goldenSteps_ >= kKinkedLine && ft < kWorstObjective) kinkSuspected_ = true;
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
    for (size_t k = n; k-- > 0 && ErrCode == 0 && !kinkSuspected_;) {
      std::vector<Extended> d = directions[k];
      fx = LineSearch(x, d, fx);
    }
    if (ErrCode != 0 || kinkSuspected_) break;
    std::vector<Extended> last = directions[n - 1];
    fx = LineSearch(x, last, fx);
    if (ErrCode != 0 || kinkSuspected_) break;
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
    if (ErrCode != 0) break;
    // A side without a value (a failed solve) leaves the difference to the
    // other side; without either the variable shows no slope.
    const bool plusKnown = fPlus < kWorstObjective, minusKnown = fMinus < kWorstObjective;
    if (plusKnown && minusKnown) {
      g[i] = (fPlus - fMinus) / (plus[i] - minus[i]);
    } else if (plusKnown || minusKnown) {
      const Extended fx = Merit(TrialAt(x));
      if (ErrCode != 0 || !(fx < kWorstObjective)) continue;
      g[i] = plusKnown ? (fPlus - fx) / (plus[i] - x[i]) : (fx - fMinus) / (x[i] - minus[i]);
      if (!std::isfinite(static_cast<double>(g[i]))) g[i] = 0;
    }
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
  bool settledBefore = false;
  for (size_t iteration = 1; ErrCode == 0; ++iteration) {
    // No way down is left: the point is stationary within its bounds.
    if (Dot(xi, xi) <= 0) break;
    const Extended fNew = LineSearch(x, xi, fp);
    if (ErrCode != 0 || kinkSuspected_) break;
    if (2 * std::fabs(fNew - fp) <= kMetricTolerance * (std::fabs(fNew) + std::fabs(fp) + 1e-15L)) break;
    // Moves within the settling distance, twice in a row, settle the point
    // too: near an objective of 0 the relative gain above stays large
    // however little the point moves, as it creeps along a kink.
    bool settledMove = true;
    for (size_t i = 0; i < n; ++i)
      if (std::fabs(xi[i]) > Allowed(i, x[i])) settledMove = false;
    if (settledMove && settledBefore) break;
    settledBefore = settledMove;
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
    kinkSuspected_ = false;
    return variableMetric ? VariableMetric(std::move(from)) : DirectSearch(std::move(from));
  };
  Unsettled = false;
  // A search that ends where it cannot show an optimum says so as it would
  // at the call limit.
  const auto unsettledUnless = [this](bool settled) {
    if (settled || ErrCode != 0) return;
    Unsettled = true;
    ErrCode = kMsgTooManyCalls;
  };
  // The method ends at its best point; where it solved none, at the point
  // it compared best (a method that starts where nothing can be solved
  // finds no slope there).
  std::vector<Extended> x = method(std::move(start));
  if (ErrCode == 0 && BestPoint.empty() && !lowestMeritPoint_.empty()) x = lowestMeritPoint_;
  Extended fx = ErrCode == 0 ? Merit(TrialAt(x)) : kWorstObjective;
  for (int32_t round = 0; ErrCode == 0; ++round) {
    // Where a limit of the equations held a trial point, the optimum may lie
    // on it, where the objective the methods compare has a kink: the search
    // goes on along the limits, and their step decides the end.
    if (limitsSeen_ || LimitsMatter(x)) {
      bool settled = false;
      x = LimitSearch(std::move(x), settled);
      std::vector<Extended> lower;
      if (settled && ErrCode == 0 && LowerOffTheAxes(x, TrialAt(x).F, false, lower) && ErrCode == 0) {
        if (round == kSearchOnRounds) {
          Unsettled = true;
          ErrCode = kMsgTooManyCalls;
          break;
        }
        x = std::move(lower);
        continue;
      }
      unsettledUnless(settled);
      break;
    }
    // A method that met a kinked line hands over at once.
    if (kinkSuspected_) {
      bool settled = false;
      x = KinkSearch(std::move(x), settled);
      unsettledUnless(settled);
      break;
    }
    const ProjectedStepRec check = EndCheck(x, fx);
    if (ErrCode != 0) break;
    // Differences along the variables see no kink that runs between them,
    // and the step they give at a kink is as short as at an optimum: where
    // there may be one, only gradients sampled about the point show an
    // optimum or the way on along the kink.
    std::vector<Extended> lower;
    const KinkRec kink = KinkAt(x, fx, check, lower);
    if (ErrCode != 0) break;
    if (kink == KinkRec::Lower) {
      // A point the end check did not expect is lower: the method goes on
      // from there.
      if (round == kSearchOnRounds) {
        Unsettled = true;
        ErrCode = kMsgTooManyCalls;
        break;
      }
      x = method(std::move(lower));
      fx = ErrCode == 0 ? Merit(TrialAt(x)) : kWorstObjective;
      continue;
    }
    if (kink == KinkRec::Kink) {
      bool settled = false;
      x = KinkSearch(std::move(x), settled);
      unsettledUnless(settled);
      break;
    }
    if (check.Settled) {
      if (!LowerOffTheAxes(x, fx, true, lower) || ErrCode != 0) break;
      if (round == kSearchOnRounds) {
        Unsettled = true;
        ErrCode = kMsgTooManyCalls;
        break;
      }
      x = method(std::move(lower));
      fx = ErrCode == 0 ? Merit(TrialAt(x)) : kWorstObjective;
      continue;
    }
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
    // tried alone.
    for (size_t i = 0; i < x.size() && ErrCode == 0 && !(fNew < fx - noise); ++i) {
      if (check.Step[i] == 0) continue;
      std::vector<Extended> alone(x.size(), 0);
      alone[i] = check.Step[i];
      fNew = LineSearch(x, alone, fx);
      modelHolds = false;
    }
    if (ErrCode != 0) break;
    // When none goes down by more than the noise of the objective either,
    // what is left of the gradient is that noise, a descent shorter than the
    // settling distance, or a kink between the variables: the sampled
    // gradients tell which.
    if (!(fNew < fx - noise)) {
      bool settled = false;
      x = KinkSearch(std::move(x), settled);
      unsettledUnless(settled);
      break;
    }
    fx = fNew;
    if (modelHolds) continue;
    x = method(std::move(x));
    fx = ErrCode == 0 ? Merit(TrialAt(x)) : kWorstObjective;
  }
  return EndAtBestPoint(x);
}

bool MinMaxSearch::LowerOffTheAxes(const std::vector<Extended>& x, Extended fx, bool probed,
                                   std::vector<Extended>& lower) {
  const size_t n = x.size();
  if (n < 2 || !(std::fabs(fx) < kWorstObjective)) return false;
  // Where the end check's differences show the objective curving up along
  // a variable, a saddle across it would have been met by the method's own
  // moves off the axes: only variables along which it is level are paired.
  std::vector<bool> level(n, true);
  if (probed && probes_.size() == n) {
    for (size_t i = 0; i < n; ++i) {
      const ProbeRec& p = probes_[i];
      if (!(p.f1 < kWorstObjective && p.f2 < kWorstObjective) || p.t1 == p.t2 || p.t1 == 0 || p.t2 == 0) continue;
      const Extended d1 = p.f1 - fx, d2 = p.f2 - fx, det = p.t1 * p.t2 * (p.t2 - p.t1);
      const Extended curvature = 2 * (p.t1 * d2 - p.t2 * d1) / det;
      const Extended noise = kObjectiveNoise * std::max({std::fabs(fx), std::fabs(p.f1), std::fabs(p.f2)});
      level[i] = !(curvature * p.t2 * p.t2 > 4 * noise);
    }
  }
  // The offset of each variable: inwards from a bound it stands on or is
  // close to, else either way.
  std::vector<Extended> h(n, 0);
  std::vector<bool> bothWays(n, false);
  for (size_t i = 0; i < n; ++i) {
    const Extended width = upper_[i] - lower_[i];
    if (!(width > 0)) continue;
    const Extended step = std::min(kGradientStep * Scale(i, x[i]), width / 4);
    const Extended below = x[i] - lower_[i], above = upper_[i] - x[i];
    bothWays[i] = below >= 2 * step && above >= 2 * step;
    h[i] = above >= below ? step : -step;
  }
  // A point settled within the tolerance lies a little off the optimum, so
  // that a step towards it goes down too, but less and less; beside a
  // saddle the objective falls faster the further the step goes: twice
  // the step must fall more than twice as far.
  const auto fallsAway = [&](const std::vector<Extended>& at) {
    Evaluate(at);
    if (ErrCode != 0 || !Last.Solved || Last.Failed) return false;
    const Extended near = Last.F;
    if (!(near < fx - kObjectiveNoise * std::max(std::fabs(fx), std::fabs(near)))) return false;
    std::vector<Extended> further = x;
    for (size_t i = 0; i < n; ++i) further[i] += 2 * (at[i] - x[i]);
    Evaluate(further);
    if (ErrCode != 0 || !Last.Solved || Last.Failed) return false;
    if (!(fx - Last.F > 2 * (fx - near))) return false;
    lower = further;
    return true;
  };
  for (size_t i = 0; i < n && ErrCode == 0; ++i) {
    for (size_t j = i + 1; j < n && ErrCode == 0; ++j) {
      if (h[i] == 0 || h[j] == 0 || !level[i] || !level[j]) continue;
      // Along (1, 1) and (1, -1) a cross term shows with opposite signs.
      std::vector<Extended> at = x;
      at[i] += h[i];
      at[j] += h[j];
      if (fallsAway(at)) return true;
      if (!bothWays[i] && !bothWays[j]) continue;
      at = x;
      at[i] += bothWays[i] ? -h[i] : h[i];
      at[j] += bothWays[i] ? h[j] : -h[j];
      if (fallsAway(at)) return true;
    }
  }
  // A product of three or more variables at 0 is level along every pair
  // too: all of them move at once.
  if (n < 3 || ErrCode != 0) return false;
  std::vector<Extended> at = x;
  for (size_t i = 0; i < n; ++i)
    if (level[i]) at[i] += h[i];
  return at != x && fallsAway(at);
}

Extended MinMaxSearch::SearchOne(bool quadratic, Extended guess) {
  Unsettled = false;
  const Extended x = quadratic ? QuadraticApproximations(guess) : GoldenSectionSearch();
  if (ErrCode != 0) return x;
  if (!(limitsSeen_ || LimitsMatter({x}))) {
    // Golden section ends at the last point it tried, which may lie just
    // beyond where the equations have a solution (a root of a negative
    // number): its variables would show that failed solve beside the
    // values of an earlier one. The optimum is the best point solved.
    if (!Last.Solved && !BestPoint.empty()) return EndAtBestPoint({x})[0];
    return x;
  }
  bool settled = false;
  std::vector<Extended> p = LimitSearch(BestPoint.empty() && !lowestMeritPoint_.empty() ? lowestMeritPoint_ : BestPoint.empty() ? std::vector<Extended>{x} : BestPoint, settled);
  if (!settled && ErrCode == 0) {
    Unsettled = true;
    ErrCode = kMsgTooManyCalls;
  }
  return EndAtBestPoint(p)[0];
}

bool MinMaxSearch::LimitsMatter(const std::vector<Extended>& x) {
  const TrialRec& trial = TrialAt(x);
  if (ErrCode != 0 || trial.Failed) return false;
  if (!trial.Solved) return true;
  for (const Extended e : trial.Excess)
    if (e > -kNearLimit) return true;
  return false;
}

MinMaxSearch::DifferencesRec MinMaxSearch::Differences(const std::vector<Extended>& x, const TrialRec& at) {
  const size_t n = x.size(), m = at.Excess.size();
  DifferencesRec rec;
  rec.Gradient.assign(n, 0);
  rec.Curvature.assign(n, 0);
  rec.Excess.assign(m, std::vector<Extended>(n, 0));
  rec.Known.assign(n, false);
  const auto usable = [m](const TrialRec& t) {
    return !t.Failed && std::fabs(t.F) < kWorstObjective && t.Excess.size() == m;
  };
  if (!usable(at)) return rec;
  for (size_t i = 0; i < n && ErrCode == 0; ++i) {
    const Extended width = upper_[i] - lower_[i];
    if (!(width > 0)) continue;
    // The offsets of the end check: one either side, or two on the side
    // away from a bound the variable stands on or is close to.
    const Extended h = std::min(kGradientStep * Scale(i, x[i]), width / 2);
    const Extended below = x[i] - lower_[i], above = upper_[i] - x[i];
    Extended t1 = -h, t2 = h;
    if (below < h || above < h) {
      const Extended room = std::max(below, above);
      const Extended way = above >= below ? 1 : -1;
      t1 = way * std::min(h, room / 2);
      t2 = way * std::min(2 * h, room);
    }
    std::vector<Extended> point = x;
    point[i] = x[i] + t1;
    Evaluate(point);
    const TrialRec first = Last;
    point[i] = x[i] + t2;
    Evaluate(point);
    const TrialRec second = Last;
    if (ErrCode != 0) break;
    const bool firstUsable = usable(first), secondUsable = usable(second);
    // A parabola through the three points gives slope and curvature; one
    // side alone only the slope.
    const auto differentiate = [&](Extended f0, Extended f1, Extended f2, Extended& slope, Extended* curvature) {
      if (firstUsable && secondUsable) {
        const Extended d1 = f1 - f0, d2 = f2 - f0, det = t1 * t2 * (t2 - t1);
        slope = (d1 * t2 * t2 - d2 * t1 * t1) / det;
        if (curvature) *curvature = 2 * (t1 * d2 - t2 * d1) / det;
      } else {
        slope = firstUsable ? (f1 - f0) / t1 : (f2 - f0) / t2;
      }
    };
    if (!firstUsable && !secondUsable) continue;
    rec.Known[i] = true;
    differentiate(at.F, first.F, second.F, rec.Gradient[i], &rec.Curvature[i]);
    for (size_t j = 0; j < m; ++j)
      differentiate(at.Excess[j], firstUsable ? first.Excess[j] : 0, secondUsable ? second.Excess[j] : 0,
                    rec.Excess[j][i], nullptr);
  }
  return rec;
}

MinMaxSearch::KinkRec MinMaxSearch::KinkAt(const std::vector<Extended>& x, Extended fx,
                                            const ProjectedStepRec& check, std::vector<Extended>& lower) {
  const size_t n = x.size();
  if (probes_.size() != n || !(fx < kWorstObjective)) return KinkRec::None;
  Extended scale = std::fabs(fx);
  for (const ProbeRec& p : probes_)
    if (p.f1 < kWorstObjective && p.f2 < kWorstObjective) scale = std::max({scale, std::fabs(p.f1), std::fabs(p.f2)});
  const Extended noise = kObjectiveNoise * scale;
  // The parabola of variable I through its two differences and X.
  const auto parabola = [&](size_t i, Extended& slope, Extended& curvature) {
    const ProbeRec& p = probes_[i];
    const Extended d1 = p.f1 - fx, d2 = p.f2 - fx, det = p.t1 * p.t2 * (p.t2 - p.t1);
    slope = (d1 * p.t2 * p.t2 - d2 * p.t1 * p.t1) / det;
    curvature = 2 * (p.t1 * d2 - p.t2 * d1) / det;
  };
  std::vector<Extended> corner(n, 0);
  Extended predicted = fx, slopes = 0, curvatures = 0;
  size_t held = 0;
  for (size_t i = 0; i < n && ErrCode == 0; ++i) {
    const ProbeRec& p = probes_[i];
    if (!(p.f1 < kWorstObjective && p.f2 < kWorstObjective) || p.t1 == p.t2) continue;
    Extended slope = 0, curvature = 0;
    parabola(i, slope, curvature);
    if (p.t1 < 0 && p.t2 > 0) {
      // A kink that X stands on bends the parabola of every variable that
      // crosses it; a point twice as far off shows the bend.
      const Extended t3 = x[i] + 2 * p.t2 <= upper_[i] ? 2 * p.t2 : 2 * p.t1;
      if (x[i] + t3 < lower_[i] || x[i] + t3 > upper_[i]) continue;
      std::vector<Extended> at = x;
      at[i] += t3;
      const Extended f3 = Evaluate(at);
      if (ErrCode != 0) return KinkRec::None;
      if (!(f3 < kWorstObjective)) continue;
      const Extended off = std::fabs(f3 - (fx + slope * t3 + curvature * t3 * t3 / 2));
      if (f3 < fx - noise) {
        lower = at;
        return KinkRec::Lower;
      }
      if (off > 0.1L * (std::fabs(p.f1 - fx) + std::fabs(p.f2 - fx)) + 4 * noise) return KinkRec::Kink;
    } else if (check.Held.size() == n && check.Held[i]) {
      // Both differences lie on one side, off a bound: along the variable
      // nothing can cross a kink that runs through X between such ones.
      corner[i] = p.t1;
      predicted += slope * p.t1 + curvature * p.t1 * p.t1 / 2;
      slopes += std::fabs(slope * p.t1);
      curvatures += std::fabs(curvature) * p.t1 * p.t1;
      ++held;
    }
  }
  if (held < 2 || ErrCode != 0) return KinkRec::None;
  // Into the corner of the bounds that hold two or more variables: off the
  // plane of their one-sided slopes by a part of those slopes, the point
  // lies beyond a kink from one of them.
  std::vector<Extended> at = x;
  for (size_t i = 0; i < n; ++i) at[i] += corner[i];
  const Extended f = Evaluate(at);
  if (ErrCode != 0 || !(f < kWorstObjective)) return KinkRec::None;
  if (f < fx - noise) {
    lower = at;
    return KinkRec::Lower;
  }
  return std::fabs(f - predicted) > 0.1L * slopes + 2 * curvatures + 4 * noise ? KinkRec::Kink : KinkRec::None;
}

std::vector<Extended> MinMaxSearch::KinkSearch(std::vector<Extended> x, bool& settled) {
  settled = false;
  const size_t n = x.size();
  Extended fx = Merit(TrialAt(x));
  if (ErrCode != 0 || !(fx < kWorstObjective)) return x;
  std::mt19937_64 random(20240611);
  std::normal_distribution<double> normal;
  struct SampleRec {
    std::vector<Extended> y, g;
    Extended f = 0;
  };
  std::vector<SampleRec> samples;
  const Extended radius = kKinkRadius * Options.Tolerance;
  const Extended floor = Options.Tolerance;
  std::vector<Extended> scale(n);
  for (size_t i = 0; i < n; ++i) scale[i] = Scale(i, x[i]);
  // The objective and its gradient at Y, added to the samples when both
  // have values. A forward difference a hundredth of the radius long stays
  // on the sample's side of a kink but for a few samples in a hundred.
  const auto sampleAt = [&](const std::vector<Extended>& y, Extended step) {
    const Extended fy = Evaluate(y);
    if (ErrCode != 0 || !(fy < kWorstObjective)) return;
    std::vector<Extended> g(n, 0), moved(n, 0);
    for (size_t i = 0; i < n && ErrCode == 0; ++i) {
      Extended h = scale[i] * step;
      if (y[i] + h > upper_[i]) h = -h;
      if (y[i] + h < lower_[i] || h == 0) continue;
      std::vector<Extended> at = y;
      at[i] += h;
      const Extended f = Evaluate(at);
      if (!(f < kWorstObjective)) return;
      moved[i] = at[i] - y[i];
      g[i] = (f - fy) / moved[i];
    }
    if (ErrCode != 0) return;
    // The differences must make one plane: the corner of their box, off
    // that plane by more than a hundredth of what the plane rises there,
    // shows a kink inside the box, whose gradient would mix two pieces.
    std::vector<Extended> corner = y;
    Extended rise = 0, size = 0;
    for (size_t i = 0; i < n; ++i) {
      corner[i] += moved[i];
      rise += g[i] * moved[i];
      size += std::fabs(g[i] * moved[i]);
    }
    const Extended fCorner = Evaluate(corner);
    if (ErrCode != 0 || !(fCorner < kWorstObjective)) return;
    if (std::fabs(fCorner - fy - rise) > 1e-2L * size + 4 * kObjectiveNoise * std::fabs(fy)) return;
    samples.push_back({y, g, fy});
  };
  // Samples come in pairs either side of X along directions at right angles
  // to each other: about a smooth minimum their gradients then surround 0,
  // and about a kink through X each pair lies across it.
  const auto addPairs = [&](size_t wanted) {
    for (int32_t round = 0; samples.size() < wanted && ErrCode == 0 && round < 4; ++round) {
      std::vector<std::vector<Extended>> basis;
      for (size_t k = 0; k < n; ++k) {
        std::vector<Extended> v(n);
        for (Extended& e : v) e = normal(random);
        for (const std::vector<Extended>& b : basis) {
          const Extended along = Dot(v, b);
          for (size_t i = 0; i < n; ++i) v[i] -= along * b[i];
        }
        const Extended length = std::sqrt(Dot(v, v));
        if (!(length > 0)) continue;
        for (Extended& e : v) e /= length;
        basis.push_back(v);
      }
      for (const std::vector<Extended>& b : basis) {
        for (const Extended side : {1.0L, -1.0L}) {
          if (samples.size() >= wanted || ErrCode != 0) break;
          std::vector<Extended> y(n);
          for (size_t i = 0; i < n; ++i) y[i] = std::clamp(x[i] + side * radius * scale[i] * b[i], lower_[i], upper_[i]);
          if (y != x) sampleAt(y, radius / 100);
        }
      }
    }
  };
  // The step from X that the samples' model gives: the least of the highest
  // of Terms (a per sample, with Slopes = the sample's gradient), plus Prox
  // times half the square of the step, within the bounds and within Reach.
  // Minimising the slopes alone (every term 0) gives the shortest
  // combination of the gradients, whose negative the step then is; with
  // each term the plane of its sample, the bottom of those planes.
  const auto modelStep = [&](const std::vector<Extended>& terms, Extended prox, Extended reach,
                             Extended largest) {
    SmallQPRec qp;
    qp.N = n + 1;
    qp.H.assign(qp.N * qp.N, 0);
    for (size_t i = 0; i < n; ++i) qp.H[i * qp.N + i] = prox;
    qp.H[n * qp.N + n] = 1e-12L / largest;
    qp.C.assign(qp.N, 0);
    qp.C[n] = 1;
    Extended highest = 0;
    for (size_t k = 0; k < samples.size(); ++k) {
      std::vector<Extended> row(qp.N);
      for (size_t i = 0; i < n; ++i) row[i] = samples[k].g[i] * scale[i];
      row[n] = -1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(-terms[k]);
      highest = std::max(highest, terms[k]);
    }
    for (size_t i = 0; i < n; ++i) {
      std::vector<Extended> row(qp.N, 0);
      row[i] = 1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(std::min((upper_[i] - x[i]) / scale[i], reach));
      row[i] = -1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(std::min((x[i] - lower_[i]) / scale[i], reach));
    }
    std::vector<Extended> start(qp.N, 0);
    start[n] = highest;
    return SolveSmallQP(qp, start);
  };
  // A trust region, on the variables' scales, within which the model's
  // bottom is taken: doubled when a step to its edge goes down as
  // predicted, halved after two steps in a row that do not.
  Extended reach = kKinkReach;
  int32_t nulls = 0, restarts = 0;
  for (int32_t iteration = 0; ErrCode == 0 && iteration < kKinkSteps; ++iteration) {
    if (samples.empty()) addPairs(2 * n);
    if (ErrCode != 0 || samples.empty()) break;
    Extended largest = 0;
    for (const SampleRec& sample : samples)
      for (size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(sample.g[i] * scale[i]));
    if (!(largest > 0)) largest = 1;
    // A plane that passes above the value at another sample, or at X, by
    // more than rounding is no support of a convex piece: its difference
    // straddled a kink, or the piece bends down. It is dropped.
    const Extended slack = kObjectiveNoise * std::max<Extended>(std::fabs(fx), 1e-300L);
    const auto above = [&](const SampleRec& plane, const std::vector<Extended>& at, Extended value) {
      Extended height = plane.f - value;
      for (size_t i = 0; i < n; ++i) height += plane.g[i] * (at[i] - plane.y[i]);
      Extended reachOf = 0;
      for (size_t i = 0; i < n; ++i) reachOf += std::fabs(plane.g[i] * (at[i] - plane.y[i]));
      return height > 1e-9L * reachOf + slack;
    };
    std::vector<SampleRec> supporting;
    for (size_t k = 0; k < samples.size(); ++k) {
      bool drop = above(samples[k], x, fx);
      for (size_t j = 0; j < samples.size() && !drop; ++j)
        if (j != k && above(samples[k], samples[j].y, samples[j].f)) drop = true;
      if (!drop) supporting.push_back(samples[k]);
    }
    samples = std::move(supporting);
    if (samples.empty()) {
      if (++restarts > 2) break;
      continue;
    }
    // Each sample's plane, as far below X's value as it passes there.
    std::vector<Extended> terms;
    for (const SampleRec& sample : samples) {
      Extended term = sample.f - fx;
      for (size_t i = 0; i < n; ++i) term += sample.g[i] * (x[i] - sample.y[i]);
      terms.push_back(std::min<Extended>(term, 0));
    }
    const SmallQPResultRec step = modelStep(terms, 1e-9L * largest / reach, reach, largest);
    const Extended noise = kObjectiveNoise * std::max<Extended>(std::fabs(fx), 1e-300L);
    const Extended predicted = -step.Z[n];
    // Within a region of at least the settling distance, the planes promise
    // no descent that is not rounding: where the pieces are convex they lie
    // below the objective, and X is its least within the region.
    if (step.Solved && predicted <= noise + 1e-7L * largest * reach && reach >= floor) {
      settled = true;
      break;
    }
    if (reach < floor / 10 || !step.Solved) {
      // The planes mislead (a difference taken across a kink, a piece that
      // is not convex): the search starts again from fresh pairs about X.
      if (++restarts > 2) break;
      samples.clear();
      reach = kKinkRadius * floor;
      nulls = 0;
      continue;
    }
    Extended length = 0;
    for (size_t i = 0; i < n; ++i) length = std::max(length, std::fabs(step.Z[i]));
    // The model's bottom is tried as it stands; a sample a little off it
    // (the planes put it on a kink, where a difference would straddle it)
    // adds the plane of the piece there.
    std::vector<Extended> bottom(n);
    for (size_t i = 0; i < n; ++i) bottom[i] = std::clamp(x[i] + step.Z[i] * scale[i], lower_[i], upper_[i]);
    const Extended fBottom = Evaluate(bottom);
    if (ErrCode != 0) break;
    const bool down = fBottom <= fx - 0.1L * predicted && fBottom < fx;
    const Extended off = 1e-3L * std::max(length, floor);
    std::vector<Extended> y(n);
    for (size_t i = 0; i < n; ++i) y[i] = std::clamp(bottom[i] + off * normal(random) * scale[i], lower_[i], upper_[i]);
    const size_t before = samples.size();
    sampleAt(y, off / 100);
    if (ErrCode != 0) break;
    if (down) {
      x = bottom;
      fx = fBottom;
      nulls = 0;
      if (length >= 0.999L * reach) reach *= 2;
    } else if (++nulls >= 2) {
      reach /= 2;
      nulls = 0;
    }
    // The bundle keeps the planes that bind at the bottom and those nearest
    // to X's value.
    const size_t keep = 6 * n + 6;
    if (samples.size() > keep) {
      std::vector<size_t> order(samples.size());
      for (size_t k = 0; k < order.size(); ++k) order[k] = k;
      const auto gap = [&](size_t k) {
        if (k < before && step.Multipliers[k] > 0) return Extended{-1};
        Extended term = fx - samples[k].f;
        for (size_t i = 0; i < n; ++i) term -= samples[k].g[i] * (x[i] - samples[k].y[i]);
        return std::max<Extended>(term, 0);
      };
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return gap(a) < gap(b); });
      std::vector<SampleRec> kept;
      for (size_t k = 0; k < keep; ++k) kept.push_back(std::move(samples[order[k]]));
      samples = std::move(kept);
    }
  }
  return x;
}

std::vector<Extended> MinMaxSearch::LimitSearch(std::vector<Extended> x, bool& settled) {
  settled = false;
  const size_t n = x.size();
  TrialRec at = TrialAt(x);
  if (ErrCode != 0 || at.Failed) return x;
  const size_t m = at.Excess.size();
  // Work on the variables' own scales, fixed for this search.
  std::vector<Extended> scale(n);
  for (size_t i = 0; i < n; ++i) scale[i] = Scale(i, x[i]);
  // What the steps compare: the objective plus Weight times the excess.
  Extended weight = 0;
  const auto excessOf = [](const TrialRec& t) {
    Extended sum = 0;
    for (const Extended e : t.Excess)
      if (e > 0) sum += e;
    return sum;
  };
  const auto merit = [&](const TrialRec& t) {
    if (t.Failed || !(std::fabs(t.F) < kWorstObjective) || t.Excess.size() != m) return kWorstObjective;
    return t.F + weight * excessOf(t);
  };
  DifferencesRec model = Differences(x, at);
  std::vector<std::vector<Extended>> b;  // the model's curvature, scaled
  const auto resetCurvature = [&] {
    Extended size = 0;
    for (size_t i = 0; i < n; ++i) size = std::max(size, std::fabs(model.Gradient[i] * scale[i]));
    b.assign(n, std::vector<Extended>(n, 0));
    Extended largest = 0;
    for (size_t i = 0; i < n; ++i) largest = std::max(largest, model.Curvature[i] * scale[i] * scale[i]);
    for (size_t i = 0; i < n; ++i)
      b[i][i] = std::max({model.Curvature[i] * scale[i] * scale[i], 1e-3L * largest, size, 1e-30L});
  };
  resetCurvature();
  bool freshCurvature = true;
  std::vector<Extended> multipliers(m, 0);
  for (int32_t iteration = 0; ErrCode == 0; ++iteration) {
    if (iteration == kLimitSteps) break;
    // The step: min g'd + d'Bd/2 + Rho*sum(s) over d within the bounds and
    // the slack s >= 0 by which each linearised limit may stay exceeded;
    // Rho far above any multiplier, so that s stays 0 where the
    // linearisation allows.
    Extended gradientSize = 0;
    for (size_t i = 0; i < n; ++i) gradientSize = std::max(gradientSize, std::fabs(model.Gradient[i] * scale[i]));
    const Extended rho = 1e8L * (1 + gradientSize) + 10 * weight;
    SmallQPRec qp;
    qp.N = n + m;
    qp.H.assign(qp.N * qp.N, 0);
    Extended diagonal = 0;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j) {
        qp.H[i * qp.N + j] = b[i][j];
        if (i == j) diagonal = std::max(diagonal, b[i][i]);
      }
    for (size_t j = 0; j < m; ++j) qp.H[(n + j) * qp.N + n + j] = 1e-6L * std::max<Extended>(diagonal, 1e-30L);
    qp.C.assign(qp.N, 0);
    for (size_t i = 0; i < n; ++i) qp.C[i] = model.Known[i] ? model.Gradient[i] * scale[i] : 0;
    for (size_t j = 0; j < m; ++j) qp.C[n + j] = rho;
    std::vector<Extended> start(qp.N, 0);
    for (size_t j = 0; j < m; ++j) {
      std::vector<Extended> row(qp.N, 0);
      for (size_t i = 0; i < n; ++i) row[i] = model.Known[i] ? model.Excess[j][i] * scale[i] : 0;
      row[n + j] = -1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(-at.Excess[j]);
      std::fill(row.begin(), row.end(), 0);
      row[n + j] = -1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(0);
      start[n + j] = std::max<Extended>(at.Excess[j], 0);
    }
    for (size_t i = 0; i < n; ++i) {
      std::vector<Extended> row(qp.N, 0);
      row[i] = 1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(model.Known[i] ? (upper_[i] - x[i]) / scale[i] : 0);
      row[i] = -1;
      qp.Rows.push_back(row);
      qp.Bounds.push_back(model.Known[i] ? (x[i] - lower_[i]) / scale[i] : 0);
    }
    const SmallQPResultRec step = SolveSmallQP(qp, start);
    for (size_t j = 0; j < m; ++j) multipliers[j] = step.Multipliers[2 * j];
    // Settled: a solved point from which the step moves no variable by more
    // than its settling distance.
    bool small = true;
    for (size_t i = 0; i < n; ++i)
      if (std::fabs(step.Z[i] * scale[i]) > Allowed(i, x[i])) small = false;
    if (at.Solved && small) {
      // The last short step is still taken where it lands on a solved
      // point no worse: at a limit it is the rest of the way onto it.
      std::vector<Extended> last = x;
      for (size_t i = 0; i < n; ++i) last[i] = std::clamp(x[i] + step.Z[i] * scale[i], lower_[i], upper_[i]);
      if (last != x) {
        Evaluate(last);
        if (ErrCode != 0) break;
        if (Last.Solved && !Last.Failed && Last.F <= at.F + kObjectiveNoise * std::fabs(at.F)) x = last;
      }
      settled = true;
      break;
    }
    for (size_t j = 0; j < m; ++j) weight = std::max(weight, 2 * multipliers[j]);
    if (weight == 0) weight = 1e-8L * (1 + std::fabs(at.F));
    const Extended here = merit(at);
    // The rate at which the step changes what is compared: the model's
    // slope less what the step takes off the excess.
    Extended slope = 0, linearised = 0;
    for (size_t i = 0; i < n; ++i) slope += qp.C[i] * step.Z[i];
    for (size_t j = 0; j < m; ++j) linearised += step.Z[n + j];
    slope -= weight * (excessOf(at) - linearised);
    std::vector<Extended> d(n);
    for (size_t i = 0; i < n; ++i) d[i] = step.Z[i] * scale[i];
    // Backtracking from the whole step; where its first trial lies outside
    // a curved limit, a second-order correction: the step again, with the
    // limits' excess there in place of their linearisation.
    Extended alpha = 1;
    bool accepted = false, corrected = false;
    std::vector<Extended> next;
    TrialRec reached;
    for (int32_t tries = 0; tries < 12 && ErrCode == 0; ++tries) {
      next = x;
      for (size_t i = 0; i < n; ++i) next[i] = std::clamp(x[i] + alpha * d[i], lower_[i], upper_[i]);
      if (next == x) break;
      Evaluate(next);
      reached = Last;
      if (ErrCode != 0) break;
      const Extended there = merit(reached);
      if (there <= here + 1e-4L * alpha * std::min<Extended>(slope, 0) + kObjectiveNoise * std::fabs(here)) {
        accepted = true;
        break;
      }
      if (alpha == 1 && !corrected && !reached.Failed && reached.Excess.size() == m && excessOf(reached) > 0) {
        corrected = true;
        SmallQPRec second = qp;
        for (size_t j = 0; j < m; ++j) {
          Extended linear = 0;
          for (size_t i = 0; i < n; ++i) linear += qp.Rows[2 * j][i] * step.Z[i];
          second.Bounds[2 * j] = -(reached.Excess[j] - linear);
        }
        std::vector<Extended> from(qp.N, 0);
        for (size_t j = 0; j < m; ++j) from[n + j] = std::max<Extended>(-second.Bounds[2 * j], 0);
        const SmallQPResultRec corrections = SolveSmallQP(second, from);
        std::vector<Extended> other = x;
        for (size_t i = 0; i < n; ++i)
          other[i] = std::clamp(x[i] + corrections.Z[i] * scale[i], lower_[i], upper_[i]);
        if (other != x) {
          Evaluate(other);
          if (ErrCode != 0) break;
          if (merit(Last) <= here + 1e-4L * std::min<Extended>(slope, 0) + kObjectiveNoise * std::fabs(here)) {
            next = other;
            reached = Last;
            accepted = true;
            break;
          }
        }
      }
      alpha /= 4;
    }
    if (ErrCode != 0) break;
    if (!accepted) {
      // A model gone wrong is started afresh once; a fresh one that finds no
      // way down leaves the search unsettled.
      if (freshCurvature) break;
      resetCurvature();
      freshCurvature = true;
      continue;
    }
    // The curvature of the Lagrangian learnt from the move (BFGS, damped so
    // that it stays positive definite).
    DifferencesRec nextModel = Differences(next, reached);
    if (ErrCode != 0) break;
    std::vector<Extended> sMove(n), yChange(n), bs(n);
    for (size_t i = 0; i < n; ++i) {
      sMove[i] = (next[i] - x[i]) / scale[i];
      Extended before = model.Gradient[i], after = nextModel.Gradient[i];
      for (size_t j = 0; j < m; ++j) {
        before += multipliers[j] * model.Excess[j][i];
        after += multipliers[j] * nextModel.Excess[j][i];
      }
      yChange[i] = (after - before) * scale[i];
    }
    for (size_t i = 0; i < n; ++i) bs[i] = Dot(b[i], sMove);
    const Extended sbs = Dot(sMove, bs), sy = Dot(sMove, yChange);
    if (sbs > 0) {
      if (sy < 0.2L * sbs) {
        const Extended theta = 0.8L * sbs / (sbs - sy);
        for (size_t i = 0; i < n; ++i) yChange[i] = theta * yChange[i] + (1 - theta) * bs[i];
      }
      const Extended syDamped = Dot(sMove, yChange);
      if (syDamped > 0)
        for (size_t i = 0; i < n; ++i)
          for (size_t j = 0; j < n; ++j) b[i][j] += yChange[i] * yChange[j] / syDamped - bs[i] * bs[j] / sbs;
    }
    freshCurvature = false;
    x = next;
    at = reached;
    model = std::move(nextModel);
  }
  return x;
}

ProjectedStepRec MinMaxSearch::EndCheck(const std::vector<Extended>& x, Extended fx) {
  const size_t n = x.size();
  std::vector<Extended> g(n, 0), c(n, 0), allowed(n), offset(n, 0), fOffset(n, 0);
  Extended scale = std::fabs(fx);
  probes_.assign(n, ProbeRec{});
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
    probes_[i] = ProbeRec{t1, t2, f1, f2};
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
