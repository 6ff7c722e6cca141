#include "language/ProblemData.h"

void InitMainProblem() {}
