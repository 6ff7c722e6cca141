#include "solver/SolverServices.h"

namespace {

SolverServices* installed = nullptr;

}  // namespace

SolverServices& TheSolver() {
  static SolverServices standIn;
  return installed ? *installed : standIn;
}

void InstallSolverServices(SolverServices* solver) { installed = solver; }
