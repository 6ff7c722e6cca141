// The problem data: problems, variables, equations and routines.
#pragma once

// Sets up the main problem with its empty lists and fixed arrays.
void InitMainProblem();
