// The ideal gas: every property operation of Air, of the built-in gases and of
// the gases of .IDG files, written once. A descendant supplies its constants,
// its transport fits and its two correlations IdealEnthalpy and IdealEntropy.
// Datum: Air's enthalpy and entropy are referred to its own reference state;
// the other gases refer enthalpy to the enthalpy of formation and give
// absolute entropy, both at 298.15 K and 100 kPa.
#pragma once

#include <string>

#include "substances/CpCorrelation.h"
#include "substances/SubstanceObj.h"
#include "substances/TransportCoefs.h"

// The gas constant the ideal gases were fitted with, kJ/kmol-K.
constexpr Extended kIdealGasR = 8.31434L;

class TIdealGasObj : public TSubstanceObj {
 public:
  // Air (InitAir); descendants fill the fields themselves.
  TIdealGasObj();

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

  // Slot 25: fixes the datum so that the gas meets h_ref at T_ref and s_ref
  // at T_ref and P_ref, on the basis of the unit settings of the moment. The
  // end of every constructor; the object leaves it as a trial call with the
  // arguments T and P.
  virtual void SetReferenceState();
  // Slots 26 and 27: SI on the object's basis, datum offsets included.
  virtual Extended IdealEnthalpy(Extended T);
  virtual Extended IdealEntropy(Extended T);
  // The open span of temperatures, K, where the gas's values fix one state
  // (see SpanKind): every call is refused outside the Cp one, and the
  // searches from u, and from s beside v, stay inside their own. Air's
  // correlation holds from 10 K up.
  virtual CpSpanRec FitSpan(SpanKind Kind);
  // Sets the range message and answers true for a T outside the span of
  // Kind, and the negative-temperature one for a T below 0 K; Given false
  // for a T that an inverse call arrived at.
  bool RefuseOutsideFit(Extended T, SpanKind Kind = SpanKind::Cp, bool Given = true);

  int32_t CoefSetId = 0;  // 201 Air, 202 to 214 the built-in gases, a file gas's code
  Extended T_ref = 0;     // K
  Extended P_ref = 0;     // kPa
  Extended h_ref = 0;     // per kmol until SetReferenceState, then on the basis
  Extended s_ref = 0;
  Extended cp0 = 0;                    // a constant specific heat for the inversions' starting values
  Extended R = 0;                      // gas constant on the object's basis
  Extended GasMolarMass = 0;           // kg/kmol
  std::array<Extended, 2> Reserved{};  // two values of a file kept unread
  Extended HOffset = 0;
  Extended SOffset = 0;
  const TransportCoefBlock* TransportCoefs = nullptr;
  bool MolarBasis = false;  // the basis the object was made for
  // Set while an inverse call searches for its temperature: the range
  // warnings are those of the answer, not of the values the search passes.
  bool RangeQuiet = false;
  // Set where a quiet evaluation passed over a range warning.
  bool RangeMissed = false;

 private:
  // The viscosity or the conductivity fit of TransportCoefs at the call's
  // temperature; 215 for a gas without transport data.
  Extended TransportProperty(const TPropArgs& Args, bool viscosity);
  // Inversions for the temperature, SI in and out.
  Extended TemperatureFromH(Extended h);
  Extended TemperatureFromU(Extended u);
  Extended TemperatureFromPS(Extended P, Extended s);
  Extended TemperatureFromSV(Extended s, Extended v);
  // Enthalpy (Self h) or internal energy (Self u) of a call.
  Extended Energy(const TPropArgs& Args, PropertyIndicator Self);
  // Enthalpy and entropy of the object by internal calls in SI.
  Extended EnthalpyAt(Extended T);
  Extended EntropyAt(PropertyIndicator Kind2, Extended T, Extended Value2);
  // Temperature and pressure of the state given by two distinct properties
  // of T, P, s and v, where h or u count as T; false on an error.
  bool StateOfPair(PropertyIndicator K1, Extended V1, PropertyIndicator K2, Extended V2, Extended& T,
                   Extended& P);
  // The state of a two-argument call (SI values A).
  bool StateOfCall(const TPropArgs& A, Extended& T, Extended& P);
  // One-argument T check of the transport and specific-heat functions.
  bool TemperatureOnly(const char* Function, int32_t Help);
};

// Air (substance code 1).
TIdealGasObj* InitAir();
