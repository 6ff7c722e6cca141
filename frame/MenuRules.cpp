#include "frame/MenuRules.h"

#include <algorithm>

#include "foundation/Messages.h"
#include "frame/ChildWindows.h"

namespace {

constexpr int32_t kMsgShowDiagramToolBar = 534;
constexpr int32_t kMsgHideDiagramToolBar = 535;
constexpr int32_t kMsgShowPlotToolBar = 601;
constexpr int32_t kMsgHidePlotToolBar = 602;

// One item of a menu: when it is enabled, and whether a distributable program
// always disables it.
struct ItemRuleRow {
  const char* item;
  bool (*enabled)(const MenuStateRec&);
  bool offInDistributable;
};

bool AnyTable(const MenuStateRec& s) {
  return s.parametricWindow || s.lookupWindow || s.arraysWindow || s.integralWindow;
}
bool HasPlot(const MenuStateRec& s) { return s.plotCount > 0; }
bool Always(const MenuStateRec&) { return true; }
bool Parametric(const MenuStateRec& s) { return s.parametricWindow; }
bool Lookup(const MenuStateRec& s) { return s.lookupWindow; }
bool ResultsShown(const MenuStateRec& s) { return s.solutionAvailable || s.residualsAvailable; }

template <size_t N>
MenuRulesResult ApplyRows(const ItemRuleRow (&rows)[N], const MenuStateRec& state) {
  MenuRulesResult result;
  for (const ItemRuleRow& row : rows) {
    result.push_back({row.item, row.enabled(state) && !(state.distributable && row.offInDistributable), {}});
  }
  return result;
}

MenuItemStateRec& Item(MenuRulesResult& result, const std::string& name) {
  return *std::find_if(result.begin(), result.end(), [&](const MenuItemStateRec& i) { return i.item == name; });
}

constexpr ItemRuleRow kWindowsRows[] = {
    {"Solution1", ResultsShown, false},
    // A degrees-of-freedom check shows its findings in the Residuals window
    // before anything was solved.
    {"Residuals1", [](const MenuStateRec& s) { return ResultsShown(s) || s.debugRequested; }, false},
    {"ParametricTable1", Parametric, false},
    {"Arrays1", [](const MenuStateRec& s) { return s.arraysWindow; }, false},
    {"LookupTable1", Lookup, false},
    {"IntegralTable1", [](const MenuStateRec& s) { return s.integralWindow; }, false},
    {"PlotWindows1", HasPlot, false},
    {"DebugWindow1", [](const MenuStateRec& s) { return s.debugWindow; }, false},
};

constexpr ItemRuleRow kOptionsRows[] = {
    {"UnitSystem1", Always, true},
    {"UnitConversionInfo1", Always, true},
    {"ShowDiagramToolBar", [](const MenuStateRec& s) { return s.activeTag == kDiagramTag; }, true},
    {"StopCriteria1", Always, true},
    {"Preferences1", Always, true},
    {"DefaultInfo1", Always, true},
};

constexpr ItemRuleRow kTablesRows[] = {
    {"NewParametricTable1", Always, true},
    {"AlterValues1", Parametric, false},
    {"RetrieveParametricTable1", Always, true},
    {"StoreParametricTable1", Parametric, true},
    {"InsertDeleteRuns1", Parametric, true},
    {"InsertDeleteVars1", Parametric, true},
    {"DeleteParametricTable1", Parametric, true},
    {"NewLookupTable1", Always, true},
    {"OpenLookupTable1", [](const MenuStateRec& s) { return !s.distributable || s.lookupPermission; }, false},
    // A distributable program may save its lookup table when the document allows.
    {"SaveLookupTable1", [](const MenuStateRec& s) { return s.lookupWindow && (!s.distributable || s.lookupPermission); },
     false},
    {"InsertDeleteLookupRows1", Lookup, true},
    {"InsertDeleteLookupCols1", Lookup, true},
    {"DeleteLookupTable1", Lookup, true},
    {"LinearRegression1", AnyTable, true},
};

constexpr ItemRuleRow kPlotsRows[] = {
    {"XYPlot1", AnyTable, false},
    {"BarPlot1", AnyTable, false},
    {"ContourPlot1", AnyTable, false},
    {"PropertyPlot1", Always, false},
    {"OverlayPlot1", [](const MenuStateRec& s) { return HasPlot(s) && AnyTable(s); }, false},
    {"ModifyPlot1", HasPlot, false},
    {"ModifyAxes1", HasPlot, false},
    {"ShowToolBar1", HasPlot, false},
    {"DeletePlotWindow1", HasPlot, false},
    {"CurveFit1", HasPlot, false},
};

}  // namespace

MenuRulesResult WindowsMenuRules(const MenuStateRec& state) {
  MenuRulesResult result = ApplyRows(kWindowsRows, state);
  if (state.distributable) {
    result.push_back({"Equations1", state.equationsPermission, {}});
    result.push_back({"FormattedEquations1", state.formattedPermission, {}});
    Item(result, "LookupTable1").enabled = state.lookupPermission && state.lookupWindow;
  }
  return result;
}

MenuRulesResult OptionsMenuRules(const MenuStateRec& state) {
  MenuRulesResult result = ApplyRows(kOptionsRows, state);
  if (state.activeTag == kDiagramTag) {
    Item(result, "ShowDiagramToolBar").caption =
        GetMessageText(state.diagramToolBarShown ? kMsgHideDiagramToolBar : kMsgShowDiagramToolBar);
  }
  return result;
}

MenuRulesResult TablesMenuRules(const MenuStateRec& state) { return ApplyRows(kTablesRows, state); }

MenuRulesResult PlotsMenuRules(const MenuStateRec& state) {
  MenuRulesResult result = ApplyRows(kPlotsRows, state);
  const bool hide = HasPlot(state) && state.activeTag == kPlotTag && state.plotToolBarShown;
  Item(result, "ShowToolBar1").caption = GetMessageText(hide ? kMsgHidePlotToolBar : kMsgShowPlotToolBar);
  return result;
}

int32_t SelectPlot(int32_t plotCount, int32_t shownTab, int32_t& currentPlot) {
  if (plotCount <= 0) {
    currentPlot = 0;
    return 2;
  }
  currentPlot = shownTab + 1;
  return 1;
}

std::string ShowWindowMacroLine(int32_t slot) {
  switch (slot) {
    case kEquationsSlot: return "Show EquationWindow";
    case kSolutionSlot: return "Show Solution";
    case kResidualsSlot: return "Show Residuals";
    case kParametricSlot: return "Show Parametric";
    case kArraysSlot: return "Show Arrays";
    case kIntegralSlot: return "Show IntegralTable";
    case kLookupSlot: return "Show LookupTable";
    case kDiagramSlot: return "Show Diagram";
    default: return {};
  }
}

namespace {

void ListHotAreas(const std::vector<HotAreaRec>& hotAreas, int32_t owner, int32_t depth,
                  std::vector<bool>& visited, std::vector<DiagramListItemRec>& list) {
  for (size_t i = 0; i < hotAreas.size(); ++i) {
    if (visited[i] || hotAreas[i].SitsOn != owner) continue;
    visited[i] = true;
    const int32_t tag = static_cast<int32_t>(i) + 1;
    list.push_back({std::string(4 * static_cast<size_t>(depth), ' ') + hotAreas[i].Name, tag});
    ListHotAreas(hotAreas, tag, depth + 1, visited, list);
  }
}

}  // namespace

std::vector<DiagramListItemRec> DiagramWindowList(const std::vector<HotAreaRec>& hotAreas) {
  std::vector<DiagramListItemRec> list = {{"Main Diagram Window", 0}};
  // The visited marks also end a cycle of windows that hold each other.
  std::vector<bool> visited(hotAreas.size(), false);
  ListHotAreas(hotAreas, 0, 1, visited, list);
  return list;
}
