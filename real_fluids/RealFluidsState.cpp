#include "real_fluids/RealFluidsState.h"

#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/HelmholtzFluid.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouRecords.h"
#include "real_fluids/MartinHouSolver.h"

void ResetRealFluidsState() {
  ClearMHCoefficientCache();
  ClearMHWorkBlock();
  MHStateT = MHStateP = MHStateH = MHStateU = MHStateS = MHStateV = MHStateX = 0;
  MHStateCache = {};
  MHLastFluid = kMHNoCachedFluid;
  PropResults = {};
  ForgetHelmholtzSaturations();
  fluidpairs::ForgetSaturatedStates();
}
