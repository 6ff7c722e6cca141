// Polynomial fits of an ideal gas's viscosity and thermal conductivity
// against temperature, SI (kg/m-s and W/m-K against K), each with the range
// it was fitted over.
#pragma once

#include <array>

#include "foundation/Globals.h"

struct TransportFitRec {
  std::array<Extended, 7> Coefs{};  // c0 + c1 T + ... + c6 T^6
  Extended Tmin = 0;
  Extended Tmax = 0;
};

struct TransportCoefBlock {
  TransportFitRec Viscosity;
  TransportFitRec Conductivity;
};

// The polynomial of Fit at T.
Extended EvaluateTransportFit(const TransportFitRec& Fit, Extended T);
