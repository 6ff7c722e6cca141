#include "foundation/RunStateSeam.h"

int32_t NamedConstantCount() { return 0; }
bool PlotWindowHasPlots() { return false; }
