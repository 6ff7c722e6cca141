#include "plots/PlotMacroCommands.h"

#include <algorithm>

#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "plots/PlotModel.h"

namespace {

constexpr int32_t kMsgNoSuchPlotWindow = 628;

}  // namespace

void StopNoSuchPlot(const std::string& item) {
  ErrParam[1] = item;
  StopMacroCommand(GetMessageText(kMsgNoSuchPlotWindow));
}

bool RunDeletePlotCommand(const std::string& line) {
  // The number follows the ten letters of the command word.
  std::string rest = line.substr(std::min<size_t>(10, line.size()));
  const std::string item = SplitFirstToken(rest);
  int32_t n = 0;
  if (!TryStrToInt(item, n)) return false;
  if (!NoItemsLeft(rest, line)) return true;
  if (n == 0) n = PlotsState.CurrentPlot;
  PlotWindowModel& window = ThePlotWindow();
  if (n < 1 || n > static_cast<int32_t>(PlotsState.PlotList.size())) {
    StopNoSuchPlot(std::to_string(n));
    return true;
  }
  window.MPRFreshen(PlotsState.CurrentPlot);
  window.DisposePlot(n);
  return true;
}
