#include "foundation/ResetProblemData.h"

#include "foundation/ChildWindows.h"
#include "foundation/Globals.h"
#include "foundation/RunStateSeam.h"

void ClearAll() {
  if (ClearAllWindows.before) ClearAllWindows.before();
  if (DisposeProblemDataHook) DisposeProblemDataHook();
  Printing = false;
  PlotRefreshPending = true;
  if (ClearAllWindows.after) ClearAllWindows.after();
  DocumentSaved = true;
  PlotRefreshPending = false;
  ErrCode = 0;
  DialogOpen = false;
  SolutionAvailable = false;
  CompiledOK = false;
  MinMaxMode = false;
  DiagramWindowOption = true;
  UncertaintyMode = false;
  WithUncertainties = false;
  ActiveChild = ChildWindows[kEquationsSlot];
}
