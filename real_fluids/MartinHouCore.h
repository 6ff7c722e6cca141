// The Martin-Hou equation of state and its saturation correlations, shared by
// the refrigerants, their blends and the user fluid files. Everything here is
// in English engineering units (R, psia, ft^3/lbm, Btu/lbm, Btu/lbm-R) and
// reads the coefficients of the fluid being evaluated from one working block,
// which the fluid objects fill before every solve.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/Globals.h"

// Element numbers of a coefficient record (the working block holds 0..65).
enum MHElement : int32_t {
  kMHFileMolarMass = 0,
  kMHLiqDens1 = 1,
  kMHVapPres1 = 8,
  kMHGasConstR = 14,
  kMHCovolB = 15,
  kMHA2 = 16,
  kMHExpK = 31,
  kMHExpAlpha = 32,
  kMHExpCPrime = 33,
  kMHCv0A = 34,
  kMHHOffset = 39,
  kMHSOffset = 40,
  kMHPCrit = 41,
  kMHTCrit = 42,
  kMHVCrit = 43,
  kMHGlideMarker = 45,
  kMHDewPres1 = 48,
  kMHLatentShift = 56,
  kMHLatent1 = 57,
  kMHViscVapForm = 66,
  kMHCondVapForm = 82,
};

constexpr int32_t kMHWorkElements = 66;
constexpr int32_t kMHRecordElements = 98;
using MHCoefRecord = std::array<double, kMHRecordElements>;

// The failed result of every function here.
constexpr Extended kMHFailed = -999;
// Quality of a single-phase vapour (or supercritical) state and of a
// compressed liquid.
constexpr Extended kMHVapour = 100, kMHLiquid = -100;
// psia·ft^3/lbm to Btu/lbm: the first in h, s and the latent heat, the second
// wherever u and h are converted into each other.
constexpr Extended kMHJ = 0.185053L, kMHJEnergy = 0.18509L;

inline std::array<double, kMHWorkElements> MHWorkBlock{};
inline int32_t MHCurrentFluid = 0;
inline Extended MHStateT = 0, MHStateP = 0, MHStateH = 0, MHStateU = 0, MHStateS = 0, MHStateV = 0, MHStateX = 0;

// Makes Record's fluid (index Index) the one the functions below evaluate.
void SelectMHFluid(int32_t Index, const MHCoefRecord& Record);
// Empties the working block and everything kept from its coefficients.
void ClearMHWorkBlock();
// Changes whenever the working block's coefficients do: a value kept with
// the number it had is still the one the coefficients give.
uint64_t MHCoefficientGeneration();
// The slot of a table of 2^Bits kept values for the key (A, B): the bits of
// the significands (the first eight bytes of the values on x86-64) mixed, so
// that the close temperatures and pressures of one search spread over the
// whole table. A key of one value passes 0 as B.
inline size_t MHKeptSlot(Extended A, Extended B, size_t Bits) {
  uint64_t a = 0, b = 0;
  std::memcpy(&a, &A, sizeof a);
  std::memcpy(&b, &B, sizeof b);
  const uint64_t mixed = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
  return static_cast<size_t>((mixed ^ (mixed >> 29)) >> (64 - Bits));
}

inline Extended MHCoef(int32_t Element) { return MHWorkBlock[Element]; }
// The selected fluid's critical temperature, R.
inline Extended MHTc() { return MHCoef(kMHTCrit); }
inline bool MHBlockHasGlide() { return MHWorkBlock[kMHGlideMarker] > 0.001; }

Extended MHPressure(Extended T, Extended v);
Extended MHdPdv(Extended T, Extended v);
Extended MHdPdT(Extended T, Extended v);
// Bubble line of a blend; MHSatPressure2 is its dew line.
Extended MHSatPressure(Extended T);
Extended MHSatPressure2(Extended T);
Extended MHSatTemperature(Extended P);
Extended MHSatLiquidDensity(Extended T);
Extended MHVolumeTP(Extended T, Extended P);
// The volume of the vapour (or of the fluid above TCrit) at T and P, without
// MHVolumeTP's turn to the liquid above the vapour pressure: always on the
// branch of the isotherm that joins the dilute gas. Where that branch does
// not reach P, the refusal: close to TCrit the vapour pressure may lie above
// the vapour's branch (kMsgNoVapourNearCritical); above TCrit the isotherm
// turns back first (kMsgBeyondSoundDensity).
Extended MHVapourVolume(Extended T, Extended P);
// Whether the state (T, v) of the fluid lies where the equation holds: above
// TCrit its isotherm must fall all the way from v to the dilute gas, so that
// no loop of the equation lies between the state and the gas.
bool MHFluidSound(Extended T, Extended v);
Extended MHEnthalpy(Extended T, Extended v, Extended P);
Extended MHEntropy(Extended T, Extended v);
Extended MHLatentHeat(Extended P, Extended vf, Extended vg, Extended T);
Extended MHEnergyFromEnthalpy();
