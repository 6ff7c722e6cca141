// The readings of two values cut at their last typed digit (eight to twelve
// significant digits, as copied from a table of results): every state whose
// values round to those typed is one the user may have meant, so a call
// answers only where they all are one state, and otherwise names them all.
// Each formulation's searches find the states of the values as typed, within
// their digits; the readings a search of one region cannot see from there
// are found here, in one way for every formulation: the single phase and
// the mixtures on either side of a saturation line, where the values of
// one side round to those of the other, and a gas thinned to the lowest
// pressure of the range, whose h and u hardly depend on its pressure.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/UnitConversion.h"

// A state in a formulation's own units. x is the quality of a mixture (0 the
// saturated liquid, 1 the saturated vapour), kReadingLiquid for a compressed
// liquid and kReadingFluid for a vapour or a state at or above TCrit.
struct ReadingStateRec {
  Extended T = 0, P = 0, h = 0, u = 0, s = 0, v = 0, x = 0;
};
constexpr Extended kReadingLiquid = -100, kReadingFluid = 100;

// What the readings need of a formulation, in its own units: forward calls
// only. A call that finds no state returns false, its error cleared.
class ReadingFormulation {
 public:
  virtual ~ReadingFormulation() = default;
  // The substance's name, for the message.
  virtual std::string Name() = 0;
  virtual Extended CriticalT() = 0;
  // The lowest pressure of the range.
  virtual Extended LowestPressure() = 0;
  // The single phase at T and P: a liquid above the bubble pressure, a
  // vapour below the dew pressure, or the fluid above TCrit.
  virtual bool SinglePhase(Extended T, Extended P, ReadingStateRec& St) = 0;
  // The mixture of quality x at T, below TCrit.
  virtual bool Mixture(Extended T, Extended x, ReadingStateRec& St) = 0;
  // The mixture of quality x at P, below PCrit.
  virtual bool MixtureAtP(Extended P, Extended x, ReadingStateRec& St) = 0;
  // A quick estimate of the saturation pressure at T (within a factor of
  // three), which spares the saturation search for states far from the
  // dome; NaN where there is none.
  virtual Extended SaturationEstimate(Extended T) = 0;
  // T and P of the formulation's units in K and kPa.
  virtual Extended KelvinOf(Extended T) = 0;
  virtual Extended KPaOf(Extended P) = 0;
  // Whether T with a value of Kind that the saturated liquid shares with a
  // liquid beside it gives the wet state, with a warning that names the
  // liquid: the one pair answered there, T with h or u, whose wet state of
  // little quality is the one meant nearly always (a formulation whose
  // liquid's s rises with its pressure answers T with s so too).
  virtual bool WetMeantBesideLiquid(int32_t Kind) { return Kind == kPropEnthalpy || Kind == kPropIntEnergy; }
};

// Two given values of kinds Kind1 < Kind2 (1 T to 6 v), in the formulation's
// units, and half a unit in the last digit each was typed with (0 for a
// value meant as written or worked out), in the same units.
struct TypedPairRec {
  int32_t Kind1 = 0, Kind2 = 0;
  Extended Value1 = 0, Value2 = 0;
  Extended Rounding1 = 0, Rounding2 = 0;
  bool Typed() const { return Rounding1 > 0 || Rounding2 > 0; }
};

// Whether Answer, the state a formulation found for Pair, is the only
// reading of the digits typed. False refuses the call naming every reading
// (ErrCode set); true leaves the answer and any pending warning standing.
bool AnswerIsTheOnlyReading(ReadingFormulation& F, const TypedPairRec& Pair, const ReadingStateRec& Answer);

// Whether a refusal says only that no state was found: none has the values,
// a search did not converge, or the state it arrived at lies beyond the
// range.
bool RefusedForNoState(int32_t Code);

// Where a formulation found no state for Pair, whether the saturated liquid
// or vapour of the T typed (or of the P typed) has the other value within
// the digits typed: a saturated state's values cut to their last digits may
// lie a rounding beyond the end, where neither a single phase nor a mixture
// has them. True with that end in Found, which is then the answer to settle
// as any other (AnswerIsTheOnlyReading).
bool SaturatedEndWithinDigits(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec& Found);

// The temperatures and pressures that the states about St span whose values
// lie within the digits typed (St's own reading), for naming St. False where
// the digits leave nothing open or St cannot be charted.
bool ReadingSpan(ReadingFormulation& F, const TypedPairRec& Pair, const ReadingStateRec& St, Extended& TLow,
                 Extended& THigh, Extended& PLow, Extended& PHigh);
