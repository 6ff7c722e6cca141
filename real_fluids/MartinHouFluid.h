// The Martin-Hou refrigerants as substances: the built-in single fluids, the
// blends and the user fluid files. An object names its fluid and points to
// the fluid's shared coefficient record; every state goes through the solver.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "real_fluids/MartinHouCore.h"
#include "substances/SubstanceObj.h"

constexpr Extended kNoSigmaData = -999;

class TMartinHouFluid : public TSubstanceObj {
 public:
  uint8_t GlideFlag = 0;
  int32_t MHIndex = 0;
  // The molar mass (kg/kmol); the slot MolarMass() returns it.
  Extended FluidMolarMass = 0;
  Extended PlotTLow = 0, PlotTHigh = 0;
  const MHCoefRecord* CoefRecord = nullptr;
  Extended SigmaTLow = kNoSigmaData, SigmaTHigh = kNoSigmaData, SigmaCoef = kNoSigmaData, SigmaExp = kNoSigmaData;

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
  // Slot 25: cv of the state the last solve left in the cache.
  virtual Extended Cv(const TPropArgs& Args);

  // Makes this fluid the one the core evaluates; false (215) without record.
  bool SelectFluid() const;
  // The state of the arguments, Wanted read from the cache afterwards.
  void Solve(const TPropArgs& Args, int32_t Wanted, bool checkOnly);

 protected:
  // Cv's value, not judged.
  Extended CvOfState(const TPropArgs& Args);

  Extended StateProperty(const TPropArgs& Args, int32_t Wanted);
  // Viscosity (Conductivity false) of a single fluid, dense-fluid corrected.
  Extended DenseTransport(const TPropArgs& Args, bool Viscosity);
  // The derivative by T (K) along the isobar P0 of Value at (T, P0), the
  // object's arguments set to T and P (SpecHeat, VolExpCoef). Side +1 or -1
  // takes it on that side of T0 only (a saturated end's own phase), 0 on the
  // side where the state's phase lies.
  template <typename ValueFn>
  Extended IsobaricDifference(Extended T0, Extended P0, int Side, ValueFn Value);
};

// The blends: their own transport polynomials in T and ρ.
class TMartinHouBlend final : public TMartinHouFluid {
 public:
  Extended BlendRhoRef = 0;
  std::array<Extended, 3> BlendViscA{};
  std::array<Extended, 7> BlendViscB{};  // [1..6]
  std::array<Extended, 2> BlendCondA{};
  std::array<Extended, 5> BlendCondB{};  // [1..4]

  Extended Viscosity(const TPropArgs& Args) override;
  Extended Conductivity(const TPropArgs& Args) override;

 private:
  Extended BlendTransport(const TPropArgs& Args, bool Viscosity);
};

// The object of a built-in Martin-Hou substance code; nullptr for another code.
TSubstanceObj* InitMartinHouFluid(int32_t Code);
// The object of a user fluid file registered under Code; its file is read on
// the first construction in a run. A failed read leaves the error pending.
TSubstanceObj* InitFileFluid(int32_t Code);
// Reads the fluid file FileName into the cache slot Index (or takes the
// record already there): the molar mass and the glide flag of the fluid.
void ReadMHFluidFile(const std::string& FileName, int32_t Index, Extended& MolarMass, uint8_t& GlideFlag);
