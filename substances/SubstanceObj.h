// The substance object behind every property-function call of a compiled
// equation. One object serves one call; the evaluator reaches it through the
// virtual operations below, whose order is the order of the dispatch slots
// (0 Done to 24 PropPlotData). Families append their own operations after
// PropPlotData.
//
// Conventions every operation follows:
// - Arguments arrive in the user's units and the result leaves in them; the
//   correlations compute in SI (K, kPa, kJ/kg, kJ/kg-K, m^3/kg, kg/m-s, W/m-K,
//   N/m; per kmol on the molar basis). Conversion happens only while
//   ConvertUnitsOn is set.
// - A failure sets ErrCode (and ErrParam, HelpContextId where its message
//   needs them) and returns a placeholder that no caller uses.
// - While CheckOnly is set (the compiler's trial call with every argument 1.0)
//   an operation checks its argument kinds and nothing else: it neither
//   iterates, converts its result nor adds warnings.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Globals.h"

// The values of a call's independent-property arguments in the order written:
// Args[0] is argument 1. Entries from ArgCount on are undefined. Operations
// treat the block as input and work on their own copy.
using TPropArgs = std::array<Extended, 3>;

// The kind of a property argument, numbered like the unit kinds of
// foundation/UnitConversion.h (kPropTemperature 1 ... kPropRelHum 14).
using PropertyIndicator = int32_t;

// The ten values a property-plot request exchanges (Values[0] is value 1).
using PlotValues = std::array<Extended, 10>;

class TSubstanceObj {
 public:
  // Every field starts zero; TSubstanceObj.Init does nothing more.
  TSubstanceObj() = default;
  TSubstanceObj(const TSubstanceObj&) = delete;
  TSubstanceObj& operator=(const TSubstanceObj&) = delete;
  virtual ~TSubstanceObj() = default;

  int32_t Token = 0;                           // the property token of the call (209 to 223)
  int32_t SubstanceCode = 0;                   // index in SubstanceTable; 0 DEFER
  int32_t HelpContext = 0;                     // help topic of the substance, 0 for files
  int32_t NameIndex = 0;                       // string constant of the name; 0 from a variable
  bool CheckOnly = false;                      // a trial call is running
  int32_t ArgCount = 0;                        // independent-property arguments, 0 to 3
  std::array<PropertyIndicator, 3> ArgKind{};  // ArgKind[0] is argument 1's
  TSubstanceObj* Next = nullptr;               // the next object of the same equation

  // Slot 0: releases what the type itself owns; the memory of the object goes
  // afterwards (DisposeSubstance).
  virtual void Done();
  // Slots 1 to 5: the constant functions.
  virtual Extended IsIdealGas();
  virtual Extended MolarMass();
  virtual Extended T_crit();
  virtual Extended P_crit();
  virtual Extended v_crit();
  // Slots 6 to 23: the state and transport functions.
  virtual Extended Temperature(const TPropArgs& Args);
  virtual Extended Pressure(const TPropArgs& Args);
  virtual Extended Enthalpy(const TPropArgs& Args);
  virtual Extended IntEnergy(const TPropArgs& Args);
  virtual Extended Entropy(const TPropArgs& Args);
  virtual Extended Volume(const TPropArgs& Args);
  virtual Extended Quality(const TPropArgs& Args);
  virtual Extended SpecHeat(const TPropArgs& Args);
  virtual Extended Viscosity(const TPropArgs& Args);
  virtual Extended Conductivity(const TPropArgs& Args);
  virtual Extended WetBulb(const TPropArgs& Args);
  virtual Extended DewPoint(const TPropArgs& Args);
  virtual Extended HumRat(const TPropArgs& Args);
  virtual Extended RelHum(const TPropArgs& Args);
  virtual Extended Prandtl(const TPropArgs& Args);
  virtual Extended IsentropicIndex(const TPropArgs& Args);
  virtual Extended SurfaceTension(const TPropArgs& Args);
  virtual Extended VolExpCoef(const TPropArgs& Args);
  // Slot 24: data of the property plots. Code 1 asks for the constants; for a
  // diagram d (1 T-s, 2 T-v, 3 P-v, 4 P-h, 5 psychrometric, 6 h-s, 7 T-h),
  // 10d and 10d+5 for the default values of its two isoline families (Index
  // returns how many), 10d+1 and 10d+2 for the saturation lines, 10d+3 and
  // 10d+6 for the points of the isoline whose value the caller puts in
  // Values[Index - 1], 10d+4 for lines of constant quality. A code that
  // returns points fills XPoints and YPoints, which are the caller's.
  virtual void PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                            std::vector<Extended>& YPoints);
};

// Done, then the memory; nullptr is ignored.
void DisposeSubstance(TSubstanceObj* Obj);
// Disposes of every object of an equation's list and leaves Head nullptr.
void DisposeSubstanceList(TSubstanceObj*& Head);

// The argument rules of every state solve: two arguments (201) of different
// kinds (202), neither of them the wanted one (203). False, with ErrCode
// set, when it refuses.
bool AcceptStatePair(int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2);
