#include "language/SolverServices.h"

#include <memory>

#include "language/ProblemData.h"

namespace {

SolverServices* InstalledSolver = nullptr;

}  // namespace

SolverServices& TheSolver() {
  static SolverServices standIn;
  return InstalledSolver ? *InstalledSolver : standIn;
}

void InstallSolverServices(SolverServices* solver) { InstalledSolver = solver; }

void SolverServices::PrepareModuleStructure(ProblemRec& module) {
  if (!module.Structure) module.Structure = std::make_unique<BlockStructureRec>();
}
