#include "substances/BracketedRoot.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

std::vector<Extended> SweepRoots(const RootResidual& F, Extended A, Extended B, int N, Extended Tolerance) {
  const RootResidual quiet = [&F](Extended x) {
    const Extended f = F(x);
    if (ErrCode <= 0) return f;
    ErrCode = 0;
    return static_cast<Extended>(NAN);
  };
  std::vector<Extended> roots;
  auto narrow = [&](Extended a, Extended b) {
    Extended root = 0;
    if (FindBracketedRoot(quiet, a, b, a, Tolerance, root)) roots.push_back(root);
  };
  Extended x0 = NAN, f0 = NAN, x1 = A, f1 = quiet(A);
  for (int i = 1; i <= N; ++i) {
    const Extended x2 = i == N ? B : A + (B - A) * i / N;
    const Extended f2 = quiet(x2);
    if (std::isfinite(f1) && std::isfinite(f2) && (f1 > 0) != (f2 > 0)) {
      narrow(x1, x2);
    } else if (std::isfinite(f0) && std::isfinite(f1) && std::isfinite(f2) && (f0 > 0) == (f1 > 0) &&
               std::fabs(f1) < std::fabs(f0) && std::fabs(f1) < std::fabs(f2)) {
      // A residual that comes close to zero between points may touch or cross
      // it twice there: its extremum, found by golden section, tells.
      const Extended sign = f1 > 0 ? 1 : -1;
      constexpr Extended kGolden = 0.6180339887498948482L;
      Extended a = x0, b = x2;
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
      const Extended m = fc < fd ? c : d;
      const Extended least = std::min(fc, fd);
      if (std::isfinite(least) && least <= 0) {
        narrow(x0, m);
        narrow(m, x2);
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
