// Complete water states from a pair of independent properties, by the older
// correlations, in English engineering units.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// The state a pair solver fills: T in F, P in psia, h and u in Btu/lb_m, s in
// Btu/lb_m-R, v in ft^3/lb_m, x the quality (-100 compressed liquid or ice,
// 100 superheated vapour).
struct WaterStateRec {
  Extended T = 0, P = 0, h = 0, s = 0, v = 0, u = 0, x = 0;
};

// How far each given value may lie from the one the user meant, in the same
// units: the last digit it was typed to, nothing for a value worked out to
// its last binary digit. Finding those digits costs more than a liquid's
// whole state, so while Widest is set First and Second hold the most that
// ten digits allow, and NarrowRounding puts the digits in their place from
// the values as the user gave them (Kind1 with User1, Kind2 with User2).
struct WaterRoundingRec {
  Extended first = 0, second = 0;
  bool widest = false;
  int32_t kind1 = 0, kind2 = 0;
  Extended user1 = 0, user2 = 0;
};
void NarrowRounding(WaterRoundingRec& Rounding);

// Solves the state from Value1 of kind Kind1 and Value2 of kind Kind2
// (property kinds 1 T to 7 x, Kind1 < Kind2). Failures go to ErrCode, and the
// state is then unfinished. A single phase whose pressure the given values
// leave open, over their Rounding, by more than a millionth is refused
// naming the band of pressures they fit.
void SolveWaterPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, WaterStateRec& State,
                    const WaterRoundingRec& Rounding = {});
