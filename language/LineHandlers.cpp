#include "language/LineHandlers.h"

void SetupIntegralTable() {}
