// The quality with h, u, s or v: the saturation temperature whose mixture has
// the value, from a sweep of the saturation line, which the jump at 32 F
// splits in two.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolverParts.h"

namespace waterpairs {

namespace {

// How far the secant's temperature may stop short of the sweep's root of the
// same state, F.
constexpr Extended kSecantSlackF = 0.01L;

// The zeros of a residual along the saturation line from the coldest ice to
// Top, swept on each side of the jump at 32 F.
std::vector<Extended> SaturationRoots(const Residual& residual, Extended Top, Extended Tolerance) {
  std::vector<Extended> roots = SweepRoots(residual, kColdestF, kIceTopF, 24, Tolerance);
  const std::vector<Extended> liquid = SweepRoots(residual, kMeltingF, Top, 48, Tolerance);
  roots.insert(roots.end(), liquid.begin(), liquid.end());
  // Just above 32 F and just below Top a mixture's value can recur within a
  // few degrees (a tenth of one above 32 F), a pair of zeros that the end
  // cell holds unseen: cells that shrink toward either end.
  const Extended cell = (Top - kMeltingF) / 48;
  const Residual aboveMelting = [&](Extended lnGap) { return residual(kMeltingF + std::exp(lnGap)); };
  std::vector<Extended> more = SweepRoots(aboveMelting, std::log(1e-4L), std::log(cell), 6, Tolerance);
  for (Extended& lnGap : more) lnGap = kMeltingF + std::exp(lnGap);
  const std::vector<Extended> top = SweepRootsBelow(residual, Top, cell, 1e-4L, 8, Tolerance);
  more.insert(more.end(), top.begin(), top.end());
  for (Extended root : more) {
    if (std::none_of(roots.begin(), roots.end(), [&](Extended T) { return std::fabs(T - root) <= kSameMixtureF; }))
      roots.push_back(root);
  }
  return roots;
}

}  // namespace

// The mixture of quality x at T whose property k is y.
void SolveXWith(GivenKind k, WaterStateRec& st) {
  if (QualityOutOfRange(st.x)) return;
  const Extended y = Field(st, k);
  const Extended x = st.x;
  auto residual = [&](Extended T) {
    const auto [f, g] = SaturatedValues(T, k);
    return y - Mix(f, g, x);
  };
  Extended T = 0;
  const bool converged = Converge(residual, 100, 101, false, T) && T >= kColdestF && T <= kWaterTcF;
  ErrCode = 0;
  // The mixture's h, u and s pass through a maximum or minimum along the
  // saturation line at many qualities, so one value may fit two temperatures;
  // the secant from 100 F finds one of them, the sweep all.
  std::vector<Extended> roots = SaturationRoots(residual, kWaterTcF, 1e-12L * (1 + std::fabs(y)));
  // The secant stops at a residual of 1e-7, which leaves a volume's
  // temperature a thousandth of a degree short: the sweep's root of the same
  // state is taken where there is one.
  const bool swept = converged && std::any_of(roots.begin(), roots.end(), [&](Extended root) {
    return std::fabs(root - T) <= kSecantSlackF;
  });
  if (converged && !swept) roots.insert(roots.begin(), T);
  if (roots.empty()) {
    RefuseNoState(KindOf(k), kPropQuality);
    return;
  }
  // Every distinct temperature is named: two of three may both be others
  // than the state the values came from.
  std::vector<Extended> distinct;
  for (Extended root : roots) {
    if (std::none_of(distinct.begin(), distinct.end(),
                     [&](Extended T) { return std::fabs(T - root) <= kSameMixtureF; }))
      distinct.push_back(root);
  }
  std::sort(distinct.begin(), distinct.end());
  const std::string pair = std::string(KindLetter(KindOf(k))) + " and x";
  if (distinct.size() == 2) {
    RefuseTwoStates("two-phase Water", pair, kPropTemperature, {KelvinOfF(distinct[0]), "two-phase"},
                    {KelvinOfF(distinct[1]), "two-phase"});
    return;
  }
  if (distinct.size() > 2) {
    for (Extended& T : distinct) T = KelvinOfF(T);
    RefuseMixtureTemperatures("Water", pair, distinct);
    return;
  }
  st.T = roots[0];
  st.P = WaterPsat(st.T);
  MixtureKeeping(Saturation(st.T, st.P), k, st);
}

}  // namespace waterpairs
