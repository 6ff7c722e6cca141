// Stands in for the warnings window until it exists.
#include "solver/EvaluatorSeams.h"

void AddWarning(const std::string&) {}
