#!/usr/bin/env python3
"""Reference states of Steam (Haar, Gallagher and Kell, 1984) to 40 digits.

The Helmholtz function is written out whole from the coefficient tables of
substances/SteamFormulation.cpp and every property is taken by differentiating
it (mpmath), apart from the analytic derivatives the C++ code uses. Prints the
rows of SteamTest.ForwardStatesAgreeWithTheFormulationEvaluatedApart
(T K, P kPa; v, h, s, u, cp in SI).

Usage: /usr/bin/python3 scripts/steam_reference_states.py
Needs mpmath; python3-iapws only for the starting densities.
"""
from mpmath import mp, mpf, log, exp, diff, findroot, nstr
from iapws import IAPWS95
mp.dps = 40
R = mpf('0.461522'); Tz = mpf('647.073')
bC = [mpf(x) for x in '0.7478629 -0.3540782 0 0 0.007159876 0 -0.003528426 0 0 0'.split()]
BC = [mpf(x) for x in '1.1278334 0 -0.5944001 -5.010996 0 0.63684256 0 0 0 0'.split()]
g = [mpf(x) for x in '''-530.62968529023 2274.4901424408 787.79333020687 -69.830527374994 17863.832875422
-39514.731563338 33803.884280753 -13855.050202703 -256374.3661326 482125.75981415
-341830.1696966 122231.56417448 1179743.3655832 -2173481.0110373 1082995.216862
-254419.98064049 -3137777.4947767 5291191.0757704 -1380257.7177877 -251099.14369001
4656182.6115608 -7275277.3275387 417742.46148294 1401635.8244614 -3155523.1392127
4792966.6384584 409126.64781209 -1362636.9388386 696252.20862664 -1083490.0096447
-227228.27401688 383654.8600066 6883.3257944332 21757.245522644 -2662.794482977
-70730.418082074 -0.225 -1.68 0.055 -93.0'''.split()]
kk = [0,0,0,0,1,1,1,1,2,2,2,2,3,3,3,3,4,4,4,4,5,5,5,5,6,6,6,6,8,8,8,8,2,2,0,4,2,2,2,4]
ll = [2,3,5,7,2,3,5,7,2,3,5,7,2,3,5,7,2,3,5,7,2,3,5,7,2,3,5,7,2,3,5,7,1,4,4,4,0,2,0,0]
Tj = [mpf(640),mpf(640),mpf('641.6'),mpf(270)]
rj = [mpf('0.319')]*3+[mpf('1.55')]
bj = [mpf(20000),mpf(20000),mpf(40000),mpf(25)]
aj = [mpf(34),mpf(40),mpf(30),mpf(1050)]
C = [mpf(x) for x in '''19.730271018 20.9662681977 -0.483429455355 6.05743189245 22.56023885 -9.87532442
-4.3135538513 0.458155781 -0.047754901883 0.0041238460633 -0.00027929052852 1.4481695261e-05
-5.6473658748e-07 1.6200446e-08 -3.303822796e-10 4.51916067368e-12 -3.70734122708e-14 1.37546068238e-16'''.split()]
# The base function's constants from alpha = 11 and beta, not their rounded
# decimals, so that its pressure is the density derivative of itself.
BETA = mpf('44.333333333333')
def a(rho, T):
    """Helmholtz energy, J/g, rho in g/cm3."""
    tr = Tz/T
    b = bC[0] + bC[1]*log(T/Tz) + sum(bC[i-1]*tr**(i-2) for i in range(3,11))
    B = BC[0] + sum(BC[i-1]*tr**(i-2) for i in range(3,11))
    y = rho*b/4
    base = (-log(1-y) - (BETA-1)/(1-y) + (11+BETA+1)/2/(1-y)**2
            + 4*y*(B/b-mpf('3.5')) - (11-BETA+3)/2 + log(rho*R*T/mpf('0.101325')))
    tt = T/100
    ideal = -(1 + (C[0]/tt + C[1])*log(tt) + sum(C[i-1]*tt**(i-6) for i in range(3,19)))
    q = 1 - exp(-rho)
    res = sum(g[i]*tr**(ll[i]-1)*q**(kk[i]+1)/(kk[i]+1) for i in range(36))
    for j in range(4):
        d = rho/rj[j]-1; t = T/Tj[j]-1
        res += g[36+j]*d**ll[36+j]*exp(-aj[j]*d**kk[36+j] - bj[j]*t*t)
    return R*T*(base + ideal + mpf('4328.455039')/T + mpf('7.6180802')) + res
def P(rho,T): return rho**2*diff(lambda r: a(r,T), rho)
def props(rho, T):
    ar = diff(lambda r: a(r,T), rho); at = diff(lambda t: a(rho,t), T)
    arr = diff(lambda r: a(r,T), rho, 2); att = diff(lambda t: a(rho,t), T, 2)
    art = diff(lambda r, t: a(r,t), (rho, T), (1,1))
    p = rho**2*ar; s = -at; A = a(rho,T); u = A + T*s; h = u + p/rho
    dPdr = 2*rho*ar + rho**2*arr; dPdT = rho**2*art; cv = -T*att
    cp = cv + T*dPdT**2/(rho**2*dPdr)
    return dict(P=1000*p, v=mpf('0.001')/rho, h=h, s=s, u=u, cp=cp, dPdr=dPdr, dPdT=dPdT)
def rho_at(T, PkPa, guess):
    p = mpf(PkPa)/1000; T = mpf(T)
    return findroot(lambda r: P(r,T)-p, mpf(guess))

states = [
  ('compressed liquid', 300, '101.325'), ('compressed liquid', 300, '50000'), ('compressed liquid', 350, '1000'),
  ('compressed liquid', 500, '10000'), ('liquid at 1 GPa', 400, '1000000'), ('liquid at 3 GPa', 400, '3000000'),
  ('liquid beside the line', 450, '935'), ('vapour beside the line', 450, '928'),
  ('liquid beside the line', 600, '12400'), ('vapour beside the line', 600, '12200'),
  ('vapour', 600, '1000'), ('vapour', 900, '100'), ('vapour', 400, '10'), ('vapour', 300, '1'),
  ('vapour over ice', 230, '0.001'),
  ('supercritical', 650, '25000'), ('supercritical', 1000, '100000'), ('supercritical', 800, '50000'),
  ('near the critical point', '647.2', '22100'), ('near the critical point', 648, '22500'),
  ('near the critical point', '647.13', '22060', 0.2968),
  ('highest T and P', 2500, '3000000'), ('highest T, low P', 2500, '100'), ('highest P', 1200, '3000000'),
]
for what, T, PkPa, *g0 in states:
    T = mpf(T); p = mpf(PkPa)
    try:
        if g0: raise ValueError
        guess = IAPWS95(T=float(T), P=float(p)/1000).rho/1000
        if not guess or guess != guess: raise ValueError
    except Exception:
        guess = 1.3 if p > 100000 else float(p)/1000/(0.4615*float(T))
    r = rho_at(T, p, guess)
    pr = props(r, T)
    assert abs(pr['P']-p) < mpf(10)**-25*p
    print('      {"%s", %s, %s, %s, %s, %s, %s, %s},' % (what, nstr(T,8), nstr(p,10),
        *(nstr(pr[k], 17, min_fixed=-4, max_fixed=6).replace('e','E') + 'L' for k in ('v','h','s','u','cp'))), '  // rho', nstr(r,10), 'iapws', round(guess,6), 'dPdr', nstr(pr['dPdr'],4))
