// The thirteen built-in ideal gases besides Air: one constant table per gas
// (constants, specific-heat terms, range texts, transport fits) read by one
// type. Enthalpies are referred to the enthalpy of formation and entropies
// are absolute, both at 298.15 K and 100 kPa.
#pragma once

#include <cstdint>

#include "substances/CpCorrelation.h"
#include "substances/IdealGas.h"

struct BuiltinGasRec {
  const char* Formula;  // the name in warnings
  int32_t Code;         // substance code
  int32_t CoefSetId;
  Extended MolarMass;   // kg/kmol
  Extended h_ref;       // kJ/kmol at 298.15 K
  Extended s_ref;       // kJ/kmol-K at 298.15 K and 100 kPa
  Extended cp0;         // kJ/kmol-K
  CpCorrelationRec Cp;  // kJ/kmol-K
  Extended Tmin, Tmax;  // K, the range of the correlation and of its warning
  const TransportCoefBlock* Transport;  // nullptr: no transport data
};

class TBuiltinGasObj final : public TIdealGasObj {
 public:
  explicit TBuiltinGasObj(const BuiltinGasRec& Gas);
  Extended IdealEnthalpy(Extended T) override;
  Extended IdealEntropy(Extended T) override;
  CpSpanRec FitSpan(SpanKind Kind) override;

 private:
  const BuiltinGasRec& gas_;
};

// The gas of substance code Code, or nullptr when Code is not one of them.
const BuiltinGasRec* FindBuiltinGas(int32_t Code);
// InitIdealGasCH4, InitIdealGasN2 and the others: a new object of the gas.
TIdealGasObj* InitIdealGas(const BuiltinGasRec& Gas);
