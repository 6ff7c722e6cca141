// Whole equations texts compiled and solved through the compile driver with
// the program's solver, silently.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/RandomGenerator.h"
#include "foundation/Globals.h"
#include "foundation/SolverSettings.h"
#include "language/CompileState.h"
#include "solver/SolverInstall.h"
#include "tests/language/DriverFixture.h"

class SolveTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    InstallBlockSolver();
    StopCriteria = DefaultStopCriteria;
    SeedRandomGenerator(7);
    RunState.SilentMode = true;
    CompileState.CompileOnly = false;
  }

  Extended Value(const std::string& name) const { return Var(name).Value; }
  VariableRec& Mutable(const std::string& name) { return *MainProblem->Variables[VariableNumber(name)]; }
};

// A text and the values it solves to.
struct SolvedCase {
  const char* name;
  const char* text;
  std::vector<std::pair<const char*, double>> values;
};
