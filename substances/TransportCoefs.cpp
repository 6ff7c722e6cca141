#include "substances/TransportCoefs.h"

Extended EvaluateTransportFit(const TransportFitRec& Fit, Extended T) {
  Extended value = 0;
  for (auto c = Fit.Coefs.rbegin(); c != Fit.Coefs.rend(); ++c) value = value * T + *c;
  return value;
}
