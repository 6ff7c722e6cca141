#!/usr/bin/env python3
"""Reference optima for the generated Min/Max tests.

Each objective is an offset plus a weighted sum of squared residuals
r = a + p*P + b.x + c*x_m^2 over bounded variables (P a table column). Its
bounded minimum is found with scipy.optimize.minimize (L-BFGS-B, tight
tolerances) from every corner, every face centre and the centre of the box;
the starts must all agree (one minimum in the box). Prints the rows of
kGeneratedOptima (tests/solver/MinMaxTest.cpp), then, after a line
"// Min/Max Table", those of kTableOptima
(tests/tables/ParametricCommandsTest.cpp). Needs python3-scipy.
"""
import itertools
import numpy as np
from scipy.optimize import minimize

rng = np.random.default_rng(20240107)


def objective(case):
    off, res = case["offset"], case["residuals"]

    def f(x):
        s = off
        for w, a, b, c, m in res:
            r = a + np.dot(b, x) + c * x[m] ** 2
            s += w * r * r
        return s

    def g(x):
        gr = np.zeros(len(x))
        for w, a, b, c, m in res:
            r = a + np.dot(b, x) + c * x[m] ** 2
            d = np.array(b, dtype=float)
            d[m] += 2 * c * x[m]
            gr += 2 * w * r * d
        return gr
    return f, g


def starts(lo, hi):
    n = len(lo)
    mid = [(l + h) / 2 for l, h in zip(lo, hi)]
    pts = [list(p) for p in itertools.product(*zip(lo, hi))]
    for i in range(n):
        for v in (lo[i], hi[i]):
            p = list(mid)
            p[i] = v
            pts.append(p)
    pts.append(mid)
    return pts


def solve(case):
    f, g = objective(case)
    lo, hi = case["lower"], case["upper"]
    found = []
    for s in starts(lo, hi):
        r = minimize(f, np.array(s, float), jac=g, method="L-BFGS-B", bounds=list(zip(lo, hi)),
                     options=dict(ftol=1e-16, gtol=1e-13, maxiter=20000, maxcor=30))
        found.append((r.fun, r.x))
    best = min(found, key=lambda t: t[0])
    spread = max(np.max(np.abs(x - best[1])) for _, x in found)
    return best, spread


def quadratic(n, centre, weights, coupling):
    """sum w_i (x_i - c_i)^2 + sum k_i (x_i - c_i - x_{i+1} + c_{i+1})^2."""
    res = []
    for i in range(n):
        b = [0.0] * n
        b[i] = 1.0
        res.append((weights[i], -centre[i], b, 0.0, 0))
    for i, k in enumerate(coupling):
        b = [0.0] * n
        b[i], b[i + 1] = 1.0, -1.0
        res.append((k, r(-(centre[i] - centre[i + 1]), 4), b, 0.0, 0))
    return res


def rosenbrock(n, a, b):
    """sum (a - x_i)^2 + b (x_{i+1} - x_i^2)^2 over the chain."""
    res = []
    for i in range(n - 1):
        e = [0.0] * n
        e[i] = -1.0
        res.append((1.0, a, e, 0.0, 0))
        e = [0.0] * n
        e[i + 1] = 1.0
        res.append((b, 0.0, e, -1.0, i))
    return res


def r(v, d=3):
    return float(round(v, d))


cases = []
# The rows of the report: a line from corners where the gradient is zero
# along one variable, and a corner-face optimum.
cases.append(dict(name="ValleyFromTheCorner", offset=0.0,
                  residuals=[(1.0, -0.3, [1.0, 0.0], 0.0, 0), (1.0, 0.0, [-1.0, 1.0], 0.0, 0)],
                  lower=[0, 0], upper=[2, 3]))
cases.append(dict(name="SteepValleyFromTheCorner", offset=0.0,
                  residuals=[(1.0, -1.0, [1.0, 0.0], 0.0, 0), (100.0, 0.0, [-1.0, 1.0], 0.0, 0)],
                  lower=[0, 0], upper=[2, 3]))
cases.append(dict(name="ValleyInThreeVariables", offset=0.0,
                  residuals=[(1.0, -0.3, [1.0, 0, 0], 0.0, 0), (1.0, 0.0, [-1.0, 1.0, 0], 0.0, 0),
                             (1.0, 0.0, [0, -1.0, 1.0], 0.0, 0)],
                  lower=[0, 0, 0], upper=[2, 3, 2]))
cases.append(dict(name="ValleyInFourVariables", offset=0.0,
                  residuals=[(1.0, -0.3, [1.0, 0, 0, 0], 0.0, 0), (1.0, 0.0, [-1.0, 1.0, 0, 0], 0.0, 0),
                             (1.0, 0.0, [0, -1.0, 1.0, 0], 0.0, 0), (1.0, 0.0, [0, 0, -1.0, 1.0], 0.0, 0)],
                  lower=[0, 0, 0, 0], upper=[2, 3, 2, 3], slow=True))
cases.append(dict(name="CornerFace", offset=0.0,
                  residuals=[(1.0, -10.0, [1.0, 0.0], 0.0, 0), (1.0, -1.0, [0.0, 1.0], 0.0, 0)],
                  lower=[0, 0], upper=[10, 10]))

# Coupled quadratics: the free centre inside the box, beyond a face, beyond
# a corner, a hair beyond a bound, on a bound; with and without offsets.
offsets = [0.0, 7.5, -40.0, 1000.0]
places = ["Inside", "BeyondAFace", "BeyondACorner", "AHairBeyond", "OnABound", "OnACorner"]
count = 0
for n, places_n in ((2, places), (3, ["BeyondAFace", "AHairBeyond", "BeyondACorner"]), (4, ["BeyondAFace"])):
    for place in places_n:
        lo = [r(v, 1) for v in rng.choice([-5.0, -1.0, 0.0, 0.5, 2.0], n)]
        width = [float(v) for v in rng.choice([1.0, 2.0, 4.0, 10.0], n)]
        hi = [l + w for l, w in zip(lo, width)]
        c = [r(l + w * rng.uniform(0.2, 0.8)) for l, w in zip(lo, width)]
        i = int(rng.integers(n))
        j = (i + 1) % n
        if place == "BeyondAFace":
            c[i] = r(hi[i] + width[i] * rng.uniform(0.2, 1.0))
        elif place == "BeyondACorner":
            c[i] = r(lo[i] - width[i] * rng.uniform(0.2, 1.0))
            c[j] = r(hi[j] + width[j] * rng.uniform(0.2, 1.0))
        elif place == "AHairBeyond":
            c[i] = r(lo[i] - 0.01 * width[i], 4)
        elif place == "OnABound":
            c[i] = hi[i]
        elif place == "OnACorner":
            c[i], c[j] = lo[i], hi[j]
        weights = [r(v, 2) for v in rng.uniform(0.5, 20.0, n)]
        coupling = [r(v, 2) for v in rng.uniform(0.0, 30.0, n - 1)]
        cases.append(dict(name=f"Coupled{n}{place}", offset=offsets[count % 4],
                          residuals=quadratic(n, c, weights, coupling), lower=lo, upper=hi))
        count += 1

# Rosenbrock-like valleys: the box holds the free minimum, or cuts the
# valley short of it.
for name, n, a, b, lo, hi, off in (("ValleyInsideTheBox", 2, 1.0, 100.0, [-2, -1], [2, 3], 0.0),
                                  ("ValleyCutByTheBox", 2, 1.5, 10.0, [0, 0], [2, 1], 3.0),
                                  ("ValleyCutAtItsFloor", 2, 0.5, 100.0, [0, 0.5], [2, 2], -2.5),
                                  ("ChainedValley", 3, 1.0, 10.0, [-1, -1, -1], [2, 1.5, 2], 0.0)):
    # The direct search converges slowly along steep curved valleys, and
    # along long chains (the four-variable row above).
    cases.append(dict(name=name, offset=off, residuals=rosenbrock(n, a, b), lower=lo, upper=hi,
                      slow=b >= 100 or n > 2))

fmt = lambda v: repr(float(v)).rstrip("0").rstrip(".") if "e" not in repr(float(v)) else repr(float(v))
for k, case in enumerate(cases):
    (fmin, xmin), spread = solve(case)
    assert spread < 1e-5, (case["name"], spread)
    n = len(case["lower"])
    maximize = k % 3 == 1
    res = ", ".join("{%s, %s, {%s}, %s, %d}" % (fmt(w), fmt(a), ", ".join(fmt(v) for v in b), fmt(c), m)
                    for w, a, b, c, m in case["residuals"])
    print('    {{"%s", %s, %s,\n      {%s},\n      {%s}, {%s}},\n     {%s}, %s%s},' % (
        case["name"], "true" if maximize else "false", fmt(case["offset"]), res,
        ", ".join(fmt(v) for v in case["lower"]), ", ".join(fmt(v) for v in case["upper"]),
        ", ".join("%.9g" % v for v in xmin), "%.12g" % fmin, ", true" if case.get("slow") else ""))


def table_rows():
    """Min/Max Table: each run's P moves the free optimum across the box."""
    tables = [
        dict(name="CentreAcrossTheBox", offset=0.0, lower=[0, 0], upper=[3, 2],
             residuals=[(4.0, 0.0, [1.0, 0.0], 0.0, 0, -1.0), (1.0, -2.0, [0.0, 1.0], 0.0, 0, 0.5),
                        (6.0, 0.0, [1.0, -1.0], 0.0, 0, -0.3)],
             runs=[-1.0, 0.5, 1.5, 2.5, 4.0]),
        dict(name="ValleyAlongTheRuns", offset=1.0, lower=[0, 0], upper=[1.5, 3],
             residuals=[(1.0, 0.0, [-1.0, 0.0], 0.0, 0, 1.0), (10.0, 0.0, [0.0, 1.0], -1.0, 0, 0.0)],
             runs=[0.5, 1.0, 1.4, 1.6, 2.0], slow=True),
    ]
    for t in tables:
        opts = []
        for p in t["runs"]:
            case = dict(offset=t["offset"], lower=t["lower"], upper=t["upper"],
                        residuals=[(w, a + q * p, b, c, m) for w, a, b, c, m, q in t["residuals"]])
            (fmin, xmin), spread = solve(case)
            assert spread < 1e-5, (t["name"], p, spread)
            opts.append((xmin, fmin))
        res = ", ".join("{%s, %s, {%s}, %s, %d, %s}" % (fmt(w), fmt(a), ", ".join(fmt(v) for v in b), fmt(c), m, fmt(q))
                        for w, a, b, c, m, q in t["residuals"])
        print('    {{"%s", false, %s,\n      {%s},\n      {%s}, {%s}},\n     {%s},\n     {%s}%s},' % (
            t["name"], fmt(t["offset"]), res, ", ".join(fmt(v) for v in t["lower"]),
            ", ".join(fmt(v) for v in t["upper"]), ", ".join(fmt(p) for p in t["runs"]),
            ", ".join("{{%s}, %s}" % (", ".join("%.9g" % v for v in x), "%.12g" % f) for x, f in opts),
            ",\n     true" if t.get("slow") else ""))


print("// Min/Max Table")
table_rows()
