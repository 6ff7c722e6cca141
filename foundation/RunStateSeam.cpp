#include "foundation/RunStateSeam.h"

void CreateMainProblem() {}
bool CurrentProblemHasVariables() { return false; }
bool LastEquationOfCurrentProblem(std::string&) { return false; }
int32_t NamedConstantCount() { return 0; }
bool PlotWindowHasPlots() { return false; }
