// The bracketed searches that the water and steam inversions fall back on.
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
  };
  const Case cases[] = {
      {"two zeros within a step", [](Extended x) { return (x - 0.3L) * (x - 0.3L) - 1e-8L; }, -1, 1, 8,
       {0.2999L, 0.3001L}},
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
    const std::vector<Extended> found = SweepRoots(c.f, c.a, c.b, c.n, 1e-15L);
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

}  // namespace
