#include "language/LineHandlers.h"

bool NamedConstantUnits(int32_t, std::string&) { return false; }

void SetupIntegralTable() {}
