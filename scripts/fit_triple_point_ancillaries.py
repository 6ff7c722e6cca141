#!/usr/bin/env python3
"""Fits the triple-point-anchored ancillary equations of n-Butane, Isobutane
and Propane_ha to their own equations of state.

The published coefficients of these ancillaries are not available, so ZOL
fits its own: at a hundred temperatures from the triple point to
0.995 TCrit the coexisting phases of the equation of state (equal pressure
and Gibbs energy) are solved, and each ancillary form, linear in its
coefficients after logarithms, is fitted by linear least squares. The forms,
the exponents g6 and epsilon and the triple-point anchors are fixed.

Usage: scripts/fit_triple_point_ancillaries.py > real_fluids/FittedAncillaries.h
Needs python3 with mpmath only; reads the residual rows of
tests/data/fluids/.
"""
import math
import os
import sys

import mpmath

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', 'tests', 'data', 'fluids')

# name, file, TCrit K, 1/VCrit kg/m3, GasConstant, MolarMass, printed N1,
# TripleT K, TripleP MPa, triple liquid and vapour kmol/m3, g6, epsilon
FLUIDS = [
    ('NButane', 'n_butane_younglove-ely_1987.txt', 425.16, 227.85, 8.31434, 58.125, 0.247415799621,
     134.86, 6.7358E-07, 12.65, 6.0072E-07, 1.03, 0.32),
    ('Isobutane', 'isobutane_younglove-ely_1987.txt', 407.85, 224.3625, 8.31434, 58.125, -10.0236875969,
     113.45, 1.9481E-08, 12.755, 2.0634E-08, 1.4, 0.25),
    ('Propane', 'propane_ha_younglove-ely_1987.txt', 369.85, 220.49, 8.31434, 44.098, 0.796570884954,
     85.47, 1.685E-10, 16.636, 2.3775E-10, 1.2, 0.39),
]


def rows(path, section):
    out, inside = [], False
    for line in open(path):
        line = line.strip()
        if line.startswith('['):
            inside = line == '[' + section + ']'
            continue
        if inside and line:
            out.append([float(x) for x in line.split()[1:]])
    return out


class Residual:
    def __init__(self, path, n1):
        self.shifted = rows(path, 'derived_residual_shifted')
        self.shifted[0][0] = n1  # the printed coefficient wins
        self.poly = rows(path, 'derived_residual_polynomial')
        self.expo = rows(path, 'derived_residual_exponential')

    def at(self, tau, d):
        """alpha_r, d alpha_r/d delta, d2 alpha_r/d delta2"""
        e = math.exp(-d * d)
        f = fd = fdd = 0.0
        for n, t in self.shifted:
            g = n * tau ** t
            f += g * (e - 1)
            fd += -2 * d * e * g
            fdd += (4 * d * d - 2) * e * g
        for n, t, k in self.poly:
            g = n * tau ** t
            f += g * d ** k
            fd += g * k * d ** (k - 1)
            fdd += g * k * (k - 1) * d ** (k - 2)
        for n, t, k, _ in self.expo:
            g = n * tau ** t * e
            f += g * d ** k
            fd += g * (k * d ** (k - 1) - 2 * d ** (k + 1))
            fdd += g * (k * (k - 1) * d ** (k - 2) - (4 * k + 2) * d ** k + 4 * d ** (k + 2))
        return f, fd, fdd


def coexistence(res, tc, rhoc, rs, T, rl, rv):
    """Liquid and vapour densities (kg/m3) and pressure (kPa) at T by Newton's
    method on equal pressure and Gibbs energy."""
    tau = tc / T

    def state(rho):
        d = rho / rhoc
        f, fd, fdd = res.at(tau, d)
        p = rho * rs * T * (1 + d * fd)
        dp = rs * T * (1 + 2 * d * fd + d * d * fdd)
        g = rs * T * (math.log(d) + f + d * fd)
        return p, dp, g

    for _ in range(200):
        pl, dpl, gl = state(rl)
        pv, dpv, gv = state(rv)
        r1, r2 = pl - pv, gl - gv
        a, b, c, e = dpl, -dpv, dpl / rl, -dpv / rv
        det = a * e - b * c
        sl = (r1 * e - b * r2) / det
        sv = (a * r2 - c * r1) / det
        # Damped: never more than half way to zero density.
        rl -= max(min(sl, 0.5 * rl), -0.5 * rl)
        rv -= max(min(sv, 0.5 * rv), -0.5 * rv)
        if abs(sl) < 1e-13 * rl and abs(sv) < 1e-13 * rv:
            break
    return rl, rv, state(rl)[0]


def least_squares(rows_, rhs):
    a = mpmath.matrix(rows_)
    b = mpmath.matrix(rhs)
    x, _ = mpmath.qr_solve(a, b)
    return [float(v) for v in x]


def fit(fluid):
    name, file, tc, rhoc, r, m, n1, tt, pt, dlt, dvt, g6, eps = fluid
    res = Residual(os.path.join(DATA, file), n1)
    rs = r / m
    rhocm = rhoc / m  # kmol/m3
    rl, rv = dlt * m, dvt * m
    temps = [tt + i * (0.995 * tc - tt) / 99 for i in range(100)]
    pts = []
    for T in temps:
        rl, rv, p = coexistence(res, tc, rhoc, rs, T, rl, rv)
        pts.append((T, p, rl / m, rv / m))
    ap, bp, av, bv, al, bl = [], [], [], [], [], []
    for T, p, dl, dv in pts[1:]:
        x = (1 - tt / T) / (1 - tt / tc)
        ap.append([x, x * x, x ** 3, x ** 4, x * (1 - x) ** g6])
        bp.append(math.log(p / 1000) - math.log(pt))
        c = (tc - T) / (tc - tt)
        av.append([c * tc / T, c ** eps, c, c ** (4 / 3), c ** (5 / 3), c * c])
        bv.append(-math.log(dv / rhocm) / math.log(rhocm / dvt))
        al.append([math.log(c), 1 - 1 / c, 1 - c ** (-2 / 3), 1 - c ** (-1 / 3), 1 - c ** (1 / 3),
                   1 - c ** (2 / 3), 1 - c])
        bl.append(math.log((dl - rhocm) / (dlt - rhocm)))
    g, h, j = least_squares(ap, bp), least_squares(av, bv), least_squares(al, bl)
    # The largest deviations from TripleT + 10 K to 0.98 TCrit, for the record.
    worst = [0.0, 0.0, 0.0]
    for T, p, dl, dv in pts[1:]:
        if T < tt + 10 or T > 0.98 * tc:
            continue
        x = (1 - tt / T) / (1 - tt / tc)
        c = (tc - T) / (tc - tt)
        pf = 1000 * pt * math.exp(sum(a * b for a, b in zip(g, [x, x * x, x ** 3, x ** 4, x * (1 - x) ** g6])))
        vf = rhocm * math.exp(-sum(a * b for a, b in zip(h, [c * tc / T, c ** eps, c, c ** (4 / 3), c ** (5 / 3),
                                                               c * c])) * math.log(rhocm / dvt))
        lf = rhocm + (dlt - rhocm) * math.exp(sum(a * b for a, b in zip(j, [
            math.log(c), 1 - 1 / c, 1 - c ** (-2 / 3), 1 - c ** (-1 / 3), 1 - c ** (1 / 3), 1 - c ** (2 / 3), 1 - c])))
        worst = [max(worst[0], abs(pf / p - 1)), max(worst[1], abs(vf / dv - 1)), max(worst[2], abs(lf / dl - 1))]
    sys.stderr.write('%s: largest relative deviation P %.2e, vapour %.2e, liquid %.2e\n' % (name, *worst))
    return name, g, h, j


def main():
    out = sys.stdout
    out.write('// Generated by scripts/fit_triple_point_ancillaries.py: the triple-point\n'
              '// ancillaries of the array fluids fitted to their own equations of state\n'
              '// (coexisting phases from TripleT to 0.995 TCrit). Do not edit.\n'
              '#pragma once\n\n#include "foundation/Globals.h"\n\n')
    for fluid in FLUIDS:
        name, g, h, j = fit(fluid)
        for label, values in (('PsatCoef', g), ('VaporDensityCoef', h), ('LiquidDensityCoef', j)):
            text = ',\n    '.join('%.17gL' % v for v in values)
            out.write('constexpr Extended k%s%s[%d] = {\n    %s};\n' % (name, label, len(values), text))
        out.write('\n')


if __name__ == '__main__':
    main()
