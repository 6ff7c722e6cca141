// The conventions that every substance operation shares: arguments converted
// from the user's units to SI on entry, the result converted back on exit,
// internal calls of the object's own operations in SI, and range warnings.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "substances/SubstanceObj.h"

// The arguments of Obj's current call converted to SI by their kinds (nothing
// is converted while ConvertUnitsOn is clear).
TPropArgs ArgsInSI(const TSubstanceObj& Obj, const TPropArgs& Args);

// Value in SI of the unit kind Kind as the caller of Obj wants it: converted
// unless a trial call runs or an error is pending.
Extended ResultInUserUnits(const TSubstanceObj& Obj, int32_t Kind, Extended Value);

// A refused call: raises Code and gives Placeholder as its result.
inline Extended FailProperty(int32_t code, Extended placeholder) {
  ErrCode = code;
  return placeholder;
}

// An internal call: while the guard lives, Obj's argument count and kinds are
// those given here, Args holds the values and ConvertUnitsOn is clear, so the
// object's own operations take and return SI. Its end restores all three, so
// the object looks unchanged to its own caller. The calls made meanwhile are
// the routine's own steps.
class InternalCall {
 public:
  InternalCall(TSubstanceObj& Obj, std::initializer_list<PropertyIndicator> Kinds,
               std::initializer_list<Extended> Values);
  ~InternalCall();
  InternalCall(const InternalCall&) = delete;
  InternalCall& operator=(const InternalCall&) = delete;

  TPropArgs Args{};

 private:
  InternalStepScope step_;
  TSubstanceObj& obj_;
  int32_t savedCount_;
  std::array<PropertyIndicator, 3> savedKinds_;
  bool savedConvert_;
};

// Adds "<Substance> property correlations may not be accurate for
// temperatures outside of the range <Range>" to the warnings.
void AddRangeWarning(const std::string& Substance, const std::string& Range);
// The same warning for a correlation fitted between Low and High (K), in
// the one wording "Low<T<High K" whatever property crossed the range: the
// warnings window drops a repeated line, not a second wording of it.
void AddRangeWarning(const std::string& Substance, Extended Low, Extended High);

// Two states of Substance fit the values of Pair (such as "T and h"): the
// message names the two values of the unknown of kind Kind (given in SI, each
// with the name of its phase when the phases differ) so that the user can
// tell which one to give. A state whose values leave its own value open
// across a band (a hot thin vapour's pressure from T and h) is named by the
// band from Low to High, where they are given.
struct TwoStatesRec {
  Extended value;
  const char* phase;
  Extended low = 0, high = 0;
};
void RefuseTwoStates(const std::string& Substance, const std::string& Pair, int32_t Kind, TwoStatesRec First,
                     TwoStatesRec Second);
// Mixtures of one quality at two temperatures (in K), with digits enough to
// tell them apart.
void RefuseTwoMixtureTemperatures(const std::string& Substance, const std::string& Pair, Extended First,
                                  Extended Second);
// The same for mixtures at three temperatures or more (in K), every one
// named.
void RefuseMixtureTemperatures(const std::string& Substance, const std::string& Pair, std::vector<Extended> Kelvins);
// The same for two or more states, named in the order given; Common, where
// given, is the phase they share, said once.
void RefuseStates(const std::string& Substance, const std::string& Pair, int32_t Kind,
                  const std::vector<TwoStatesRec>& States, const char* Common = nullptr);

// T and h (or u) of a wet state of little quality are also those of a liquid
// compressed far above its vapour pressure (hundreds of MPa for water near
// 100 C). The wet state is the one meant nearly always and is given; this
// warning names the liquid (its pressure LiquidP in SI) for a user who meant
// that one, so the choice is never made in silence.
// Half a unit in the last digit a number's text shows ("206421" 0.5,
// "0.0752" 0.00005, "1.2E-05" 5e-7).
Extended HalfOfLastDigitShown(const std::string& Text);
// Value written to the most digits, up to Most, whose rounding as read holds
// every value from Low to High; empty where even three digits cannot.
std::string HoldingText(Extended Value, Extended Low, Extended High, int32_t Most);

// "any pressure from Low to High kPa" of pressures in the user's units,
// with digits enough that the ends read apart; with Holding, enough too that
// the band as written holds every pressure from Low to High.
std::string PressureBandText(Extended Low, Extended High, bool Holding = false);
// Refuses values of Kind1 and Kind2 that fit Substance's Phase at any
// pressure from Low to High (the user's units): "These values of T and u fit
// Water vapour at any pressure from 1.24 to 1.27 kPa, so they do not fix the
// state.  Give P instead."
void RefusePressureBand(int32_t Kind1, int32_t Kind2, const std::string& Substance, const std::string& Phase,
                        Extended Low, Extended High);

// Names Function in the refusal pending where it is that of a two-phase
// state, which a function worked out from another (cp for the isentropic
// index) refuses under the other's name; every other refusal keeps its own
// first parameter (a range, a substance).
void NameTwoPhaseRefusal(const char* Function);

// The warning that Substance's equation of state gives at T (K) and P (kPa)
// a single phase that no stable phase can be: What names the quantity that
// is not positive ("cv <= 0"). The values there are the equation's.
void WarnNoStablePhase(const std::string& Substance, Extended T, Extended P, const std::string& What);

// A liquid whose values leave its pressure open is named by its band, from
// Low to High (both SI; 0 and 0 name LiquidP alone): "... also fit the
// compressed liquid at any pressure from 10.89 to 10.9 kPa; ...".
void WarnAlsoCompressedLiquid(const std::string& Substance, const std::string& Pair, Extended LiquidP,
                              Extended Low = 0, Extended High = 0);
// How many of those warnings have been given so far (a family that words its
// own counts it with CountLiquidWarning, with the pressures it named, kPa): a
// change across a call tells that the call named a liquid, and
// LastLiquidNamed which pressures it named.
int64_t LiquidWarningsGiven();
void CountLiquidWarning(Extended LowKPa, Extended HighKPa);
void LastLiquidNamed(Extended& LowKPa, Extended& HighKPa);
