// Water by the older correlations (to 350 atm), and the state record that it
// shares with the steam formulation.
#pragma once

#include <array>

#include "substances/SubstanceObj.h"

constexpr Extended kWaterMolarMass = 18.016L;

// The last state solved by Water or Steam, in the user's units: 0 T, 1 P,
// 2 h, 3 u, 4 s, 5 v, 6 x (a fraction, -100 liquid, 100 vapour); 9 marks
// the writer (1 Water, -1 Steam).
inline std::array<Extended, 10> SteamStateCache{};
constexpr Extended kWaterWroteState = 1.0L;

// Checks the pair (Kind1, Value1), (Kind2, Value2) of a state function
// wanting the kind Wanted and, unless CheckOnly, solves the state by the
// older correlations into SteamStateCache.
void WaterState(bool CheckOnly, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2, Extended Value1,
                Extended Value2);

// A value of the correlations (English units) in the user's units, per lbmol
// or kmol on the molar basis.
Extended WaterToUser(int32_t kind, Extended english);

// A wanted kind that is not among the pair (the plots solve only for the state).
int32_t PlotWantedKind(int32_t Kind1, int32_t Kind2);

class TWaterObj : public TSubstanceObj {
 public:
  Extended IsIdealGas() override;
  Extended MolarMass() override;
  Extended T_crit() override;
  Extended P_crit() override;
  Extended v_crit() override;
  Extended Temperature(const TPropArgs& Args) override;
  Extended Pressure(const TPropArgs& Args) override;
  Extended Enthalpy(const TPropArgs& Args) override;
  Extended IntEnergy(const TPropArgs& Args) override;
  Extended Entropy(const TPropArgs& Args) override;
  Extended Volume(const TPropArgs& Args) override;
  Extended Quality(const TPropArgs& Args) override;
  Extended SpecHeat(const TPropArgs& Args) override;
  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;
  Extended Prandtl(const TPropArgs& Args) override;
  Extended IsentropicIndex(const TPropArgs& Args) override;
  Extended SurfaceTension(const TPropArgs& Args) override;
  Extended VolExpCoef(const TPropArgs& Args) override;
  void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                    std::vector<Extended>& YPoints) override;
  // Slot 25: cv of the state in SteamStateCache.
  virtual Extended Cv(const TPropArgs& Args);

 protected:
  // The state of Args into SteamStateCache by the object's own formulation.
  virtual void SolveState(int32_t Wanted, const TPropArgs& Args);
  // Slot of kind Wanted: the state, then the cache's entry.
  Extended StateProperty(int32_t Wanted, const TPropArgs& Args);
  // The state of a pair given in the user's units into SteamStateCache.
  virtual void SolvePair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2);
  // A state of a plot curve: clears ErrCode, polls CheckUserAbort (a cancel
  // leaves 58 as the state's error) and solves; true when the state was
  // solved.
  bool PlotState(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2);
  // The user cancelled the plot request that runs.
  bool plotCancelled = false;
  friend class SteamPlotSource;

 private:
  Extended TransportProperty(bool viscosity, const TPropArgs& Args);
};

TSubstanceObj* InitWater();
