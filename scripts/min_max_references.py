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


# --- Kinked objectives -----------------------------------------------------
# Sums of weighted absolute values of linear forms whose lines run in random
# directions (with and without a bowl added), and maxima of planes. The pure
# ones are linear programmes (scipy.optimize.linprog, exact); with a bowl the
# epigraph form is solved by SLSQP. Each reference must be unique: two
# slightly tilted programmes must give the same point. Prints the rows of
# kKinkedOptima (tests/solver/MinMaxConstraintsTest.cpp).
from scipy.optimize import linprog

krng = np.random.default_rng(20240611)
NAMES = ["x", "y", "z", "u"]


def num(v):
    return fmt(v) if v >= 0 else "(" + fmt(v) + ")"


def form_text(b, a):
    """b + a.x as equation text."""
    t = fmt(b)
    for j, c in enumerate(a):
        if c != 0:
            t += " + " + num(c) + "*" + NAMES[j]
    return t


def abs_lp(w, A, b, lo, hi, tilt=None):
    """min sum w_k |b_k + A_k x| as an LP in (x, t)."""
    m, n = A.shape
    c = np.concatenate([np.zeros(n) if tilt is None else tilt, w])
    rows, rhs = [], []
    for k in range(m):
        rows.append(np.concatenate([A[k], -np.eye(m)[k]])); rhs.append(-b[k])
        rows.append(np.concatenate([-A[k], -np.eye(m)[k]])); rhs.append(b[k])
    res = linprog(c, A_ub=np.array(rows), b_ub=np.array(rhs),
                  bounds=list(zip(lo, hi)) + [(0, None)] * m, method="highs")
    return res.x[:n]


def max_lp(A, b, lo, hi, tilt=None):
    """min max_k (b_k + A_k x) as an LP in (x, t)."""
    m, n = A.shape
    c = np.concatenate([np.zeros(n) if tilt is None else tilt, [1.0]])
    rows = [np.concatenate([A[k], [-1.0]]) for k in range(m)]
    res = linprog(c, A_ub=np.array(rows), b_ub=-b, bounds=list(zip(lo, hi)) + [(None, None)], method="highs")
    return res.x[:n]


def unique(solve, n):
    x0 = solve(None)
    for _ in range(2):
        x1 = solve(krng.normal(size=n) * 1e-7)
        if np.max(np.abs(x1 - x0)) > 1e-6:
            return None
    return x0


def kinked_cases():
    cases = []
    # The rows of the report.
    cases.append(dict(name="TwoLinesThroughOneOne", text="f = abs(x + y - 2) + abs(x - y)", lo=[0, 0], hi=[2, 3],
                      fun=lambda x: abs(x[0] + x[1] - 2) + abs(x[0] - x[1]), x=np.array([1.0, 1.0])))
    cases.append(dict(name="KinkAlongTheDiagonal", text="f = abs(x - 1) + 3*abs(y - x)", lo=[0, 0], hi=[2, 3],
                      fun=lambda x: abs(x[0] - 1) + 3 * abs(x[1] - x[0]), x=np.array([1.0, 1.0])))
    for n, count in ((2, 0), (2, 1), (2, 2), (3, 0), (3, 1)):
        while True:
            lo = [r(v, 1) for v in krng.uniform(-3, 0, n)]
            hi = [r(l + v, 1) for l, v in zip(lo, krng.uniform(2, 6, n))]
            m = n + 1 if count != 2 else n
            ang = krng.uniform(0, 2 * np.pi, (m, n))
            A = np.round(np.cos(ang) * krng.uniform(0.5, 3, (m, n)), 2)
            centre = np.array([krng.uniform(l + 0.2 * (h - l), h - 0.2 * (h - l)) for l, h in zip(lo, hi)])
            b = np.round(-(A @ centre) + krng.uniform(-0.5, 0.5, m), 2)
            w = np.round(krng.uniform(0.5, 3, m), 2)
            if count == 2:
                # With a bowl: strictly convex, solved in epigraph form.
                c = np.round([krng.uniform(l, h) for l, h in zip(lo, hi)], 2)
                q = 0.3

                def fun(x, w=w, A=A, b=b, c=c, q=q):
                    return float(np.sum(w * np.abs(b + A @ x)) + q * np.sum((x - c) ** 2))
                best = None
                for s in starts(lo, hi):
                    z0 = np.concatenate([s, np.abs(b + A @ np.array(s)) + 0.1])
                    cons = [dict(type="ineq", fun=lambda z, k=k: z[n + k] - (b[k] + A[k] @ z[:n])) for k in range(m)]
                    cons += [dict(type="ineq", fun=lambda z, k=k: z[n + k] + (b[k] + A[k] @ z[:n])) for k in range(m)]
                    res = minimize(lambda z: np.sum(w * z[n:]) + q * np.sum((z[:n] - c) ** 2), z0, method="SLSQP",
                                   constraints=cons, bounds=list(zip(lo, hi)) + [(0, None)] * m,
                                   options=dict(ftol=1e-15, maxiter=1000))
                    if best is None or res.fun < best.fun:
                        best = res
                x = best.x[:n]
                text = "f = " + " + ".join("%s*abs(%s)" % (fmt(wk), form_text(bk, ak)) for wk, bk, ak in zip(w, b, A))
                text += " + " + fmt(q) + "*(" + " + ".join("(%s - %s)^2" % (NAMES[j], num(c[j])) for j in range(n)) + ")"
                name = "LinesAndABowl%d" % n
            else:
                x = unique(lambda t: abs_lp(w, A, b, lo, hi, t), n)
                if x is None:
                    continue

                def fun(x, w=w, A=A, b=b):
                    return float(np.sum(w * np.abs(b + A @ x)))
                text = "f = " + " + ".join("%s*abs(%s)" % (fmt(wk), form_text(bk, ak)) for wk, bk, ak in zip(w, b, A))
                name = "LinesInRandomDirections%d%s" % (n, "Again" if count else "")
            cases.append(dict(name=name, text=text, lo=lo, hi=hi, fun=fun, x=x))
            break
    for n in (2, 3):
        while True:
            lo = [r(v, 1) for v in krng.uniform(-3, 0, n)]
            hi = [r(l + v, 1) for l, v in zip(lo, krng.uniform(2, 6, n))]
            m = n + 2
            A = np.round(krng.normal(size=(m, n)) * 2, 2)
            b = np.round(krng.uniform(-2, 2, m), 2)
            x = unique(lambda t: max_lp(A, b, lo, hi, t), n)
            if x is None:
                continue
            text = "f = " + form_text(b[0], A[0])
            for k in range(1, m):
                text = "f = max(" + text[4:] + ", " + form_text(b[k], A[k]) + ")"
            cases.append(dict(name="HighestOfPlanes%d" % n, text=text, lo=lo, hi=hi,
                              fun=lambda x, A=A, b=b: float(np.max(b + A @ x)), x=x))
            break
    return cases


print("// Kinked")
for k, case in enumerate(kinked_cases()):
    maximize = k % 3 == 2
    text = case["text"]
    fval = case["fun"](case["x"])
    if maximize:
        text = "f = -(" + text[4:] + ")"
        fval = -fval
    print('    {"%s", %s, "%s",\n     {%s}, {%s},\n     {%s}, %s},' % (
        case["name"], "true" if maximize else "false", text,
        ", ".join(fmt(v) for v in case["lo"]), ", ".join(fmt(v) for v in case["hi"]),
        ", ".join("%.9g" % v for v in case["x"]), "%.12g" % fval))


# --- Limits of computed variables ------------------------------------------
# A bowl whose free centre a limit of a computed variable g (or two) keeps
# the search from: a line (UPPER or LOWER), the inside or the outside of a
# circle, a product, a plane with a sphere in three variables, and the
# report's root that only part of the box can solve. References by SLSQP
# from every start of the box; every start must agree. Prints the rows of
# kLimitedOptima (tests/solver/MinMaxConstraintsTest.cpp).
lrng = np.random.default_rng(20240612)


def limited_cases():
    cases = []
    cases.append(dict(name="TheReportsLine", text="f = (x-2)^2 + (y-2)^2\ng = x + y", limits=[("g", None, 2.0)],
                      g=[lambda x: x[0] + x[1]], lo=[0, 0], hi=[3, 3], f=lambda x: (x[0] - 2) ** 2 + (x[1] - 2) ** 2))
    # y is the root of y^2 = x within [2, 10]: x below 4 has none.
    cases.append(dict(name="TheReportsRoot", text="f = y + (x-1)^2 + (z-2)^2\ny^2 - x = 0", limits=[("y", 2.0, 10.0)],
                      g=[lambda x: np.sqrt(max(x[0], 0))], lo=[0, 0], hi=[9, 3],
                      f=lambda x: np.sqrt(max(x[0], 0)) + (x[0] - 1) ** 2 + (x[1] - 2) ** 2, names=["x", "z"]))
    shapes = ["LineBelow", "LineAbove", "InsideACircle", "OutsideACircle", "Product", "LineAndCircle"]
    for shape in shapes:
        while True:
            lo = [r(v, 1) for v in lrng.uniform(-1, 0.5, 2)]
            hi = [r(l + v, 1) for l, v in zip(lo, lrng.uniform(3, 5, 2))]
            if shape == "Product":
                lo = [0.2, 0.2]
            c = [r(lrng.uniform(l + 0.2 * (h - l), h - 0.2 * (h - l)), 2) for l, h in zip(lo, hi)]
            w = [r(v, 2) for v in lrng.uniform(0.5, 4, 2)]
            k = r(lrng.uniform(-1, 1), 2)
            f = lambda x, c=c, w=w, k=k: w[0] * (x[0] - c[0]) ** 2 + w[1] * (x[1] - c[1]) ** 2 + k * (x[0] - c[0]) * (x[1] - c[1])
            ftext = "f = %s*(x - %s)^2 + %s*(y - %s)^2 + %s*(x - %s)*(y - %s)" % (
                fmt(w[0]), num(c[0]), fmt(w[1]), num(c[1]), num(k), num(c[0]), num(c[1]))
            if 4 * w[0] * w[1] <= k * k:
                continue
            if shape in ("LineBelow", "LineAbove", "LineAndCircle"):
                a = np.round(np.cos(lrng.uniform(0, 2 * np.pi, 2)) * 2, 2)
                at_c = a @ c
                shift = r(lrng.uniform(0.3, 1.5), 2)
                limit = r(at_c - shift, 2) if shape != "LineAbove" else r(at_c + shift, 2)
                g = [lambda x, a=a: a[0] * x[0] + a[1] * x[1]]
                text = ftext + "\ng = %s*x + %s*y" % (num(a[0]), num(a[1]))
                limits = [("g", None, limit)] if shape != "LineAbove" else [("g", limit, None)]
                if shape == "LineAndCircle":
                    p = [r(v, 2) for v in c]
                    p[0] = r(p[0] + lrng.uniform(-1, 1), 2)
                    rad = r(lrng.uniform(0.8, 1.5), 2)
                    g.append(lambda x, p=p: (x[0] - p[0]) ** 2 + (x[1] - p[1]) ** 2)
                    text += "\nh = (x - %s)^2 + (y - %s)^2" % (num(p[0]), num(p[1]))
                    limits.append(("h", None, r(rad * rad, 4)))
            elif shape in ("InsideACircle", "OutsideACircle"):
                p = [r(lrng.uniform(l + 0.3 * (h - l), h - 0.3 * (h - l)), 2) for l, h in zip(lo, hi)]
                dist = np.hypot(c[0] - p[0], c[1] - p[1])
                rad = r(dist * (0.6 if shape == "InsideACircle" else 1.4), 2)
                g = [lambda x, p=p: (x[0] - p[0]) ** 2 + (x[1] - p[1]) ** 2]
                text = ftext + "\ng = (x - %s)^2 + (y - %s)^2" % (num(p[0]), num(p[1]))
                limits = [("g", None, r(rad * rad, 4))] if shape == "InsideACircle" else [("g", r(rad * rad, 4), None)]
            else:
                g = [lambda x: x[0] * x[1]]
                text = ftext + "\ng = x*y"
                limits = [("g", r(c[0] * c[1] * lrng.uniform(1.5, 2.5), 2), None)]
            case = dict(name=shape, text=text, limits=limits, g=g, lo=lo, hi=hi, f=f)
            if solve_limited(case) is not None:
                cases.append(case)
                break
    # Three variables: a plane and a sphere.
    while True:
        lo, hi = [-1, -1, -1], [3, 3, 3]
        c = [r(v, 2) for v in lrng.uniform(0.5, 2.5, 3)]
        w = [r(v, 2) for v in lrng.uniform(0.5, 3, 3)]
        f = lambda x, c=c, w=w: sum(w[i] * (x[i] - c[i]) ** 2 for i in range(3))
        a = np.round(lrng.uniform(0.3, 1.5, 3), 2)
        limit = r(a @ c - 1.0, 2)
        rad = r(np.linalg.norm(c) * 0.8, 2)
        text = "f = " + " + ".join("%s*(%s - %s)^2" % (fmt(w[i]), NAMES[i], num(c[i])) for i in range(3))
        text += "\ng = %s*x + %s*y + %s*z\nh = x^2 + y^2 + z^2" % tuple(fmt(v) for v in a)
        case = dict(name="PlaneAndSphere", text=text, limits=[("g", None, limit), ("h", None, r(rad * rad, 4))],
                    g=[lambda x, a=a: a @ x, lambda x: x @ x], lo=lo, hi=hi, f=f)
        if solve_limited(case) is not None:
            cases.append(case)
            break
    return cases


def solve_limited(case):
    f, lo, hi = case["f"], case["lo"], case["hi"]
    cons = []
    for (name, low, high), g in zip(case["limits"], case["g"]):
        if low is not None:
            cons.append(dict(type="ineq", fun=lambda x, g=g, low=low: g(x) - low))
        if high is not None:
            cons.append(dict(type="ineq", fun=lambda x, g=g, high=high: high - g(x)))
    found = []
    for s in starts(lo, hi):
        res = minimize(f, np.array(s, float), method="SLSQP", constraints=cons, bounds=list(zip(lo, hi)),
                       options=dict(ftol=1e-15, maxiter=2000))
        if res.success and all(c["fun"](res.x) > -1e-9 for c in cons):
            found.append((res.fun, res.x))
    if not found:
        return None
    best = min(found, key=lambda t: t[0])
    if max(np.max(np.abs(x - best[1])) for _, x in found) > 1e-5:
        return None
    # The free centre must lie outside: a limit binds at the optimum.
    if not any(abs(c["fun"](best[1])) < 1e-7 for c in cons):
        return None
    case["x"], case["fun"] = best[1], best[0]
    return best


print("// Limited")
for k, case in enumerate(limited_cases()):
    if "x" not in case:
        solve_limited(case)
    maximize = k % 3 == 1
    text = case["text"]
    fval = case["fun"]
    if maximize:
        text = text.replace("f = ", "f = -(", 1).replace("\n", ")\n", 1)
        fval = -fval
    limits = ", ".join('{"%s", %s, %s}' % (name, "-kNone" if low is None else fmt(low), "kNone" if high is None else fmt(high))
                       for name, low, high in case["limits"])
    names = case.get("names", NAMES[:len(case["lo"])])
    print('    {"%s", %s, "%s",\n     {%s},\n     {%s}, {%s}, {%s},\n     {%s}, %s},' % (
        case["name"], "true" if maximize else "false", text.replace("\n", "\\n"), limits,
        ", ".join('"%s"' % v for v in names),
        ", ".join(fmt(v) for v in case["lo"]), ", ".join(fmt(v) for v in case["hi"]),
        ", ".join("%.9g" % v for v in case["x"]), "%.12g" % fval))
