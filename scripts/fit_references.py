#!/usr/bin/env python3
"""Reference fits for the generated user-equation curve fit tests with
coefficient limits that become active: scipy.optimize.least_squares (trf,
tight tolerances) within the limits from every guess of the row, which must
all agree. The data carry noise drawn from a fixed seed and rounded to three
decimals. Prints the rows of kBoundedFits (tests/tables/CurveFitTest.cpp).
Needs python3-scipy."""
import numpy as np
from scipy.optimize import least_squares

rng = np.random.default_rng(107)
INF = 1e30


def rows():
    out = []
    X = np.array([0.5, 1, 2, 3, 4, 6, 8, 10, 15, 20.0])
    Y = np.round(5.3 * X / (1.6 + X) + rng.normal(0, 0.03, X.size), 3)
    out.append(("SaturationHeldAboveItsFreeOptimum", "Y=a0*X/(a1+X)", lambda a, x: a[0] * x / (a[1] + x),
                X, Y, [(-INF, INF), (3, 10)], [(5, 3), (5, 10), (5, 5), (1, 6)]))
    X = np.arange(0, 10.0)
    Y = np.round(2 * np.exp(0.3 * X) * (1 + rng.normal(0, 0.02, X.size)), 3)
    out.append(("GrowthHeldBelowItsFreeOptimum", "Y=a0*exp(a1*X)", lambda a, x: a[0] * np.exp(a[1] * x),
                X, Y, [(-INF, INF), (-INF, 0.25)], [(1, 0.25), (1, 0), (5, -1), (2, 0.1)]))
    X = np.linspace(0, 5, 11)
    Y = np.round(1 + 2 * X - 0.08 * X ** 2 + rng.normal(0, 0.05, X.size), 3)
    out.append(("CurvatureHeldAtZero", "Y=a0+a1*X+a2*X^2", lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (-INF, INF), (0, INF)], [(0, 0, 0), (1, 1, 1), (5, -2, 0.5)]))
    X = np.array([0.25, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 8.0])
    Y = np.round(4.6 * (1 - np.exp(-0.7 * X)) + 0.2 + rng.normal(0, 0.03, X.size), 3)
    out.append(("TwoLimitsHoldTwoCoefficients", "Y=a0*(1-exp(-a1*X))+a2",
                lambda a, x: a[0] * (1 - np.exp(-a[1] * x)) + a[2],
                X, Y, [(0, 4), (0.01, 5), (0.9, 3)], [(4, 1, 0.9), (1, 0.5, 3), (2, 2, 1), (0, 0.01, 0.9)]))
    X = np.linspace(0, 6, 13)
    Y = np.round(3 * np.exp(-0.5 * X) + 1 + rng.normal(0, 0.02, X.size), 3)
    out.append(("DecayOnItsLowerLimit", "Y=a0*exp(-a1*X)+a2", lambda a, x: a[0] * np.exp(-a[1] * x) + a[2],
                X, Y, [(-INF, INF), (0.8, 5), (-INF, INF)], [(1, 0.8, 0), (3, 2, 1), (5, 5, 2)]))
    X = np.arange(0, 10.0)
    Y = np.round(2 * np.exp(0.3 * X) * (1 + rng.normal(0, 0.02, X.size)), 3)
    out.append(("LimitsThatStayClear", "Y=a0*exp(a1*X)", lambda a, x: a[0] * np.exp(a[1] * x),
                X, Y, [(0.5, 10), (-1, 1)], [(0.5, -1), (10, 1), (1, 0)]))
    # Guesses outside their limits, as the guesses dialog takes them: below
    # a lower limit the free optimum clears, below one that binds, above an
    # upper one, and outside limits that are equal, which fix the
    # coefficient.
    X = np.linspace(0, 5, 11)
    Y = np.round(0.5 + 0.8 * X + 2.1 * X ** 2 + rng.normal(0, 0.05, X.size), 3)
    out.append(("GuessBelowALimitTheOptimumClears", "Y=a0+a1*X+a2*X^2", lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (-INF, INF), (1.6, INF)], [(0, 0, 1), (5, 5, 1), (1, 1, 0), (0, 5, -3)]))
    Y = np.round(0.5 + 0.8 * X + 1.2 * X ** 2 + rng.normal(0, 0.05, X.size), 3)
    out.append(("GuessBelowALimitThatBinds", "Y=a0+a1*X+a2*X^2", lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (-INF, INF), (1.6, INF)], [(0, 0, 1), (1, 1, 1), (1, 1, 0), (0, 5, -3)]))
    Y = np.round(3 - X + 0.5 * X ** 2 + rng.normal(0, 0.05, X.size), 3)
    out.append(("GuessBelowALimitFarAboveTheData", "Y=a0+a1*X+a2*X^2",
                lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (-INF, INF), (1.6, INF)], [(0, 0, 0), (0, 1, -1), (0, 0, 1), (1, 1, 1)]))
    out.append(("GuessAboveAnUpperLimit", "Y=a0+a1*X+a2*X^2", lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (-INF, 0.5), (-INF, INF)], [(0, 3, 1), (1, 9, 0)]))
    out.append(("GuessOutsideEqualLimits", "Y=a0+a1*X+a2*X^2", lambda a, x: a[0] + a[1] * x + a[2] * x ** 2,
                X, Y, [(-INF, INF), (1.5, 1.5), (-INF, INF)], [(0, 3, 1), (1, 0, 1), (1, 1.5, 1)]))
    return out


fmt = lambda v: "1E30" if v >= INF else "-1E30" if v <= -INF else ("%.12g" % v)
for name, text, model, X, Y, limits, guesses in rows():
    lo = [-np.inf if l <= -INF else l for l, _ in limits]
    hi = [np.inf if h >= INF else h for _, h in limits]
    # Equal limits fix their coefficient, which least_squares cannot take
    # as bounds; guesses outside the limits start on them.
    fixed = {k: l for k, (l, h) in enumerate(limits) if l == h}
    free = [k for k in range(len(limits)) if k not in fixed]

    def full(b):
        a = np.zeros(len(limits))
        for k, v in fixed.items():
            a[k] = v
        a[free] = b
        return a
    found = []
    for g in guesses:
        g0 = np.clip(np.array(g, float)[free], [lo[k] for k in free], [hi[k] for k in free])
        r = least_squares(lambda b: model(full(b), X) - Y, g0, bounds=([lo[k] for k in free], [hi[k] for k in free]),
                          method="trf", xtol=1e-14, ftol=1e-14, gtol=1e-14, max_nfev=100000, x_scale="jac")
        found.append((2 * r.cost, full(r.x)))
    best = min(found, key=lambda t: t[0])
    spread = max(np.max(np.abs(x - best[1]) / np.maximum(1, np.abs(best[1]))) for _, x in found)
    assert spread < 1e-7, (name, spread, found)
    print('    {"%s", "%s",\n     {%s},\n     {%s},\n     {%s},\n     {%s},\n     {%s}, %s},' % (
        name, text, ", ".join(fmt(v) for v in X), ", ".join(fmt(v) for v in Y),
        ", ".join("{%s, %s}" % (fmt(l), fmt(h)) for l, h in limits),
        ", ".join("{%s}" % ", ".join(fmt(v) for v in g) for g in guesses),
        ", ".join("%.10g" % v for v in best[1]), "%.10g" % best[0]))
