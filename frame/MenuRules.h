// The opening rules of the Windows, Options, Tables and Plots menus as pure
// functions of what the windows hold. Each menu's rules are a table of rows,
// one per item; a command added later adds its row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/DiagramContent.h"

// The state of the program that the menus' rules read.
struct MenuStateRec {
  int32_t activeTag = 0;  // of the active child window; 0 none
  bool parametricWindow = false, lookupWindow = false, arraysWindow = false, integralWindow = false;
  bool debugWindow = false;
  int32_t plotCount = 0;          // plots in the plot window
  bool plotToolBarShown = false;  // the plot window shows its tool bar
  bool diagramToolBarShown = false;  // the active diagram window is being edited
  bool solutionAvailable = false, residualsAvailable = false, debugRequested = false;
  bool distributable = false;
  // The shown document's permissions in a distributable program.
  bool equationsPermission = false, formattedPermission = false, lookupPermission = false;
};

// One item's state after its menu's rules ran. An empty caption leaves the
// item's caption as it is.
struct MenuItemStateRec {
  std::string item;
  bool enabled = false;
  std::string caption;
};
using MenuRulesResult = std::vector<MenuItemStateRec>;

MenuRulesResult WindowsMenuRules(const MenuStateRec& state);
MenuRulesResult OptionsMenuRules(const MenuStateRec& state);
MenuRulesResult TablesMenuRules(const MenuStateRec& state);
MenuRulesResult PlotsMenuRules(const MenuStateRec& state);

// The plot that a plot command works on: 1 when the plot window holds a plot
// (CurrentPlot becomes its shown tab, 1-based), 2 when it holds none
// (CurrentPlot 0). ShownTab is the plot window's shown tab, 0-based.
int32_t SelectPlot(int32_t plotCount, int32_t shownTab, int32_t& currentPlot);

// The macro line that records showing the window of Slot; empty for the
// windows whose showing is not recorded.
std::string ShowWindowMacroLine(int32_t slot);

struct DiagramListItemRec {
  std::string caption;
  int32_t tag = 0;  // 0 the main diagram window, k hot area k
};
// The Diagram Window sub-menu: "Main Diagram Window", then the hot areas
// depth first, each indented four blanks per level of nesting. A hot area sits
// on the main diagram window (0) or on the window of hot area k (1-based).
std::vector<DiagramListItemRec> DiagramWindowList(const std::vector<HotAreaRec>& hotAreas);
