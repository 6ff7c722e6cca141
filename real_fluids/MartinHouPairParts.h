// The pieces that the pair solvers of the Martin-Hou fluids share across the
// files of their jobs: the forward calls and the record of the states found,
// the compressed liquid, the wet states, the fluid (vapour, or above TCrit),
// and the answer. Internal to those files; all values in the core's units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MathGuards.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/BracketedRoot.h"
#include "substances/TypedReadings.h"

namespace mhpairs {

inline int32_t substanceCode = 0;
inline bool glide = false;

inline Extended Pc() { return MHCoef(kMHPCrit); }
inline Extended LowestT() { return kMHLowestReduced * MHTc(); }
inline Extended HighestT() { return kMHHighestReduced * MHTc(); }
inline Extended LiquidVolume(Extended T) { return 1 / MHSatLiquidDensity(T); }
inline Extended DewPressure(Extended T) { return glide ? MHSatPressure2(T) : MHSatPressure(T); }

// The liquid and vapour at T and pressure P_x, the residuals' "saturated pair".
struct SatPairRec {
  Extended P, vf, vg, hfg, hg, sg;
};

struct StateRec {
  Extended T, P, h, u, s, v, x;
};

// The states the given values fit, region by region.
struct FoundRec {
  std::vector<StateRec> states;
  // The values are those of the liquid of one temperature, which the
  // incompressible liquid keeps at every pressure.
  bool incompressible = false;
  // A fluid state was found beyond the pressures or densities the equation
  // holds: the refusal to give when no other state fits.
  int32_t outOfRange = 0;
};

inline FoundRec found;

// Quality within rounding of the saturation lines counts as on them.
constexpr Extended kQualitySlack = 1e-9L;

// The pair being solved, in the core's units.
struct GivenRec {
  int32_t lo = 0, hi = 0;
  Extended a = 0, b = 0;
};
inline GivenRec given;
// How far the user's two values, in the pair routines' units, may lie from
// what was meant: the digits they were copied with (nought for values meant
// as written or worked out).
inline Extended typedRounding[2] = {0, 0};

// The forward calls and the record of the states found (MartinHouForward.cpp).
void SetVapour(Extended T, Extended P, Extended v);
SatPairRec SatPairAt(Extended T, Extended P);
bool SaturatedVolumesHold(Extended vf, Extended vg);
void NoteSaturationRefusal();
Extended BetweenLines(Extended Pb, Extended T, Extended x);
Extended ResidualTvx(Extended T, Extended v, Extended x);
Extended ResidualTsx(Extended T, Extended s, Extended x);
Extended ResidualThx(Extended T, Extended h, Extended x);
Extended ResidualTux(Extended T, Extended u, Extended x);
void TwoPhaseTx(Extended T, Extended x);
void SetCompressedLiquid(Extended T, Extended P);
void PairTP(Extended T, Extended P);
void PairPx(Extended P, Extended x);
StateRec CurrentState();
void RestoreState(const StateRec& st);
Extended PropertyOf(const StateRec& st, int32_t kind);
void NoteOutOfRange(int32_t message);
Extended PMax();
void KeepCurrent();
bool Close(int32_t kind, Extended value, Extended want);
bool MatchesGiven(const StateRec& st);
bool WetQuality(Extended T, Extended& x);

// The Martin-Hou fluid being solved as the readings of typed values see it,
// in the core's units; each call leaves the state being solved as it found
// it.
class MHReadings : public ReadingFormulation {
 public:
  explicit MHReadings(int32_t code) : code_(code) {}
  std::string Name() override;
  Extended CriticalT() override { return MHTc(); }
  Extended LowestT() override { return mhpairs::LowestT(); }
  Extended LowestPressure() override;
  Extended HighestPressure() override { return PMax(); }
  bool SinglePhase(Extended T, Extended P, ReadingStateRec& st) override;
  bool Mixture(Extended T, Extended x, ReadingStateRec& st) override;
  bool MixtureAtP(Extended P, Extended x, ReadingStateRec& st) override;
  Extended SaturationEstimate(Extended T) override;
  Extended KelvinOf(Extended T) override;
  Extended KPaOf(Extended P) override;
  Extended FromKelvin(Extended K) override;
  Extended FromKPa(Extended KPa) override;
  bool RefusedAsIncompressible(int32_t Kind1, int32_t Kind2) override;

 private:
  int32_t code_;
};

// The given pair with the digits it was typed with, as the readings take it.
inline TypedPairRec TypedPair() { return {given.lo, given.hi, given.a, given.b, typedRounding[0], typedRounding[1]}; }

// Calls F and clears any error it raises: a region in which the values fit
// no state adds nothing.
template <typename Fn>
void InRegion(Fn fn) {
  const StateRec before = CurrentState();
  fn();
  ErrCode = 0;
  RestoreState(before);
}

// The compressed liquid (MartinHouLiquid.cpp).
void LiquidStates(int32_t lo, Extended a, int32_t hi, Extended b);

// The wet states (MartinHouWet.cpp).
std::vector<Extended> SweepBelowCritical(const RootResidual& F, Extended closest, int32_t cells, bool evenWhereDefined,
                                         bool dipsAtEdges = false);
void WetStates(int32_t lo, Extended a, int32_t hi, Extended b);

// The fluid: vapour, or above TCrit (MartinHouVapour.cpp).
void FluidStates(int32_t lo, Extended a, int32_t hi, Extended b);

}  // namespace mhpairs
