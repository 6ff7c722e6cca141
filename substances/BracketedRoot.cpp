#include "substances/BracketedRoot.h"

#include <cmath>
#include <utility>

bool FindBracketedRoot(const RootResidual& F, Extended A, Extended B, Extended Start, Extended Tolerance,
                       Extended& X) {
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
    if (std::fabs(fx) <= Tolerance || std::fabs(B - A) <= 1e-15L * std::fabs(x)) {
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
