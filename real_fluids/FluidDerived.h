// Helpers of the derived and transport properties of the Helmholtz fluids,
// and the limits that the Martin-Hou fluids share with them.
#pragma once

#include <string>

#include "foundation/UnitConversion.h"

#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/HelmholtzFluid.h"

// A state strictly between these qualities lies inside the dome.
constexpr Extended kTwoPhaseLow = 0.001L, kTwoPhaseHigh = 0.999L;
// The temperature step of derivatives by differences, in the user's unit.
constexpr Extended kDerivativeTStep = 0.001L;
// Inputs within this of the last solved state's give that state again.
constexpr Extended kSameStateTolerance = 1e-9L;

// While it lives the fluid's argument count and kinds are those given; its
// end restores them, so an inner call leaves the caller's object as it was.
// The calls made meanwhile are the routine's own steps.
class FluidArgsScope {
 public:
  FluidArgsScope(TSubstanceObj& Fluid, PropertyIndicator Kind1, PropertyIndicator Kind2);
  ~FluidArgsScope();
  FluidArgsScope(const FluidArgsScope&) = delete;
  FluidArgsScope& operator=(const FluidArgsScope&) = delete;

 private:
  InternalStepScope step_;
  TSubstanceObj& fluid_;
  int32_t count_;
  std::array<PropertyIndicator, 3> kinds_;
};

// The wanted kind of a solve that only needs the state: u, or h when u is
// among the arguments.
int32_t StateOnlyKind(const TSubstanceObj& Obj);

// Sets message 214 for a state strictly inside the dome (0.001 < x < 0.999)
// with the property's name and help topic; true when it did.
bool RefuseTwoPhase(Extended x, const std::string& Name, int32_t Help);

// The temperature in K of a SurfaceTension call; false on a trial call or
// when the arguments are not T alone (136).
bool SurfaceTensionTemperature(const THelmholtzFluid& Fluid, const TPropArgs& Args, Extended& T);

// The single-phase state of the object's arguments for a transport
// correlation: T in K, ρ in kg/m^3 (kmol/m^3 on the molar basis), P in kPa.
// False on a failed solve or a two-phase state (214 with Name).
bool TransportState(THelmholtzFluid& Fluid, const std::string& Name, const TPropArgs& Args, Extended& T,
                    Extended& Rho, Extended& P);

// The transport frame every correlation follows: −999 on a trial call, the
// state solved, two-phase refused with Name and Help. Gives T in K, v in
// m^3/kg and x; false when there is nothing to compute.
bool TransportFrame(THelmholtzFluid& Fluid, const std::string& Name, int32_t Help, const TPropArgs& Args, Extended& T,
                    Extended& v, Extended& x);

// The temperature-range refusal of a correlation (137): the range and the
// temperature given (K) as RangeTexts writes them.
void RefuseTemperature(const TSubstanceObj& Fluid, const RangeTextRec& Texts);

constexpr Extended kFailedProperty = -999;
