// Diagram buttons as data: caption widths, the print button's place, plot
// buttons following their plots, and hot areas deleted with their subtrees.
#include <gtest/gtest.h>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramEditing.h"
#include "diagram/DiagramTextLayout.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/HotAreaDeletion.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

// Six pixels a character, whatever the face.
class FixedMeasure : public DiagramTextMeasure {
 public:
  int32_t Width(const std::string& text, int32_t, bool) override { return 6 * static_cast<int32_t>(text.size()); }
  int32_t Height(const std::string&, int32_t, bool) override { return 13; }
};

class DiagramButtonsTest : public DiagramTest {
 protected:
  DiagramButtonRec& Button(uint8_t type, int32_t window, int32_t tag, const std::string& caption = "b") {
    DiagramButtonRec b;
    b.Type = type;
    b.OwnerWindow = window;
    b.Tag = tag;
    b.Caption = caption;
    content.Buttons.push_back(b);
    return content.Buttons.back();
  }
  DiagramButtonRec& Link(int32_t window, const std::string& target) {
    DiagramButtonRec& b = Button(kLinkButton, window, -1, "to " + target);
    b.LinkKind = kLinkChildWindow;
    b.Target = target;
    return b;
  }
  void Area(const std::string& name, int32_t sitsOn) {
    content.HotAreas.push_back(HotAreaRec{name, 0, 0, 50, 50, nullptr, 1, sitsOn});
    content.Window(static_cast<int32_t>(content.HotAreas.size())).HelpFile = name + ".txt";
  }
  std::vector<std::string> AreaNames() const {
    std::vector<std::string> names;
    for (const HotAreaRec& a : content.HotAreas) names.push_back(a.Name);
    return names;
  }
  FixedMeasure measure;
};

TEST_F(DiagramButtonsTest, CaptionsWidenButtonsButNeverNarrowThem) {
  EXPECT_EQ(SizeButtonCaption(measure, "Go", true), 36);
  EXPECT_EQ(SizeButtonCaption(measure, "Go", false), 56);
  DiagramButtonRec& link = Button(kLinkButton, 0, -1, "Go");
  link.ImageIndex = 0;
  link.Width = 10;
  WidenButton(measure, link);
  EXPECT_EQ(link.Width, 36);
  link.ImageIndex = 3;
  WidenButton(measure, link);
  EXPECT_EQ(link.Width, 56);
  link.Caption = "";
  WidenButton(measure, link);
  EXPECT_EQ(link.Width, 56);
}

TEST_F(DiagramButtonsTest, PrintButtonComesBackWhereItWasPulledInsideTheClient) {
  ASSERT_TRUE(TogglePrintButton(content, measure, 0, 400, 300));
  DiagramButtonRec* print = FindPrintButton(content, 0);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ((std::array{print->Left, print->Top, print->Tag}), (std::array{10, 10, 0}));
  EXPECT_EQ(print->Caption, "Print");
  EXPECT_TRUE(print->ShowPicture);

  print->Left = 300, print->Top = 180, print->Caption = std::string(40, 'P');
  RunState.DocumentSaved = true;
  EXPECT_FALSE(TogglePrintButton(content, measure, 0, 250, 150));
  EXPECT_EQ(FindPrintButton(content, 0), nullptr);
  EXPECT_FALSE(RunState.DocumentSaved);
  ASSERT_TRUE(TogglePrintButton(content, measure, 0, 250, 150));
  print = FindPrintButton(content, 0);
  EXPECT_EQ((std::array{print->Left, print->Top}), (std::array{225, 135}));
  EXPECT_EQ(print->Caption, std::string(30, 'P'));
  // Set to the caption, not only widened.
  EXPECT_EQ(print->Width, SizeButtonCaption(measure, print->Caption, false));
}

TEST_F(DiagramButtonsTest, PlotButtonsFollowDeletedAndReorderedPlots) {
  Button(kPlotButton, 0, 1, "one");
  Button(kPlotButton, 1, 2, "two");
  Button(kPlotButton, 0, 3, "three");
  Button(kPrintButton, 2, 2, "print");
  DeletePlotButtons(content, 2);
  ASSERT_EQ(content.Buttons.size(), 3u);
  EXPECT_EQ(content.Buttons[0].Tag, 1);
  EXPECT_EQ(content.Buttons[1].Caption, "three");
  EXPECT_EQ(content.Buttons[1].Tag, 2);
  EXPECT_EQ(content.Buttons[2].Tag, 2);  // a print button names its window
  // The tabs now hold the old plots 2 and 1.
  RenumberPlotButtons(content, {2, 1});
  EXPECT_EQ(content.Buttons[0].Tag, 2);
  EXPECT_EQ(content.Buttons[1].Tag, 1);
}

TEST_F(DiagramButtonsTest, DeletingAnAreaTakesItsSubtreeAndLinksFollowTheirAreasByName) {
  Area("Pump", 0);
  Area("Valve", 0);
  Area("Motor", 0);
  Area("Seal", 1);
  NewDiagramText(content, kPlainText, "on motor", 3, 3);
  NewDiagramText(content, kPlainText, "on seal", 4, 4);
  NewDrawObject(content, 3, kObjectLine);
  Link(0, "3");
  Link(0, "4");                   // reaches only a deleted window
  Button(kPlotButton, 4, 1);      // sits on a deleted window
  Button(kPrintButton, 3, 3);
  std::vector<ChildWindowBase*> freed;
  auto* const pumpWindow = reinterpret_cast<ChildWindowBase*>(0x10);
  content.HotAreas[0].Window = pumpWindow;

  DeleteHotArea(content, 1, [&](ChildWindowBase* w) { freed.push_back(w); });

  EXPECT_EQ(AreaNames(), (std::vector<std::string>{"Valve", "Motor"}));
  ASSERT_EQ(content.Texts.size(), 1u);
  EXPECT_EQ(content.Texts[0]->OwnerWindow, 2);
  EXPECT_EQ(content.Objects[0]->OwnerWindow, 2);
  ASSERT_EQ(content.Buttons.size(), 2u);
  EXPECT_EQ(content.Buttons[0].Target, "2");
  EXPECT_EQ((std::array{content.Buttons[1].OwnerWindow, content.Buttons[1].Tag}), (std::array{2, 2}));
  EXPECT_EQ(content.Window(2).HelpFile, "Motor.txt");
  EXPECT_EQ(content.Windows.count(3), 0u);
  EXPECT_EQ(freed, std::vector<ChildWindowBase*>{pumpWindow});
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(DiagramButtonsTest, SubtreesAreFoundAndACycleStillDeletesToTheEnd) {
  Area("A", 0);
  Area("B", 1);
  Area("C", 2);
  Area("D", 0);
  EXPECT_TRUE(InHotAreaSubtree(content, 1, 3));
  EXPECT_TRUE(InHotAreaSubtree(content, 2, 2));
  EXPECT_FALSE(InHotAreaSubtree(content, 2, 1));
  EXPECT_FALSE(InHotAreaSubtree(content, 1, 4));
  // A file may hold areas that reach each other.
  content.HotAreas[0].SitsOn = 3;
  DeleteHotArea(content, 2);
  EXPECT_EQ(AreaNames(), std::vector<std::string>{"D"});
  // Two areas of one name: links then go to the first.
  Area("D", 0);
  Area("X", 0);
  Link(0, "2");
  DeleteHotArea(content, 3);
  EXPECT_EQ(content.Buttons.back().Target, "1");
}

TEST_F(DiagramButtonsTest, ClearingTheMainWindowDropsTheButtonsOfItsChildWindows) {
  Area("Pump", 0);
  Button(kPlotButton, 0, 1, "main");
  Button(kLinkButton, 1, -1, "child");
  platform.QueueAnswer(kButtonYes);
  ASSERT_TRUE(ClearDiagram(content, 0));
  ASSERT_EQ(content.Buttons.size(), 1u);
  EXPECT_EQ(content.Buttons[0].Caption, "main");
}

}  // namespace

namespace {

class HotAreaDefinitionTest : public DiagramTest {};

TEST_F(HotAreaDefinitionTest, SmallFramesOverlapsAndEmptyNamesMakeNothing) {
  int asked = 0;
  const auto name = [&asked](std::string answer) {
    return [&asked, answer] {
      ++asked;
      return answer;
    };
  };
  EXPECT_EQ(DefineHotArea(content, 0, 10, 10, 17, 17, name("x")), 0);  // 49 px²
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(DefineHotArea(content, 0, 20, 15, 10, 10, name("  Pump")), 1);  // 10 x 5, corners swapped
  EXPECT_EQ(content.HotAreas[0].Name, "Pump");
  EXPECT_EQ((std::array{content.HotAreas[0].Left, content.HotAreas[0].Bottom}), (std::array{10, 15}));
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_EQ(DefineHotArea(content, 0, 30, 30, 40, 40, name("   ")), 0);

  // Overlapping Pump: asked, and No makes nothing; on another window no question.
  platform.QueueAnswer(kButtonNo);
  EXPECT_EQ(DefineHotArea(content, 0, 15, 12, 30, 30, name("Valve")), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "The area you have defined overlaps the area created for Pump.  Continue?");
  EXPECT_EQ(DefineHotArea(content, 1, 15, 12, 30, 30, name("Seal")), 2);
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(content.Window(2).ParentWindow, 1);
  platform.QueueAnswer(kButtonYes);
  EXPECT_EQ(DefineHotArea(content, 0, 15, 12, 30, 30, name("Valve")), 3);
}

}  // namespace
