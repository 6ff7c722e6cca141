#include "language/SolveRun.h"

#include "foundation/FolderChanges.h"

namespace {

int32_t Depth = 0;
uint32_t Number = 0;

}  // namespace

SolveRunScope::SolveRunScope() {
  ++Depth;
  ++Number;
}

SolveRunScope::~SolveRunScope() {
  if (--Depth == 0) GiveBackBorrowedFolder();
}

bool InSolveRun() { return Depth > 0; }

uint32_t SolveRunNumber() { return Number; }
