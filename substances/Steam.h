// Steam, Steam_NBS and R718: water and steam over the whole fluid range by
// the Haar-Gallagher-Kell formulation; the derived and transport properties
// are Water's, run on this object's states.
#pragma once

#include "substances/Water.h"

constexpr Extended kSteamWroteState = -1.0L;

// Checks the pair and, unless CheckOnly, solves the state into
// SteamStateCache; the same arguments again reuse the stored state.
void SteamNBSState(bool CheckOnly, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1,
                   Extended Value2);

// A result of the steam formulation from SI into the user's units, per kmol
// on the molar basis.
Extended SteamToUser(int32_t kind, Extended value);

// How many states SteamNBSState has solved (not reused) so far.
int64_t SteamStatesSolved();

class TSteamNBSObj : public TWaterObj {
 public:
  Extended T_crit() override;
  Extended Enthalpy(const TPropArgs& Args) override;
  Extended Quality(const TPropArgs& Args) override;
  void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                    std::vector<Extended>& YPoints) override;

 protected:
  void SolveState(int32_t Wanted, const TPropArgs& Args) override;
  void SolvePair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2) override;
};

TSubstanceObj* InitSteamNBS();
