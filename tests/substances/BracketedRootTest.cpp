// The bracketed searches and sweeps that the state solvers share.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "substances/BracketedRoot.h"

namespace {

// Each residual's zeros between its ends, with a grid too coarse to see them
// change sign: two zeros closer than a grid step, a zero the residual only
// touches, zeros beyond a stretch where it is no number.
TEST(BracketedRoot, SweepFindsEveryZeroBetweenItsPoints) {
  struct Case {
    const char* what;
    RootResidual f;
    Extended a, b;
    int n;
    std::vector<Extended> zeros;
    Extended tolerance = 1e-15L;
  };
  const Case cases[] = {
      {"two zeros within a step", [](Extended x) { return (x - 0.3L) * (x - 0.3L) - 1e-8L; }, -1, 1, 8,
       {0.2999L, 0.3001L}},
      // The residual at its extremum is within the tolerance: not a zero.
      {"two zeros within a step, shallower than the tolerance",
       [](Extended x) { return (x - 0.3L) * (x - 0.3L) - 1e-8L; }, -1, 1, 8, {0.2999L, 0.3001L}, 1e-7L},
      {"a zero it only touches", [](Extended x) { return (x - 0.3L) * (x - 0.3L); }, -1, 1, 8, {0.3L}},
      {"no number below zero", [](Extended x) { return x < 0 ? NAN : x - 0.5L; }, -1, 1, 3, {0.5L}},
      {"a zero per step", [](Extended x) { return std::sin(10 * x); }, 0.05L, 3, 64,
       {M_PI / 10, 2 * M_PI / 10, 3 * M_PI / 10, 4 * M_PI / 10, 5 * M_PI / 10, 6 * M_PI / 10, 7 * M_PI / 10,
        8 * M_PI / 10, 9 * M_PI / 10}},
      {"none", [](Extended x) { return x * x + 1; }, -1, 1, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrCode = 0;
    const std::vector<Extended> found = SweepRoots(c.f, c.a, c.b, c.n, c.tolerance);
    ASSERT_EQ(found.size(), c.zeros.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.zeros[i], 1e-6L);
    EXPECT_EQ(ErrCode, 0);
  }
}

// A residual that raises an error is a residual without a value: the sweep
// clears the error and goes on, a bracketed search stops.
TEST(BracketedRoot, AnErrorStopsTheSearchButNotTheSweep) {
  const RootResidual failing = [](Extended x) {
    if (x > 0.75L) ErrCode = 210;
    return x - 0.5L;
  };
  ErrCode = 0;
  EXPECT_EQ(SweepRoots(failing, 0, 1, 4, 1e-15L), std::vector<Extended>{0.5L});
  EXPECT_EQ(ErrCode, 0);
  Extended x = -1;
  EXPECT_FALSE(FindBracketedRoot(failing, 0, 1, 0.5L, 1e-15L, x));
  EXPECT_EQ(x, -1);
  ErrCode = 0;
  EXPECT_FALSE(FindBracketedRoot([](Extended x) { return x * x + 1; }, -1, 1, 0, 1e-15L, x));
}

// Zeros found by overlapping sweeps, in no order: each is compared with the
// one kept before it, so a chain of zeros each a little above the last is
// not dropped as a whole.
TEST(BracketedRoot, RepeatsAreDroppedAgainstTheZeroKept) {
  const struct {
    const char* what;
    std::vector<Extended> roots, kept;
  } cases[] = {
      {"unsorted, one found twice", {3, 1, 2, 1}, {1, 2, 3}},
      {"within the tolerance above and below", {2 * (1 + 4e-13L), 2, 2 * (1 - 4e-13L), 5}, {2 * (1 - 4e-13L), 5}},
      {"a chain: the third is beyond the first kept", {1, 1 + 6e-13L, 1 + 12e-13L}, {1, 1 + 12e-13L}},
      {"apart by more than the tolerance", {1, 1 + 2e-12L}, {1, 1 + 2e-12L}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Extended> roots = c.roots;
    SortDroppingRepeats(roots, 1e-12L);
    EXPECT_EQ(roots, c.kept) << c.what;
  }
}

// Zeros crowded against a critical point at 1, a millionth below it, which
// even cells cannot tell apart, and one at the seam of the two sweeps, which
// both find: merged it is kept once and the zeros sorted; unmerged the zeros
// come in the order swept, the log cells outward from the top.
TEST(BracketedRoot, SweepTowardTopFindsZerosCrowdedAtTheTop) {
  const RootResidual f = [](Extended T) { return (T - 0.5L) * (T - 0.94L) * (1 - T - 1e-6L) * (1 - T - 3e-6L); };
  TopSweepRec how;
  how.Low = 0;
  how.EvenTop = 0.95L;
  how.EvenCells = 24;
  how.Top = 1;
  how.FarGap = 0.1L;
  how.NearGap = 1e-9L;
  how.LogCells = 44;
  how.SameAbsolute = 1e-9L;
  struct Case {
    const char* what;
    bool merge, outward;
    std::vector<Extended> zeros;
  };
  const Case cases[] = {
      {"merged", true, false, {0.5L, 0.94L, 1 - 3e-6L, 1 - 1e-6L}},
      {"in the order swept", false, true, {0.5L, 0.94L, 1 - 1e-6L, 1 - 3e-6L, 0.94L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    how.Merge = c.merge;
    how.Outward = c.outward;
    ErrCode = 0;
    const std::vector<Extended> found = SweepTowardTop(f, how);
    ASSERT_EQ(found.size(), c.zeros.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.zeros[i], 1e-13L);
  }
  // Where the residual is no number close to the top, the cells there are
  // swept up to where it stops: a zero just short of that edge is found.
  const RootResidual undefinedAtTop = [](Extended T) { return T > 1 - 1e-7L ? NAN : (1 - T) - 2e-7L; };
  how.Merge = true;
  how.Outward = true;
  how.LogWhereDefined = true;
  const std::vector<Extended> edge = SweepTowardTop(undefinedAtTop, how);
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_NEAR(edge[0], 1 - 2e-7L, 1e-15L);
}

// The secant search's rules, each of which some solver's numbers rest on:
// x³ − 8 from 0 and 0.1, whose first secant step overshoots to about 800
// and is halved back nine times to about 1.66 before the search goes on to
// 2. A message raised at the overshoot ends the search there, after the
// halvings, or not at all; a residual that is no number beyond 3 is halved
// back from, or ends the search; a guard refuses the trials beyond 3.
TEST(BracketedRoot, SecantSearchKeepsEachSolversRules) {
  constexpr Extended kUntouched = -1;
  struct Case {
    const char* what;
    SecantStops stops;
    SecantHalving halving;
    int32_t raised;      // the message raised where x first passes 100
    bool undefinedAbove3, guarded, endAtNoNumber;
    Extended x1;
    int32_t steps;       // -1: not checked
    bool met;
    Extended x, within;
  };
  constexpr auto kAtOnce = SecantStops::AtAnyMessage, kAfterStep = SecantStops::AtAnyMessageAfterStep,
                 kWarningsPass = SecantStops::AtErrorAfterStep;
  constexpr auto kWorse = SecantHalving::WhileWorse, kNoWorse = SecantHalving::UnlessNoWorse;
  const Case cases[] = {
      {"no message: the root", kAtOnce, kWorse, 0, false, false, false, 0.1L, -1, true, 2, 1e-7L},
      {"a warning ends it at once", kAtOnce, kWorse, -1, false, false, false, 0.1L, 1, false, 800, 1},
      {"a warning ends it after the halvings", kAfterStep, kWorse, -1, false, false, false, 0.1L, 1, false,
       0.1L + 799.9L / 512, 1e-3L},
      {"a warning passes", kWarningsPass, kWorse, -1, false, false, false, 0.1L, -1, true, 2, 1e-7L},
      {"an error ends even the search warnings pass", kWarningsPass, kWorse, 210, false, false, false, 0.1L, 1,
       false, 0.1L + 799.9L / 512, 1e-3L},
      {"no number is halved back from", kAfterStep, kNoWorse, 0, true, false, true, 0.1L, -1, true, 2, 1e-7L},
      {"no number ends the search", kAfterStep, kWorse, 0, true, false, true, 0.1L, 1, false, kUntouched, 0},
      {"a refused trial is halved back", kAfterStep, kWorse, 0, true, true, true, 0.1L, -1, true, 2, 1e-7L},
      {"a second start at the root still steps", kAfterStep, kWorse, 0, false, false, false, 2, 1, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool raised = false;
    const RootResidual f = [&](Extended x) {
      if (c.raised != 0 && x > 100 && !raised) ErrCode = c.raised, raised = true;
      return c.undefinedAbove3 && x > 3 ? NAN : x * x * x - 8;
    };
    SecantSearchRec how;
    how.X0 = 0;
    how.X1 = c.x1;
    how.stops = c.stops;
    how.halving = c.halving;
    how.endAtNoNumber = c.endAtNoNumber;
    if (c.guarded) how.guard = [](Extended& x, Extended, int32_t) { return x <= 3; };
    ErrCode = 0;
    Extended x = kUntouched;
    const SecantResultRec result = SecantSearch(f, how, x);
    if (c.steps >= 0) EXPECT_EQ(result.Steps, c.steps);
    EXPECT_EQ(result.Met, c.met);
    EXPECT_NEAR(x, c.x, c.within);
    EXPECT_EQ(ErrCode, c.raised);
  }
  // A second start that already meets the tolerance is the answer without
  // a step where the solver asks for it.
  SecantSearchRec how;
  how.X0 = 1;
  how.X1 = 2;
  how.startMayMeet = true;
  ErrCode = 0;
  Extended x = kUntouched;
  const SecantResultRec result = SecantSearch([](Extended x) { return x * x * x - 8; }, how, x);
  EXPECT_EQ(result.Steps, 0);
  EXPECT_TRUE(result.Met);
  EXPECT_EQ(x, 2);
}

// Polishing carries a root close at hand to the last digits, and keeps the
// better start where a step would leave the range or not shrink the
// residual.
TEST(BracketedRoot, PolishingStopsWhereAStepNoLongerHelps) {
  const Extended root2 = std::sqrt(2.0L);
  struct Case {
    const char* what;
    RootResidual f;
    Extended a, b, high;
    Extended x, within;
  };
  const Case cases[] = {
      {"to the last digits", [](Extended x) { return x * x - 2; }, 1.4142L, 1.41421L, 2, root2, 4e-19L},
      {"a step out of range", [](Extended x) { return x * x - 2; }, 1.1L, 1.0L, 1.2L, 1.1L, 0},
      {"a step that does not shrink", [](Extended x) { return x < 0.97L ? x - 1 : 1; }, 0.9L, 0.95L, 10, 0.95L, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrCode = 0;
    EXPECT_NEAR(PolishBySecant(c.f, c.a, c.b, 0, c.high, 10), c.x, c.within);
  }
}

}  // namespace
