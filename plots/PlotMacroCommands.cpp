#include "plots/PlotMacroCommands.h"

#include <algorithm>

#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "plots/PlotModel.h"

bool RunDeletePlotCommand(const std::string& line) {
  // The number follows the ten letters of the command word.
  std::string rest = line.substr(std::min<size_t>(10, line.size()));
  const std::string item = SplitFirstToken(rest);
  int32_t n = 0;
  if (!TryStrToInt(item, n)) return false;
  if (n == 0) n = CurrentPlot;
  PlotWindowModel& window = ThePlotWindow();
  if (n < 1 || n > static_cast<int32_t>(PlotList.size())) return true;
  window.MPRFreshen(CurrentPlot);
  window.DisposePlot(n);
  return true;
}
