// The quality with h, u, s or v: the saturation temperature whose mixture has
// the value, from sweeps of the saturation line on either side of ice and
// toward the critical point, where one value can recur.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/SteamFormulation.h"
#include "substances/SteamSolverParts.h"
#include "substances/StateField.h"

namespace steampairs {

namespace {

// The search's stop at a residual of 1e-7 leaves a liquid's volume (about
// 0.001 m^3/kg) its fourth digit only: secant steps from X carry on while
// they shrink the residual. X itself where a step fails.
Extended Refined(const Residual& residual, Extended X) {
  const int32_t pending = ErrCode;
  Extended x0 = X, f0 = residual(x0), x1 = X * (1 + 1e-9L), f1 = residual(x1);
  for (int32_t n = 0; n < 10 && ErrCode <= 0 && f1 != f0 && f1 != 0; ++n) {
    const Extended x2 = x1 - f1 * (x1 - x0) / (f1 - f0), f2 = residual(x2);
    if (!(std::fabs(f2) < std::fabs(f1))) break;
    x0 = x1, f0 = f1, x1 = x2, f1 = f2;
  }
  const bool better = ErrCode <= 0 && std::isfinite(f1) && std::fabs(f1) < std::fabs(f0);
  ErrCode = pending;
  return better ? x1 : X;
}

}  // namespace

// (h, u, s or v) with x: T over saturated states.
void SolveSteamXWith(Given k, SteamStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = SteamField(st, k);
  const Extended x = st.x;
  NBSSaturationRec sat;
  auto residual = [&](Extended T) {
    if (k == Given::s) ErrCode = 0;
    sat = NBSSaturationAtT(T);
    return ErrCode > 0 ? 0 : y - Mix(SteamSatField(sat, k, false), SteamSatField(sat, k, true), x);
  };
  SecantSearchRec how;
  how.X0 = 500;
  how.X1 = 505;
  if (k == Given::v) {
    how.X0 = 350;
    if (x > 0) {
      // The vapour volume of an ideal gas gives the start.
      const Extended f = y / x;
      auto g = [&](Extended T) { return 1 - f * NBSSatPressure(T) / (0.0004618888888888889L * T); };
      Extended t0 = 350, t1 = 355, g0 = g(t0);
      for (int32_t i = 1; i <= 16; ++i) {
        const Extended g1 = g(t1);
        if (std::fabs(g1) < 1e-4L || g1 == g0) break;
        Extended t2 = t1 - g1 * (t1 - t0) / (g1 - g0);
        if (t2 < 273.15L) t2 = 273.15L + 0.1L * i;
        if (t2 > kSteamTcK) t2 = kSteamTcK - 0.1L * i;
        t0 = t1;
        g0 = g1;
        t1 = t2;
      }
      how.X0 = t1;
    }
    how.X1 = 1.01L * how.X0 > kSteamTcK ? 647.133L : 1.01L * how.X0;
    how.maxHalvings = 9;
    how.clamp = [](Extended X, Extended, int32_t n) { return X > kSteamTcK ? kSteamTcK - 0.001L / n : X; };
  } else if (k == Given::h) {
    how.clamp = [](Extended X, Extended PrevX, int32_t n) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? PrevX + (kSteamTcK - PrevX) / (n + 1) : X;
    };
  } else {
    how.clamp = [](Extended X, Extended PrevX, int32_t) {
      if (X < 100) return PrevX / 2;
      return X > kSteamTcK ? kSteamTcK : X;
    };
  }
  if (k == Given::s) {
    how.halving = SecantHalving::WhileNotBetter;
    ErrCode = 0;
    const Extended r500 = residual(500), r505 = residual(505);
    if (ErrCode > 0) return;
    if (std::fabs(r505) > std::fabs(r500)) how.X1 = 495;
  }
  Extended T = 0;
  const int32_t n = SecantSearch(residual, how, T).Steps;
  const bool strictlyBelow = k == Given::h || k == Given::s;
  const bool searched = ErrCode <= 0 && n < 20 && (strictlyBelow ? T < kSteamTcK : T <= kSteamTcK);
  // The start from an ideal gas's volume can fail for a wet state of little
  // quality near the critical point; the sweep below finds that state.
  if (ErrCode > 0 && k != Given::v) return;
  ErrCode = 0;
  // The mixture's h, u and s pass through a maximum or minimum along the
  // saturation line, and so does the volume of a wet state of little quality
  // (its liquid's volume grows with T while its vapour's falls), so one value
  // with one quality may lie at two temperatures. A sweep on each side of the
  // switch from ice to liquid finds the other temperature, if there is one,
  // and the state itself where the search ran away from it (near the triple
  // point the mixture's s changes slope).
  // Close to the critical point the saturated states change ever faster,
  // and a value recurs within a few kelvin (the volume of a wet state passes
  // a minimum there): cells that shrink toward the critical point tell such
  // temperatures apart. A root must be one: at 646.3 K the saturation line
  // jumps where the phase densities turn to correlations.
  constexpr Extended kIceK = 273.15L, kNearCriticalK = 30;
  const Extended scale = k == Given::v ? std::fabs(y) : 1 + std::fabs(y);
  const Extended tolerance = 1e-10L * scale;
  std::vector<Extended> roots = SweepRoots(residual, 173.15L, kIceK - 1e-9L, 4, tolerance);
  TopSweepRec sweep;
  sweep.Low = kIceK;
  sweep.EvenTop = kSteamTcK - kNearCriticalK;
  sweep.EvenCells = 12;
  sweep.Top = kSteamTcK;
  sweep.NearGap = 1e-3L;
  // The log cells reach an even cell below the seam, so that two roots
  // either side of an extremum there are told apart (u with x = 0.65 at
  // 602.4 and 615.3 K, both in the last even cell).
  sweep.FarGap = 2 * kNearCriticalK;
  sweep.LogCells = 24;
  sweep.Outward = true;
  sweep.Tolerance = tolerance;
  sweep.Merge = false;
  roots = SweepTowardTop(residual, sweep, std::move(roots));
  if (ErrCode > 0) return;
  // The overlap of the two sweeps finds a root twice.
  SortDroppingRepeats(roots, 1e-7L);
  // Beside the liquid's greatest density (near 277 K) the saturated
  // liquid, or a mixture of little quality, has the volume of one some
  // kelvin warmer, both within the sweep's first even cell.
  constexpr Extended kDensestLiquidBelowK = 300, kLiquidLikeVolume = 0.0011L;  // m^3/kg
  if (k == Given::v && y < kLiquidLikeVolume) {
    for (Extended T : SweepRoots(residual, kIceK, kDensestLiquidBelowK, 27, tolerance)) roots.push_back(T);
    ErrCode = 0;
    SortDroppingRepeats(roots, 1e-9L);
  }
  std::erase_if(roots, [&](Extended T) {
    const Extended miss = residual(T);
    const bool jump = ErrCode > 0 || !(std::fabs(miss) <= 1e-9L * scale);
    ErrCode = 0;
    return jump;
  });
  if (!searched) {
    if (roots.empty()) return RefuseNoState(std::string(GivenLetter(k)) + " and x");
    T = roots.front();
  }
  // The search's own root is the sweep's nearest to it (the search stops
  // short of the sweep's last digits); any other is a second state, however
  // near: within a kelvin of the critical point the mixture's h and u turn
  // back, and two of their temperatures lie a fraction of a kelvin apart.
  Extended own = T, nearest = 0.005L * T;
  for (Extended root : roots) {
    if (std::fabs(root - T) <= nearest) own = root, nearest = std::fabs(root - T);
  }
  // A search that stalled on no root (beside the liquid's greatest density,
  // where the volume turns) is none of the states: the sweep's roots are.
  if (own == T && !roots.empty()) {
    const Extended polished = Refined(residual, T), miss = residual(polished);
    const bool root = ErrCode <= 0 && std::fabs(miss) <= 1e-9L * scale;
    ErrCode = 0;
    own = root ? polished : *std::min_element(roots.begin(), roots.end(), [&](Extended a, Extended b) {
      return std::fabs(a - T) < std::fabs(b - T);
    });
  }
  std::vector<Extended> named = {own};
  for (Extended other : roots) {
    if (std::fabs(other - own) > 1e-7L * own) named.push_back(other);
  }
  std::sort(named.begin(), named.end());
  const std::string pair = std::string(GivenLetter(k)) + " and x";
  if (named.size() == 2) return RefuseTwoMixtureTemperatures("Steam", pair, named[0], named[1]);
  if (named.size() > 2) return RefuseMixtureTemperatures("Steam", pair, named);
  T = own;
  // Beside the triple point the mixture's s hardly changes along the
  // saturation line, and the sweep's root lies a millionth of the vapour
  // pressure away: every value is refined, not the volume alone.
  T = Refined(residual, T);
  sat = NBSSaturationAtT(T);
  if (ErrCode > 0) return;
  st.T = T;
  st.P = sat.P;
  SteamMixtureKeeping(sat, k, st);
}

}  // namespace steampairs
