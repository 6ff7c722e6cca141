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
  // The lowest temperature of the saturation lines.
  virtual Extended LowestT() = 0;
  // The lowest and the highest pressure of the range (NaN for none).
  virtual Extended LowestPressure() = 0;
  virtual Extended HighestPressure() = 0;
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
  // T and P of the formulation's units in K and kPa, and back.
  virtual Extended KelvinOf(Extended T) = 0;
  virtual Extended KPaOf(Extended P) = 0;
  virtual Extended FromKelvin(Extended K) = 0;
  virtual Extended FromKPa(Extended KPa) = 0;
  // Whether T with a value of Kind that the saturated liquid shares with a
  // liquid beside it gives the wet state, with a warning that names the
  // liquid: the one pair answered there, T with h or u, whose wet state of
  // little quality is the one meant nearly always (a formulation whose
  // liquid's s rises with its pressure answers T with s so too).
  virtual bool WetMeantBesideLiquid(int32_t Kind) { return Kind == kPropEnthalpy || Kind == kPropIntEnergy; }
  // Where the digits reach from a mixture to a liquid that keeps its values
  // at every pressure (taken as incompressible): true with the
  // formulation's refusal of such values set; false where it has none.
  virtual bool RefusedAsIncompressible(int32_t Kind1, int32_t Kind2) { return false; }
};

// Two given values of kinds Kind1 < Kind2 (1 T to 6 v), in the formulation's
// units, and half a unit in the last digit each was typed with (0 for a
// value meant as written or worked out), in the same units.
struct TypedPairRec {
  int32_t Kind1 = 0, Kind2 = 0;
  Extended Value1 = 0, Value2 = 0;
  // Read through Typed() first, which reads them where they were deferred.
  mutable Extended Rounding1 = 0, Rounding2 = 0;
  // The formulation's solve warned that a compressed liquid shares the
  // values of the wet state it gave (LiquidWarningsGiven moved).
  bool LiquidWarned = false;
  // Roundings left to be read where a check first needs them: reading the
  // digits of two values costs more than the rest of a cheap call, and
  // most calls lie far from every other reading. Where Deferred is set,
  // Rounding1 is Deferred(DeferredKind1, User1, MolarMass) and Rounding2
  // likewise, not read yet.
  using RoundingReader = Extended (*)(int32_t kind, Extended userValue, Extended molarMass);
  mutable RoundingReader Deferred = nullptr;
  int32_t DeferredKind1 = 0, DeferredKind2 = 0;
  Extended User1 = 0, User2 = 0, MolarMass = 0;
  bool Typed() const {
    if (Deferred != nullptr) Settle();
    return Rounding1 > 0 || Rounding2 > 0;
  }
  // Reads the deferred roundings, as the call read its arguments when it
  // deferred them.
  void Settle() const;
};

// Leaves Pair's roundings to be read by Reader (as Reader(Kind1, User1,
// MolarMass) and Reader(Kind2, User2, MolarMass)) where a check first needs
// them, as the call under way would read them now.
void DeferRoundings(TypedPairRec& Pair, TypedPairRec::RoundingReader Reader, int32_t Kind1, int32_t Kind2,
                    Extended User1, Extended User2, Extended MolarMass);

// Whether Answer, the state a formulation found for Pair, is the only
// reading of the digits typed. False refuses the call naming every reading
// (ErrCode set); true leaves the answer and any pending warning standing,
// with its quality the saturated end's (0 or 1) where it was a mixture of a
// quality at that end's rounding.
bool AnswerIsTheOnlyReading(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec& Answer);

// Whether a refusal says only that no state was found: none has the values,
// a search did not converge, or the state it arrived at lies beyond the
// range.
bool RefusedForNoState(int32_t Code);

// Where a formulation found no state for Pair, a state whose values lie
// within the digits typed: a saturated liquid or vapour (of the T typed, of
// the P typed, or along the saturation lines), whose values cut to their
// last digits may lie a rounding beyond the end, where neither a single
// phase nor a mixture has them, the gas of the T typed at the lowest
// pressure of the range, whose h or u may lie a rounding beyond that of any
// state, or the fluid of the T typed at the highest pressure, where the
// state the digits reach a rounding beyond it lies outside the range. True with that state in Found, which is then the answer to settle
// as any other (AnswerIsTheOnlyReading).
bool ReadingWithinDigits(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec& Found);

// The temperatures and pressures that the states about St span whose values
// lie within the digits typed (St's own reading), for naming St. False where
// the digits leave nothing open or St cannot be charted.
bool ReadingSpan(ReadingFormulation& F, const TypedPairRec& Pair, const ReadingStateRec& St, Extended& TLow,
                 Extended& THigh, Extended& PLow, Extended& PHigh);

// While it lives, the refusals of the call under way name a state given by
// one value (its pressure, or its temperature where P is given) to the
// digits the values typed fix it to: the state of F at that value, of
// Pair's other values, is charted, and a value whose digits would claim
// more is written as its span. Pair is kept, not copied: it outlives the
// scope.
class NamingScope {
 public:
  NamingScope(ReadingFormulation& F, const TypedPairRec& Pair);
  ~NamingScope();
  NamingScope(const NamingScope&) = delete;
  NamingScope& operator=(const NamingScope&) = delete;

 private:
  ReadingFormulation* savedF_;
  const TypedPairRec* savedPair_;
};

// Inside a NamingScope, the span (K or kPa) of the state of Phase ("liquid",
// "vapour", "two-phase", ...) named by Value (K or kPa) of Kind; false where
// none is charted (outside a scope, values worked out, or a pair that does
// not give the rest of the state).
bool SpanOfNamedValue(int32_t Kind, Extended Value, const char* Phase, Extended& Low, Extended& High);

// Whether the refusal pending names one phase at a band of pressures and
// nothing else.
bool RefusedWithOneBand();

// Where a formulation refused Pair naming one phase at a band of pressures
// about St, whether the digits reach readings the band leaves out (the
// mixtures beside its saturated end, a thin gas): true where they do, the
// refusal then naming them all in place of the formulation's; false leaves
// the formulation's refusal standing.
bool BandLeavesReadingsOut(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec St);
