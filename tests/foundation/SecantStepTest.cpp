#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/SecantStep.h"
#include "platform/script/ScriptPlatform.h"

namespace {

using Residual = std::function<Extended(Extended)>;

class SecantStepTest : public CoreTest {
 protected:

  // Starts an inversion from the points X0 and X1 as the property routines do.
  static SecantRec Start(const Residual& f, Extended x0, Extended x1) {
    SecantRec s;
    s.XPrev = x0;
    s.FPrev = f(x0);
    s.X = x1;
    s.F = f(x1);
    return s;
  }

};

TEST_F(SecantStepTest, LinearFunctionReachesTheRootInOneStep) {
  Residual f = [](Extended x) { return x - 2; };
  SecantRec s = Start(f, 1, 1 * 1.01L);
  SecantStep(1, s);
  EXPECT_EQ(s.X, 2.0L);
  EXPECT_EQ(s.XPrev, 1.01L);
  EXPECT_FALSE(s.Bisected);
}

TEST_F(SecantStepTest, FirstIterationDropsAnOldBracket) {
  // Left over from an earlier inversion: a bracket far from this root and a
  // midpoint step.
  SecantRec s = Start([](Extended x) { return x - 2; }, 1, 1.01L);
  s.XPos = 100;
  s.FPos = 5;
  s.XNeg = 50;
  s.FNeg = -5;
  s.Bisected = true;
  SecantStep(1, s);
  EXPECT_EQ(s.X, 2.0L);
  EXPECT_FALSE(s.Bisected);
}

TEST_F(SecantStepTest, NeverLeavesTheBracket) {
  struct Case {
    const char* name;
    Residual f;
    Extended lo, hi;  // residuals of opposite sign
    Extended tolerance;
  };
  const Case cases[] = {
      {"steep", [](Extended x) { return std::exp(10 * x) - std::exp(20.0L); }, 0, 3, 1E-6L},
      {"flat far from the root", [](Extended x) { return std::tanh(x - 2); }, -5, 10, 1E-12L},
      {"flat at the root", [](Extended x) { return (x - 2) * (x - 2) * (x - 2); }, 0, 5, 1E-15L},
      {"sign jump", [](Extended x) { return x < 2 ? -1.0L : 1.0L; }, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SecantRec s = Start(c.f, c.lo, c.hi);
    int32_t iteration = 0;
    while (iteration < 200 && !(std::fabs(s.F) < c.tolerance)) {
      ++iteration;
      SecantStep(iteration, s);
      ASSERT_GE(s.X, c.lo) << "step " << iteration;
      ASSERT_LE(s.X, c.hi) << "step " << iteration;
      if (s.FPos > 0 && s.FNeg < 0) {
        ASSERT_GE(s.X, std::min(s.XPos, s.XNeg)) << "step " << iteration;
        ASSERT_LE(s.X, std::max(s.XPos, s.XNeg)) << "step " << iteration;
      }
      s.F = c.f(s.X);
    }
    EXPECT_NEAR(static_cast<double>(s.X), 2.0, 1E-4);
    EXPECT_EQ(ErrCode, 0);
  }
}

TEST_F(SecantStepTest, StepOutsideTheBracketTakesTheMidpoint) {
  SecantRec s;
  s.XNeg = 0;
  s.FNeg = -1;
  s.XPrev = 0.5L;
  s.FPrev = 0.6L;
  s.X = 1;
  s.F = 0.5L;  // the secant through (0.5, 0.6) and (1, 0.5) meets 0 at 3.5
  SecantStep(2, s);
  EXPECT_EQ(s.X, 0.5L);
  EXPECT_TRUE(s.Bisected);
  // The end with the smaller residual becomes the previous point.
  EXPECT_EQ(s.XPrev, 1);
  EXPECT_EQ(s.FPrev, 0.5L);
}

TEST_F(SecantStepTest, WithoutSecantOrBracketTheStepStaysWhereItIs) {
  struct Case {
    const char* name;
    Extended xPrev, fPrev, x, f;
  };
  const Case cases[] = {
      {"same point, positive", 3, 2, 3, 2},
      {"same point, negative", 3, -2, 3, -2},
      {"same residual, positive", 1, 2, 3, 2},
      {"same residual, negative", 1, -2, 3, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SecantRec s;
    s.XPos = 40;  // stale ends of an earlier inversion
    s.XNeg = 50;
    s.XPrev = c.xPrev;
    s.FPrev = c.fPrev;
    s.X = c.x;
    s.F = c.f;
    SecantStep(1, s);
    EXPECT_EQ(s.X, c.x);
    EXPECT_EQ(s.XPrev, c.x);
    EXPECT_EQ(s.FPrev, c.f);
    EXPECT_TRUE(s.Bisected);
  }
}

TEST_F(SecantStepTest, EscDuringAnInversionCancels) {
  platform.QueueKeyMessage(true, true);
  SecantRec s = Start([](Extended x) { return x - 2; }, 1, 1.01L);
  SecantStep(1, s);
  EXPECT_EQ(ErrCode, 58);
}

}  // namespace
