// The argument check and collection that every moist-air operation starts
// with: which kinds each operation takes, ignores or refuses, the range of R
// and W, and the values of the kinds given.
#pragma once

#include <string>

#include "substances/SubstanceObj.h"

// The operations with rules of their own, in the order of the rules table.
enum class PsychOp { HumRat, RelHum, DewPoint, WetBulb, Enthalpy, Temperature, IntEnergy, Mixture };

// The kinds a call gives (or an operation has derived), their values in the
// user's units and the 0-based position of each among the arguments (-1 for
// none or derived).
struct PsychStateRec {
  bool T = false, P = false, h = false, B = false, D = false, W = false, R = false;
  Extended vT = 0, vP = 0, vh = 0, vB = 0, vD = 0, vW = 0, vR = 0;
  int32_t posT = -1, posP = -1, posB = -1, posW = -1, posR = -1;
};

// Checks Obj's argument count and kinds against Op's rules and the ranges of
// R and W, setting the operation's message on a refusal; fills State with the
// accepted arguments. The mixture properties name themselves in the message
// through Name.
bool CollectPsychArgs(PsychOp Op, const TSubstanceObj& Obj, const TPropArgs& Args, PsychStateRec& State,
                      const std::string& Name = std::string());

// The mixture properties' collector: the check of CollectPsychArgs, then W
// from D or from (T, B) and T from (R, W), and 133 naming Name unless T, P and
// R or W are known.
bool ParsePsychArgs(const std::string& Name, const TSubstanceObj& Obj, const TPropArgs& Args, PsychStateRec& State);

// Whether W at T and P (user units) holds more vapour than saturated air;
// 1155 when it does (true also with an error already pending).
bool RefuseSupersaturated(Extended T, Extended P, Extended W);
