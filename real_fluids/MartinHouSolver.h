// The state solver of the Martin-Hou fluids: any two of T, P, h, u, s, v and x
// in the user's units give the whole state, kept in a one-state cache from
// which the fluid objects read their answers.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Globals.h"

// [0] T, [1] P, [2] h, [3] u, [4] s, [5] v, [6] x of the last solved state in
// the user's units, [9] the pair of kinds that solved it (10 × the lower kind
// + the higher), [10] and [11] the two values of the pair exactly as given,
// [12] and [13] the roundings their digits left; the transport request also
// fills [7], the saturation pressure.
inline std::array<Extended, 14> MHStateCache{};
constexpr size_t kMHSolvedPairEntry = 9;
constexpr size_t kMHGivenEntry = 10;
constexpr size_t kMHGivenDigitsEntry = 12;
// The fluid of the cached state; −99 when no user call may be served from it.
constexpr int32_t kMHNoCachedFluid = -99;
inline int32_t MHLastFluid = kMHNoCachedFluid;
// Wanted from 9 on: the transport request, (T, P) in the core's units.
constexpr int32_t kMHTransportRequest = 9;

// The fluid must be selected (SelectMHFluid) before the call.
void SolveMHState(int32_t SubstanceCode, bool CheckOnly, bool GlideFlag, Extended MolarMass, int32_t ArgCount,
                  int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1, Extended Value2);

// The temperatures the equation answers for, as fractions of TCrit. The
// records are fitted from about the triple point to a little above the
// critical point, and their ideal-gas heat capacities to about 600 K; beyond
// these bounds the polynomials are extrapolated far from any data.
constexpr Extended kMHLowestReduced = 0.4L, kMHHighestReduced = 1.6L;
// The highest pressure, as a multiple of PCrit: the compressed liquid is taken
// as incompressible and the dense fluid is extrapolated far beyond the data
// the equations were fitted to.
constexpr Extended kMHHighestReducedPressure = 10;
// Whether T (R) lies in that range; 137 with the range in K when not.
bool MHTemperatureInRange(Extended T);
// Whether P (psia) lies above 0 and at most the highest pressure; 140 with
// the range in kPa when not.
bool MHPressureInRange(Extended P);

// The relative tolerance of the secant solves, and the most passes of an
// iteration before it counts as not converging.
constexpr Extended kMHRelTol = 1e-5L;
constexpr int32_t kMHMostPasses = 50;

using MHResidualFn = Extended (*)(Extended X, Extended Param1, Extended Param2);
// Residual(X, Param1, Param2) = 0 by a damped secant from the given X.
void MHSecantSolve(Extended& X, MHResidualFn Residual, Extended RelTol, Extended Param1, Extended Param2);
// Bubble and dew temperatures at P (the same for a fluid without glide).
void MHSatTemperatures(Extended P, Extended& Tb, Extended& Td, bool GlideFlag);

// The pair routine of the ordered kinds Lo < Hi, values in the core's units.
void SolveMHPair(int32_t SubstanceCode, bool GlideFlag, int32_t Lo, Extended LoValue, int32_t Hi,
                 Extended HiValue);
