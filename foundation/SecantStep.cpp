#include "foundation/SecantStep.h"

#include <cmath>

#include "foundation/Numbers.h"
#include "foundation/UserAbort.h"


void SecantStep(int32_t Iteration, SecantRec& State) {
  SecantRec& s = State;
  CheckUserAbort();

  // A bracket left over from an earlier inversion means nothing now.
  bool reset = false;
  if (Iteration == 1) {
    reset = true;
    s.Bisected = false;
  }
  // A midpoint that made the residual worse on its side shows that the
  // function is not monotone inside the bracket, so the bracket is dropped.
  if (s.Bisected) {
    if (s.F > 0 && s.F > s.FPos) reset = true;
    if (s.F <= 0 && s.F < s.FNeg) reset = true;
  }
  if (reset) {
    s.FPos = 0;
    s.FNeg = 0;
  }

  // The bracket ends are the latest points on each side, not the best ones.
  if (s.F < 0) {
    s.FNeg = s.F;
    s.XNeg = s.X;
  } else {
    s.FPos = s.F;
    s.XPos = s.X;
  }

  Extended xNew = s.X;
  // Where xNew lies in the bracket: 0 at XPos, 1 at XNeg; -1 for no secant.
  Extended frac = -1;
  if (s.X != s.XPrev && s.F != s.FPrev) {
    xNew = s.X - s.F / ((s.F - s.FPrev) / (s.X - s.XPrev));
    bool bracketed = s.FPos > 0 && std::fabs(s.FNeg) > 0;
    frac = bracketed ? (s.XPos - xNew) / (s.XPos - s.XNeg) : 0.5L;
    s.Bisected = false;
  }

  // Written so that a position that is no number (an infinite secant, a
  // bracket of zero width) also falls back to the midpoint.
  if (!(frac >= 0 && frac <= 1)) {
    s.Bisected = true;
    xNew = (s.FPos != 0 && s.FNeg != 0) ? (s.XPos + s.XNeg) / 2 : s.X;
    if (!(std::fabs(xNew) < InfinityValue)) xNew = s.X;
    // The better end becomes the previous point. A side whose residual is 0
    // is unknown, so with only the negative side known the step stays at XNeg
    // instead of taking an XPos that this inversion never set.
    if (s.FPos != 0 && s.FPos < std::fabs(s.FNeg)) {
      s.X = s.XPos;
      s.F = s.FPos;
    } else if (s.FNeg != 0) {
      s.X = s.XNeg;
      s.F = s.FNeg;
    }
  }

  s.XPrev = s.X;
  s.FPrev = s.F;
  s.X = xNew;
}
