// The reduced Helmholtz energy of a fluid as tables of terms: the ideal part
// and the residual part with their derivatives by the reduced density δ and
// the reduced temperature τ. Every fluid of the engine describes itself with
// these tables; one evaluator serves them all.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Globals.h"

// N δ^d τ^t
struct PolyTermRec {
  Extended N, t;
  int32_t d;
};
// N δ^d τ^t exp(−δ^l)
struct ExpTermRec {
  Extended N, t;
  int32_t d, l;
};
// N δ^d τ^t exp(−α(δ−ε)² − β(τ−γ)²)
struct GaussTermRec {
  Extended N, t;
  int32_t d;
  Extended alpha, beta, gamma, epsilon;
};
// N Δ^b δ ψ, Δ = θ² + B((δ−1)²)^a, θ = (1−τ) + A((δ−1)²)^(1/(2β)),
// ψ = exp(−C(δ−1)² − D(τ−1)²)
struct NonAnalyticTermRec {
  Extended N, a, b, beta, A, B, C, D;
};
// N τ^t (exp(−δ²) − 1)
struct ShiftedTermRec {
  Extended N, t;
};
// N δ^d τ^t exp(−δ^l) with a real d; l = 0 leaves out the exponential.
struct RealDTermRec {
  Extended N, t, d;
  int32_t l;
};

// N δ^d τ^t exp(−γ δ^l)
struct ScaledExpTermRec {
  Extended N, t;
  int32_t d, l;
  Extended gamma;
};
// N δ^d exp(a τ − m − (β δ)^c)
struct BellTermRec {
  Extended N;
  int32_t d;
  Extended a, m, beta;
  int32_t c;
};

struct ResidualTableRec {
  std::span<const ShiftedTermRec> shifted;
  std::span<const PolyTermRec> poly;
  std::span<const ExpTermRec> expo;
  std::span<const GaussTermRec> gauss;
  std::span<const NonAnalyticTermRec> nonAnalytic;
  std::span<const RealDTermRec> realD = {};
  std::span<const ScaledExpTermRec> scaledExpo = {};
  std::span<const BellTermRec> bell = {};
};

// α° = ln δ + a1 + a2 τ + lnTau ln τ + tauLnTau (τ ln τ − τ)
//      + Σ pe ln(1 − exp(−θ τ)) + Σ pow τ^m
struct IdealPartRec {
  Extended a1, a2, lnTau, tauLnTau;
  int32_t peCount;
  Extended peCoef[12], peTheta[12];
  int32_t powCount;
  Extended powCoef[5], powExp[5];
  // A δ at or below 0 is taken as 1E-06 so that ln δ stays finite.
  bool floorDelta = false;
};

// A function and its first and second derivatives by δ and τ.
struct HelmholtzDerivsRec {
  Extended f = 0, d = 0, dd = 0, t = 0, tt = 0, dt = 0;
};

// Which entries of HelmholtzDerivsRec to compute; the others stay 0.
enum : uint32_t {
  kWantF = 1,
  kWantD = 2,
  kWantDD = 4,
  kWantT = 8,
  kWantTT = 16,
  kWantDT = 32,
  // With it dd and tt hold δ² αʳ_δδ and τ² αʳ_ττ instead (not with kWantDD or
  // kWantTT): the signs of cv and of (∂P/∂ρ)_T that tell whether a state
  // solved can be a stable phase, at a few products a term more.
  kWantSigns = 64,
};
constexpr uint32_t kEveryDerivative = kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT;

// The residual part, in one pass over the terms. Terms whose exponential
// factor would underflow (exponent beyond 700) contribute 0, and the
// non-analytic terms stay finite at the critical point (Δ = 0, δ = 1).
HelmholtzDerivsRec EvaluateResidual(const ResidualTableRec& Table, Extended Tau, Extended Delta, uint32_t Want);

// The ideal part; its δ-derivatives are those of ln δ and its δτ one is 0.
HelmholtzDerivsRec EvaluateIdeal(const IdealPartRec& Ideal, Extended Tau, Extended Delta, uint32_t Want);
