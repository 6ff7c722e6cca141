// The Helmholtz-energy formulation of water and steam of Haar, Gallagher and
// Kell (1984), with its vapour-pressure equation, the saturation state by
// equal Gibbs energies and ice below 273.15 K. T in K; the entry points take
// and give kPa, m^3/kg, kJ/kg and kJ/kg-K.
#pragma once

#include "foundation/Globals.h"

// The critical temperature of the formulation, K.
constexpr Extended kSteamTcK = 647.134L;

// MPa.
Extended NBSSatPressure(Extended T);
// T dPsat/dT of the main-range vapour-pressure equation, MPa.
Extended NBSSatPressureSlope(Extended T);
// K from kPa; 999 with ErrCode on failure.
Extended NBSSatTemperature(Extended P);

// The saturation state at T: the vapour (g) and the condensed phase (f:
// liquid, or ice below 273.15 K). Every output is 999 on failure.
struct NBSSaturationRec {
  Extended P = 999, vf = 999, vg = 999, sf = 999, sg = 999, hf = 999, hg = 999, uf = 999, ug = 999;
};
NBSSaturationRec NBSSaturationAtT(Extended T);

// The single-phase state at T and P; Marker is +100 when the density was
// searched from the vapour side, -100 from the liquid side. Psat is the
// saturation pressure (kPa) that decided the side, 0 above the critical
// temperature. Every output is 0 on failure.
struct NBSStateRec {
  Extended u = 0, h = 0, s = 0, Marker = 0, v = 0, Psat = 0;
};
NBSStateRec NBSStateTP(Extended T, Extended P);

// The formulation's pressure (kPa) at T and v (m^3/kg).
Extended NBSPressure(Extended T, Extended v);

// The state at T and density rho (g/cm^3), which the formulation gives
// without a search: P in kPa, dP/drho in kPa per g/cm^3, v, u, h and s.
struct NBSPointRec {
  Extended P = 0, dPdRho = 0, v = 0, u = 0, h = 0, s = 0;
};
NBSPointRec NBSStateAtDensity(Extended T, Extended rho);

// The density (g/cm^3) at T and P (kPa) reached from Guess and followed by
// Newton's method until it no longer moves; NaN where the search ends
// anywhere but on a stable state of that pressure.
Extended NBSDensityAt(Extended T, Extended P, Extended Guess);
// The formulation's critical density (g/cm^3): below the critical pressure
// every vapour is thinner and every liquid denser.
constexpr Extended kNBSCriticalDensity = 0.322L;
// The liquid's (Liquid) or the vapour's density at T and P (kPa) below the
// critical pressure, reached from that phase's side; NaN where that phase
// holds no state of P (beyond its limit of stability).
Extended NBSBranchDensityAt(Extended T, Extended P, bool Liquid);
