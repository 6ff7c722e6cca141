#include "solver/SolverServices.h"

#include <memory>

#include "language/ProblemData.h"

namespace {

SolverServices* installed = nullptr;

}  // namespace

SolverServices& TheSolver() {
  static SolverServices standIn;
  return installed ? *installed : standIn;
}

void InstallSolverServices(SolverServices* solver) { installed = solver; }

void SolverServices::PrepareModuleStructure(ProblemRec& module) {
  if (!module.Structure) module.Structure = std::make_unique<BlockStructureRec>();
}
