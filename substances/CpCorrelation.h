// Ideal-gas enthalpy and entropy from a specific heat written as a sum of
// powers of a scaled temperature, cp = sum of a_i theta^p_i kJ/kmol-K with
// theta = T / Ts. The built-in gases and the gases of .IDG files share it.
#pragma once

#include <array>

#include "foundation/Globals.h"

struct CpTermRec {
  Extended a = 0;
  Extended p = 0;
};

struct CpCorrelationRec {
  Extended Ts = 100;                  // K
  std::array<CpTermRec, 10> Terms{};  // terms with a = 0 contribute nothing
};

// Ts times the antiderivative of cp in theta, kJ/kmol: a theta^(p+1)/(p+1)
// per term, a ln theta for p = -1.
Extended CpEnthalpy(const CpCorrelationRec& Cp, Extended T);
// The antiderivative of cp/theta in theta, kJ/kmol-K: a theta^p / p per term,
// a ln theta for p = 0.
Extended CpEntropy(const CpCorrelationRec& Cp, Extended T);
// cp itself, kJ/kmol-K.
Extended CpValue(const CpCorrelationRec& Cp, Extended T);
// The highest temperature below Tmin at which cp is not positive, K; minus
// infinity when cp stays positive down to 0 K. Below it the fit's entropy and
// enthalpy turn back, so each value there is also met by a second state.
Extended CpLowestTemperature(const CpCorrelationRec& Cp, Extended Tmin);
