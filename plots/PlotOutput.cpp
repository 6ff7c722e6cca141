#include "foundation/Preferences.h"
#include "plots/PlotCanvas.h"

PlotOutputRec ScreenOutput() {
  PlotOutputRec output;
  output.Printing = PrintState.Printing;
  output.PrintInColor = Preferences.PrintInColor != 0;
  output.CopyInColor = Preferences.CopyInColor != 0;
  output.ShowSubscripts = Preferences.ShowSubscripts != 0;
  output.BucketCount = PrintState.Printing ? 206 : 201;
  return output;
}
