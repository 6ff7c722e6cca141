#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "frame/EditMenuRules.h"
#include "frame/MenuRules.h"
#include "tests/common/CoreTest.h"

namespace {

class EditMenuTest : public CoreTest {
 protected:
  // The menu after the rules ran over a menu whose items were all enabled
  // and captioned "old", so that an item a rule leaves alone shows it.
  EditMenuRec Open(int32_t tag, const EditStateRec& state = {}, bool distributable = false, bool shift = false) {
    EditMenuRec menu;
    for (EditItemRec& item : menu.items) item = {true, "old"};
    ApplyEditMenuRules({tag, state, distributable, shift}, menu);
    return menu;
  }
  static std::string Enabled(const EditMenuRec& menu) {
    std::string flags;
    for (const EditItemRec& item : menu.items) flags += item.enabled ? '1' : '0';
    return flags;
  }
};

TEST_F(EditMenuTest, ResidualsCopyTheWindowAndSelectTheDisplay) {
  const EditMenuRec menu = Open(kResidualsTag);
  // Undo Cut Copy Paste Delete SelectAll InsertArray
  EXPECT_EQ(Enabled(menu), "0010011");
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy Residual Window");
  EXPECT_EQ(menu.items[kSelectAllItem].caption, "&Select Display");
}

TEST_F(EditMenuTest, NoActiveWindowDisablesAllSevenItems) {
  const EditMenuRec menu = Open(0);
  EXPECT_EQ(Enabled(menu), "0000000");
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy");
}

TEST_F(EditMenuTest, EquationsFollowTheSelectionClipboardAndUndo) {
  struct Case {
    bool selection, clipboard, undo, distributable;
    const char* enabled;
  } cases[] = {
      {false, true, false, false, "0001011"},
      {true, false, true, false, "1110111"},
      // A distributable program neither copies nor pastes the equations.
      {true, true, false, true, "0100110"},
  };
  for (const Case& c : cases) {
    EditStateRec state;
    state.hasSelection = c.selection;
    state.clipboardText = c.clipboard;
    state.canUndo = c.undo;
    EXPECT_EQ(Enabled(Open(kEquationsTag, state, c.distributable)), c.enabled) << c.enabled;
  }
}

// A Parametric table of 4 columns and 6 rows (row 6 the last).
EditStateRec TableSelection(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  EditStateRec s;
  s.selLeft = left, s.selTop = top, s.selRight = right, s.selBottom = bottom;
  s.colCount = 4;
  s.lastRow = 6;
  s.rowsAndColumnsEditable = true;
  return s;
}

TEST_F(EditMenuTest, TableDeleteNamesRowsOrColumnsOfTheSelection) {
  struct Case {
    EditStateRec state;
    bool enabled;
    const char* caption;
  } cases[] = {
      {TableSelection(1, 3, 4, 3), true, "&Delete Row"},
      {TableSelection(1, 3, 4, 5), true, "&Delete Rows"},
      {TableSelection(2, 1, 2, 6), true, "&Delete Column"},
      {TableSelection(2, 1, 3, 6), true, "&Delete Columns"},
      {TableSelection(2, 2, 3, 4), false, "&Delete"},
  };
  for (const Case& c : cases) {
    const EditMenuRec menu = Open(kParametricTag, c.state);
    EXPECT_EQ(menu.items[kDeleteItem].enabled, c.enabled) << c.caption;
    EXPECT_EQ(menu.items[kDeleteItem].caption, c.caption);
    EXPECT_TRUE(menu.toolButtonsFollow);
  }
}

TEST_F(EditMenuTest, TableSelectionAndShiftChooseTheCopyCaption) {
  EditStateRec oneCell = TableSelection(2, 2, 2, 2);
  EditMenuRec menu = Open(kLookupTag, oneCell, false, true);
  EXPECT_FALSE(menu.items[kCopyItem].enabled);
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy Table");
  menu = Open(kLookupTag, TableSelection(2, 2, 3, 2), false, true);
  EXPECT_TRUE(menu.items[kCopyItem].enabled);
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy Table with Headers");
  // Two rows of one column count only while the grid has the focus.
  EditStateRec rows = TableSelection(2, 2, 2, 3);
  EXPECT_FALSE(TableHasSelection(rows));
  rows.gridFocused = true;
  EXPECT_TRUE(TableHasSelection(rows));
  // The Arrays table is read-only.
  EditStateRec arrays = TableSelection(1, 1, 4, 6);
  arrays.rowsAndColumnsEditable = false;
  arrays.clipboardText = true;
  EXPECT_EQ(Enabled(Open(kArraysTag, arrays)), "0010011");
}

TEST_F(EditMenuTest, PlotCaptionsCountTheItems) {
  EditStateRec s;
  s.textItemsSelected = 2;
  s.objectsCopied = 1;
  EditMenuRec menu = Open(kPlotTag, s);
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy Text Items");
  EXPECT_EQ(menu.items[kCutItem].caption, "Cu&t Text Items");
  EXPECT_EQ(menu.items[kPasteItem].caption, "&Paste Object");
  EXPECT_EQ(Enabled(menu), "0111001");
  // A distributable program never pastes.
  EXPECT_FALSE(Open(kPlotTag, s, true).items[kPasteItem].enabled);
}

TEST_F(EditMenuTest, DiagramWithoutItemsCopiesThePicture) {
  EditStateRec s;
  s.hasItems = true;
  s.clipboardText = true;
  EditMenuRec menu = Open(kDiagramTag, s);
  EXPECT_EQ(menu.items[kCopyItem].caption, "&Copy Diagram");
  // Without its tool bar the diagram is not being edited: no pasting, no selecting.
  EXPECT_EQ(Enabled(menu), "0010001");
  s.toolBarShown = true;
  s.objectsSelected = 1;
  menu = Open(kDiagramTag, s);
  EXPECT_EQ(menu.items[kCopyItem].caption, "Copy Items");
  EXPECT_EQ(Enabled(menu), "0111111");
  // Undo comes with a change made in edit mode, and only there.
  s.canUndo = true;
  EXPECT_EQ(Enabled(Open(kDiagramTag, s)), "1111111");
  s.toolBarShown = false;
  EXPECT_FALSE(Open(kDiagramTag, s).items[kUndoItem].enabled);
}

TEST_F(EditMenuTest, DebugWindowKeepsTheMenuAndMacroWindowOnlyWhenInFront) {
  EXPECT_EQ(Open(kDebugTag).items[kCopyItem].caption, "old");
  EXPECT_EQ(Open(kDebugTag).items[kSelectAllItem].caption, "&Select All");
  EditStateRec s;
  EXPECT_EQ(Enabled(Open(kMacroWindowTag, s)), "1111111");
  s.activeForm = true;
  EXPECT_EQ(Enabled(Open(kMacroWindowTag, s)), "0110111");
}

std::map<std::string, bool> Enabled(const MenuRulesResult& result) {
  std::map<std::string, bool> map;
  for (const MenuItemStateRec& item : result) map[item.item] = item.enabled;
  return map;
}

std::string Caption(const MenuRulesResult& result, const std::string& name) {
  for (const MenuItemStateRec& item : result) {
    if (item.item == name) return item.caption;
  }
  return "?";
}

TEST(MenuRulesTest, ResidualsFollowTheDebugRequestWithoutASolution) {
  MenuStateRec s;
  EXPECT_FALSE(Enabled(WindowsMenuRules(s))["Residuals1"]);
  s.debugRequested = true;
  EXPECT_TRUE(Enabled(WindowsMenuRules(s))["Residuals1"]);
  EXPECT_FALSE(Enabled(WindowsMenuRules(s))["Solution1"]);
}

TEST(MenuRulesTest, TablesItemsFollowTheirWindowsAndTheDistributablePermission) {
  MenuStateRec s;
  s.lookupWindow = true;
  auto items = Enabled(TablesMenuRules(s));
  EXPECT_FALSE(items["AlterValues1"]);
  EXPECT_TRUE(items["SaveLookupTable1"]);
  EXPECT_TRUE(items["LinearRegression1"]);
  s.distributable = true;
  items = Enabled(TablesMenuRules(s));
  EXPECT_FALSE(items["NewParametricTable1"]);
  EXPECT_FALSE(items["OpenLookupTable1"]);
  EXPECT_FALSE(items["SaveLookupTable1"]);
  s.lookupPermission = true;
  items = Enabled(TablesMenuRules(s));
  EXPECT_TRUE(items["OpenLookupTable1"]);
  EXPECT_TRUE(items["SaveLookupTable1"]);
  EXPECT_FALSE(items["LinearRegression1"]);
}

TEST(MenuRulesTest, PlotToolBarCaptionReadsHideOnlyInTheActivePlotWindow) {
  MenuStateRec s;
  s.plotCount = 1;
  s.plotToolBarShown = true;
  EXPECT_EQ(Caption(PlotsMenuRules(s), "ShowToolBar1"), "Show &Tool Bar");
  s.activeTag = kPlotTag;
  EXPECT_EQ(Caption(PlotsMenuRules(s), "ShowToolBar1"), "Hide &Tool Bar");
  auto items = Enabled(PlotsMenuRules(s));
  EXPECT_TRUE(items["ModifyAxes1"]);
  EXPECT_FALSE(items["OverlayPlot1"]);  // no table to overlay from
  EXPECT_TRUE(items["PropertyPlot1"]);
  s.plotCount = 0;
  EXPECT_FALSE(Enabled(PlotsMenuRules(s))["ModifyAxes1"]);
}

TEST(MenuRulesTest, OptionsDiagramToolBarAndDistributable) {
  MenuStateRec s;
  s.activeTag = kDiagramTag;
  s.diagramToolBarShown = true;
  EXPECT_EQ(Caption(OptionsMenuRules(s), "ShowDiagramToolBar"), "Hide Diagram &Tool Bar");
  EXPECT_TRUE(Enabled(OptionsMenuRules(s))["ShowDiagramToolBar"]);
  s.distributable = true;
  for (auto [name, enabled] : Enabled(OptionsMenuRules(s))) EXPECT_FALSE(enabled) << name;
}

TEST(MenuRulesTest, SelectPlotChoosesTheShownTab) {
  int32_t current = 7;
  EXPECT_EQ(SelectPlot(0, 0, current), 2);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(SelectPlot(3, 1, current), 1);
  EXPECT_EQ(current, 2);
}

TEST(MenuRulesTest, ShowMacroLinesOfTheWindows) {
  EXPECT_EQ(ShowWindowMacroLine(kSolutionSlot), "Show Solution");
  EXPECT_EQ(ShowWindowMacroLine(kEquationsSlot), "Show EquationWindow");
  EXPECT_EQ(ShowWindowMacroLine(kPlotSlot), "");
}

TEST(MenuRulesTest, DiagramListNestsHotAreasDepthFirst) {
  // P and R in the main window, Q in P, S in Q.
  std::vector<HotAreaRec> areas(4);
  const std::pair<const char*, int32_t> places[] = {{"P", 0}, {"Q", 1}, {"R", 0}, {"S", 2}};
  for (size_t i = 0; i < areas.size(); ++i) std::tie(areas[i].Name, areas[i].SitsOn) = places[i];
  std::vector<std::string> captions;
  std::vector<int32_t> tags;
  for (const DiagramListItemRec& item : DiagramWindowList(areas)) {
    captions.push_back(item.caption);
    tags.push_back(item.tag);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Main Diagram Window", "    P", "        Q", "            S", "    R"}));
  EXPECT_EQ(tags, (std::vector<int32_t>{0, 1, 2, 4, 3}));
  // Windows that hold each other are listed once and never reached from the main one.
  areas.resize(2);
  areas[0].SitsOn = 2;
  areas[1].SitsOn = 1;
  EXPECT_EQ(DiagramWindowList(areas).size(), 1u);
}

}  // namespace
