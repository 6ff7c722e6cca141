// What the progress box reads of the problem being solved: the iteration
// records the solver keeps in each problem, the integration slots of the main
// program and the run state. The program's default progress source.
#pragma once

#include "foundation/CalcProgress.h"

class ProblemProgressSource : public ProgressSource {
 public:
  ProgressInfoRec Gather() override;
  void ResetIteration() override;
};

// Makes the problem source the progress box's default.
void InstallProblemProgressSource();
