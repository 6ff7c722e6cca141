#include "foundation/SolveRun.h"

namespace {

int32_t Depth = 0;
uint32_t Number = 0;
void (*EndAction)() = nullptr;

}  // namespace

SolveRunScope::SolveRunScope() {
  ++Depth;
  ++Number;
}

SolveRunScope::~SolveRunScope() {
  if (--Depth == 0 && EndAction) EndAction();
}

bool InSolveRun() { return Depth > 0; }

uint32_t SolveRunNumber() { return Number; }

void SetSolveRunEndAction(void (*action)()) { EndAction = action; }

void UndoSolveRunSetup() {
  if (EndAction) EndAction();
}
